// Ways to draw a frame of an animation other than as it is: cropped, shifted, scaled, tiled.
#pragma once

#include "framework/base/rect.h"
#include "framework/render/sprite.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
class Image;
class ResourceManager;
class Seb;
}  // namespace quorvel

namespace game::app {

/// Crops or stretches each sprite to thousandths of a size, which -1 takes from the sprite, and returns what that
/// covers. With a null `g` it only measures. The rectangle is returned by value in place of the shared `drawSeb_tmp`.
RectF DrawSeb(Graphics* g, float x, float y, Seb& seb, const Array<Ref<Image>>& imgs, int frame, int w1000, int h1000,
              int maxWidth = -1, int maxHeight = -1);
inline RectF DrawSeb(Graphics& g, float x, float y, Seb& seb, const Array<Ref<Image>>& imgs, int frame, int w1000,
                     int h1000, int maxWidth = -1, int maxHeight = -1) {
    return DrawSeb(&g, x, y, seb, imgs, frame, w1000, h1000, maxWidth, maxHeight);
}
/// Cuts every sprite from `img`.
void DrawSeb(Graphics& g, int x, int y, Seb& seb, const Ref<Image>& img, int frame);

// From a strip of equal cells that starts at the sprite's own: `ucnt` to the right, or `vcnt` down.
void DrawSebU(Graphics& g, int x, int y, Seb& seb, const Array<Ref<Image>>& imgs, int frame, int ucnt);
void DrawSebU(Graphics& g, int x, int y, Seb& seb, const Array<Ref<Image>>& imgs, int frame, int layer, int ucnt);
void DrawSebV(Graphics& g, int x, int y, Seb& seb, const Array<Ref<Image>>& imgs, int frame, int vcnt);

/// Mirrors the placement of the sprites about `x`, but not their pixels.
void DrawSebReverse(Graphics& g, int x, int y, Seb& seb, int frame, const Array<Ref<Image>>& imgs);

// Any size or source value of -1 is the sprite's own.
void DrawSebScale(Graphics& g, float x, float y, float width, float height, Seb& seb, int frame, int sx, int sy,
                  int swidth, int sheight);
void DrawSebScale(Graphics& g, float x, float y, Seb& seb, int frame, float width, float height);

// These tile layer 0, cutting the last tile.
void DrawSebRepeat(Graphics& g, ResourceManager& res, float x, float y, int seb, int frame, float width);
void DrawSebRepeat(Graphics& g, ResourceManager& res, float x, float y, int seb, int frame, float width, float height);
void DrawSebRepeat(Graphics& g, ResourceManager& res, float x, float y, const Sprite& sp, int frame, float width,
                   float height);

/// A bar of three frames from `head`: left cap, middle, right cap.
void DrawSeb3Piece(Graphics& g, ResourceManager& res, float x, float y, int seb, int head, int width, int anchor);
/// A bar of frames 0 to 2 whose caps count as `leftCap` and `rightCap` wide, whatever their sprites measure.
void DrawSebStrip(Graphics& g, ResourceManager& res, float x, float y, int seb, int width, int leftCap, int rightCap);

/// A three-piece bar of the common package, filled with frame `head` + `gaugeHead`. A `max` below 1 shows it full.
void DrawSebGauge(Graphics& g, float x, float y, int w, int sebId, int64_t value, int64_t max, int head, int gaugeHead);
/// With a bright band that crosses it in 40 values of `shineFrame`; a negative one has none.
void DrawSebShine(Graphics& g, float x, float y, Seb& seb, int frame, int shineFrame, float shineScale);

/// The bounds of a frame drawn at (x, y), returned by value in place of the shared `getBRectSeb_tmp`.
Rect GetBRectSeb(Seb& seb, int x, int y, int frame);

// Marks.
void DrawSebLevel(Graphics& g, float x, float y, int rare, int anchor);
void DrawSebIconLevel(Graphics& g, float x, float y, int rare, int anchor);
void DrawNew(Graphics& g, float x, float y, int anchor, float scale);
void DrawLock(Graphics& g, int x, int y, int anchor);

}  // namespace game::app
