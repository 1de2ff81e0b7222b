// The game's own index constants (`RESCOM_MEDAL`), read from its headers so that code and content share one list.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "content/source/command.h"

namespace content {

class NamedIndexes {
public:
    /// Takes every `inline constexpr int NAME = value;` of a header; a value may use earlier names.
    void ReadHeader(std::string_view text);

    /// The index that `word` of `command` stands for: a constant's name or a number of 0 or more.
    int Resolve(const Command& command, const std::string& word) const;

    const std::map<std::string, int>& All() const { return values_; }

private:
    std::map<std::string, int> values_;
};

}  // namespace content
