/*
 * Builds a count of hundredths from two ints, a float or text, and writes it out again. The sign
 * is handled apart from the size: the parts are combined as magnitudes and the sign goes on last,
 * so that the two parts never pull in opposite directions. Streams carry the bare count, so 1.05
 * travels as 105.
 */
#include "framework/base/fixed_float.h"

#include <cmath>

#include "framework/base/boxed.h"
#include "framework/io/stream_util.h"

namespace quorvel {
namespace {

constexpr int PLACES = 2;
/// In hundredths: enough to lift 0.29f, which lies just below 0.29, to 29.
constexpr float CONVERSION_BIAS = 0.1f;

/// Unlike `std::abs` it is defined for the lowest value, which it leaves as it is.
template <class T>
T Magnitude(T value) {
    return value < 0 ? -value : value;
}

int64_t WithSign(int64_t magnitude, bool negative) {
    return negative ? -magnitude : magnitude;
}

}  // namespace

// (-1, 5) and (1, -5) both give -1.05, and (1, 250) gives 1.50, since 250 % 100 is 50.
FixedFloat::FixedFloat(int intValue, int decimalValue)
    : value_(
          WithSign(Magnitude(intValue) * SCALE + Magnitude(decimalValue) % SCALE, intValue < 0 || decimalValue < 0)) {}

FixedFloat FixedFloat::FromFloat(float value) {
    // The bias is added to the magnitude, so it works away from zero on both sides: -0.29f becomes
    // -29, as 0.29f becomes 29.
    return FromValue(WithSign(ToInt(std::abs(value) * SCALE + CONVERSION_BIAS), value < 0.0f));
}

FixedFloat FixedFloat::Parse(const String& s) {
    const Array<String> pieces = s.Split(u'.');
    const int64_t whole = JInteger::ParseInt(pieces[0]);
    // Pieces after the second are ignored: "7.3.9" reads as 7.03.
    const int hundredths = pieces.Length() > 1 ? JInteger::ParseInt(pieces[1]) : 0;
    // "-0.05" is negative although its whole part is not.
    const bool negative = pieces[0].Contains(u'-') || hundredths < 0;
    return FromValue(WithSign(Magnitude(whole) * SCALE + Magnitude(hundredths) % SCALE, negative));
}

bool FixedFloat::TryParse(const String& s, FixedFloat& result) {
    result = FixedFloat();
    if (s.IsNull()) return false;
    try {
        // Assigned only once `Parse` has succeeded, so a text that throws leaves the 0 set above.
        result = Parse(s);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void FixedFloat::SetInteger(int value) {
    value_ = WithSign(int64_t{Magnitude(Decimal())} + Magnitude(value) * SCALE, value < 0);
}

void FixedFloat::SetDecimal(int value) {
    value_ = WithSign(Magnitude(value_ / SCALE) * SCALE + Magnitude(value), value < 0);
}

bool FixedFloat::Equals(const Operand& other) const {
    const auto equals = [this]<class T>(const T& operand) {
        if constexpr (std::is_same_v<T, std::monostate>) {
            return false;
        } else {
            // A float is cut to hundredths here, while `CompareTo` keeps its fraction.
            return *this == operand;
        }
    };
    return std::visit(equals, other);
}

int FixedFloat::CompareTo(const Operand& other) const {
    const auto compare = [this]<class T>(const T& operand) {
        if constexpr (std::is_same_v<T, std::monostate>) {
            return 0;
        } else {
            // With NaN both tests are false, which ends in 0.
            if (*this > operand) return 1;
            return *this < operand ? -1 : 0;
        }
    };
    return std::visit(compare, other);
}

String FixedFloat::ToString() const {
    const int hundredths = Magnitude(Decimal());
    // The sign comes from the whole count, because the integer part of -0.05 is a plain 0.
    return Concat(value_ < 0 ? "-" : "", Magnitude(int64_t{Integer()}), hundredths < 10 ? ".0" : ".", hundredths);
}

void FixedFloat::Serialize(OutputStream& os) const {
    StreamUtil::WriteLong(os, value_);
}

void FixedFloat::Deserialize(InputStream& stream) {
    value_ = StreamUtil::ReadLong(stream);
}

}  // namespace quorvel
