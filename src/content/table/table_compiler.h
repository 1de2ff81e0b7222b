// The package kind "tables": the data tables in both languages, and the English of the game's own texts.
#pragma once

#include "content/package/package.h"
#include "content/picture/style.h"
#include "content/source/project.h"

namespace content {

Package CompileTables(const PackageSource& source, const Project& project, const ArtKit& kit);

}  // namespace content
