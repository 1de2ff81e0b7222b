// Single values of the tables: what a word of a source stands for in a column of some type.
#pragma once

#include <cstdint>
#include <string>

#include "content/table/tables.h"

namespace content {

/// The number that `word` of `command` stands for as a value of `type`: `int`, `time`, `element`, a word list or a
/// kind of record.
int64_t ReadNumber(const Tables& tables, const Command& command, const std::string& type, const std::string& word);

/// `"English|日本語"`, or `"GT|="` for a text that is the same in both languages.
Cell ReadText(const Command& command, const std::string& word);

}  // namespace content
