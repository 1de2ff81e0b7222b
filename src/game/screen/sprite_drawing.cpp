/*
 * Draws the frames of an animation sprite by sprite, each function changing one thing about the
 * plain drawing: the size, the source cell, the side or the number of copies. Those that handle a
 * whole frame walk the copies from GetImageSprites and place each at the given point plus the
 * sprite's own offset. The tiling calls all end in the DrawSebRepeat overload that takes a sprite,
 * and the bars put their caps around such a tiled middle. Gauges and marks take their pictures
 * from the common resources of App(), the rest from what the caller passes.
 */
#include "game/screen/sprite_drawing.h"

#include <algorithm>

#include "framework/base/graph.h"
#include "game/core/app_data.h"
#include "game/core/resources/com.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/sprite_pieces.h"

namespace game::app {
namespace {

constexpr int WHOLE = 1000;
constexpr float LOCK_SCALE = 0.67f;

// A shine crosses its frame in the first half of its period.
constexpr int SHINE_STEPS_ACROSS = 20;
constexpr int SHINE_PERIOD = 40;

// The frames of a bar, counted from its head.
constexpr int BAR_MIDDLE = 1;
constexpr int BAR_RIGHT = 2;
constexpr int BAR_FILL = 3;

// Compares exactly with the marker, so any other negative number passes through unchanged. The
// result has the type of `value`, which lets float sizes and int source positions share it.
template <class Number>
Number OrOwn(Number value, int own) {
    return value == Seb::OWN_SIZE ? static_cast<Number>(own) : value;
}

/// Any fraction above 0 is at least one pixel.
int GetFraction(int size, int thousandths) {
    // One pixel is kept out of the product and added back, so 1000 gives exactly `size`, and
    // anything above counts as 1000. For a size of 101, 500 gives 100 * 500 / 1000 + 1 = 51.
    return (size - 1) * std::min(thousandths, WHOLE) / WHOLE + 1;
}

void DrawFromSource(Graphics& g, const Ref<Image>& image, int x, int y, const Sprite& sp, int u, int v) {
    g.DrawImage(image, x + sp.X(), y + sp.Y(), u, v, sp.W(), sp.H());
}

}  // namespace

RectF DrawSeb(Graphics* g, float x, float y, Seb& seb, const Array<Ref<Image>>& imgs, int frame, int w1000, int h1000,
              int maxWidth, int maxHeight) {
    RectF covered(x, y, 0, 0);
    // Zero has to leave here, since GetFraction would make one pixel of it. The caller then gets
    // an empty rectangle at (x, y).
    if (w1000 <= 0 || h1000 <= 0) return covered;

    for (const Sprite& sp : GetImageSprites(seb, frame)) {
        const int width = GetFraction(OrOwn(maxWidth, sp.W()), w1000);
        const int height = GetFraction(OrOwn(maxHeight, sp.H()), h1000);
        covered.Set(x + sp.X(), y + sp.Y(), std::max<float>(covered.Width, width),
                    std::max<float>(covered.Height, height));
        if (g == nullptr) continue;

        // A size within the sprite crops it from the top left at its natural scale; a larger one
        // stretches it. With a sprite 40 wide and a `maxWidth` of 100, 300 thousandths give 30 and
        // show the first 30 columns, while 500 give 50 and spread all 40 columns over them. If
        // just one side is larger, the other is still cropped, as its source and target sizes are
        // equal.
        if (width <= sp.W() && height <= sp.H()) {
            g->DrawImage(imgs[sp.TexId()], covered.X, covered.Y, sp.U(), sp.V(), width, height);
        } else {
            g->DrawScaledImage(imgs[sp.TexId()], covered.X, covered.Y, width, height, sp.U(), sp.V(),
                               std::min(width, sp.W()), std::min(height, sp.H()));
        }
    }
    return covered;
}

void DrawSeb(Graphics& g, int x, int y, Seb& seb, const Ref<Image>& img, int frame) {
    for (const Sprite& sp : GetImageSprites(seb, frame)) {
        DrawFromSource(g, img, x, y, sp, sp.U(), sp.V());
    }
}

void DrawSebU(Graphics& g, int x, int y, Seb& seb, const Array<Ref<Image>>& imgs, int frame, int ucnt) {
    for (const Sprite& sp : GetImageSprites(seb, frame)) {
        // `ucnt` must name a cell that is on the sheet: the picture's width is not looked at here.
        DrawFromSource(g, imgs[sp.TexId()], x, y, sp, sp.U() + ucnt * sp.W(), sp.V());
    }
}

void DrawSebU(Graphics& g, int x, int y, Seb& seb, const Array<Ref<Image>>& imgs, int frame, int layer, int ucnt) {
    const Sprite sp = GetSprite(seb, frame, layer);
    if (!sp || sp.TexId() < 0) return;
    const Ref<Image>& image = imgs[sp.TexId()];
    // A cell outside the picture is replaced by the sprite's own. With cells 32 wide from 0 in a
    // picture 128 wide, `ucnt` 2 gives 64, but 3 gives 96, whose end at 128 is not below the
    // width, so cell 0 is drawn.
    const int u = sp.U() + ucnt * sp.W();
    // A cell that touches the edge counts as outside: sheets leave a spare pixel.
    DrawFromSource(g, image, x, y, sp, u + sp.W() < image->GetWidth() ? u : sp.U(), sp.V());
}

void DrawSebV(Graphics& g, int x, int y, Seb& seb, const Array<Ref<Image>>& imgs, int frame, int vcnt) {
    for (const Sprite& sp : GetImageSprites(seb, frame)) {
        const Ref<Image>& image = imgs[sp.TexId()];
        // The edge is tested for each sprite by itself, so in one frame some layers may shift
        // while others stay at their own cell.
        const int v = sp.V() + vcnt * sp.H();
        DrawFromSource(g, image, x, y, sp, sp.U(), v + sp.H() < image->GetHeight() ? v : sp.V());
    }
}

void DrawSebReverse(Graphics& g, int x, int y, Seb& seb, int frame, const Array<Ref<Image>>& imgs) {
    for (const Sprite& sp : GetImageSprites(seb, frame)) {
        // A sprite that covers x + 10 to x + 40 (X 10, W 30) lands on x - 40 to x - 10. The width
        // is subtracted too because drawing starts from the left edge.
        g.DrawImage(imgs[sp.TexId()], x - sp.X() - sp.W(), y + sp.Y(), sp.U(), sp.V(), sp.W(), sp.H());
    }
}

void DrawSebScale(Graphics& g, float x, float y, float width, float height, Seb& seb, int frame, int sx, int sy,
                  int swidth, int sheight) {
    // Each sprite of the frame gets the same target size, and its offset is not scaled, so layers
    // keep their distances from (x, y).
    for (const Sprite& sp : GetImageSprites(seb, frame)) {
        g.DrawScaledImage(seb.GetImage(sp.TexId()), x + sp.X(), y + sp.Y(), OrOwn(width, sp.W()), OrOwn(height, sp.H()),
                          OrOwn(sx, sp.U()), OrOwn(sy, sp.V()), OrOwn(swidth, sp.W()), OrOwn(sheight, sp.H()));
    }
}

void DrawSebScale(Graphics& g, float x, float y, Seb& seb, int frame, float width, float height) {
    constexpr int OWN = Seb::OWN_SIZE;
    DrawSebScale(g, x, y, width, height, seb, frame, OWN, OWN, OWN, OWN);
}

void DrawSebRepeat(Graphics& g, ResourceManager& res, float x, float y, int seb, int frame, float width) {
    // The bars pass what is left between their caps, which can be negative. Without this test a
    // rest of -1, as from a width of 40 with caps of 20 and 21, would be read as OWN_SIZE and draw
    // a whole tile.
    if (width > 0) DrawSebRepeat(g, res, x, y, seb, frame, width, Seb::OWN_SIZE);
}

void DrawSebRepeat(Graphics& g, ResourceManager& res, float x, float y, int seb, int frame, float width, float height) {
    DrawSebRepeat(g, res, x, y, GetSprite(*res.seb[seb], frame), frame, width, height);
}

void DrawSebRepeat(Graphics& g, ResourceManager& res, float x, float y, const Sprite& sp, int /*frame*/, float width,
                   float height) {
    // A sprite of no width or height would never move the tiling on, and the loop would not end: it draws nothing.
    if (!sp || sp.TexId() < 0 || sp.W() <= 0 || sp.H() <= 0) return;
    width = OrOwn(width, sp.W());
    height = OrOwn(height, sp.H());

    const Ref<Image> image = res.GetImage(sp.TexId());
    // Tiles start at the top left and the last row and column are cut, not squeezed: a width of 50
    // with a tile of 20 draws 20, 20 and 10 columns. The sprite's offset moves the whole tiling
    // and does not count towards its size.
    for (int top = 0; top < height; top += sp.H()) {
        const int rows = std::min(sp.H(), ToInt(height - top));
        for (int left = 0; left < width; left += sp.W()) {
            const int columns = std::min(sp.W(), ToInt(width - left));
            g.DrawImage(image, x + left + sp.X(), y + top + sp.Y(), sp.U(), sp.V(), columns, rows);
        }
    }
}

void DrawSeb3Piece(Graphics& g, ResourceManager& res, float x, float y, int seb, int head, int width, int anchor) {
    Seb& bar = *res.seb[seb];
    // The anchor is resolved against the full width and the head frame's height, so everything
    // below works from the top left corner.
    const auto [left, top] = Graphics::GetAnchorPositionF(x, y, width, GetFrameBounds(bar, head).Height, anchor);
    const int leftCap = GetSprite(bar, head).W();
    const int rightCap = GetSprite(bar, head + BAR_RIGHT).W();
    res.DrawSeb(g, left, top, seb, head);
    res.DrawSeb(g, left + width - rightCap, top, seb, head + BAR_RIGHT);
    // A width of 100 with caps of 12 leaves 76 for the middle. When the caps alone fill the width,
    // no middle is drawn.
    DrawSebRepeat(g, res, left + leftCap, top, seb, head + BAR_MIDDLE, width - leftCap - rightCap);
}

void DrawSebStrip(Graphics& g, ResourceManager& res, float x, float y, int seb, int width, int leftCap, int rightCap) {
    res.DrawSeb(g, x, y, seb, 0);
    DrawSebRepeat(g, res, x + leftCap, y, seb, BAR_MIDDLE, width - leftCap - rightCap);
    res.DrawSeb(g, x + width - rightCap, y, seb, BAR_RIGHT);
}

void DrawSebGauge(Graphics& g, float x, float y, int w, int sebId, int64_t value, int64_t max, int head,
                  int gaugeHead) {
    ResourceManager& com = *App().resCom_;
    Seb& bar = *com.seb[sebId];
    const int leftCap = GetFrameBounds(bar, head).Width;
    const int rightCap = GetFrameBounds(bar, head + BAR_RIGHT).Width;
    com.DrawSeb(g, x, y, sebId, head);
    com.DrawSeb(g, x + w - rightCap, y, sebId, head + BAR_RIGHT);
    DrawSebRepeat(g, com, x + leftCap, y, sebId, head + BAR_MIDDLE, w - leftCap - rightCap);
    // Setting both to 100 shows a full bar and keeps a `max` of zero from reaching the easing.
    if (max < 1) value = max = 100;
    // The empty bar is already drawn by now, and the fill goes on top of it, so the order matters.
    if (value < 1) return;

    const int64_t inner = w - leftCap - rightCap;
    // Centres the fill in the middle piece: heights of 16 and 10 give an inset of 3. The height is
    // that of frame `head` + 3 whatever `gaugeHead` is, so another fill frame needs the same
    // height to sit centred.
    const int inset = (GetFrameBounds(bar, head + BAR_MIDDLE).Height - GetFrameBounds(bar, head + BAR_FILL).Height) / 2;
    DrawSebRepeat(g, com, x + leftCap, y + inset, sebId, head + gaugeHead,
                  Graph::Easing(int64_t{1}, inner, max, value, 0));
}

void DrawSebShine(Graphics& g, float x, float y, Seb& seb, int frame, int shineFrame, float shineScale) {
    const ScopedFrame local(g, x, y);
    seb.Draw(g, x, y, frame, Seb::ALL_LAYERS);
    if (shineFrame < 0) return;

    // For a frame 200 wide the step is 10: at `shineFrame` 5 the band starts at 50, and a
    // `shineScale` of 2 ends it at 70. From 20 to 39 it starts at 200 or beyond, which makes the
    // pause. Frames narrower than 40 still move by 2 and are crossed sooner.
    const int step = std::max(2, GetFrameBounds(seb, frame).Width / SHINE_STEPS_ACROSS);
    const int bandLeft = step * (shineFrame % SHINE_PERIOD);
    const int bandRight = bandLeft + ToInt(step * shineScale);
    for (const Sprite& sp : GetImageSprites(seb, frame)) {
        // The band is measured from each sprite's own left edge and stops one column short of its
        // right one. A sprite it has passed gives zero or less and is skipped before the render
        // mode changes.
        const int width = std::min(sp.W() - 1, bandRight) - bandLeft;
        if (width <= 0) continue;
        g.SetRenderMode(Graphics::OP_ADD, 255, 255);
        g.DrawImage(seb.GetImage(sp.TexId()), x + sp.X() + bandLeft, y + sp.Y(), sp.U() + bandLeft, sp.V(), width,
                    sp.H());
        // Set back after each band, so that additive drawing does not spread to whatever is drawn
        // next.
        g.SetRenderMode(Graphics::OP_REPL, 255, 0);
    }
}

Rect GetBRectSeb(Seb& seb, int x, int y, int frame) {
    const Rect bounds = GetFrameBounds(seb, frame);
    return {x + bounds.X, y + bounds.Y, bounds.Width, bounds.Height};
}

void DrawSebLevel(Graphics& g, float x, float y, int rare, int anchor) {
    constexpr std::array FRAME_BY_RARITY = {0, 2, 3};
    // Any rarity is brought into 0 to 2 before the lookup, so 5 shows frame 3 and -1 shows frame
    // 0; frame 1 is not used here.
    App().resCom_->DrawSebAnchor(g, x, y, RESCOM_LEVEL, FRAME_BY_RARITY[std::clamp(rare, 0, 2)], anchor);
}

void DrawSebIconLevel(Graphics& g, float x, float y, int rare, int anchor) {
    // Here the rarity is the frame number itself, without a clamp or a table.
    App().resCom_->DrawSebAnchor(g, x, y, RESCOM_ICON_LEVEL, rare, anchor);
}

void DrawNew(Graphics& g, float x, float y, int anchor, float scale) {
    const ScopedScale scaled(g, scale);
    if (anchor != 0) {
        App().resCom_->DrawSebAnchor(g, x, y, RESCOM_NEW, 0, anchor);
    } else {
        App().resCom_->DrawSeb(g, x + 3, y, RESCOM_NEW, 0);
    }
}

void DrawLock(Graphics& g, int x, int y, int anchor) {
    const ScopedScale scaled(g, LOCK_SCALE);
    App().resCom_->DrawSebAnchor(g, x, y, RESCOM_KEY, anchor);
}

}  // namespace game::app
