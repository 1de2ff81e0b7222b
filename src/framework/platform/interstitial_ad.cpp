/*
 * Loads a full-screen advertisement, counts down to it and shows it, blocking the calling thread
 * by polling the plugin's state. Load comes first, then Show, which always ends by dropping the
 * advertisement, so each showing needs a new Load. The notices are driven by static flags that
 * Load and Show set and DrawLoading reads, so drawing needs no instance, and it must go on in
 * another thread while these methods wait.
 */
#include "framework/platform/interstitial_ad.h"

#include "framework/app/application.h"
#include "framework/app/surface_base.h"
#include "framework/app/surface_manager_base.h"
#include "framework/base/jsystem.h"
#include "framework/platform/ad_mob_view.h"
#include "framework/render/graphics.h"
#include "framework/text/font.h"
#include "framework/text/language.h"
#include "host/device/device.h"
#include "host/screen.h"
#include "runtime/thread.h"

namespace quorvel {
namespace {

constexpr int POLL_MILLIS = 10;
constexpr int LOAD_LIMIT_MILLIS = 20'000;
constexpr int DOT_MILLIS = 200;
constexpr int COUNT_DOWN_FONT = 9;
constexpr int WAITING_FONT = 10;

int FirstSurfaceBottom() {
    const Ref<SurfaceManagerBase> surfaces = IApplication::GetSurfaceManager();
    if (!surfaces || surfaces->GetSurfaceList().Size() == 0) return host::GetScreenHeight();
    const Ref<SurfaceBase> first = surfaces->GetSurfaceList()[0];
    return first->GetY() + first->GetHeight();
}

}  // namespace

void InterstitialAd::SetAdUnitId(const String& adUnitId) {
    adUnitId_ = AdMobPlugin::ChooseAdUnitId(adUnitId);
}

InterstitialAd::State InterstitialAd::GetState() const {
    // The plugin's number is cast directly, so the values of State must stay equal to the
    // plugin's.
    return object_ ? static_cast<State>(AdMobPlugin::GetInterstitialAdState(object_)) : State::None;
}

bool InterstitialAd::IsLoaded() const {
    const State state = GetState();
    return state == State::Loaded || state == State::Show;
}

void InterstitialAd::AwaitLoad() {
    const int64_t begin = JSystem::CurrentTimeMillis();
    // Ends when the state changes, whether to success or failure, or after 20 seconds.
    while (GetState() == State::Load && JSystem::CurrentTimeMillis() - begin <= LOAD_LIMIT_MILLIS) {
        Thread::Sleep(POLL_MILLIS);
    }
}

bool InterstitialAd::Load() {
    if (adUnitId_.IsNull()) throw ArgumentException("広告IDが未設定");
    showLoading_ = true;
    object_ = AdMobPlugin::LoadInterstitialAd(adUnitId_);
    AwaitLoad();
    showLoading_ = false;
    // An advert that failed to load, or is still loading when the wait ends, is not reported as loaded: the caller
    // would otherwise count the player down to an advert that never comes.
    return IsLoaded();
}

void InterstitialAd::Show() {
    // Load may have given up while the advertisement was still loading, so Show grants it a second
    // wait of up to 20 seconds.
    if (GetState() == State::Load) {
        showLoading_ = true;
        AwaitLoad();
    }
    showLoading_ = false;
    if (!object_) return;
    const Finally dispose([this] { Dispose(); });
    // Nothing to count down to, or to wait for, when the advert did not load.
    if (!IsLoaded()) return;
    if (isEnabledCountDown_) {
        // The start time is set before the flag, since DrawCountDown reckons from it once the flag
        // is up.
        showCountBegin_ = JSystem::CurrentTimeMillis();
        showCountDown_ = true;
        Thread::Sleep(COUNTDOWN_MILISECOND);
        showCountDown_ = false;
    }
    AdMobPlugin::ShowInterstitialAd(object_);
    // Holds the object until the state leaves Show; only then does `dispose` release it.
    while (GetState() == State::Show) {
        Thread::Sleep(POLL_MILLIS);
    }
}

void InterstitialAd::Dispose() {
    showLoading_ = false;
    showCountDown_ = false;
    object_ = nullptr;
}

void InterstitialAd::DrawLoading(Graphics& g) {
    const bool counting = isEnabledCountDown_ && showCountDown_;
    if (!counting && !showLoading_) return;
    const float scale = IApplication::GetCurrentApp().GetScaleRatio(false);
    g.Scale(scale);
    g.PushFont(counting ? COUNT_DOWN_FONT : WAITING_FONT);
    try {
        (counting ? DrawCountDown : DrawWaitingNotice)(g, scale);
    } catch (const Exception&) {
        // The rest of the frame matters more than this notice.
    }
    // Also reached after a caught exception, so the pushed font does not stay on for the rest of
    // the frame.
    g.PopFont();
    g.Scale(scale);
}

void InterstitialAd::DrawCountDown(Graphics& g, float scale) {
    constexpr int HEIGHT = 17;
    // The added 1000 rounds up: 500 ms in, 3500 / 1000 shows 3, and at 2500 ms, 1500 / 1000 shows
    // 1. A frame drawn late is held at 0.
    const int64_t seconds = (showCountBegin_ + COUNTDOWN_MILISECOND + 1000 - JSystem::CurrentTimeMillis()) / 1000;
    const String text = Language::LT("広告まで <0>秒", std::max<int64_t>(seconds, 0));
    const int width = g.StringWidth(text) + 20;
    // The box runs 10 units past the right edge of the screen, which leaves the text ending 5
    // units short of it.
    const float x = host::GetScreenWidth() * 100 / scale - width + 10;
    const float y = FirstSurfaceBottom() * 100 / scale - HEIGHT - 5;
    g.SetColor(0, 0, 0, 128);
    g.FillRect(x, y, width, HEIGHT);
    g.SetColor(255, 255, 255);
    g.DrawRect2(x, y, width, HEIGHT);
    g.DrawString(text, x + 5, y + 4);
}

void InterstitialAd::DrawWaitingNotice(Graphics& g, float scale) {
    const String notice = Language::LT("広告読み込み中");
    // Measured with all three dots, so the text keeps its place while the dots run from none to
    // three, one more every 200 ms.
    const int width = g.StringWidth(notice + "...");
    const int height = g.GetFont()->GetHeight();
    const auto dots = static_cast<int>(JSystem::CurrentTimeMillis() / DOT_MILLIS % 4);
    const float x = host::GetScreenWidth() * 100 / scale * 0.5f - width / 2;
    const float y = host::GetScreenHeight() * 100 / scale * 0.5f - height / 2;
    g.SetColor(0, 0, 0, 128);
    g.FillRect(x - 12, y - 2, width + 24, height + 4);
    g.SetColor(255, 255, 255);
    g.DrawRect2(x - 13, y - 3, width + 26, height + 6);
    g.DrawString(notice + String("...").Substring(0, dots), x, y);
}

}  // namespace quorvel
