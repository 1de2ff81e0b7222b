// LoginForm: the button that links the device to an account, and leads to the player's page there.
#pragma once

#include "framework/app/application.h"

namespace quorvel {
class Graphics;
class TouchEvent;
}  // namespace quorvel

namespace game::LoginForm {

using namespace quorvel;

/// The key that identifies this installation; empty until `SetKey` has made one.
String GetKey();
void SetKey();

/// Empty while the device is not linked.
String GetUsrObjId();
bool IsLogined();

void DrawButton(Graphics& g, int x, int y);
/// False when the touch was that of the link button.
bool OnButtonTouch(TouchEvent& e);

/// Opens the player's page, or the login page if the device turns out not to be linked.
void CheckOpenPage();
void OpenLoginPage();
void OpenMyPage();

/// Fetches the account that the key is linked to.
IApplication::Routine GetUsrObjIdFromSrv(const String& key);

/// A link page was opened, and its result has not been fetched yet.
inline bool flgLogin = false;

/// The last error shown.
inline String msg_ = "";

}  // namespace game::LoginForm
