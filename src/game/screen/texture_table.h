// The pictures of the surface archive, and the rows of the tables that the view and the pad cut from them.
#pragma once

#include <array>
#include <span>

#include "game/screen/touch_effect.h"

namespace quorvel {
class JarInflater;
}

namespace game {

// The columns of a row of a surface's `TEXTURES`, the view's and the pad's alike.
inline constexpr int T_IMG = 0;  ///< Which of the surface's `images_`.
inline constexpr int T_X = 1;    ///< With `T_Y`, where it is drawn from the given point.
inline constexpr int T_Y = 2;
inline constexpr int T_U = 3;  ///< With `T_V`, `T_W` and `T_H`, its rectangle on a picture of its `IMAGE_WIDTH`.
inline constexpr int T_V = 4;
inline constexpr int T_W = 5;
inline constexpr int T_H = 6;
using TextureRow = std::array<int, 7>;

/// Loads each of `filenames` that the archive holds into the same place of `images`, in order, naming it after its
/// file; a missing one stays without a picture. The first that fails to decode ends the loading, leaving it and
/// those after it empty, and gives false.
bool LoadImages(std::span<const char* const> filenames, std::span<Ref<Image>> images, JarInflater& jar);
/// How many of them were loaded.
int CountLoaded(std::span<const Ref<Image>> images);

/// The row's rectangle of `image`, drawn `width` by `height`. Its source is given for a picture `nominalWidth` wide,
/// and is scaled by the picture's own width over that; nothing is drawn from a missing picture.
TouchEffect::Picture CutTexture(const Ref<Image>& image, int nominalWidth, const TextureRow& row, float width,
                                float height);

}  // namespace game
