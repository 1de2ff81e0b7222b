// Turns statements into plain commands by running their `let`, `for`, `if`, `def` and template calls.
#pragma once

#include <vector>

#include "content/source/command.h"
#include "content/source/parser.h"
#include "content/source/scope.h"

namespace content {

/// Adds the top-level templates of `file` to `scope`. The file must outlive the scope.
void DefineTemplates(const SourceFile& file, Scope& scope);

/// The commands of `file`, whose templates must be defined already. Its top-level variables stay in `scope`.
std::vector<Command> Expand(const SourceFile& file, Scope& scope);

}  // namespace content
