// Window frames, boxes, gradients and outlines.
#pragma once

#include <span>

#include "game/screen/colors.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
class Image;
class Seb;
}  // namespace quorvel

namespace game::app {

/// The colours of a bevelled box.
/// A struct of four named colours stands for the array of four RGB triples, in its order.
struct BoxColors {
    Rgb frame;
    Rgb fill;
    Rgb topLeft;
    Rgb bottomRight;
};

/// One of several frames that share an outline: one list of these stands for parallel lists of animations,
/// images, frames and offsets.
struct OutlinePart {
    Ref<Seb> seb;
    Array<Ref<Image>> images;
    int frame = 0;
    int offsetX = 0;
    int offsetY = 0;
};

/// A titled frame, centred in the window area. `SetWindowTitle` chooses its title bar.
void DrawWindow(Graphics& g, int width, int height, int top, const String& title, int offsetX, int offsetY);
/// A white box between two corners; `head` is the first of its four corner sprites.
void DrawBox(Graphics& g, int x1, int y1, int x2, int y2, int head = 0);
/// What the window and the box draw before their pictures: their edges and faces, which need no package.
void DrawWindowPlate(Graphics& g, int width, int height, int top, int offsetX, int offsetY);
void DrawBoxPlate(Graphics& g, int x1, int y1, int x2, int y2);
void Draw3DBox(Graphics& g, int x, int y, int width, int height, const BoxColors& colors);

// Rectangles with corners of radius `r`; the first two use the current colour.
void DrawArcRect(Graphics& g, int x, int y, int w, int h, int r);
void FillArcRect(Graphics& g, int x, int y, int w, int h, int r);
void DrawFillArcRect(Graphics& g, int x, int y, int w, int h, int r, int fillColor, int lineColor);
void DrawFillArcRect(Graphics& g, int x, int y, int w, int h, int r, int r0, int g0, int b0, int r1, int g1, int b1);

// Gradients from top to bottom. A device that draws slowly gets the end colour alone.
/// In bands of `step` rows. The colours are value triples, so neither can be missing and nothing tests for one.
void FillRect(Graphics& g, int x, int y, int w, int h, const Rgb& startColor, const Rgb& endColor, int step);
void FillGradientRect(Graphics& g, int x, int y, int w, int h, int red1, int green1, int blue1, int red2, int green2,
                      int blue2, int easing);
void FillGradientRect(Graphics& g, int x, int y, int w, int h, int color1, int color2, int easing);
/// Reaches `color2` in the middle, and returns.
void FillGradientRect2(Graphics& g, int x, int y, int w, int h, int color1, int color2, int easing);

// Only the ring around a silhouette; the caller draws the picture itself.
void DrawOutline(Graphics& g, int x, int y, Seb& seb, const Array<Ref<Image>>& images, int frame, int lineWidth,
                 int color);
void DrawOutline(Graphics& g, int x, int y, std::span<const OutlinePart> parts, int lineWidth, int color);
void DrawOutline(Graphics& g, int x, int y, const Ref<Image>& img, int u, int v, int w, int h, int lineWidth,
                 int color);

/// They bracket drawing that could go through a temporary target. None is ever used, so both return `g`.
inline Graphics& BeginTempRender(Graphics& g) {
    return g;
}
inline Graphics& EndTempRender(Graphics& g, int /*height*/) {
    return g;
}

}  // namespace game::app
