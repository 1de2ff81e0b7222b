#include "content/source/named_indexes.h"

#include <algorithm>

#include "content/source/expression.h"
#include "content/source/words.h"

namespace content {

void NamedIndexes::ReadHeader(std::string_view text) {
    constexpr std::string_view PREFIX = "inline constexpr int ";
    const NameLookup earlier = [&](const std::string& name) -> std::optional<double> {
        const auto found = values_.find(name);
        if (found == values_.end()) return std::nullopt;
        return found->second;
    };
    for (const std::string& line : Split(text, '\n')) {
        const size_t equals = line.find('=');
        const size_t end = line.find(';');
        if (!line.starts_with(PREFIX) || end == std::string::npos || equals > end) continue;
        const auto start = line.begin() + PREFIX.size();
        const std::string name(start, std::find_if_not(start, line.end(), IsNameCharacter));
        const auto value = Evaluate(line.substr(equals + 1, end - equals - 1), earlier);
        if (value) values_[name] = static_cast<int>(*value);
    }
}

int NamedIndexes::Resolve(const Command& command, const std::string& word) const {
    const auto found = values_.find(word);
    if (found == values_.end() && IsName(word)) command.Fail("the game has no index named " + Quoted(word));
    const int index = found != values_.end() ? found->second : command.ToInt(word);
    if (index < 0) command.Fail("an index cannot be negative");
    return index;
}

}  // namespace content
