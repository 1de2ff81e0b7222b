// Single sprites of an animation: looking them up, and drawing them from any picture.
#pragma once

#include <vector>

#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "runtime/runtime.h"

namespace game::app {

inline constexpr int ANCHOR_CENTER_MIDDLE = Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE;
inline constexpr int ANCHOR_RIGHT_BOTTOM = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM;

/// Laid over a button while it is held.
inline constexpr int COLOR_PRESSED = Graphics::GetColorOfRGB(255, 255, 255, 128);

// Frame numbers wrap at the animation's frame count, and keep their mirror part. The records are copies, which later
// lookups leave alone.
Sprite GetSprite(Seb& seb, int frame, int layer = 0);
/// One for each layer; that of a layer which shows nothing is empty.
std::vector<Sprite> GetSprites(Seb& seb, int frame);
/// Only those that show a picture.
std::vector<Sprite> GetImageSprites(Seb& seb, int frame);
Rect GetFrameBounds(const Seb& seb, int frame);

/// Draws the sprite's rectangle of `image`, mirrored as the sprite says, with its top left corner at (x, y).
void DrawCell(Graphics& g, const Ref<Image>& image, float x, float y, const Sprite& sp);

/// Draws the lowest `height` rows of a sprite whose origin is at (x, y), as the level in a tank.
void DrawFromBottom(Graphics& g, ResourceManager& res, float x, float y, const Sprite& sp, int height);

/// The form manager's frame counter, by which pictures blink and loop.
int GetLoopCounter();

}  // namespace game::app
