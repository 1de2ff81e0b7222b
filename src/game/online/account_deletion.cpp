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

}  // namespace

bool IsAccountDeleteEnable() {
    return Config::Platform() == Platforms::Android || Config::Platform() == Platforms::iOS;
}

void AccountDeleteButton(Graphics& g, int x, int y, int anchor) {
    if (!IsAccountDeleteEnable()) return;
    if (anchor & Graphics::ANCHOR_CENTER) x -= BUTTON_SIZE / 2;
    if (anchor & Graphics::ANCHOR_RIGHT) x -= BUTTON_SIZE;
    if (anchor & Graphics::ANCHOR_MIDDLE) y -= BUTTON_SIZE / 2;
    if (anchor & Graphics::ANCHOR_BOTTOM) y -= BUTTON_SIZE;
    // The touch area is the icon's own rectangle. A square of 30 around the placed corner would leave three quarters
    // of an icon that is drawn from that corner dead to touch.
    DrawIconButton(g, *Quorvellib::ButtonStorageDelete(), x, y, BUTTON_VALUE);
}

bool AccountDeleteEvent(TouchEvent& e) {
    if (!IsAccountDeleteEnable() || !IsButtonTouch(e, BUTTON_VALUE)) return false;
    if (e.type == TouchEvent::TYPE_UP) {
        FormManager::GetInstance().Push(Make<AccountDeleteForm>(AccountDeleteForm::TYPE_GAME_ACCOUNT, "2", nullptr,
                                                                GameView::ID_DLGCMD, GameView::ID_PLUS2));
    }
    return true;
}

}  // namespace game::app
