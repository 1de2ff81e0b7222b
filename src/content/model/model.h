// The `model` command of a drawing: solids seen from one of the game's eight headings.
#pragma once

#include <string_view>

#include "content/picture/style.h"

namespace content {

inline constexpr std::string_view MODEL_OPTIONS = "heading zoom tilt contour ground only hide before";

/// The picture of a `model` command; the model's origin lands on the picture's.
Picture DrawModel(const Command& command, const Style& style);

}  // namespace content
