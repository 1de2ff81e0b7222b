/*
 * Draws the account deletion button and answers its touches, on Android and iOS only. Drawing also
 * registers a touch area under the button's value, and the event function recognises the button by
 * that same value, so the two must keep sharing it. Releasing the button pushes the deletion form.
 */
#include "game/online/account_deletion.h"

#include "framework/app/touch_event.h"
#include "framework/base/config.h"
#include "framework/platform/account_delete_form.h"
#include "framework/platform/quorvellib.h"
#include "game/online/online_drawing.h"
#include "game/screen/form_manager.h"

namespace game::app {
namespace {

constexpr int BUTTON_VALUE = 20220808;
constexpr int BUTTON_SIZE = 24;
/// The square of the touch area, centred on the placed corner.
constexpr int TOUCH_SIZE = 30;

}  // namespace

bool IsAccountDeleteEnable() {
    return Config::Platform() == Platforms::Android || Config::Platform() == Platforms::iOS;
}

void AccountDeleteButton(Graphics& g, int x, int y, int anchor) {
    if (!IsAccountDeleteEnable()) return;
    // The flags move the given point to the button's top left corner: centred at x 100 it starts
    // at 88, right-aligned at 76.
    if (anchor & Graphics::ANCHOR_CENTER) x -= BUTTON_SIZE / 2;
    if (anchor & Graphics::ANCHOR_RIGHT) x -= BUTTON_SIZE;
    if (anchor & Graphics::ANCHOR_MIDDLE) y -= BUTTON_SIZE / 2;
    if (anchor & Graphics::ANCHOR_BOTTOM) y -= BUTTON_SIZE;
    DrawIconButtonArt(g, *Quorvellib::ButtonStorageDelete(), x, y, BUTTON_VALUE);
    GameView::AddTouch(g, GameView::ID_DLGSEL, x - TOUCH_SIZE / 2, y - TOUCH_SIZE / 2, TOUCH_SIZE, TOUCH_SIZE,
                       BUTTON_VALUE);
}

bool AccountDeleteEvent(TouchEvent& e) {
    if (!IsAccountDeleteEnable() || !IsButtonTouch(e, BUTTON_VALUE)) return false;
    // Other touch types on the button are claimed too, but do nothing.
    if (e.type == TouchEvent::TYPE_UP) {
        FormManager::GetInstance().Push(Make<AccountDeleteForm>(AccountDeleteForm::TYPE_GAME_ACCOUNT, "2", nullptr,
                                                                GameView::ID_DLGCMD, GameView::ID_PLUS2));
    }
    return true;
}

}  // namespace game::app
