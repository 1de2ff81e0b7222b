// Scripts in words: `gift item.medal 5` and `not event opening` become the rows of numbers that the game runs.
#pragma once

#include <string>
#include <vector>

#include "content/table/tables.h"

namespace content {

/// The lines of `when { a; b }`, or the single line of `when a`.
std::vector<Command> ScriptLines(const Command& block);

/// The cell of an action script. Verbs such as `say` add the records that they spell out to `tables`.
std::string CompileActions(Tables& tables, const std::vector<Command>& lines);

/// The cell of a condition script; `not` before a line negates it.
std::string CompileTerms(const Tables& tables, const std::vector<Command>& lines);

}  // namespace content
