/*
 * Turns metric quantities into US ones, given either as a value with its unit or inside a text.
 * Both ways meet in `ChangeMeasurementSystemF(Measure&)`, which checks the language and applies
 * the first table row that fits the unit. The text functions cut out number and unit by regular
 * expression, convert and format them, and put them back between the untouched parts. Between the
 * helpers a null String means that nothing was converted, and the public function then hands back
 * its input. Temperatures take a separate path, led by their template's translation.
 */
#include "game/screen/measurement.h"

#include <optional>
#include <vector>
#include "framework/base/boxed.h"
#include "framework/base/quorvel_math.h"
#include "framework/base/regex.h"
#include "framework/base/string_util.h"
#include "framework/text/language.h"
#include "game/screen/form_text.h"

namespace game::app {
namespace {

/// The order decides: "fl oz." ends in the word "oz.", and so takes the first row.
constexpr MeasurementSystem MEASUREMENT_SYSTEMS[] = {
    {"g", "oz.", 0.035274f},  {"kg", "lb.", 2.202643f}, {"ml", "oz.", 0.033818f}, {"ml", "fl oz.", 0.033818f},
    {"ml", "MPG", 0.033818f}, {"l", "gal", 0.26455f},   {"km", "mi", 0.625f},
};

/// Added before a converted value is truncated, so that 2.9999998 counts as 3.
constexpr float ROUNDING_SLACK = 0.0001f;
constexpr const char* NUMBER_PATTERN = "([0-9,.]+)";
// `ConvertEnding` reads the groups of these patterns by position, so a group added to either one
// shifts the numbers it uses.
constexpr const char* LAST_UNIT_PATTERN = R"((g|kg|ml|l|km|oz|lb|gal|mi)(\.?)$)";

/// A row with the patterns that find its two units as the last word of a text.
struct Conversion {
    // Refers into the constant table, so the loop that fills the rows must go by reference: a copy
    // would be gone after its turn.
    const MeasurementSystem& system;
    Regex from;
    Regex to;
};

const std::vector<Conversion>& GetConversions() {
    static const std::vector<Conversion> conversions = [] {
        // The `\b` keeps "kg" from matching the row of "g", and "ml" that of "l".
        const auto lastWord = [](const char* unit) { return Regex(Concat(R"(\b)", unit, R"(\.?$)")); };
        std::vector<Conversion> rows;
        for (const MeasurementSystem& system : MEASUREMENT_SYSTEMS) {
            rows.push_back({system, lastWord(system.From), lastWord(system.To)});
        }
        return rows;
    }();
    return conversions;
}

struct QuantityText {
    String number;
    String unit;
};

/// Nothing when the unit is unknown, or the run of digits, commas and points is no number.
std::optional<QuantityText> ConvertQuantity(const String& number, const String& unit) {
    Measure measure{.unit = unit};
    try {
        measure.value = JFloat::ParseFloat(number.Replace(",", ""));
    } catch (const Exception&) {
        return std::nullopt;
    }
    if (!ChangeMeasurementSystemF(measure)) return std::nullopt;
    // Ounces are small enough to need a decimal: 250 g gives 8.8185 and shows as "8.8", where
    // pounds or miles show whole.
    const int decimals = measure.unit.ToLower().StartsWith("oz") ? 1 : 0;
    return QuantityText{GetMeasurementSystemString(measure.value + ROUNDING_SLACK, decimals), measure.unit};
}

/// Null when there is nothing to convert, as with the next.
String ConvertFirstNumber(const String& text, const String& unit) {
    // `unit` only picks the factor, and no unit inside the text is replaced: with "km", an 8 in
    // the text becomes 5.
    static const Regex number(NUMBER_PATTERN);
    const RegexMatch match = number.Match(text);
    if (!match) return nullptr;
    const auto converted = ConvertQuantity(match.Value(), unit);
    if (!converted) return nullptr;
    return text.Substring(0, match.Index()) + converted->number + text.Substring(match.Index() + match.Length());
}

// Tries a number with its unit first, then a unit alone: "1,500 ml" becomes "50.7 oz.", and "per
// km" becomes "per mi". A quantity that fails to convert gives null at once, without trying the
// unit alone.
String ConvertEnding(const String& text) {
    static const Regex quantity(Concat(NUMBER_PATTERN, R"((\s*))", LAST_UNIT_PATTERN), Regex::IGNORE_CASE);
    if (const RegexMatch match = quantity.Match(text)) {
        const auto converted = ConvertQuantity(match.Group(1), match.Group(3));
        if (!converted) return nullptr;
        return text.Substring(0, match.Index()) + converted->number + match.Group(2) + converted->unit + match.Group(4);
    }

    static const Regex bareUnit(Concat(R"(\b)", LAST_UNIT_PATTERN), Regex::IGNORE_CASE);
    const RegexMatch match = bareUnit.Match(text);
    if (!match) return nullptr;
    Measure measure{.unit = match.Group(1)};
    // Only the unit matters here; the value stays 0 and is dropped. A unit that no row fits is put
    // back as it was.
    ChangeMeasurementSystemF(measure);
    return text.Substring(0, match.Index()) + measure.unit + match.Group(2);
}

// The first `decimals` digits after the point, cut and not rounded: 8.8186 with one decimal gives
// 88 % 10 = 8.
int64_t GetFraction(float value, int decimals) {
    const int scale = QuorvelMath::Pow(10, decimals);
    return scale > 1 ? ToLong(static_cast<float>(scale) * value) % scale : 0;
}

String FormatDecimal(float value, int decimals) {
    const String whole = Comma(ToLong(value));
    if (decimals < 1) return whole;
    // The padding keeps the zeros that lead a fraction: 1.0625 with two decimals has the fraction
    // 6, and must read "1.06", not "1.6".
    return whole + "." + StringUtil::FormatString(GetFraction(value, decimals), decimals, u'0');
}

}  // namespace

std::span<const MeasurementSystem> GetMeasurementSystem() {
    return MEASUREMENT_SYSTEMS;
}

// Not to be applied twice to one `Measure`: 1000 g becomes 35.274 oz., and a second call would fit
// "oz." to the same row and multiply again.
bool ChangeMeasurementSystemF(Measure& measure) {
    // A missing unit converts nothing: matching the unit patterns against it would fail.
    if (!Language::IsUSA() || measure.unit.IsNull()) return false;
    for (const Conversion& conversion : GetConversions()) {
        if (const RegexMatch metric = conversion.from.Match(measure.unit)) {
            // The whole matched word goes, its "." included: cutting only as many characters as the metric unit
            // has would leave the "." behind and turn "kg." into "klb.".
            measure.unit = measure.unit.Substring(0, metric.Index()) + conversion.system.To;
        } else if (!conversion.to.IsMatch(measure.unit)) {
            continue;
        }
        measure.value *= conversion.system.Mul;
        return true;
    }
    return false;
}

float ChangeMeasurementSystemF(float value, const String& unit) {
    String converted;
    return ChangeMeasurementSystemF(value, unit, converted);
}

float ChangeMeasurementSystemF(float value, const String& unit, String& converted) {
    Measure measure{value, unit};
    ChangeMeasurementSystemF(measure);
    // Written last, after `unit` has been copied, so one String may serve as both.
    converted = measure.unit;
    return measure.value;
}

int64_t ChangeMeasurementSystem(int64_t value, const String& unit) {
    String converted;
    return ChangeMeasurementSystem(value, unit, converted);
}

int64_t ChangeMeasurementSystem(int64_t value, const String& unit, String& converted) {
    Measure measure{static_cast<float>(value), unit};
    const bool changed = ChangeMeasurementSystemF(measure);
    converted = measure.unit;
    // An unconverted value is returned as it came, not by way of the float, which holds whole
    // numbers exactly only up to 16,777,216.
    return changed ? ToLong(measure.value + ROUNDING_SLACK) : value;
}

bool ChangeMeasurementSystem(const String& text, String& to, const String& unit) {
    String converted;
    if (Language::IsUSA()) converted = unit.IsNull() ? ConvertEnding(text) : ConvertFirstNumber(text, unit);
    to = converted.IsNull() ? text : converted;
    return !converted.IsNull();
}

String ChangeMeasurementSystem(const String& text, const String& unit) {
    String to;
    ChangeMeasurementSystem(text, to, unit);
    return to;
}

// Tries one decimal more at a time until a digit other than 0 shows: 0.0354 with one decimal would
// be "0.0", so it becomes "0.03". If two more do not help, the value is shown with the decimals
// asked for.
String GetMeasurementSystemString(float v, int decimalFig) {
    constexpr int EXTRA_DECIMALS = 2;
    for (int decimals = decimalFig; decimals <= decimalFig + EXTRA_DECIMALS; decimals++) {
        if (v >= 1 || GetFraction(v, decimals) >= 1) return FormatDecimal(v, decimals);
    }
    return FormatDecimal(v, decimalFig);
}

String GetTemperature(const String& s, int temperature) {
    // The translation is made once just to look for an F, then again with the number. The 32 is
    // scaled by 5 to share the one division, which drops the remainder: 20 gives 340 / 5 = 68, and
    // 21 gives 349 / 5 = 69.
    if (Language::LT(s, "").Contains(u'F')) temperature = (temperature * 9 + 32 * 5) / 5;
    return Language::LT(s, String::Of(temperature));
}

}  // namespace game::app
