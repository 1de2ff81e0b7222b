// A sprite animation, and its byte format.
#pragma once

#include <string>
#include <vector>

#include "content/picture/picture.h"
#include "content/source/files.h"
#include "content/source/location.h"

namespace content {

// Texture ids below 0 are figures and marks, not images.
inline constexpr int TEXTURE_NONE = -1;
inline constexpr int TEXTURE_FILLED_RECTANGLE = -2;
inline constexpr int TEXTURE_DEPTH_MARKER = -9;

enum class Blend { NONE, ALPHA, ADD, SUBTRACT };

/// What one layer shows in one frame.
struct SpriteRecord {
    int texture = TEXTURE_NONE;
    /// The rectangle in the image; for a figure only its size counts.
    Area source;
    /// From the animation's origin to the top left corner.
    int x = 0;
    int y = 0;
    bool flipX = false;
    bool flipY = false;
    Blend blend = Blend::NONE;
    /// A figure's colour; the alpha is the strength of the blend.
    Color color = {255, 255, 255, Color::OPAQUE};
    /// The picture ("package/file.png") that previews show where the game chooses the image. Not stored.
    std::string standIn;

    Area Target() const { return {x, y, source.width, source.height}; }
    bool operator==(const SpriteRecord&) const = default;
};

struct Animation {
    /// The layers of each frame, bottom first.
    std::vector<std::vector<SpriteRecord>> frames;
};

/// The bytes of a ".seb" file. An animation that the format cannot hold is reported at `where`.
Blob EncodeAnimation(const Animation& animation, const Location& where);

}  // namespace content
