#include "game/online/login_form.h"

#include "framework/app/touch_event.h"
#include "framework/base/config.h"
#include "framework/base/jsystem.h"
#include "framework/base/log.h"
#include "framework/io/player_prefs.h"
#include "framework/platform/quorvellib.h"
#include "game/online/online_drawing.h"
#include "game/screen/form_manager.h"
#include "game/subwindow/sub_form.h"
#include "service/quorvel_account.h"
#include "service/quorvel_base.h"

namespace game::LoginForm {
namespace {

constexpr int BUTTON_VALUE = 1;
/// Holding the button this long unlinks the device.
constexpr int64_t RESET_HOLD_MS = 5000;

int64_t touchBegin_ = 0;

void Encipher(const String& value, const QuorvelAccount::Secret& secret, QuorvelAccount::OnText next) {
    QuorvelAccount::Encipher(value, secret, std::move(next), [](const String& message) {
        msg_ = message;
        FormManager::GetInstance().Push(SubForm::MakeDialog(message));
    });
}

/// Both pages end with the friend id.
void OpenPage(const String& url, const QuorvelAccount::Secret& friendSecret) {
    Encipher(QuorvelBase::GetInstance().GetFriendId(), friendSecret, [url](const String& friendId) {
        flgLogin = true;
        Canvas::OpenBrowser(url + "&keyword3=" + friendId);
    });
}

void Unlink() {
    touchBegin_ = 0;
    PlayerPrefs::SetString(QuorvelAccount::PREF_USROBJID, "");
    Log::Println("アカウント連携をリセットしました");  // not shown
    OpenLoginPage();
}

}  // namespace

String GetKey() {
    return PlayerPrefs::GetString(QuorvelAccount::PREF_KEY);
}

void SetKey() {
    PlayerPrefs::SetString(QuorvelAccount::PREF_KEY, QuorvelAccount::MakeKey());
}

String GetUsrObjId() {
    return IApplication::RunOnUiThread([] { return PlayerPrefs::GetString(QuorvelAccount::PREF_USROBJID); }, true);
}

bool IsLogined() {
    return !GetUsrObjId().IsNullOrEmpty();
}

void DrawButton(Graphics& g, int x, int y) {
    g.PushOrigin(0, 0);
    const Finally popOrigin([&g] { g.PopOrigin(); });
    DrawIconButton(g, IsLogined() ? *Quorvellib::Linked() : *Quorvellib::Unlinked(), *Quorvellib::Linked(), x, y,
                   BUTTON_VALUE);
}

bool OnButtonTouch(TouchEvent& e) {
    if (!IsButtonTouch(e, BUTTON_VALUE)) return true;
    const int64_t now = JSystem::CurrentTimeMillis();
    if (e.type == TouchEvent::TYPE_DOWN) touchBegin_ = now;
    if (e.type == TouchEvent::TYPE_UP) CheckOpenPage();
    if (e.type != TouchEvent::TYPE_ON || touchBegin_ <= 0 || now - touchBegin_ <= RESET_HOLD_MS) return false;
    Unlink();
    return true;
}

void CheckOpenPage() {
    IApplication::GetCurrentApp().StartRoutine(GetUsrObjIdFromSrv(GetKey()),
                                               [] { IsLogined() ? OpenMyPage() : OpenLoginPage(); });
}

void OpenLoginPage() {
    Encipher(String::Of(Config::PID), QuorvelAccount::PID_FOR_LOGIN, [](const String& pid) {
        OpenPage(QuorvelAccount::GetLoginPage(pid, GetKey()), QuorvelAccount::FRIEND_FOR_LOGIN);
    });
}

void OpenMyPage() {
    Encipher(GetUsrObjId(), QuorvelAccount::USER_FOR_MY_PAGE, [](const String& user) {
        Encipher(String::Of(Config::PID), QuorvelAccount::PID_FOR_MY_PAGE, [user](const String& pid) {
            OpenPage(Concat(Config::QUORVEL_ACOUNT_SERVER, "mypage.php?keyword=", user, "&keyword1=", pid,
                            "&keyword2=", GetKey()),
                     QuorvelAccount::FRIEND_FOR_MY_PAGE);
        });
    });
}

IApplication::Routine GetUsrObjIdFromSrv(const String& key) {
    return QuorvelAccount::FetchUserObjectId(key, [](const String& id) {
        if (!id.IsNullOrEmpty()) PlayerPrefs::SetString(QuorvelAccount::PREF_USROBJID, id);
        flgLogin = false;
        // The id links the account to its web page, so the log shows only how long it is.
        if (Config::PRINT) Log::Println(Concat("★", String(std::u16string(id.IsNull() ? 0 : id.Length(), u'*'))));
    });
}

}  // namespace game::LoginForm
