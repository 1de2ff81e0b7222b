// The package kind "maps": the bases, the circuits with their charts, and the two lists that describe them.
#pragma once

#include "content/package/package.h"
#include "content/picture/style.h"
#include "content/source/project.h"

namespace content {

/// Runs the `base`, `theme` and `course` items of `source`. Its `needs=` names the package of the chip table.
Package CompileMaps(const PackageSource& source, const Project& project, const ArtKit& kit);

}  // namespace content
