// The pictures of the surface archive, and the rectangles that the view and the pad cut from them.
#pragma once

#include <array>
#include <span>

#include "game/screen/touch_effect.h"

namespace quorvel {
class JarInflater;
}

namespace game {

/// A row of a `TEXTURES` table: its fields are the columns `T_IMG` (sheet), `T_X`, `T_Y`, `T_U`, `T_V`, `T_W`, `T_H`.
struct Texture {
    int sheet = 0;
    // Where it is drawn, from the given point.
    int x = 0;
    int y = 0;
    // Where it lies on a sheet of the nominal width.
    int u = 0;
    int v = 0;
    int w = 0;
    int h = 0;
};

/// A picture that may have a higher resolution than its rectangles assume. A surface's sheets hold what its
/// `FILENAMES`, `IMAGE_WIDTH` and `images_` held: the file, the nominal width and the loaded image.
struct TextureSheet {
    /// A missing entry leaves it without a picture, and nothing is drawn from it. A damaged one throws, and leaves it
    /// without a picture too.
    void Load(JarInflater& jar);

    /// Loads `sheets` in order; the first that fails ends the loading, leaving it and those after it empty. False
    /// when one failed.
    static bool LoadAll(std::span<TextureSheet> sheets, JarInflater& jar);

    /// Ignores the texture's own offset.
    void Draw(Graphics& g, const Texture& texture, float x, float y, float width, float height) const;
    TouchEffect::Picture Cut(const Texture& texture, float width, float height) const;

    const char* file = nullptr;
    int nominalWidth = 0;
    Ref<Image> image;
};

}  // namespace game
