// Reads the commands that make one solid: `box`, `ball`, `cylinder`, `rod` and `prism`.
#pragma once

#include <string_view>

#include "content/model/solid.h"
#include "content/source/command.h"

namespace content {

bool IsSolid(const Command& command);

/// The solid of `command`, written in the space that `frame` places. The last argument, its colour, is not read.
Solid ReadSolid(const Command& command, const Transform& frame);

/// Takes the cube from -1 to 1 to the three ranges that begin at argument `first`.
Transform ReadExtent(const Command& command, size_t first);

/// A word such as `1,2,3`.
Vec ReadVec(const Command& command, std::string_view word);

}  // namespace content
