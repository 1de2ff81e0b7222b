// Compiles a package of pictures, sprite animations and sounds.
#pragma once

#include "content/package/package.h"
#include "content/picture/style.h"
#include "content/source/project.h"

namespace content {

/// Runs the `anim`, `image`, `family`, `member`, `sound` and `document` items of `source`.
Package CompileResources(const PackageSource& source, const Project& project, const ArtKit& kit);

}  // namespace content
