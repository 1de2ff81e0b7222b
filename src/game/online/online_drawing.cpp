/*
 * Draws the pieces that online screens have in common: window placement, wrapped text, icon
 * buttons, choices, and point counters. A button has two halves that meet in its `value`: drawing
 * registers a touch area under `ID_DLGSEL` with that value, and `IsButtonTouch` later compares an
 * event with the same pair. The held look is also found through that value, so two buttons on one
 * screen need different ones.
 */
#include "game/online/online_drawing.h"

#include "framework/app/touch_component.h"
#include "framework/app/touch_event.h"
#include "framework/render/seb.h"
#include "framework/text/text_layout.h"
#include "game/core/owner.h"
#include "game/core/records/aub_bonus_data.h"
#include "game/core/records/career_data.h"
#include "game/core/resources/com.h"
#include "game/online/game_friend.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_pieces.h"

namespace game {

// Moves the origin so that the window's middle falls on the view's middle. Only the push is here;
// the base class pops the origin when the scope ends.
ScopedWindowOrigin::ScopedWindowOrigin(Graphics& g, int lower) : GraphicsScope(g) {
    GameView& view = GameView::GetInstance();
    g.PushOrigin(view.GetGameWidth() / 2 - WINDOW_MIDDLE, view.GetGameHeight() / 2 - WINDOW_MIDDLE + lower);
}

namespace {

constexpr int LINE_SPACE = 4;

}  // namespace

// Builds a new layout on every call. Text that stays the same from frame to frame is cheaper
// through the overload that keeps its layout.
void DrawParagraph(Graphics& g, const String& text, const Rect& box, int color, int anchor) {
    const auto layout = Make<TextLayout>();
    layout->SetSize(box.Width, box.Height);
    layout->SetLineSpace(LINE_SPACE);
    layout->SetColor(color);
    layout->SetAnchor(anchor);
    layout->SetText(text);
    layout->Flush();
    layout->Draw(g, box.X, box.Y);
}

void DrawParagraph(Graphics& g, TextLayout& layout, const Rect& box, int color, int anchor) {
    const auto width = static_cast<float>(box.Width);
    const auto height = static_cast<float>(box.Height);
    // The layout's own size, colour and anchor serve as the cache key, so the text is laid out
    // again only when one of them differs from what the caller wants. The text itself is not
    // compared.
    if (layout.GetRenderingWidthF() != width || layout.GetRenderingHeightF() != height || layout.GetColor() != color ||
        layout.GetAnchor() != anchor) {
        layout.SetSize(width, height);
        layout.SetLineSpace(LINE_SPACE);
        layout.SetColor(color);
        layout.SetAnchor(anchor);
        layout.SetText(layout.GetText());
        layout.Flush();
    }
    layout.Draw(g, box.X, box.Y);
}

void DrawIconButton(Graphics& g, Seb& icon, int x, int y, int value) {
    DrawIconButton(g, icon, icon, x, y, value);
}

void DrawIconButtonArt(Graphics& g, Seb& icon, int x, int y, int value) {
    constexpr int GLOW = 0x80FFFFFF;
    const bool held = GameView::GetInstance().CheckTouch(GameView::ID_DLGSEL, value);
    const ScopedBlend glow(g, held ? Graphics::BLEND_COLOR : Graphics::BLEND_NONE, GLOW);
    // Held, the icon is a tenth larger: 100 pixels of art are drawn 50 wide at rest and 55 wide
    // under the finger.
    const ScopedScale scale(g, held ? 0.55f : 0.5f);
    icon.Draw(g, x, y, icon.GetManager()->img, 0);
}

void DrawIconButton(Graphics& g, Seb& icon, Seb& area, int x, int y, int value) {
    DrawIconButtonArt(g, icon, x, y, value);
    const Sprite sprite = area.GetSprite(0, 0);
    // The sprite's offset and size are halved to match the icon's resting scale. With an offset of
    // 8 and a width of 60, an icon at x = 100 gets an area from 104, 30 wide. The area does not
    // swell with the icon.
    GameView::AddTouch(g, GameView::ID_DLGSEL, x + sprite.X() / 2, y + sprite.Y() / 2, sprite.W() / 2, sprite.H() / 2,
                       value);
}

bool IsButtonTouch(const TouchEvent& e, int value) {
    // An event may carry no component, so that is tested before its fields are read.
    return e.component && e.component->id == GameView::ID_DLGSEL && e.component->value == value;
}

void DrawChoice(MyFormBase& form, Graphics& g, const String& text, int x, int y, bool chosen, int touchValue) {
    g.SetColor(app::COLOR_FONT_BLACK);
    // The touch area is what `DrawCommand` returns for the text it has just drawn, so the two
    // cannot drift apart.
    AddTouchRect(g, GameView::ID_DLGSEL, form.DrawCommand(g, text, x, y, ALIGN_CENTER, chosen, chosen), touchValue);
}

void DrawLeaguePoint(Graphics& g, int x, int y, int64_t points) {
    const ScopedFont font(g, 10);
    g.DrawString(Concat("<pic=score>", points), x, y, ALIGN_LEFT, app::COLOR_FONT_BLACK);
}

void app::DrawAubPoint(Graphics& g, float x, float y, int aubType, int aubNum, int anchor) {
    constexpr float WIDTH = 22;
    constexpr float HEIGHT = 20;
    constexpr int FRAME_FRACTION = 11;
    // The anchor is resolved into the top left corner of a 22 x 20 box, from which everything
    // below is measured. An x of 100 becomes 89 when centred and 78 when right-aligned.
    if (anchor & Graphics::ANCHOR_CENTER) x -= WIDTH / 2;
    if (anchor & Graphics::ANCHOR_RIGHT) x -= WIDTH;
    if (anchor & Graphics::ANCHOR_MIDDLE) y -= HEIGHT / 2;
    if (anchor & Graphics::ANCHOR_BOTTOM) y -= HEIGHT;
    ResourceManager& common = *App().resCom_;
    // Relies on the digit resources standing one after another in the order of `aubType`.
    const int digits = RESCOM_NUM_AUB0 + aubType;
    const bool fraction = aubNum % ONE_AUB > 0;
    // With a fraction the digits move 1.5 pixels left to make room for the mark.
    const float numberX = x + WIDTH / 2 - (fraction ? 1.5f : 0);
    {
        const ScopedZoom half(g, x + WIDTH / 2, y + HEIGHT / 2, 0.5f);
        common.DrawSebAnchor(g, 0, 0, RESCOM_AUB, aubType, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    }
    {
        const ScopedZoom half(g, numberX, y + 15, 0.5f);
        DrawNumImage(g, digits, aubNum / ONE_AUB, 0, 0, 0, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE);
    }
    // The mark tells only that there is a remainder: 21 and 29 tenths both show a 2 with the mark,
    // 20 shows a plain 2.
    if (!fraction) return;
    // The mark stands 3 pixels right of the half-size digits, which are centred on numberX.
    const float digitsWidth =
        static_cast<float>(GetSprite(*common.seb[digits], 0).W() * String::Of(aubNum / ONE_AUB).Length());
    const ScopedScale small(g, 0.34f);
    // `digitsWidth` is the full-size width, so it is halved for the scale and again to get from
    // the centre to the edge. Two digits of 12 pixels give 24, then 12, then 6, and the mark
    // stands at `numberX` + 9.
    common.DrawSeb(g, numberX + digitsWidth * 0.5f / 2 + 3, y + 15, digits, FRAME_FRACTION);
}

void app::DrawAubPoint(Graphics& g, int x, int y, const Ref<GameFriend>& gf, int anchor) {
    if (!gf) return;
    DrawAubPoint(g, static_cast<float>(x), static_cast<float>(y), gf->owner_->GetCareer()->aub_, gf->aub_, anchor);
}

}  // namespace game
