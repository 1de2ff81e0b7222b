// QuorvelClub: the maker's membership-club companion app, through which the chat-and-ranking app is reached.
#pragma once

#include "runtime/runtime.h"

namespace quorvel::QuorvelClub {

/// Its name as players see it.
inline constexpr const char* APP_NAME = "クオルベルクラブ";

/// Its Android package, a setting.
String PACKAGE_NAME();
/// Its main screen.
String CLASS_NAME();
/// Its chat-and-ranking screen.
String LOBI_CLASS_NAME();

/// The club's guide page, in Japanese or in English by the language of the first call.
String SITE_URL();

/// Closes the club app's screen; false when nothing answered.
bool FinishActivity();

}  // namespace quorvel::QuorvelClub
