// Arithmetic in content sources.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace content {

/// Gives the value of a name in an expression, or nothing when the name is unknown.
using NameLookup = std::function<std::optional<double>(const std::string&)>;

/// The value of `text`, or nothing when it is no expression or has no finite value.
///
/// Operators are those of C (`/` is exact, `%` is never negative for a positive divisor). The functions are
/// `abs floor round sqrt sin cos min max pick rand`; angles are in degrees.
std::optional<double> Evaluate(std::string_view text, const NameLookup& lookup = {});

/// True for the name of one of those functions.
bool IsFunction(std::string_view name);

/// The shortest text of `value` with at most four decimals.
std::string FormatNumber(double value);

}  // namespace content
