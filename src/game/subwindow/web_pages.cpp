/*
 * Builds the addresses of the manual, the terms, the mascot page and the shared page from the
 * host's settings, with built-in defaults. For the manual and the terms a setting names only the
 * site, and platform, language and game number make up the rest. For the mascot page the setting
 * is the whole address, and for the shared page its beginning.
 */
#include "game/subwindow/web_pages.h"

#include "framework/base/config.h"
#include "game/screen/form_text.h"
#include "host/endpoints.h"
#include "host/settings.h"

namespace game {
namespace {

/// Unless a setting names another site, the game's own server has the page. Ends in a slash.
String GetSite(const char* setting) {
    const String site = host::settings::GetString(setting, host::endpoints::GAME_SERVER);
    // Callers append a folder directly, so a setting written without the last slash gets one here.
    return site.EndsWith("/") ? site : site + "/";
}

const char* GetManualSuffix(const String& code) {
    // The longer code must be tested first, or "zh-cn" would match "zh". Any other Chinese code,
    // such as "zh-tw", gives "_tc", and a language without a manual of its own, such as "fr",
    // gives "_en".
    if (code.StartsWith("zh-cn")) return "_sc";
    if (code.StartsWith("zh")) return "_tc";
    return code.StartsWith("ko") ? "_kr" : "_en";
}

}  // namespace

String GetHowToPage(const String& languageCode) {
    const String folder =
        GetSite("endpoints.how_to") + (Config::APPLI_TYPE == Config::APPLITYPE_ANDROID ? "android" : "iphone");
    // Null is sorted out before the conversion to lower case, which lets "ZH-CN" match the tests
    // in `GetManualSuffix`.
    const String code = languageCode.IsNull() ? "" : languageCode.ToLower();
    if (code == "" || code.StartsWith("ja")) return Concat(folder, "/howto/howto_gm", Config::PID, ".html");
    return Concat(folder, "/en/howto/howto_gm", Config::PID, GetManualSuffix(code), ".html");
}

String GetTermsPage() {
    const char* platform = Config::APPLI_TYPE == Config::APPLITYPE_IPHONE ? "iphone" : "android";
    return Concat(GetSite("endpoints.portal"), platform, Jp() ? "" : "/en", "/policy/app_gm", Config::PID,
                  "_kiyaku.html");
}

String GetMascotPage() {
    return host::settings::GetString("endpoints.mascot_page", Concat(host::endpoints::GAME_SERVER, "mascot/"));
}

String GetSharedPage() {
    return host::settings::GetString("endpoints.app_portal", "https://apps.torvane.invalid") + "/?gid=132&r=share";
}

}  // namespace game
