// The addresses of the pages that the windows open in the browser.
#pragma once

#include "runtime/runtime.h"

namespace game {

/// The manual in the language of `languageCode`; an empty or null one is Japanese.
String GetHowToPage(const String& languageCode);
String GetTermsPage();
String GetMascotPage();
/// The game's page on the app portal, as a shared picture links to it.
String GetSharedPage();

}  // namespace game
