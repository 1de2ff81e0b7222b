// A decimal number with exactly two places.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <utility>
#include <variant>

#include "framework/base/empty_flag.h"

namespace quorvel {

/// A 64-bit count of hundredths. Arithmetic never fails: overflow wraps and a zero divisor gives 0. The left operand
/// decides the type of a result. An `int` is scaled in 32 bits, so it is only meaningful within +-21,474,836.
struct FixedFloat {
    static constexpr int SCALE = 100;

    /// What a number can be compared with when the type is known only at run time. A value of any other type (a text,
    /// say) would be unequal and compare as 0, so it has no place here: only "no value" stands for those.
    using Operand = std::variant<std::monostate, int, int64_t, float, FixedFloat>;

    constexpr FixedFloat() = default;
    /// Negative when either part is; `decimalValue` counts hundredths, modulo 100.
    FixedFloat(int intValue, int decimalValue);
    /// A template, so that a float cannot slip in by way of `int`.
    constexpr FixedFloat(std::same_as<int> auto value) : value_(value * SCALE) {}
    /// Truncates, so a float just below its decimal value loses a hundredth: see `FromFloat`.
    explicit FixedFloat(float value) : value_(ToLong(value * SCALE)) {}

    /// The implicit conversion from a float: with a small bias that absorbs the representation error of the float.
    /// A named function, since the constructor from a float (which truncates with no bias) is already the conversion
    /// that C++ would apply implicitly, and one type cannot have both.
    static FixedFloat FromFloat(float value);
    static constexpr FixedFloat FromValue(int64_t hundredths) {
        FixedFloat result;
        result.value_ = hundredths;
        return result;
    }

    /// Reads "whole.hundredths": the piece after the point is a count of hundredths, so "1.5" is 1.05 and "1.123"
    /// 1.23, as the constructor from two ints reads them. The whole part is scaled in 64 bits: in 32 bits a whole
    /// part beyond 21,474,836 wrapped, so a text that `ToString` wrote read back as another number.
    static FixedFloat Parse(const String& s);
    /// Leaves 0 in `result` when the text is no number.
    static bool TryParse(const String& s, FixedFloat& result);

    /// The count of hundredths.
    constexpr int64_t Value() const { return value_; }
    constexpr void SetValue(int64_t value) { value_ = value; }

    /// Both parts carry the number's sign; setting either gives the number the sign of the new part.
    constexpr int Integer() const { return static_cast<int>(value_ / SCALE); }
    constexpr int Decimal() const { return static_cast<int>(value_ % SCALE); }
    void SetInteger(int value);
    void SetDecimal(int value);

    constexpr explicit operator int() const { return Integer(); }
    constexpr operator float() const { return Hundredths() / SCALE; }

    constexpr FixedFloat operator+(FixedFloat y) const { return FromValue(value_ + y.value_); }
    constexpr FixedFloat operator+(int n) const { return FromValue(value_ + n * SCALE); }
    constexpr FixedFloat operator+(int64_t l) const { return FromValue(value_ + l * SCALE); }
    FixedFloat operator+(float f) const { return *this + FromFloat(f); }
    friend constexpr int operator+(int n, FixedFloat x) { return n + x.Integer(); }
    friend constexpr int64_t operator+(int64_t l, FixedFloat x) { return l + x.Integer(); }
    friend constexpr float operator+(float f, FixedFloat x) { return f + static_cast<float>(x); }

    constexpr FixedFloat operator-(FixedFloat y) const { return FromValue(value_ - y.value_); }
    constexpr FixedFloat operator-(int n) const { return FromValue(value_ - n * SCALE); }
    constexpr FixedFloat operator-(int64_t l) const { return FromValue(value_ - l * SCALE); }
    FixedFloat operator-(float f) const { return *this - FromFloat(f); }
    friend constexpr int operator-(int n, FixedFloat x) { return n - x.Integer(); }
    friend constexpr int64_t operator-(int64_t l, FixedFloat x) { return l - x.Integer(); }
    friend constexpr float operator-(float f, FixedFloat x) { return f - static_cast<float>(x); }

    constexpr FixedFloat operator*(FixedFloat y) const { return FromValue(value_ * y.value_ / SCALE); }
    constexpr FixedFloat operator*(int n) const { return FromValue(value_ * n); }
    constexpr FixedFloat operator*(int64_t l) const { return FromValue(value_ * l); }
    FixedFloat operator*(float f) const { return FromValue(ToLong(Hundredths() * f)); }
    friend constexpr int operator*(int n, FixedFloat x) { return static_cast<int>(n * x.value_ / SCALE); }
    friend constexpr int64_t operator*(int64_t l, FixedFloat x) { return l * x.value_ / SCALE; }
    friend constexpr float operator*(float f, FixedFloat x) { return x.Hundredths() * f / SCALE; }

    constexpr FixedFloat operator/(FixedFloat y) const { return FromValue(DivOrZero(value_ * SCALE, y.value_)); }
    constexpr FixedFloat operator/(int n) const { return *this / int64_t{n}; }
    constexpr FixedFloat operator/(int64_t l) const { return FromValue(DivOrZero(value_, l)); }
    FixedFloat operator/(float f) const { return FromValue(ToLong(Hundredths() / f)); }
    friend constexpr int operator/(int n, FixedFloat x) {
        return static_cast<int>(DivOrZero<int64_t>(n * SCALE, x.value_));
    }
    friend constexpr int64_t operator/(int64_t l, FixedFloat x) { return DivOrZero(l * SCALE, x.value_); }
    friend constexpr float operator/(float f, FixedFloat x) { return f * SCALE / x.Hundredths(); }

    constexpr FixedFloat& operator++() { return *this = *this + 1; }
    constexpr FixedFloat& operator--() { return *this = *this - 1; }
    constexpr FixedFloat operator++(int) { return std::exchange(*this, *this + 1); }
    constexpr FixedFloat operator--(int) { return std::exchange(*this, *this - 1); }

    constexpr bool operator==(const FixedFloat&) const = default;
    constexpr bool operator==(int n) const { return value_ == n * SCALE; }
    constexpr bool operator==(int64_t l) const { return value_ == l * SCALE; }
    bool operator==(float f) const { return value_ == ToLong(f * SCALE); }
    constexpr std::strong_ordering operator<=>(const FixedFloat&) const = default;
    constexpr std::strong_ordering operator<=>(int n) const { return value_ <=> int64_t{n * SCALE}; }
    constexpr std::strong_ordering operator<=>(int64_t l) const { return value_ <=> l * SCALE; }
    constexpr std::partial_ordering operator<=>(float f) const { return Hundredths() <=> f * SCALE; }

    bool Equals(const Operand& other) const;
    /// 1, 0 or -1; 0 also for no value and for NaN.
    int CompareTo(const Operand& other) const;
    constexpr int GetHashCode() const { return static_cast<int>(value_ ^ (value_ >> 32)); }

    String ToString() const;
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

private:
    constexpr float Hundredths() const { return static_cast<float>(value_); }

    int64_t value_ = 0;
};

}  // namespace quorvel
