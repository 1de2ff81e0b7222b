// What guides the player through a build mode: the arrows of a drag, and the caption along the bottom edge.
#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/base/isometric.h"
#include "game/core/app_data.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"
#include "game/core/resources/game.h"
#include "game/mainscreen/view_layers.h"
#include "game/screen/colors.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/sprite_drawing.h"
#include "game/staff/economy.h"

namespace game {

namespace {

/// The arrows show for this many frames, and fade over as many.
constexpr int ARROW_FRAMES = 20;
// Taken off the bottom of the scroll area, so that the lower scroll bar is drawn above the
// caption.
constexpr int CAPTION_HEIGHT = 18;
// Differs from a price of 0, which DrawBuildCaption still prints.
constexpr int NO_PRICE = -1;

// The values also go to the bar and arrow pictures as frame numbers, so their order must match the
// frames of both.
enum Edge { TOP, RIGHT, BOTTOM, LEFT };

// The offsets are added after the zoom, so the arrows keep the same pixel distance from the cell
// at any scale. The index of a side is also the frame of its arrow.
void DrawCursorArrows(const GameForm& form, Graphics& g, int age) {
    constexpr std::array<Int2, SIDE_COUNT> PLACES{{{60, -30}, {60, 30}, {-60, 30}, {-62, -37}}};
    // The fade's time is age - 19: it is 0 at age 19 and 20 at age 39, when the 20 frames of
    // fading are used up.
    const int alpha = Graph::Easing(255, 0, ARROW_FRAMES, age - ARROW_FRAMES + 1, 0);
    if (alpha < 1) return;
    const auto [xi, yi] = form.GetCurCellLocation();
    const auto [centerX, centerY] = app::GetCellCenter(xi, yi);
    // The scale is a percentage: at 200, a cell center 30 units right of the camera lands 60
    // pixels from the left edge of the view.
    const int x = GameForm::VIEW_X + form.scale_ * (centerX - form.camX_) / 100;
    const int y = GameForm::VIEW_Y + form.scale_ * (centerY - form.camY_) / 100;
    const ScopedAlpha fading(g, alpha);
    for (int side = 0; side < SIDE_COUNT; side++) {
        App().resGame_->DrawSeb(g, x + At(PLACES, side)[0], y + At(PLACES, side)[1], RESGAME_TOUCH_ARRAW, side);
    }
}

/// A bar of `length` from (x, y), with an arrow in its middle.
void DrawScrollEdge(Graphics& g, Edge edge, int x, int y, int length) {
    // A level edge stretches along x, an upright one along y; -1 goes in for the dimension that is
    // not set. With x = 10 and length = 200, the arrow of a level edge sits at x = 110.
    const bool level = edge == TOP || edge == BOTTOM;
    ResourceManager& art = *App().resGame_;
    app::DrawSebScale(g, x, y, *art.seb[RESGAME_TOUCH_SCR_BAR], edge, level ? length : -1, level ? -1 : length);
    art.DrawSeb(g, level ? x + length / 2 : x, level ? y : y + length / 2, RESGAME_TOUCH_SCR_ARROW, edge);
}

void DrawScrollEdges(Graphics& g) {
    const GameView& view = GameView::GetInstance();
    const Rect area(GameForm::VIEW_X, GameForm::VIEW_Y, GameForm::VIEW_W, GameForm::VIEW_H - CAPTION_HEIGHT);
    // The four tests are independent, so a touch near a corner shows two bars at once.
    if (view.lastTouchY < area.Y + SCROLL_ZONE) DrawScrollEdge(g, TOP, area.X, area.Y, area.Width);
    if (view.lastTouchX > area.Right() - SCROLL_ZONE) DrawScrollEdge(g, RIGHT, area.Right(), area.Y, area.Height);
    if (view.lastTouchY > area.Bottom() - SCROLL_ZONE) DrawScrollEdge(g, BOTTOM, area.X, area.Bottom(), area.Width);
    if (view.lastTouchX < area.X + SCROLL_ZONE) DrawScrollEdge(g, LEFT, area.X, area.Y, area.Height);
}

// A caption made from a text alone keeps NO_PRICE, and an empty one leaves just the bar on the
// screen.
struct Caption {
    /// Null for none.
    String text;
    int price = NO_PRICE;
};

/// Null unless the cursor is on a model that has a name.
Ref<ChipModel> GetNamedModel(const Ref<MapChipF>& cursor) {
    const Ref<ChipModel> model = cursor ? cursor->GetModel() : nullptr;
    return model && !model->name_.IsNullOrEmpty() ? model : nullptr;
}

// The order of the checks matters. A running build effect is reported before the cursor is looked
// at, so its message shows even without a cell under the cursor; the price appears only when the
// place is approved.
Caption DescribeBuilding(GameForm& form, const Ref<MapChipF>& cursor) {
    const ChipModel& model = *App().chipModels_[form.buildNo_];
    if (form.buildEffectWait_ > 0)
        return {LT(model.GetBuildTime() > 0 ? "<0>を建築中です" : "<0>を建築しました", model.name_)};
    if (!cursor) return {GameForm::GetBuildImpossibleExplain(GameForm::BUILDINFO_NG)};
    const int verdict = form.GetBuildPossible(form.buildNo_, cursor->GetXi(), cursor->GetYi());
    // This verdict leaves the caption empty instead of giving a reason.
    if (verdict == -1) return {};
    if (verdict != GameForm::BUILDINFO_OK) return {GameForm::GetBuildImpossibleExplain(verdict)};
    // Both numbers travel in one tab-separated string: cell (12, 7) fills <0> with 12 and <1> with
    // 7.
    return {LT("住所(<0>,<1>)", Concat(cursor->GetXi(), "\t", cursor->GetYi())), model.buildCost_};
}

// A start of -1 means that no first cell is chosen yet, so there is no stretch to price.
Caption DescribePaving(GameForm& form) {
    if (form.buildRoadStartX_ == -1) return {LT("どこから<0>を敷きますか？", App().chipModels_[form.buildNo_]->name_)};
    return {LT("どこまで敷きますか？"), form.GetBuildRoadPrice(form.buildNo_)};
}

Caption DescribeDemolition(GameForm& form, const Ref<MapChipF>& cursor) {
    // A removal that costs nothing, or less, shows its text without a number.
    const auto priced = [](const String& text, int price) { return Caption{text, price > 0 ? price : NO_PRICE}; };
    // Once a stretch has its start, its price comes from the form alone, and the model under the
    // cursor no longer matters.
    if (form.buildRoadStartX_ != -1)
        return priced(LT("どこまで撤去しますか？"), form.GetDestructRoadPrice(form.destructRoadModel_));
    const Ref<ChipModel> model = GetNamedModel(cursor);
    if (!model || !model->Check(ChipModel::FLAG_DESTRUCT_ENABLE)) return {};
    // The cursor cannot be null here, since the model was taken from it.
    return priced(LT("『<0>』を撤去", model->name_), cursor->GetDestructCost());
}

// A buildNo_ of -1 means that nothing is picked up yet, and the caption asks for a facility. After
// that the question is where to put it, with texts of their own for the cell it came from.
Caption DescribeMoving(GameForm& form, const Ref<MapChipF>& cursor) {
    if (form.buildNo_ != -1) {
        const bool stays = cursor && cursor->GetXi() == form.replaceFromX_ && cursor->GetYi() == form.replaceFromY_;
        // Returning here also covers a missing cursor, so the next line may read its frame.
        if (!stays) return {LT("どこに配置しますか？")};
        return {LT(form.buildFrame_ == cursor->GetFrame() ? "どこに移動しますか？" : "その場で回転します")};
    }
    const Ref<ChipModel> model = GetNamedModel(cursor);
    // The model is tested first because it is null whenever the cursor is, which keeps the
    // coordinates from being read through a null reference.
    if (model && form.IsBuildPossible(form.buildNo_, cursor->GetXi(), cursor->GetYi()))
        return {LT("『<0>』を配置替え", model->name_)};
    return {LT("どの施設を配置換えしますか？")};
}

// Every state without a case of its own is described as moving, so this is for use in the build
// modes only.
Caption Describe(GameForm& form) {
    switch (form.state_) {
        case GameForm::STATE_BUILD:
            return DescribeBuilding(form, form.GetCursorChip());
        case GameForm::STATE_BUILD_ROAD:
            return DescribePaving(form);
        case GameForm::STATE_DESTRUCT:
            return DescribeDemolition(form, form.GetCursorChip());
        default:
            return DescribeMoving(form, form.GetCursorChip());
    }
}

}  // namespace

void DrawDragGuides(GameForm& form, Graphics& g) {
    const ScopedClip inside(g, GameForm::VIEW_X, GameForm::VIEW_Y, GameForm::VIEW_W, GameForm::VIEW_H);
    // The age is used and then advanced, so each call counts as one frame; a second call within a
    // frame would make the arrows fade sooner.
    DrawCursorArrows(form, g, form.touchBuildDragFrame_++);
    DrawScrollEdges(g);
}

void DrawBuildCaption(GameForm& form, Graphics& g) {
    GameView& view = GameView::GetInstance();
    const int y = view.GetGameHeight() - 14;
    // The bar comes first, as the texts are drawn over it.
    App().resGame_->DrawSebAnchor(g, 0, view.GetGameHeight(), RESGAME_BTMBAR, 0, Graphics::ANCHOR_BOTTOM);
    const Caption caption = Describe(form);
    const ScopedFont font(g, 10);
    if (!caption.text.IsNull()) g.DrawString(caption.text, 8, y, Graphics::ANCHOR_TOP_LEFT, Graphics::WHITE);
    if (caption.price == NO_PRICE) return;
    // Red means that the money falls short. With 500 in hand, a price of 500 still gets the normal
    // color, and 501 turns red.
    g.DrawString(YEN(caption.price), view.GetGameWidth() - 8, y, Graphics::ANCHOR_RIGHT,
                 SaveLong(SAVEL_MONEY) < caption.price ? app::Opaque(200, 0, 0) : app::Opaque(0, 200, 200));
}

}  // namespace game
