// A car part at any size, with its slot, its shadow and its marks.
#include <optional>

#include "game/core/app_data.h"
#include "game/core/parts.h"
#include "game/core/records/parts_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/parts.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_pieces.h"

namespace game::app {
namespace {

constexpr int NONE = -1;
constexpr int SLOT_SIZE = 32;
constexpr int MARK_HEIGHT = 11;

// The frames of `RESCOM_PARTS_BG`.
constexpr int SLOT_EMPTY = 0;
constexpr int SLOT_FILLED = 1;

/// From the point at which the part is drawn.
struct Spot {
    int x = 0;
    int y = 0;
};

Seb& GetPartsSeb() {
    return *App().resParts_->seb[RESPARTS_PARTS];
}

/// With `center` the picture's own origin is the drawing point; otherwise the picture is centred in the slot.
Spot GetImageSpot(const PartsData& parts, bool center) {
    if (center) return {};
    const Rect bounds = GetFrameBounds(GetPartsSeb(), parts.image_);
    // The bounds may start left of or above the origin, so their offset is taken out first. With X
    // = -10 and Width = 20 the spot is 16 + 10 - 10 = 16, and the picture spans 6 to 26 of the 32
    // pixels.
    return {SLOT_SIZE / 2 - bounds.X - bounds.Width / 2, SLOT_SIZE / 2 - bounds.Y - bounds.Height / 2};
}

// The shadow's two stretches are percentages, multiplied with the picture's own scale.
void DrawShadow(Graphics& g, Spot spot, const PartsData& parts, float scale) {
    if (parts.shadowImage_ == NONE) return;
    const ScopedMatrix stretched(g, Matrix::Scale(scale * parts.shadowSX_ / 100, scale * parts.shadowSY_ / 100));
    App().resCom_->DrawSeb(g, spot.x, spot.y, RESCOM_PARTS_SHADOW, parts.shadowImage_);
}

void DrawPicture(Graphics& g, Spot spot, const PartsData& parts, int drawFlag, bool isIcon) {
    spot.x += isIcon ? parts.iconX_ : parts.imageX_;
    spot.y += isIcon ? parts.iconY_ : parts.imageY_;
    const float scale = isIcon ? parts.iconScale_ / 100.0f : 1;
    if ((drawFlag & DRAWPARTS_SHADOW) && parts.shadowImage_ != NONE) {
        // The mode is set back before the picture is drawn, or the picture would be blended like
        // its shadow.
        g.SetRenderMode(Graphics::OP_ADD, 128, 128);
        DrawShadow(g, spot, parts, scale);
        g.SetRenderMode();
    }
    if (!(drawFlag & DRAWPARTS_IMAGE)) return;
    // Offset and size of each piece are scaled alike, so the pieces stay joined: at 0.5, one at X
    // = -10 and 20 wide starts 5 left of the spot and is 10 wide.
    for (const Sprite& sp : GetImageSprites(GetPartsSeb(), parts.image_)) {
        g.DrawScaledImage(App().resParts_->GetImage(sp.TexId()), spot.x + scale * sp.X(), spot.y + scale * sp.Y(),
                          scale * sp.W(), scale * sp.H(), sp.U(), sp.V(), sp.W(), sp.H());
    }
}

}  // namespace

void DrawParts(Graphics& g, float x, float y, const Ref<Parts>& parts, int scaleRatio, int drawFlag, bool center,
               bool isIcon) {
    // A null part is passed on rather than dropped, because the empty slot may still have to be
    // drawn.
    if (!parts) return DrawParts(g, x, y, nullptr, 0, scaleRatio, drawFlag, center, isIcon, NONE);
    DrawParts(g, x, y, parts->GetData(), parts->grade_, scaleRatio, drawFlag, center, isIcon, parts->feature_);
}

void DrawParts(Graphics& g, float x, float y, const Ref<PartsData>& parts, int grade, int scaleRatio, int drawFlag,
               bool center, bool isIcon, int feature) {
    const ScopedZoom zoom(g, x, y, scaleRatio / 100.0f);
    ResourceManager& com = *App().resCom_;
    const Spot slot = center ? Spot{-(SLOT_SIZE * scaleRatio / 200), -30} : Spot{};
    if (drawFlag & DRAWPARTS_BG) com.DrawSeb(g, slot.x, slot.y, RESCOM_PARTS_BG, parts ? SLOT_FILLED : SLOT_EMPTY);
    if (!parts) return;

    const Spot image = GetImageSpot(*parts, center);
    {
        // The clip keeps a large picture inside the slot's border. The block ends it before the
        // marks are drawn, since these may reach outside the slot.
        std::optional<ScopedClip> inside;
        if (drawFlag & DRAWPARTS_BG) inside.emplace(g, slot.x + 1, slot.y + 1, SLOT_SIZE - 2, SLOT_SIZE - 2);
        DrawPicture(g, image, *parts, drawFlag, isIcon);
    }

    Spot mark = isIcon ? Spot{slot.x + SLOT_SIZE, slot.y} : Spot{image.x + 18, image.y + 6};
    if (drawFlag & DRAWPARTS_GRADE) {
        DrawGrade(g, mark.x, mark.y, *parts, grade, isIcon ? Graphics::ANCHOR_RIGHT : ANCHOR_RIGHT_BOTTOM);
        // The feature mark goes above the grade: from y = 20 it moves to 9. Without
        // DRAWPARTS_GRADE it takes the grade's place.
        mark.y -= MARK_HEIGHT;
    }
    if ((drawFlag & DRAWPARTS_FEATURE) && !isIcon && feature != NONE) {
        com.DrawSebAnchor(g, mark.x, mark.y, RESCOM_PARTS_FEATURE, feature, ANCHOR_RIGHT_BOTTOM);
    }
}

// Unlike DrawPicture, this sets no render mode and adds no image offset, so the shadow is drawn in
// whatever mode the caller has set.
void DrawPartsShadow(Graphics& g, float x, float y, const Ref<Parts>& parts, int scaleRatio, bool center,
                     int /*isIocn*/) {
    if (!parts) return;
    const ScopedZoom zoom(g, x, y, scaleRatio / 100.0f);
    const PartsData& model = *parts->GetData();
    DrawShadow(g, GetImageSpot(model, center), model, 1);
}

}  // namespace game::app
