// Opening web and store links, and vibration.

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/links.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/text/language.h"
#include "host/browser.h"
#include "host/settings.h"

namespace quorvel {

// Hands links to the host's browser and vibration patterns to the platform plugin. OpenBrowser
// rewrites a link in stages, announces it to the forms and opens it; a null link or an exception
// makes it return false. JumpReview builds its link and takes the same path.
bool Canvas::OpenBrowser(const String& url) {
    // The link as rewritten so far, which a failure logs.
    String link = url;
    try {
        if (Config::APPLI_TYPE == Config::APPLITYPE_IPHONE) link = Links::ToAppStorePage(url);
        if (link.IsNull()) return false;
        if (Config::TESSEL_EDITOR && IApplication::instance_) IApplication::instance_->openBrowsing_ = true;
        IApplication::RunOnUiThread(
            [&] {
                // The forms are told of the link before the language and store steps change it.
                FormManagerBase::ProcessEvent(AppEventType::Browser, {link});
                lastOpenBrowserFrame_ = IApplication::TotalFrames();
                // The language is added before the store step, which therefore works on a link
                // that already carries it.
                link = Links::AddLanguage(link, Language::GetLanguageCode());
                link = Links::ToStorePage(link);
                Log::Info("[OpenURL] " + link);
                host::OpenUrl(link);
            },
            true);
        return true;
    } catch (const Exception&) {
        if (Config::PRINT) Log::Info("ブラウザの起動に失敗しました。" + link);
        return false;
    }
}

bool Canvas::JumpReview() {
    const String portal = host::settings::GetString("endpoints.app_portal", "https://apps.torvane.invalid");
    const char* language = Language::Japanese() ? "ja" : "en";
    // The first parameter brings its own question mark, so the portal setting must not contain a
    // query.
    return OpenBrowser(Concat(portal, "?gid=", Config::PID, "&lh=", language, "&action=write-review"));
}

void Canvas::Vibrator(bool flag) {
    constexpr int SHORT_MILLIS = 100;
    // False does nothing; it does not stop a vibration that is running.
    if (flag) Vibrator(SHORT_MILLIS);
}

void Canvas::Vibrator(int64_t ms) {
    // The leading 0 is the pause before the vibration, as in Android's patterns, so it starts at
    // once.
    Vibrator(Array<int64_t>{0, ms});
}

void Canvas::Vibrator(const Array<int64_t>& pattern) {
    QuorvelPlugin::Vibrator(pattern);
}

}  // namespace quorvel
