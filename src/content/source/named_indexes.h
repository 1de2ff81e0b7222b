// The game's own constants (`RESCOM_MEDAL`, `ItemData::ID_MONEY`), read from its headers so that code and content share
// one list.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "content/source/command.h"

namespace content {

class NamedIndexes {
public:
    /// Takes every `inline constexpr int NAME = value;` of a header, and as `Class::NAME` every `static constexpr int`
    /// of its outermost classes. A value may use earlier names.
    void ReadHeader(std::string_view text);

    /// The constant `name` of the class `scope`, else of a namespace, else of the only class that has one.
    std::optional<int> Find(const std::string& name, const std::string& scope = "") const;

    /// The index that `word` of `command` stands for: a constant's name or a number of 0 or more.
    int Resolve(const Command& command, const std::string& word) const;

    const std::map<std::string, int>& All() const { return values_; }

private:
    std::map<std::string, int> values_;
};

}  // namespace content
