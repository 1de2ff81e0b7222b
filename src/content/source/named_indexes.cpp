/*
 * Gathers integer constants from header text into one map and answers lookups from it.
 * `ReadHeader` goes line by line and works out values through `Find`, so a constant can build on
 * those read before it, also from earlier headers. The order in which headers are read therefore
 * matters.
 */
#include "content/source/named_indexes.h"

#include <algorithm>

#include "content/source/expression.h"
#include "content/source/words.h"

namespace content {
namespace {

constexpr std::string_view FREE_CONSTANT = "inline constexpr int ";
// Matched from the start of the line with exactly this indent, so members of nested classes, which
// stand deeper, are passed over.
constexpr std::string_view MEMBER_CONSTANT = "    static constexpr int ";

/// The name that follows `prefix` at the start of `line`; empty when the line begins otherwise.
std::string NameAfter(std::string_view prefix, std::string_view line) {
    if (!line.starts_with(prefix)) return "";
    line.remove_prefix(prefix.size());
    return {line.begin(), std::ranges::find_if_not(line, IsNameCharacter)};
}

}  // namespace

void NamedIndexes::ReadHeader(std::string_view text) {
    std::string scope;
    const NameLookup earlier = [&](const std::string& name) -> std::optional<double> { return Find(name, scope); };
    for (const std::string& line : Split(text, '\n')) {
        if (line.starts_with("class ") || line.starts_with("struct ")) {
            // At most one of the two names is filled, as the line begins with only one of the
            // prefixes.
            scope = NameAfter("class ", line) + NameAfter("struct ", line);
        }
        const std::string member = NameAfter(MEMBER_CONSTANT, line);
        const std::string name = member.empty() ? NameAfter(FREE_CONSTANT, line) : scope + "::" + member;
        const size_t equals = line.find('=');
        const size_t end = line.find(';');
        // Without a `=`, `equals` is `npos` and so greater than `end`, which skips the line as
        // well. A value that runs on to the next line has no `;` here and is skipped too.
        if (name.empty() || end == std::string::npos || equals > end) continue;
        const auto value = Evaluate(line.substr(equals + 1, end - equals - 1), earlier);
        // Fractions are cut off, as C++ does with `7 / 2`. Going through `int64_t` lets 4294967295
        // wrap to -1, where a direct cast from double to int would be undefined.
        if (value) values_[name] = static_cast<int>(static_cast<int64_t>(*value));
    }
}

std::optional<int> NamedIndexes::Find(const std::string& name, const std::string& scope) const {
    for (const std::string& key : {scope + "::" + name, name}) {
        const auto found = values_.find(key);
        if (found != values_.end()) return found->second;
    }
    // Several classes may share the member name as long as their values agree; with two different
    // values the name is ambiguous and gives nothing.
    std::optional<int> only;
    const std::string member = "::" + name;
    for (const auto& [key, value] : values_) {
        if (!key.ends_with(member)) continue;
        if (only && *only != value) return std::nullopt;
        only = value;
    }
    return only;
}

int NamedIndexes::Resolve(const Command& command, const std::string& word) const {
    // Only the full key counts here, with no search through classes as in `Find`: a member needs
    // its `Class::` in front.
    const auto found = values_.find(word);
    if (found == values_.end() && IsName(word)) command.Fail("the game has no index named " + Quoted(word));
    const int index = found != values_.end() ? found->second : command.ToInt(word);
    if (index < 0) command.Fail("an index cannot be negative");
    return index;
}

}  // namespace content
