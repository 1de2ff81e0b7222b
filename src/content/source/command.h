// A command of a content source after its templates and loops are expanded: what every compiler stage reads.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/source/hash.h"
#include "content/source/location.h"

namespace content {

/// A stretch of one axis, written `2..9`, or `~4` for `-4..4`.
struct Span {
    double low = 0;
    double high = 0;

    double Size() const { return high - low; }
    double Middle() const { return (low + high) / 2; }
};

struct Option {
    std::string key;
    std::string value;
};

/// `name argument... key=value... { body }`. Every accessor reports a mistake at the command's line.
struct Command {
    /// The name of a raw `| text` line, whose only argument is the text.
    static constexpr std::string_view ROW = "|";
    static constexpr int ANY_NUMBER = 1 << 20;

    std::string name;
    std::vector<std::string> args;
    std::vector<Option> options;
    std::vector<Command> body;
    Location where;

    [[noreturn]] void Fail(const std::string& message) const;
    /// Fails because this command has no meaning in `place`, such as "a model".
    [[noreturn]] void FailUnknown(std::string_view place) const;

    /// Checks the number of arguments, and that every option is among the blank-separated `keys`.
    void Expect(int minArgs, int maxArgs, std::string_view keys = "") const;

    const std::string& Arg(size_t index) const;
    double Number(size_t index) const { return ToNumber(Arg(index)); }
    int Int(size_t index) const { return ToInt(Arg(index)); }

    /// The last value given for an option.
    std::optional<std::string> Find(std::string_view key) const;
    std::string Text(std::string_view key, std::string_view fallback = "") const;
    double Number(std::string_view key, double fallback) const;
    int Int(std::string_view key, int fallback) const;
    bool Flag(std::string_view key) const { return Number(key, 0) != 0; }
    /// An option such as `at=3,4`; `count` zeros when it is absent.
    std::vector<double> Numbers(std::string_view key, size_t count) const;
    /// The position of an option's value among `names`; 0 when it is absent.
    int Choice(std::string_view key, std::initializer_list<std::string_view> names) const;

    double ToNumber(std::string_view word) const;
    /// Rounds to the nearest integer.
    int ToInt(std::string_view word) const;
    std::vector<double> ToNumbers(std::string_view word, size_t count) const;
    Span ToSpan(std::string_view word) const;

    /// The texts of the body, which may hold nothing but raw lines.
    std::vector<std::string> Rows() const;

    /// Feeds everything but the location to `hash`.
    void AddTo(Hash& hash) const;
};

}  // namespace content
