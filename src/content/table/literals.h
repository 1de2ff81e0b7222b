// Finds the Japanese texts of the game's code that no catalogue translates.
#pragma once

#include <string>
#include <vector>

#include "content/source/catalogue.h"

namespace content {

/// A message with file and line for each Japanese string literal under `gameFolder` that has no row.
///
/// Lines that log or throw are passed over, and so are those that end in the comment "// not shown".
std::vector<std::string> FindUntranslated(const std::string& gameFolder, const std::vector<Translation>& translations);

}  // namespace content
