// Renders a scene as pixel art in the game's 2:1 projection: (x, y, z) lands on (x - y, (x + y) / 2 - z).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/model/scene.h"

namespace content {

struct View {
    /// Pixels to a unit of the model.
    double zoom = 1;
    bool outline = true;
    /// The colour of the shadow on the ground (z = 0), if it is drawn.
    std::optional<Color> groundShadow;
    /// When not empty, only these parts are kept. What is dropped still hides and shades the rest.
    std::vector<std::string> only;
    /// Parts that are dropped in the same way.
    std::vector<std::string> hidden;
    /// Keeps only what stands nearer to the viewer than this point of the ground plan.
    std::optional<Vec> before;
};

Picture Render(const Scene& scene, const View& view, const Palette& palette);

}  // namespace content
