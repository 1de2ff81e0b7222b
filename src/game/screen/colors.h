// The colours that all screens share.
#pragma once

#include <array>

#include "runtime/runtime.h"

namespace game::app {

/// Red, green and blue, each from 0 to 255.
using Rgb = std::array<int, 3>;

/// The opaque ARGB colour.
constexpr int Opaque(int red, int green, int blue) {
    return static_cast<int>(0xFF000000u) | red << 16 | green << 8 | blue;
}
constexpr int Opaque(const Rgb& rgb) {
    return Opaque(rgb[0], rgb[1], rgb[2]);
}

inline constexpr int COLOR_COMMAND_BG = Opaque(130, 216, 216);
inline constexpr int COLOR_COMMAND_TEXT = Opaque(7, 7, 7);
inline constexpr int COLOR_SELECT_BG = Opaque(255, 153, 0);
inline constexpr int COLOR_SELECT_TEXT = Opaque(30, 30, 30);
inline constexpr int COLOR_FONT_BLACK = Opaque(30, 30, 30);
inline constexpr int COLOR_FONT_LIGHTBLUE = Opaque(60, 100, 200);
inline constexpr int COLOR_FONT_GRAY = Opaque(128, 128, 128);  ///< Marks a disabled line.
inline constexpr int COLOR_RULED_LINE = Opaque(153, 153, 153);
inline constexpr int COLOR_LINE = Opaque(178, 192, 132);
inline constexpr int COLOR_LINE2 = Opaque(216, 219, 170);
inline constexpr int COLOR_LINE3 = Opaque(144, 146, 113);
inline constexpr int COLOR_SELECTED = Opaque(200, 255, 240);

}  // namespace game::app
