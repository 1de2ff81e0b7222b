/*
 * Keeps the one banner handle and passes requests about it to the device, crossing to the UI
 * thread on the way. The view's methods hand the shared handle to the plugin functions below,
 * which check for a device build and a null handle before they use it. Interstitial adverts take
 * the same path, but their handle stays with the caller.
 */
#include "framework/platform/ad_mob_view.h"

#include "framework/app/canvas.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/base/regex.h"
#include "framework/base/string_ex.h"
#include "framework/platform/device_call.h"
#include "framework/platform/display_metrics.h"
#include "framework/text/language.h"
#include "host/screen.h"

namespace quorvel {
namespace {

using host::Device;
using QuorvelPlugin::AskDevice;
using QuorvelPlugin::TellDevice;

/// The size code of a banner that chooses its own height; any other is 50 density units high.
constexpr int SIZE_ADAPTIVE = 4;
constexpr float STANDARD_HEIGHT = 50;

}  // namespace

AdMobView::AdMobView(Ref<Object> admob) {
    // The handle is static, so constructing a second view replaces the banner that the first one
    // was using.
    admob_ = Cast<host::Banner>(admob);
}

void AdMobView::Start() {
    AdMobPlugin::Start(admob_);
}

bool AdMobView::IsStart() const {
    return AdMobPlugin::IsStart(admob_);
}

bool AdMobView::IsLoad() const {
    return AdMobPlugin::IsLoad(admob_);
}

void AdMobView::Dispose() {
    AdMobPlugin::RemoveAdMobView(admob_);
    // The removal function gets its own copy of the reference, so the shared handle has to be
    // cleared here before later calls can see null.
    admob_ = nullptr;
}

int AdMobView::GetAdHeight() {
    // An adaptive height is asked for on each call, and is 0 without a banner. A standard one is
    // computed once, while the field still holds -1: a density of 2.5 gives 125, which is then
    // converted to screen pixels.
    if (Config::AD_SIZE == SIZE_ADAPTIVE) {
        adHeight_ = admob_ ? ui::Call([] { return admob_->GetAdHeight(); }) : 0;
    } else if (adHeight_ == -1) {
        adHeight_ = ToInt(DisplayMetrics::Density * STANDARD_HEIGHT);
    }
    return QuorvelPlugin::ToScreenPixels(adHeight_);
}

void AdMobView::SetAdmobPosition(int pos) {
    QuorvelPlugin::PutPreference("ADMOB_POSITION", StringEx::GetBytes(String::Of(pos)));
    Canvas::GetInstance().RemoveAdMobView();
}

void AdMobPlugin::Init() {}

String AdMobPlugin::ChooseAdUnitId(const String& text) {
    // A text without "@" is already an id. Otherwise "@ja A @en B" yields A in Japanese and B in
    // any other language; an id ends at white space or at the next "@".
    if (!text.Contains(u'@')) return text;
    return Regex(Language::Japanese() ? R"(@ja\s+([^\s@]+))" : R"(@en\s+([^\s@]+))").Match(text).Group(1);
}

Ref<Object> AdMobPlugin::CreateAdMobView(int adSize, const String& adUnitId, int location) {
    if (Config::PRINT) Log::Info("AdMobPlugin CreateAdMobView(" + adUnitId + ")");
    return AskDevice(Ref<host::Banner>(), [&](Device& device) {
        // Set ahead of the creation and in the same crossing, so the parameter is in place when
        // the device builds the banner.
        QuorvelPlugin::SetParam("ADMOB_SCREEN_HEIGHT", String::Of(host::GetScreenHeight()));
        return device.CreateBanner(adSize, adUnitId, Config::FULLSCREEN, location);
    });
}

void AdMobPlugin::RemoveAdMobView(Ref<host::Banner> obj) {
    TellDevice(&Device::RemoveBanner);
    obj = nullptr;
}

// The null checks guard the banner surface, which may still ask a wrapper whose banner was taken down, against a
// crash: such a banner does nothing and answers false.
void AdMobPlugin::Start(const Ref<host::Banner>& obj) {
    if (QuorvelPlugin::IsDeviceBuild() && obj) ui::Run([&obj] { obj->Start(); });
}

bool AdMobPlugin::IsStart(const Ref<host::Banner>& obj) {
    return QuorvelPlugin::IsDeviceBuild() && obj && ui::Call([&obj] { return obj->IsStart(); });
}

bool AdMobPlugin::IsLoad(const Ref<host::Banner>& obj) {
    return QuorvelPlugin::IsDeviceBuild() && obj && ui::Call([&obj] { return obj->IsLoad(); });
}

Ref<host::Interstitial> AdMobPlugin::LoadInterstitialAd(const String& adUnitId) {
    try {
        // A thrown failure becomes null, the same answer as outside a device build, so callers
        // have one case to test.
        return AskDevice(Ref<host::Interstitial>(), &Device::StartInterstitial, adUnitId);
    } catch (const Exception&) {
        return nullptr;
    }
}

int AdMobPlugin::GetInterstitialAdState(const Ref<host::Interstitial>& obj) {
    return QuorvelPlugin::IsDeviceBuild() && obj ? ui::Call([obj] { return obj->GetState(); }) : -1;
}

void AdMobPlugin::ShowInterstitialAd(const Ref<host::Interstitial>& obj) {
    if (QuorvelPlugin::IsDeviceBuild() && obj) ui::Run([obj] { obj->Show(); });
}

}  // namespace quorvel
