// LoginForm: links the device to an account.
#pragma once

#include "framework/app/application.h"
#include "game/screen/my_form_base.h"

namespace game {

class LoginForm : public MyFormBase {
public:
    LoginForm();

    /// The key that identifies this installation; empty until `SetKey` has made one.
    static String GetKey();
    static void SetKey();

    /// Empty while the device is not linked.
    static String GetUsrObjId();
    static bool IsLogined();

    /// False when the touch was that of the link button.
    static bool OnButtonTouch(TouchEvent& e);

    /// Fetches the account that the key is linked to. The routine keeps the form alive.
    IApplication::Routine GetUsrObjIdFromSrv(const String& key);

    /// A link page was opened, and its result has not been fetched yet.
    static inline bool flgLogin = false;
};

}  // namespace game
