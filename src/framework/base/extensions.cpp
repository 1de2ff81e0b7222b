#include "framework/base/extensions.h"

#include "framework/base/string_util.h"

namespace quorvel::Extensions {

String ToString(double value, int figures, int decimals) {
    const int64_t integer = ToLong(value);
    const bool negativeFraction = integer == 0 && value < 0 && decimals >= 1;
    const String whole = StringUtil::FormatString(negativeFraction ? "-0" : String::Of(integer), figures);
    if (decimals < 1) return whole;
    const int fraction = ToInt(std::abs(GetDecimals(value)) * std::pow(10.0, decimals));
    return whole + "." + StringUtil::FormatString(fraction, decimals, u'0');
}

String ToString(float value, int figures, int decimals) {
    return ToString(static_cast<double>(value), figures, decimals);
}

}  // namespace quorvel::Extensions
