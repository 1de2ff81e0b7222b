/*
 * Works out an expression in one pass over its text, with no tree in between. `Run` starts a
 * descent from `Conditional` through `Binary` to `Operand`, and the readers cut what they have
 * understood off the front of the `rest_` that they share. A mistake sets `failed_` and lets
 * reading go on with 0, so it is `Run` that decides at the end whether there is a result.
 */
#include "content/source/expression.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "content/source/hash.h"
#include "content/source/words.h"

namespace content {
namespace {

constexpr double RADIANS_PER_DEGREE = std::numbers::pi / 180;

struct Operator {
    std::string_view symbol;
    int precedence;
    double (*apply)(double, double);
};

// Rounds the quotient down, so that the result takes the sign of `b`: for -1 and 3 it is -1 - 3 *
// -1 = 2, where `std::fmod` gives -1. A divisor of 0 gives NaN.
double Modulo(double a, double b) {
    return a - b * std::floor(a / b);
}

/// Longer symbols come before their prefixes.
constexpr std::array<Operator, 13> OPERATORS = {{
    {"||", 1, [](double a, double b) -> double { return a != 0 || b != 0; }},
    {"&&", 2, [](double a, double b) -> double { return a != 0 && b != 0; }},
    {"==", 3, [](double a, double b) -> double { return a == b; }},
    {"!=", 3, [](double a, double b) -> double { return a != b; }},
    {"<=", 4, [](double a, double b) -> double { return a <= b; }},
    {">=", 4, [](double a, double b) -> double { return a >= b; }},
    {"<", 4, [](double a, double b) -> double { return a < b; }},
    {">", 4, [](double a, double b) -> double { return a > b; }},
    {"+", 5, [](double a, double b) { return a + b; }},
    {"-", 5, [](double a, double b) { return a - b; }},
    {"*", 6, [](double a, double b) { return a * b; }},
    {"/", 6, [](double a, double b) { return a / b; }},
    {"%", 6, Modulo},
}};

// Seeds are hashed as formatted text, so 1 and 1.00001 scatter alike. Their order matters.
double Scatter(const std::vector<double>& seeds) {
    Hash hash;
    for (const double seed : seeds) {
        hash.Add(FormatNumber(seed));
    }
    return hash.Fraction();
}

// `values` must not be empty, since its front is read before the name is looked at. An unknown
// name and a wrong number of values both give nothing.
std::optional<double> CallFunction(std::string_view name, const std::vector<double>& values) {
    const double first = values.front();
    if (name == "min") return std::ranges::min(values);
    if (name == "max") return std::ranges::max(values);
    if (name == "rand") return Scatter(values);
    // The first value selects one of the others and wraps round: `pick(4, a, b, c)` takes 4 mod 3
    // = 1, thus `values[2]`, which is b. An infinite or NaN selector is kept out because it would
    // reach the cast to `size_t` as NaN.
    if (name == "pick" && values.size() > 1 && std::isfinite(first)) {
        const double choice = Modulo(std::floor(first), static_cast<double>(values.size() - 1));
        return values[1 + static_cast<size_t>(choice)];
    }
    if (values.size() != 1) return std::nullopt;
    if (name == "abs") return std::abs(first);
    if (name == "floor") return std::floor(first);
    if (name == "round") return std::round(first);
    if (name == "sqrt") return std::sqrt(first);
    if (name == "sin") return std::sin(first * RADIANS_PER_DEGREE);
    if (name == "cos") return std::cos(first * RADIANS_PER_DEGREE);
    return std::nullopt;
}

/// A precedence-climbing reader. Most words are not expressions, so failing is a flag and not an exception.
class Evaluator {
public:
    Evaluator(std::string_view text, const NameLookup& lookup) : rest_(text), lookup_(lookup) {}

    std::optional<double> Run() {
        const double value = Conditional();
        SkipBlanks();
        // Text left over means that only the beginning was an expression, as in `12px`, where
        // reading stops after 12.
        if (failed_ || !rest_.empty() || !std::isfinite(value)) return std::nullopt;
        return value;
    }

private:
    // Both branches are read whatever the condition, as that is the way past their text. An
    // unknown name in the branch not taken therefore still fails, while `1 ? 2 : 1/0` is 2 because
    // the infinity is dropped.
    double Conditional() {
        const double condition = Binary(1);
        if (!Take("?")) return condition;
        const double whenTrue = Conditional();
        Require(":");
        const double whenFalse = Conditional();
        return condition != 0 ? whenTrue : whenFalse;
    }

