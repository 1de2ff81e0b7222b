#include "service/quorvel_account.h"

#include <fmt/format.h>

#include <random>

#include "framework/app/canvas.h"
#include "framework/base/config.h"
#include "framework/base/jthread.h"
#include "framework/base/url_encoder.h"
#include "framework/io/player_prefs.h"
#include "framework/text/language.h"

namespace quorvel::QuorvelAccount {
namespace {

String userObjectId_;
String error_;  // the last login attempt's exception, kept as its message and raised afresh with it

IApplication::Routine Post(const String& script, const Array<String>& keys, OnText next) {
    return [request = IApplication::GetCurrentApp().DoProcOnSrv(Config::NUMB_SERVER + script, keys),
            next = std::move(next)] {
        if (!request()) return false;
        next(IApplication::GetRetOfSrvProc());
        return true;
    };
}

/// Opens the login page; `IsOpendLoginPage` stays set until the player is back, but for a failure.
void OpenLoginPageCoroutine() {
    const String key = Key();
    Encipher(
        String::Of(Config::PID), PID_FOR_LOGIN,
        [key](const String& pid) { Canvas::OpenBrowser(GetLoginPage(pid, key)); },
        [](const String& message) {
            error_ = message;
            IsOpendLoginPage = false;
        });
}

}  // namespace

void Encipher(const String& value, const Secret& secret, OnText next, OnText fail) {
    IApplication::GetCurrentApp().StartRoutine(
        Post("getEncKeyOpenSSL.php", {value, secret.kind}, [=](const String& reply) {
            if (!reply.IsNullOrEmpty()) return next(URLEncoder::Encode(reply));
            fail(Concat(Language::LT("サーバーエラーが発生しました。"), "\n(", secret.errorCode, ")"));
        }));
}

IApplication::Routine FetchUserObjectId(const String& key, OnText next) {
    return Post("getUsrObjId.php", {key}, std::move(next));
}

String GetLoginPage(const String& encipheredPid, const String& key) {
    return Concat(Config::NUMB_SERVER, "html/login.html?keyword1=", encipheredPid, "&keyword2=", key);
}

String MakeKey() {
    std::random_device entropy;
    const uint32_t a = entropy(), b = entropy(), c = entropy(), d = entropy();
    // A random (version 4) GUID in its 32-digit form, of which the key keeps the first 12 digits.
    const std::string guid =
        fmt::format("{:08x}{:08x}{:08x}{:08x}", a, (b & 0xFFFF0FFFu) | 0x4000u, (c & 0x3FFFFFFFu) | 0x80000000u, d);
    return guid.substr(0, 12);
}

String Key() {
    if (PlayerPrefs::GetString(PREF_KEY).IsNullOrEmpty()) PlayerPrefs::SetString(PREF_KEY, MakeKey());
    return PlayerPrefs::GetString(PREF_KEY);
}

String UserObjectId() {
    if (userObjectId_.IsNullOrEmpty()) {
        userObjectId_ = IApplication::RunOnUiThread([] { return PlayerPrefs::GetString(PREF_USROBJID); }, true);
    }
    return userObjectId_;
}

bool IsLogined() {
    return !UserObjectId().IsNullOrEmpty();
}

IApplication::Routine UpdUsrObjIdFromSrv() {
    return FetchUserObjectId(Key(), [](const String& id) {
        // The id is stored before the page is called closed, so that a caller waiting on the page finds it linked.
        if (!id.IsNullOrEmpty()) {
            PlayerPrefs::SetString(PREF_USROBJID, id);
            PlayerPrefs::Save();
            userObjectId_ = id;
        }
        IsOpendLoginPage = false;
    });
}

void UpdateUserObjectId() {
    IApplication::GetCurrentApp().StartRoutine(UpdUsrObjIdFromSrv());
}

bool OpenLoginPage() {
    constexpr int POLL_MS = 100;
    if (IApplication::CheckUiThread()) throw Exception("UIスレッドからは開けません");  // not shown
    IsOpendLoginPage = true;
    error_ = nullptr;
    IApplication::RunOnUiThread(OpenLoginPageCoroutine, true);
    while (IsOpendLoginPage) {
        JThread::Sleep(POLL_MS);
    }
    if (!error_.IsNull()) throw Exception(error_);
    return IsLogined();
}

void Resume() {
    UpdateUserObjectId();
}

}  // namespace quorvel::QuorvelAccount
