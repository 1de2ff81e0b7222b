#include "game/screen/game_front.h"

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/base/graph.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "framework/text/font.h"
#include "game/core/app_data.h"
#include "game/core/resources/com.h"
#include "game/core/soft_labels.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_pad.h"
#include "game/screen/game_view.h"
#include "game/screen/my_form_base.h"
#include "game/screen/sprite_drawing.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/menus.h"

namespace game {
namespace {

constexpr int FINGER_DOWN = 2;

/// The front is drawn from the first frame, before the system save is read: until then it has no banner, rather
/// than a null error in every frame.
bool ShowsDataCode() {
    return App().sysSave_ && SysSaveInt(SYSSAVEI_MIGRATION_STATE) == 0 && SysSaveInt(SYSSAVEI_FORCE_MIGRATION) == 1;
}

bool IsInGame() {
    const Ref<FormBase> bottom = FormManager::GetInstance().GetDownForm();
    return App().save_ && !(bottom && bottom->GetId() == FORMID_TITLE);
}

}  // namespace

GameFront::GameFront() {
    SetScaleRatio(IApplication::GetCurrentApp().GetScaleRatio(false));
}

GameFront& GameFront::GetInstance() {
    if (!instance_) instance_ = Make<GameFront>();
    return *instance_;
}

void GameFront::SetFade(Fade fade, int length) {
    fadeMode_ = fade;
    fadeFrame_ = 0;
    fadeLength_ = length;
}

void GameFront::Draw(Graphics& g) {
    if (ShowsDataCode()) DrawDataCode(g);
    if (!IsInGame()) return;

    g.SetRenderRect(x_, y_, width_, height_);
    const Ref<Font> font = g.GetFont();
    const Finally restore([&] {
        frame_ = NextCount(frame_);
        g.Scale(100);
        g.SetFont(*font);
        g.ClearRenderRect();
    });
    if (GamePad::GetInstance().GetMode() != GamePad::MODE_HIDE) DrawKeyHints(g);
    if (fadeMode_ != Fade::None) DrawFade(g);
}

void GameFront::DrawDataCode(Graphics& g) {
    const String text = Concat(LT("ﾃﾞｰﾀｺｰﾄﾞ"), " 『<co=255,255,0>", SysSaveString(SYSSAVES_MIGRATION_CODE), "</co>』");
    g.Scale(GameView::GetInstance().GetScaleRatio());
    g.SetColor(Graphics::WHITE);
    g.DrawString2(text, GetGameWidth() / 2, GetGameHeight() - 4, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM);
    g.DrawString2(text, GetGameWidth() / 2, 1, Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP);
    g.Scale(100);
}

/// The soft keys hold their labels untranslated and translate them as they are drawn, so outside Japanese the
/// stored label differs from the translation and no arrow points at the menu key.
bool GameFront::PointsIntoMenu() {
    return app::IsTouchGuideKindVisible(TGUIDEKIND_MAIN_MENU) &&
           Canvas::GetInstance().GetSoftLabelR() == LT(app::softLabels_[SOFT_MENU]);
}

/// In pixels of this surface, which lies where the pad does, since the marks go beside the pad's keys but have the
/// view's scale.
void GameFront::DrawKeyHints(Graphics& g) const {
    const GameView& view = GameView::GetInstance();
    const Canvas& canvas = Canvas::GetInstance();
    const float scale = view.GetScaleRatio() / 100;
    const float padScale = GamePad::GetInstance().GetScaleRatio() / 100;
    const float top = view.GetY() + view.GetHeight() + frame_ / 10 % 2 * scale;
    const bool menuKey = canvas.GetSoftLabelR() == app::softLabels_[SOFT_MENU];

    if (PointsIntoMenu()) {
        // Placed in surface pixels with only the picture scaled: the point taken in scaled units lands off the
        // surface, beyond its right edge and below the view, at any scale above 1.
        g.PushMatrix(Matrix::Scale(scale, scale));
        App().resCom_->DrawSeb(g, width_ - padScale * 43, top + 15, RESCOM_TOUCH_GUIDE, FINGER_DOWN);
        g.PopMatrix();
    }
    if (canvas.GetSoftLabelL() == app::softLabels_[SOFT_RACE] && CheckNewMenu(MENU_ENTRY)) {
        app::DrawNew(g, padScale * 7, top + 3, 0, scale);
    }
    if (menuKey && CheckNewMenu(MENU_ANY)) app::DrawNew(g, width_ - padScale * 75, top + 3, 0, scale);
}

/// The black covers the whole surface in its own pixels. The fill comes after the hints' scale is gone, so the game
/// area in game units (its size divided by the scale) would darken only the top-left part of a scaled screen.
void GameFront::DrawFade(Graphics& g) {
    const int from = fadeMode_ == Fade::In ? 255 : 0;
    const int alpha = Graph::Easing(from, 255 - from, fadeLength_, fadeFrame_, 0);
    g.FillRect(0, 0, width_, height_, Graphics::GetColorOfRGB(0, 0, 0, alpha));
    if (++fadeFrame_ > fadeLength_) fadeMode_ = Fade::None;
}

}  // namespace game
