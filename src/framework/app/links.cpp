/*
 * Rewrites a link as text before it is opened: one function adds the language parameter, the other
 * two exchange a market link for a store's web address. A link that does not match the market
 * pattern comes back unchanged from those two, so they can be applied to any link. ToAppStorePage
 * also needs the list of app editions from ServiceHooks, in which FindEdition picks the entry.
 */
#include "framework/app/links.h"

#include "framework/app/service_hooks.h"
#include "framework/base/config.h"
#include "framework/base/regex.h"
#include "framework/platform/dialog.h"
#include "framework/text/language.h"
#include "host/settings.h"

namespace quorvel::Links {
namespace {

using AppEdition = ServiceHooks::AppEdition;

bool IsJapanese(const AppEdition& app) {
    return app.Language == "ja";
}

/// The first edition of the package in the player's language, else its first edition.
std::optional<AppEdition> FindEdition(const std::vector<AppEdition>& apps, const String& package) {
    const auto isPackage = [&](const String& name) { return !name.IsNull() && name.ToLower() == package.ToLower(); };
    std::optional<AppEdition> other;
    for (const AppEdition& app : apps) {
        // An edition without an iOS id is passed over even if its package fits, since the page
        // address is built from that id.
        if (app.IOSId.IsNullOrEmpty() || !(isPackage(app.AndPkg) || isPackage(app.IOSPkg))) continue;
        // Only Japanese or not is compared, so an edition in any other language suits every player
        // who does not use Japanese.
        if (IsJapanese(app) == Language::Japanese()) return app;
        if (!other) other = app;
    }
    return other;
}

void ReportUnknownPackage(const String& package) {
    const Ref<Dialog> dialog = Make<Dialog>(Dialog::DIALOG_ERROR, "OpenBrowser");
    dialog->SetText("ﾊﾟｯｹｰｼﾞ「" + package +
                    "」からAppleIdへの変換に失敗しました。\n共有DBに登録されているか確認してください。");
    dialog->Show();
}

}  // namespace

String AddLanguage(const String& url, const String& languageCode) {
    const int fragment = url.LastIndexOf(u'#');
    // Everything from the last # on is kept behind the parameter: a?x=1#top with ja becomes
    // a?x=1&_lh=ja#top.
    const int end = fragment < 0 ? url.Length() : fragment;
    const String head = url.Substring(0, end);
    // A "?" that only the fragment holds begins no query: joined with "&", the link would have none, and the page
    // would never see the language.
    return Concat(head, head.Contains(u'?') ? "&" : "?", "_lh=", languageCode, url.Substring(end));
}

String ToStorePage(const String& url) {
    const RegexMatch match = Regex(R"(market://details\?id=([a-zA-Z0-9._<>]+))").Match(url);
    if (!match) return url;
    const String store = host::settings::GetString("endpoints.store", "https://store.torvane.invalid");
    // The escaped %3D and %26 keep the = and & inside the single referrer value; the PID completes
    // its last part.
    return Concat(store, "/store/apps/details?id=", match.Group(1),
                  "&referrer=utm_source%3Dappli%26utm_medium%3Dhouse_ad%26utm_campaign%3Dgm", Config::PID);
}

String ToAppStorePage(const String& url) {
    const RegexMatch match = Regex(R"(market://details\?id=([\w.]+))").Match(url);
    if (!match) return url;
    const std::optional<std::vector<AppEdition>> apps = ServiceHooks::Get().GetAppEditions();
    if (!apps) return url;

    const std::optional<AppEdition> found = FindEdition(*apps, match.Group(1));
    if (!found && Config::DEBUG) {
        ReportUnknownPackage(match.Group(1));
        return nullptr;
    }
    const AppEdition app = found.value_or(AppEdition());
    const String store = host::settings::GetString("endpoints.app_store", "https://appstore.torvane.invalid");
    return Concat(store, IsJapanese(app) ? "/jp/app/id" : "/app/id", app.IOSId, "?mt=8");
}

}  // namespace quorvel::Links
