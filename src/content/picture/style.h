// What a drawing is made with: the palette, the fonts, and the variant that is being drawn.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/picture/palette.h"
#include "content/picture/pixel_font.h"

namespace content {

/// The tools that all pictures share.
struct ArtKit {
    Palette palette;
    std::map<std::string, PixelFont> fonts;
};

struct Style {
    const ArtKit& kit;
    /// The tags that `when` and `unless` test.
    std::vector<std::string> tags;
    /// Pixels to a unit of the drawing.
    int scale = 1;

    /// Whether the body of a `when TAG...` or `unless TAG...` command is drawn.
    bool Admits(const Command& condition) const;
    /// This style with the `tags` and `scale` options of `command` on top.
    Style With(const Command& command) const;
    /// A length of the drawing in whole pixels.
    int Pixels(double units) const;
};

}  // namespace content
