// LoginForm: the button that links the device to an account, and leads to the player's page there.
#pragma once

#include "framework/app/application.h"
#include "game/screen/my_form_base.h"
#include "service/quorvel_account.h"

namespace quorvel {
class Graphics;
class TouchEvent;
}  // namespace quorvel

namespace game {

inline constexpr int FORMID_LOGIN = 911;

/// Never pushed: an instance owns the routines that the button starts. It has no `app_`, `main_` or `formMan_`
/// fields, since a form reaches those singletons through their statics.
class LoginForm : public MyFormBase {
public:
    // The buttons of `selectButtons_`.
    static constexpr int TYPE_MYPAGE = 0;
    static constexpr int TYPE_LOGIN = 1;

    // What the account service is asked to encipher, and the codes of its failures.
    static constexpr const char* ENC_KEY_0 = QuorvelAccount::ENC_KEY_0;
    static constexpr const char* ENC_KEY_1 = QuorvelAccount::ENC_KEY_1;
    static constexpr const char* ENC_KEY_2 = QuorvelAccount::ENC_KEY_2;
    static constexpr const char* ENC_KEY_3 = QuorvelAccount::ENC_KEY_3;
    static constexpr const char* ENC_KEY_4 = QuorvelAccount::ENC_KEY_4;
    static constexpr const char* ENC_PID_ERR_01 = QuorvelAccount::ENC_PID_ERR_01;
    static constexpr const char* ENC_PID_ERR_02 = QuorvelAccount::ENC_PID_ERR_02;
    static constexpr const char* ENC_USRID_ERR_01 = QuorvelAccount::ENC_USRID_ERR_01;
    static constexpr const char* ENC_FRIID_ERR_01 = QuorvelAccount::ENC_FRIID_ERR_01;
    static constexpr const char* ENC_FRIID_ERR_02 = QuorvelAccount::ENC_FRIID_ERR_02;

    LoginForm();

    bool Update() override { return true; }
    void Draw(Graphics& /*g*/) override {}
    String ToString() const override { return "LoginForm"; }
    /// `select_` is the touch value of `VALUE_SELECT`.
    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;

    /// The key that identifies this installation; empty until `SetKey` has made one.
    static String GetKey();
    static void SetKey();
    /// Empty while the device is not linked. Any thread.
    static String GetUsrObjId();
    static bool IsLogined();
    static bool isOpenLoginPage() { return flgLogin; }

    static void DrawButton(Graphics& g, int x, int y);
    /// False when the touch was that of the link button. Not named OnTouchEvent: a static cannot take the name and
    /// parameters of the form base's virtual touch handler.
    static bool OnButtonTouch(TouchEvent& e);

    /// Opens the player's page, or the login page if the device turns out not to be linked.
    void CheckOpenPage();
    void OpenLoginPage();
    void OpenMyPage();
    /// Fetches the account that the key is linked to.
    IApplication::Routine GetUsrObjIdFromSrv(const String& key);

    /// When the button was pressed, in milliseconds; 0 when it is not.
    static inline int64_t touchBegin_ = 0;
    /// The last error shown.
    static inline String msg_ = "";
    /// A link page was opened, and its result has not been fetched yet.
    static inline bool flgLogin = false;

private:
    Array<String> selectButtons_{"マイページ", "再ログイン"};
    int select_ = 0;
};

}  // namespace game
