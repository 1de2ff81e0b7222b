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

bool Canvas::OpenBrowser(const String& url) {
    try {
        const String link = Config::APPLI_TYPE == Config::APPLITYPE_IPHONE ? Links::ToAppStorePage(url) : url;
        if (link.IsNull()) return false;
        if (Config::TESSEL_EDITOR && IApplication::instance_) IApplication::instance_->openBrowsing_ = true;
        ui::Run([&] {
            FormManagerBase::ProcessEvent(AppEventType::Browser, {link});
            lastOpenBrowserFrame_ = IApplication::TotalFrames();
            const String page = Links::ToStorePage(Links::AddLanguage(link, Language::GetLanguageCode()));
            Log::Info("[OpenURL] " + page);
            host::OpenUrl(page);
        });
        return true;
    } catch (const Exception& error) {
        if (Config::PRINT) Log::Info("ブラウザの起動に失敗しました。" + url, error);
        return false;
    }
}

bool Canvas::JumpReview() {
    const String portal = host::settings::GetString("endpoints.app_portal", "https://apps.torvane.invalid");
    const char* language = Language::Japanese() ? "ja" : "en";
    return OpenBrowser(Concat(portal, "?gid=", Config::PID, "&lh=", language, "&action=write-review"));
}

void Canvas::Vibrator(bool flag) {
    constexpr int SHORT_MILLIS = 100;
    if (flag) Vibrator(SHORT_MILLIS);
}

void Canvas::Vibrator(int64_t ms) {
    Vibrator(Array<int64_t>{0, ms});
}

void Canvas::Vibrator(const Array<int64_t>& pattern) {
    QuorvelPlugin::Vibrator(pattern);
}

}  // namespace quorvel
