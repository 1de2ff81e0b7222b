// Runs the commands of a drawing: shapes, pixel grids, lettering, SVG, models and groups of them.
#pragma once

#include <span>
#include <string_view>

#include "content/picture/picture.h"
#include "content/picture/style.h"

namespace content {

/// The options that `DrawGroup` reads; a command that holds a drawing accepts them all.
inline constexpr std::string_view GROUP_OPTIONS = "at flip rotate outline shadow swap tint alpha scale tags ";

/// The picture of `commands`, trimmed to its ink unless a `bounds` command fixes its area.
Picture Draw(std::span<const Command> commands, const Style& style);

/// The picture of the body of `group`, with the effects that its options ask for.
Picture DrawGroup(const Command& group, const Style& style);

}  // namespace content
