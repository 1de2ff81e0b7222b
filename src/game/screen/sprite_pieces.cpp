/*
 * Looks up sprites and bounds of an animation by a frame number that may run past its end, and
 * draws single sprites from a picture. Each lookup goes through WrapFrame, and sprites leave as
 * copies, so callers can hold several at once.
 */
#include "game/screen/sprite_pieces.h"

#include "game/screen/form_manager.h"

namespace game::app {
namespace {

int WrapFrame(const Seb& seb, int frame) {
    // An animation without frames would make the remainder below divide by zero.
    if (seb.GetMaxFrame() == 0) return frame;
    // The mirror part is taken off before the remainder and put back after it, or the division
    // would garble it. With 6 frames, 8 becomes 2, still mirrored if it was.
    return Seb::GetFlipFrame(Seb::GetRemoveFlipFrame(frame) % seb.GetMaxFrame(), Seb::IsFlipFrame(frame));
}

/// The animation hands out its own records, which its next lookup overwrites: the screens keep and change copies.
Sprite Copy(const Sprite& sp) {
    return sp ? Sprite(Array<int>(sp).Clone()) : nullptr;
}

}  // namespace

Sprite GetSprite(Seb& seb, int frame, int layer) {
    return Copy(seb.GetSprite(WrapFrame(seb, frame), layer));
}

std::vector<Sprite> GetSprites(Seb& seb, int frame) {
    std::vector<Sprite> sprites;
    for (const Sprite& sp : seb.GetSprites(WrapFrame(seb, frame))) {
        sprites.push_back(Copy(sp));
    }
    return sprites;
}

std::vector<Sprite> GetImageSprites(Seb& seb, int frame) {
    std::vector<Sprite> sprites = GetSprites(seb, frame);
    // Callers index their pictures with TexId, so a negative one must not get through. Positions
    // in the result no longer match layer numbers.
    std::erase_if(sprites, [](const Sprite& sp) { return !sp || sp.TexId() < 0; });
    return sprites;
}

Rect GetFrameBounds(const Seb& seb, int frame) {
    return seb.GetBRect(WrapFrame(seb, frame));
}

void DrawCell(Graphics& g, const Ref<Image>& image, float x, float y, const Sprite& sp) {
    const int outerFlip = g.flipmode_;
    const Finally restore([&] { g.SetFlipMode(outerFlip); });
    const int flip = sp.ReverseU() * Graphics::FLIP_HORIZONTAL + sp.ReverseV() * Graphics::FLIP_VERTICAL;
    // An unmirrored sprite keeps the flip mode the caller had set; a mirrored one replaces it
    // until the function ends.
    if (flip != Graphics::FLIP_NONE) g.SetFlipMode(flip);
    g.DrawImage(image, x, y, sp.U(), sp.V(), sp.W(), sp.H());
}

void DrawFromBottom(Graphics& g, ResourceManager& res, float x, float y, const Sprite& sp, int height) {
    // Source and target move down alike, so the bottom edge stays put: 10 rows of a sprite 40 high
    // are its rows 30 to 39. `height` must not exceed the sprite's, or the source would start
    // above it.
    const int top = sp.H() - height;
    g.DrawImage(res.GetImage(sp.TexId()), x + sp.X(), y + sp.Y() + top, sp.U(), sp.V() + top, sp.W(), height);
}

int GetLoopCounter() {
    return FormManager::GetInstance().loopCounter_;
}

}  // namespace game::app
