// The boxed numbers, with their parsers and text forms.
//
// Integer text is decimal digits (whatever other radix is asked) with an optional sign and white space around them;
// in radix 16 it is bare hexadecimal digits, read as the type's bit pattern ("ff" is the byte -1). Real text has no
// exponent, and may have grouping commas and a trailing sign. Null throws ArgumentNullException, other text
// FormatException, a value too large OverflowException.
#pragma once

#include <functional>
#include <limits>
#include <typeinfo>

#include "framework/base/element_equals.h"
#include "runtime/runtime.h"

namespace quorvel {

/// A value that converts to and from its primitive, and an object that can stand in a list of objects. The root
/// object has no Equals or GetHashCode to override, so the boxes declare their own, and the lists ask a box's through
/// `BoxedValue`; a null `Ref` to a box throws the null-reference error when it is unwrapped.
template <class T>
class Box : public BoxedValue {
public:
    Box(T value) : value_(value) {}
    operator T() const { return value_; }

    /// True only for a box of the same class holding an equal value; false for null and for any other class.
    bool Equals(const Object* other) const override {
        const auto* box = dynamic_cast<const Box<T>*>(other);
        return box && typeid(*box) == typeid(*this) && value_ == box->value_;
    }
    bool Equals(const Object& other) const { return Equals(&other); }
    bool Equals(const Ref<Object>& other) const { return Equals(other.Get()); }
    int GetHashCode() const { return static_cast<int>(std::hash<T>()(value_)); }
    String ToString() const override { return String::Of(value_); }

protected:
    T value_;
};

template <class T>
class RealBox : public Box<T> {
public:
    using Box<T>::Box;

    static constexpr T MAX_VALUE = std::numeric_limits<T>::max();
    static constexpr T MIN_VALUE = -MAX_VALUE;  ///< The most negative value, not the smallest positive one.
    static constexpr T NaN = std::numeric_limits<T>::quiet_NaN();
    static constexpr T POSITIVE_INFINITY = std::numeric_limits<T>::infinity();
    static constexpr T NEGATIVE_INFINITY = -POSITIVE_INFINITY;

    static constexpr bool IsNaN(T value) { return value != value; }
    static constexpr bool IsInfinite(T value) { return value == POSITIVE_INFINITY || value == NEGATIVE_INFINITY; }
    bool IsNaN() const { return IsNaN(this->value_); }
    bool IsInfinite() const { return IsInfinite(this->value_); }

    using Box<T>::ToString;
    static String ToString(T value) { return String::Of(value); }
};

class JBoolean : public Box<bool> {
public:
    explicit JBoolean(bool value) : Box(value) {}
    /// Explicit both ways, unlike the other boxes.
    explicit operator bool() const { return value_; }

    bool BooleanValue() const { return value_; }
};

class JCharacter : public Box<char16_t> {
public:
    using Box::Box;

    static constexpr char16_t MAX_VALUE = 0xFFFF;
    static constexpr char16_t MIN_VALUE = 0;

    char16_t CharValue() const { return value_; }

    /// By Unicode category, so the full-width digits and letters count.
    static bool IsDigit(char16_t unit);
    static bool IsLowerCase(char16_t unit);
    static bool IsUpperCase(char16_t unit);

    static char16_t ToLowerCase(char16_t unit);
    static char16_t ToUpperCase(char16_t unit);
};

class JByte : public Box<int8_t> {
public:
    using Box::Box;

    static constexpr int8_t MAX_VALUE = std::numeric_limits<int8_t>::max();
    static constexpr int8_t MIN_VALUE = std::numeric_limits<int8_t>::min();

    int8_t ByteValue() const { return value_; }

    static int8_t ParseByte(const String& text, int radix = 10);
};

class JShort : public Box<int16_t> {
public:
    using Box::Box;

    static constexpr int16_t MAX_VALUE = std::numeric_limits<int16_t>::max();
    static constexpr int16_t MIN_VALUE = std::numeric_limits<int16_t>::min();

    int16_t ShortValue() const { return value_; }

    static int16_t ParseShort(const String& text, int radix = 10);
};

class JInteger : public Box<int> {
public:
    using Box::Box;

    static constexpr int MAX_VALUE = std::numeric_limits<int>::max();
    static constexpr int MIN_VALUE = std::numeric_limits<int>::min();

    int IntValue() const { return value_; }

    static int ParseInt(const String& text, int radix = 10);
    static JInteger ValueOf(const String& text, int radix = 10) { return ParseInt(text, radix); }

    /// A "-" and the magnitude, in lower case.
    using Box::ToString;
    static String ToString(int value, int radix = 10);

    /// The 32 bits as an unsigned number, without leading zeros.
    static String ToBinaryString(int value);
    static String ToOctalString(int value);
    static String ToHexString(int value);
};

class JLong : public Box<int64_t> {
public:
    using Box::Box;

    static constexpr int64_t MAX_VALUE = std::numeric_limits<int64_t>::max();
    static constexpr int64_t MIN_VALUE = std::numeric_limits<int64_t>::min();

    int64_t LongValue() const { return value_; }

    static int64_t ParseLong(const String& text, int radix = 10);

    /// A "-" and the magnitude, in lower case.
    using Box::ToString;
    static String ToString(int64_t value, int radix = 10);
};

class JFloat : public RealBox<float> {
public:
    using RealBox::RealBox;
    explicit JFloat(double value) : RealBox(static_cast<float>(value)) {}

    float FloatValue() const { return value_; }

    static float ParseFloat(const String& text);
    static JFloat ValueOf(const String& text) { return ParseFloat(text); }
};

class JDouble : public RealBox<double> {
public:
    using RealBox::RealBox;

    double DoubleValue() const { return value_; }

    static double ParseDouble(const String& text);
    static JDouble ValueOf(const String& text) { return ParseDouble(text); }
};

}  // namespace quorvel