    double Binary(int lowestPrecedence) {
        double value = Operand();
        while (!failed_) {
            SkipBlanks();
            const auto next = std::ranges::find_if(OPERATORS, [&](auto& op) { return rest_.starts_with(op.symbol); });
            if (next == OPERATORS.end() || next->precedence < lowestPrecedence) break;
            rest_.remove_prefix(next->symbol.size());
            // The right side takes only operators that bind tighter. In `1+2*3` it reads `2*3`,
            // giving 7; in `8-3-2` it stops at the second minus, so the loop works from the left
            // and gives 3.
            value = next->apply(value, Binary(next->precedence + 1));
        }
        return value;
    }

    double Operand() {
        if (Take("-")) return -Operand();
        if (Take("+")) return Operand();
        if (Take("!")) return Operand() == 0;
        if (Take("(")) {
            const double value = Conditional();
            Require(")");
            return value;
        }
        if (rest_.empty()) return Checked(std::nullopt);
        const bool numeric = std::isdigit(static_cast<unsigned char>(rest_[0])) != 0 || rest_[0] == '.';
        return numeric ? Literal() : NameOrCall();
    }

    double Literal() {
        double value = 0;
        // The fixed format knows no exponents: `1e3` is read as 1, and the `e3` left behind makes
        // `Run` give nothing.
        const auto result = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value, std::chars_format::fixed);
        if (result.ec != std::errc()) return Checked(std::nullopt);
        rest_.remove_prefix(static_cast<size_t>(result.ptr - rest_.data()));
        return value;
    }

    double NameOrCall() {
        // The name is empty when the text goes on with some other sign, so a lookup must cope with
        // "". This is also how `abs()` fails: its missing argument is read as an empty name, which
        // leaves a 0 in `values` for `CallFunction`.
        const std::string name(rest_.begin(), std::ranges::find_if_not(rest_, IsNameCharacter));
        rest_.remove_prefix(name.size());
        if (!Take("(")) return Checked(lookup_ ? lookup_(name) : std::nullopt);
        std::vector<double> values;
        do {
            values.push_back(Conditional());
        } while (Take(","));
        Require(")");
        return Checked(CallFunction(name, values));
    }

    double Checked(std::optional<double> value) {
        if (!value) failed_ = true;
        return value.value_or(0);
    }

    void SkipBlanks() {
        while (rest_.starts_with(' ')) {
            rest_.remove_prefix(1);
        }
    }

    bool Take(std::string_view symbol) {
        SkipBlanks();
        if (!rest_.starts_with(symbol)) return false;
        rest_.remove_prefix(symbol.size());
        return true;
    }

    void Require(std::string_view symbol) {
        if (!Take(symbol)) failed_ = true;
    }

    std::string_view rest_;
    const NameLookup& lookup_;
    bool failed_ = false;
};

}  // namespace

std::optional<double> Evaluate(std::string_view text, const NameLookup& lookup) {
    return Evaluator(text, lookup).Run();
}

// One zero suits the functions of a single value and two zeros suit `pick`. What counts is that
// there is a result, not that it is 0. A function that needs three or more values would not be
// recognised here.
bool IsFunction(std::string_view name) {
    return CallFunction(name, {0}) || CallFunction(name, {0, 0});
}

std::string FormatNumber(double value) {
    constexpr int DECIMALS = 4;
    // Room for the longest double: 309 digits, a sign, the point and the decimals.
    std::array<char, std::numeric_limits<double>::max_exponent10 + DECIMALS + 4> digits;
    const auto result = std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed, DECIMALS);
    std::string text(digits.begin(), result.ptr);
    // The fixed decimals guarantee a point, so this cannot eat zeros of the whole part: 100 goes
    // from "100.0000" through "100." to "100". A tiny negative such as -0.00001 ends as "-0",
    // hence the last step.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.pop_back();
    return text == "-0" ? "0" : text;
}

}  // namespace content
