/*
 * Draws the account button, times presses on it, and opens the login page or the player's page in
 * the browser. A release asks the server which account the stored key belongs to, and the stored
 * account id then decides between the two pages. A long hold overwrites that id and goes straight
 * to the login page. Each page address is built through a chain of callbacks, one enciphered value
 * at a time, with the friend id last. The press time, the last error and the login flag are
 * static, so they outlast the short-lived forms that do the work.
 */
#include "game/online/login_form.h"

#include "framework/app/touch_event.h"
#include "framework/base/config.h"
#include "framework/base/jsystem.h"
#include "framework/base/log.h"
#include "framework/platform/quorvellib.h"
#include "game/online/online_drawing.h"
#include "game/screen/form_manager.h"
#include "game/screen/touch_ids.h"
#include "game/subwindow/sub_form.h"
#include "host/preferences.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

constexpr int BUTTON_VALUE = 1;
/// Holding the button this long unlinks the device.
constexpr int64_t RESET_HOLD_MS = 5000;

// On failure the handler keeps the message and shows it in a dialog without going on to `next`, so
// the rest of the chain is not run from there.
void Encipher(const String& value, const QuorvelAccount::Secret& secret, QuorvelAccount::OnText next) {
    QuorvelAccount::Encipher(value, secret, std::move(next), [](const String& message) {
        LoginForm::msg_ = message;
        FormManager::GetInstance().Push(SubForm::MakeDialog(message));
    });
}

/// Both pages end with the friend id.
void OpenPage(const String& url, const QuorvelAccount::Secret& friendSecret) {
    // The address must already contain a query, since the friend id is appended with "&".
    Encipher(QuorvelBase::GetInstance().GetFriendId(), friendSecret, [url](const String& friendId) {
        LoginForm::flgLogin = true;
        Canvas::OpenBrowser(url + "&keyword3=" + friendId);
    });
}

// The installation key is left as it is, so the login page opens with the same key as before.
void Unlink() {
    LoginForm::touchBegin_ = 0;
    host::preferences::SetString(QuorvelAccount::PREF_USROBJID, "");
    Log::Println("アカウント連携をリセットしました");  // not shown
    Make<LoginForm>()->OpenLoginPage();
}

}  // namespace

LoginForm::LoginForm() : MyFormBase(FORMID_LOGIN) {
    // The field is static: making a form, as a release does, also ends the press being timed.
    touchBegin_ = 0;
}

int LoginForm::GetTouchValue(int type, int index) {
    // `type` can carry more than the kind of value, so the mask is applied before comparing.
    if ((type & TouchIds::VALUE_TYPE_MASK) == TouchIds::VALUE_SELECT) return select_;
    return MyFormBase::GetTouchValue(type, index);
}

void LoginForm::SetTouchValue(int type, int value) {
    if ((type & TouchIds::VALUE_TYPE_MASK) == TouchIds::VALUE_SELECT) {
        select_ = value;
    } else {
        MyFormBase::SetTouchValue(type, value);
    }
}

String LoginForm::GetKey() {
    return host::preferences::GetString(QuorvelAccount::PREF_KEY);
}

void LoginForm::SetKey() {
    host::preferences::SetString(QuorvelAccount::PREF_KEY, QuorvelAccount::MakeKey());
}

String LoginForm::GetUsrObjId() {
    // The final `true` makes the caller wait, as the value is needed for the return.
    return IApplication::RunOnUiThread([] { return host::preferences::GetString(QuorvelAccount::PREF_USROBJID); },
                                       true);
}

bool LoginForm::IsLogined() {
    return !GetUsrObjId().IsNullOrEmpty();
}

void LoginForm::DrawButton(Graphics& g, int x, int y) {
    g.PushOrigin(0, 0);
    const Finally popOrigin([&g] { g.PopOrigin(); });
    DrawIconButton(g, IsLogined() ? *Quorvellib::Linked() : *Quorvellib::Unlinked(), *Quorvellib::Linked(), x, y,
                   BUTTON_VALUE);
}

bool LoginForm::OnButtonTouch(TouchEvent& e) {
    if (!IsButtonTouch(e, BUTTON_VALUE)) return true;
    const int64_t now = JSystem::CurrentTimeMillis();
    if (e.type == TouchEvent::TYPE_DOWN) touchBegin_ = now;
    if (e.type == TouchEvent::TYPE_UP) Make<LoginForm>()->CheckOpenPage();
    // Pressed at 10000, the button still counts as held at 15000, and unlinks from 15001 on.
    // Unlink zeroes the start time, so further events of the same hold stop here.
    if (e.type != TouchEvent::TYPE_ON || touchBegin_ <= 0 || now - touchBegin_ <= RESET_HOLD_MS) return false;
    Unlink();
    return true;
}

void LoginForm::CheckOpenPage() {
    // The callback holds this reference because the button keeps none of its own: the form would
    // otherwise be gone before the answer arrives.
    const Ref<LoginForm> self = Self(this);
    IApplication::GetCurrentApp().StartRoutine(GetUsrObjIdFromSrv(GetKey()),
                                               [self] { IsLogined() ? self->OpenMyPage() : self->OpenLoginPage(); });
}

void LoginForm::OpenLoginPage() {
    const String key = GetKey();
    Encipher(String::Of(Config::PID), QuorvelAccount::PID_FOR_LOGIN, [key](const String& pid) {
        OpenPage(QuorvelAccount::GetLoginPage(pid, key), QuorvelAccount::FRIEND_FOR_LOGIN);
    });
}

void LoginForm::OpenMyPage() {
    const String key = GetKey();
    // The values are enciphered one inside the other, and each callback captures by value what the
    // address needs later.
    Encipher(GetUsrObjId(), QuorvelAccount::USER_FOR_MY_PAGE, [key](const String& user) {
        Encipher(String::Of(Config::PID), QuorvelAccount::PID_FOR_MY_PAGE, [key, user](const String& pid) {
            OpenPage(Concat(Config::QUORVEL_ACOUNT_SERVER, "mypage.php?keyword=", user, "&keyword1=", pid,
                            "&keyword2=", key),
                     QuorvelAccount::FRIEND_FOR_MY_PAGE);
        });
    });
}

IApplication::Routine LoginForm::GetUsrObjIdFromSrv(const String& key) {
    return QuorvelAccount::FetchUserObjectId(key, [](const String& id) {
        // An empty answer leaves the stored id alone, so a device linked earlier still gets the
        // player's page.
        if (!id.IsNullOrEmpty()) host::preferences::SetString(QuorvelAccount::PREF_USROBJID, id);
        flgLogin = false;
        // Written in clear, the id would let whoever reads the log reach the account's page: it shows how long it is.
        if (Config::PRINT) Log::Println(Concat("★", String(std::u16string(id.IsNull() ? 0 : id.Length(), u'*'))));
    });
}

}  // namespace game
