/*
 * Gives typed access to the arguments, options and body of an expanded command. Words are kept as
 * text and become numbers, integers, lists or ranges only when asked for, by way of `ToNumber`,
 * which evaluates each as an expression. Option lookups go through `Find` and so share its rule
 * for repeated and empty values. Mistakes end in `Fail`, which throws with the location of the
 * command.
 */
#include "content/source/command.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/source/expression.h"
#include "content/source/words.h"

namespace content {

void Command::Fail(const std::string& message) const {
    throw ContentError(where, message);
}

void Command::FailUnknown(std::string_view place) const {
    Fail(fmt::format("\"{}\" is no template, and no command of {}", name, place));
}

void Command::Expect(int minArgs, int maxArgs, std::string_view keys) const {
    const int count = static_cast<int>(args.size());
    if (count < minArgs) Fail(fmt::format("\"{}\" needs {} arguments, not {}", name, minArgs, count));
    if (count > maxArgs) Fail(fmt::format("\"{}\" takes at most {} arguments, not {}", name, maxArgs, count));
    if (options.empty()) return;
    const std::vector<std::string> known = Split(keys, ' ');
    for (const Option& option : options) {
        if (std::ranges::find(known, option.key) == known.end()) {
            Fail(fmt::format("\"{}\" has no option \"{}\" (it has: {})", name, option.key, keys));
        }
    }
}

const std::string& Command::Arg(size_t index) const {
    // The index counts from zero, but the message counts from one.
    if (index >= args.size()) Fail(fmt::format("\"{}\" lacks argument {}", name, index + 1));
    return args[index];
}

std::optional<std::string> Command::Find(std::string_view key) const {
    // Searching from the back lets the last of several values win. An empty value counts as absent
    // even if an earlier one was not: `size=3 size=` gives the fallback.
    const auto found = std::find_if(options.rbegin(), options.rend(), [&](auto& option) { return option.key == key; });
    if (found == options.rend() || found->value.empty()) return std::nullopt;
    return found->value;
}

std::string Command::Text(std::string_view key, std::string_view fallback) const {
    return Find(key).value_or(std::string(fallback));
}

double Command::Number(std::string_view key, double fallback) const {
    const auto word = Find(key);
    return word ? ToNumber(*word) : fallback;
}

int Command::Int(std::string_view key, int fallback) const {
    const auto word = Find(key);
    return word ? ToInt(*word) : fallback;
}

std::vector<double> Command::Numbers(std::string_view key, size_t count) const {
    const auto word = Find(key);
    return word ? ToNumbers(*word, count) : std::vector<double>(count);
}

int Command::Choice(std::string_view key, std::initializer_list<std::string_view> names) const {
    const auto word = Find(key);
    if (!word) return 0;
    // The result is an index, so the order of `names` must match what the caller makes of it, and
    // the first name doubles as the default. A value that is given must match a name exactly.
    const auto found = std::ranges::find(names, *word);
    if (found == names.end()) Fail(fmt::format("{} must be one of {}, not \"{}\"", key, fmt::join(names, ", "), *word));
    return static_cast<int>(found - names.begin());
}

double Command::ToNumber(std::string_view word) const {
    const auto value = Evaluate(word);
    if (!value) Fail(Quoted(word) + " is not a number");
    return *value;
}

int Command::ToInt(std::string_view word) const {
    // Halves go up: 2.5 becomes 3 and -2.5 becomes -2. The range is tested on the double, because
    // casting a value that does not fit is undefined.
    const double value = std::floor(ToNumber(word) + 0.5);
    const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    if (!fits) Fail(Quoted(word) + " is too large");
    return static_cast<int>(value);
}

std::vector<double> Command::ToNumbers(std::string_view word, size_t count) const {
    std::vector<double> numbers;
    for (const std::string& piece : Split(word, ',')) {
        numbers.push_back(ToNumber(piece));
    }
    if (numbers.size() != count) Fail(fmt::format("\"{}\" should be {} numbers joined by commas", word, count));
    return numbers;
}

Span Command::ToSpan(std::string_view word) const {
    if (word.starts_with('~')) {
        const double reach = std::abs(ToNumber(word.substr(1)));
        return {-reach, reach};
    }
    const size_t dots = word.find("..");
    if (dots == std::string_view::npos) Fail(Quoted(word) + " is not a range such as 2..9 or ~4");
    const double from = ToNumber(word.substr(0, dots));
    const double to = ToNumber(word.substr(dots + 2));
    // The ends are sorted, so `9..2` also runs from 2 to 9 and its size is not negative.
    return {std::min(from, to), std::max(from, to)};
}

std::vector<std::string> Command::Rows() const {
    std::vector<std::string> rows;
    for (const Command& row : body) {
        if (row.name != ROW) row.Fail(Quoted(name) + " holds only lines that begin with |");
        rows.push_back(row.Arg(0));
    }
    return rows;
}

void Command::AddTo(Hash& hash) const {
    // The counts go in first, so that the same words divided differently between arguments,
    // options and body feed a different sequence.
    hash.Add(name).Add(args.size()).Add(options.size()).Add(body.size());
    for (const std::string& arg : args) {
        hash.Add(arg);
    }
    for (const Option& option : options) {
        hash.Add(option.key).Add(option.value);
    }
    for (const Command& child : body) {
        child.AddTo(hash);
    }
}

}  // namespace content
