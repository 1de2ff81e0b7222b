// Decorated texts, gradients, silhouettes and the moving shine.
#pragma once

#include "framework/render/graphics.h"
#include "runtime/runtime.h"

namespace quorvel {
class Seb;
}

namespace game::Util {

inline constexpr int EMBOSS_ANCHOR = Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP;

/// A text in the current colour over a drop shadow in `color`. The `Text` forms wrap to `width`.
void DrawStringShadow(Graphics& g, const String& str, float x, float y, int color, int anchor = Graphics::ANCHOR_LEFT);
void DrawTextShadow(Graphics& g, const String& str, float x, float y, float width, int color,
                    int anchor = Graphics::ANCHOR_LEFT);

/// A text with a dark edge at its upper left and a light one at its lower right.
void DrawStringEmboss(Graphics& g, const String& str, float x, float y, int darkColor, int lightColor,
                      int anchor = EMBOSS_ANCHOR);
void DrawTextEmboss(Graphics& g, const String& str, float x, float y, float width, int darkColor, int lightColor,
                    int anchor = EMBOSS_ANCHOR);

/// A frame in one flat colour.
void DrawSilhouette(Graphics& g, int dx, int dy, Seb& seb, int frame, int color);

/// A rectangle with a colour at each corner.
void FillRect(Graphics& g, int x, int y, int width, int height, int colorLT, int colorLB, int colorRT, int colorRB);
void FillVerticalRect(Graphics& g, int x, int y, int width, int height, int colorTop, int colorBottom);
void FillHorizontalRect(Graphics& g, int x, int y, int width, int height, int colorLeft, int colorRight);

/// A frame with a band of light that moves right as `shineFrame` grows and starts again every `interval` frames.
/// `rapid` scales its speed and `shineScale` its width; a negative `shineFrame` draws no band.
void DrawShine(Graphics& g, float x, float y, Seb& seb, int frame, int shineFrame, float shineScale, int interval,
               float rapid);

}  // namespace game::Util
