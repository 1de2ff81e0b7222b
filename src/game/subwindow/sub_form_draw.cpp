// Where a window is drawn, when it shows, and what is drawn around it.

#include "framework/base/point.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/resources/game.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_form.h"
#include "game/screen/game_view.h"
#include "game/screen/popup_panel.h"
#include "game/screen/shop_panel.h"
#include "game/screen/status_drawing.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

constexpr int WINDOW_CENTER = SubForm::WINDOW_SIZE / 2;
/// A window with a popup panel moves up by this much to make room for it.
constexpr int POPUP_PANEL_LIFT = 19;

const WindowTraits& GetTraits(int type) {
    return WindowRegistry::GetInstance().GetWindow(type).traits;
}

bool IsOverMap() {
    const int bottom = FormManager::GetInstance().GetDownForm()->GetId();
    return bottom == FORMID_ROOM || bottom == FORMID_RACE;
}

Point GetOrigin(const SubForm& form, GameView& view) {
    Point origin(form.x_, form.y_, 0);
    const WindowTraits& traits = GetTraits(form.type_);
    const bool staysPut = traits.fullScreen || traits.keepsPlace || (traits.menu && IsOverMap());
    if (!staysPut) {
        origin.X += (view.GetGameWidth() - SubForm::WINDOW_SIZE) / 2;
        origin.Y += (view.GetGameHeight() - SubForm::WINDOW_SIZE) / 2;
    }
    if (traits.lift) origin.Y -= traits.lift(form, view.GetGameHeight());
    if (form.popupPanel_) origin.Y -= POPUP_PANEL_LIFT;
    return origin;
}

/// It unrolls from the left as the main menu opens.
void DrawMenuBand(Graphics& g, int frame) {
    constexpr int OPEN_FRAMES = 3;
    ResourceManager& package = *App().resGame_;
    const Sprite band = package.seb[RESGAME_MENU_BAND]->GetSprite(0, 0);
    const int width = band.W() * frame / OPEN_FRAMES;
    if (width < 1 || band.H() < 1) return;

    const int height = std::min(2 * band.H(), GameForm::VIEW_Y + GameForm::VIEW_H - GameForm::BOTTOM_INFO_BAR);
    g.SetClip(band.X(), band.Y() + GameForm::VIEW_Y, width, height);
    const Finally unclip([&] { g.ClearClip(); });
    package.DrawSeb(g, 0, GameForm::VIEW_Y, RESGAME_MENU_BAND, 0, 0);
}

/// A menu of the main screen draws that screen's panels itself, so that they can still be touched.
void DrawMainScreenPanels(const SubForm& menu, Graphics& g) {
    GameForm& screen = *App().frmGame_;
    screen.shopPanel_->Draw(g);
    if (GetTraits(menu.type_).menuBand) DrawMenuBand(g, menu.frame_);
    if (!app::IsTopForm(menu)) return;
    screen.DrawFactoryInfo(g, true);
    screen.popupPanel_->Draw(g);
}

void DrawFormBelow(SubForm& form, Graphics& g) {
    const FormManager& forms = FormManager::GetInstance();
    const int index = forms.GetFormIndex(RefOf(form));
    if (index < 1) return;

    const Ref<FormBase> below = forms.GetForm(index - 1);
    const Ref<SubForm> window = As<SubForm>(below);
    if (window) window->waitArg_ = SubForm::WAITARG_BACKDROP;
    const Finally unmark([&] {
        if (window) window->waitArg_ = 0;
    });
    below->Draw(g);
}

bool IsCovered(const SubForm& form) {
    const WindowTraits& traits = GetTraits(form.type_);
    if (form.waitArg_ != 0 || traits.menu || traits.mainWindow || app::IsTopForm(form)) return false;
    const Ref<SubForm> top = As<SubForm>(FormManager::GetInstance().GetTopForm());
    return !top || !(top->IsMenu() || top->type_ == form.type_);
}

}  // namespace

void SubForm::Draw(Graphics& g) {
    MyFormBase::Draw(g);
    DrawInPlace(g);
    // The window core's steps draw only the main screen's panel, but the panel's own description has its owner draw
    // it every frame; that is followed here, for a window that shows on top (under another, or replaced, it is hidden).
    if (popupPanel_ && app::IsTopForm(*this) && IsVisible() && !IsReplacedByJob()) popupPanel_->Draw(g);
}

void SubForm::DrawInPlace(Graphics& g) {
    GameView& view = GameView::GetInstance();
    const WindowTraits& traits = GetTraits(type_);
    const bool shrinks = !traits.fullScreen;
    if (shrinks) view.BeginWindow(g);
    const Finally endWindow([&] {
        if (shrinks) view.EndWindow();
    });

    const Point origin = GetOrigin(*this, view);
    if (traits.mainScreenPanels) DrawMainScreenPanels(*this, g);
    g.PushOrigin(origin.X, origin.Y);
    const Finally popOrigin([&] { g.PopOrigin(); });
    _draw(g);
}

bool SubForm::IsVisible() const {
    return forceDraw_ || (!untilActiveHide_ && wait_ <= 0 && !IsCovered(*this));
}

void SubForm::_draw(Graphics& g) {
    if (!forceDraw_ && wait_ > 0 && waitArg_ == WAITARG_BACKDROP) DrawFormBelow(*this, g);
    if (!IsVisible()) return;

    if (IsReplacedByJob()) {
        GameView& view = GameView::GetInstance();
        app::DrawConnecting(g, WINDOW_CENTER, view.IsWindowMode() ? WINDOW_CENTER : view.GetGameHeight() / 2);
        return;
    }

    if (const auto draw = WindowRegistry::GetInstance().GetWindow(type_).hooks.draw) {
        draw(*this, g);
    } else if (process_ && process_->draw_) {
        // Only the one window type that uses delegates sets them, so testing for them stands for testing its type.
        process_->draw_(g);
    }
    if (IsOverlaidByJob()) app::DrawConnecting(g, WINDOW_CENTER, WINDOW_CENTER);
}

}  // namespace game
