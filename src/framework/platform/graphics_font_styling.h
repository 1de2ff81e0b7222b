// How a captured text becomes a graphics font's picture. In a capture the background is blue, the outer or only
// outline black, an inner outline white, and the letters red.
#pragma once

#include "framework/base/rect.h"
#include "framework/platform/graphics_font.h"

namespace quorvel::GraphicsFont {

// The pixels of an image, on which the generator form's styling works in place of the image itself.
struct Picture {
    ColorF& At(int x, int y) const { return pixels[y * width + x]; }
    bool Contains(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }

    int width = 0;
    int height = 0;
    Array<ColorF> pixels;  ///< The top row first.
};

/// What is not background within `area`, with a margin around it.
Picture CutOutText(const Picture& capture, const Rect& area, int margin);

/// Blurs the staircases: the stretches of a row or column in which one pattern of steps repeats.
Picture Smooth(const Picture& capture);

/// Replaces the code colours by those of the description, adds the shadow, and trims the result.
// The generator form's conversion as a free function over pixels, which the form makes into an image.
Picture Convert(const Data& data, const Picture& capture);

}  // namespace quorvel::GraphicsFont
