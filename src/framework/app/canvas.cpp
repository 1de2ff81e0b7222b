// The canvas's set-up, soft labels, display facts, banner and debug overlays.

#include "framework/app/canvas.h"

#include <cmath>

#include "framework/app/application.h"
#include "framework/app/depth_probe.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/keypad.h"
#include "framework/app/mouse_input.h"
#include "framework/app/surface_manager_base.h"
#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/base/regex.h"
#include "framework/platform/ad_mob_view.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/platform/tessel_util.h"
#include "framework/render/graphics.h"
#include "framework/text/font.h"
#include "framework/text/language.h"
#include "host/screen.h"

namespace quorvel {
namespace {

constexpr int DEBUG_MARGIN = 8;
constexpr int DEBUG_TOP = 112;
constexpr int DEBUG_LINE_GAP = 2;
constexpr int DEBUG_BACKDROP = Graphics::GetColorOfRGB(0, 0, 0, 128);

// Entries are kept in lower case, the form in which `FindSoftKey` compares them. The order of
// registration is also the order of preference, so a label that is already present keeps its
// earlier place.
void Register(std::vector<String>& registry, const String& label) {
    const String lower = label.ToLower();
    if (std::ranges::count(registry, lower) == 0) registry.push_back(lower);
}

// Takes any letter case, as `Register` does. An unknown label changes nothing, and the remaining
// labels keep their order of preference.
void Unregister(std::vector<String>& registry, const String& label) {
    const auto found = std::ranges::find(registry, label.ToLower());
    if (found != registry.end()) registry.erase(found);
}

/// The configured id is either plain or one for each language: "@ja first @en second".
String GetAdUnitId() {
    // An id without any tag serves every language.
    if (!Config::AD_UNIT_ID.Contains(u'@')) return Config::AD_UNIT_ID;
    // The captured id ends at white space or at the next `@`. From "@ja first @en second" Japanese
    // gets "first" and any other language "second". Without the wanted tag the result is an empty
    // string, not the other language's id.
    const Regex pattern(Language::Japanese() ? R"(@ja\s+([^\s@]+))" : R"(@en\s+([^\s@]+))");
    const RegexMatch match = pattern.Match(Config::AD_UNIT_ID);
    return match ? match.Group(1) : "";
}

bool IsBannerForOtherHeight() {
    constexpr const char* FIRST_RESIZING_ENGINE = "2018.1.0";
    if (Config::APPLI_TYPE != Config::APPLITYPE_ANDROID) return false;
    if (!TesselUtil::CheckTesselVersion(FIRST_RESIZING_ENGINE)) return false;
    const String height = QuorvelPlugin::GetParam("ADMOB_SCREEN_HEIGHT");
    // A missing height counts as no difference, and is ruled out first because empty text cannot
    // be parsed as a number.
    return !height.IsNullOrEmpty() && JInteger::ParseInt(height) != host::GetScreenHeight();
}

void DrawDebugOverlay(Graphics& g, int fontSize, const std::function<void()>& draw) {
    g.PushFont(fontSize);
    // Declared right after the push, so the font is popped on every way out, including an abort
    // that the catch below lets through.
    const Finally popFont([&] { g.PopFont(); });
    try {
        draw();
    } catch (const Exception&) {
        // An overlay is not worth the frame. Every error of this program is an Exception; a thread's abort must pass.
    }
}

}  // namespace

// `MouseInput` receives a canvas that is still being built: the members declared after `mouse_`
// are not initialised yet, so its constructor must not use them.
Canvas::Canvas() : keypad_(Make<Keypad>()), mouse_(Make<MouseInput>(*this)) {}

Ref<Canvas> Canvas::GetInstance(bool make) {
    if (!instance_ && make) {
        // The instance is stored before `Init` runs, so a `GetInstance` call made during the
        // set-up finds this canvas instead of making a second one.
        instance_ = Make<Canvas>();
        instance_->Init();
    }
    return instance_;
}

void Canvas::Init() {
    InitKeyTable();
    defaultFont_ = Make<Font>();
    // The order matters: when both soft keys show a registered label, the one listed earlier here
    // wins.
    for (const char* label : {"戻る", "Back", "中止", "Cancel", "ｷｬﾝｾﾙ"}) {
        RegistBackSoftLabel(label);
    }
    for (const char* label : {"メニュー", "ﾒﾆｭｰ", "Menu"}) {
        RegistMenuSoftLabel(label);
    }
    InitJoystick();
    InitScreenCursor();
    SetScreenPointer(host::GetScreenWidth() / 2, host::GetScreenHeight() / 2);
    keyStateSelectToAButton_ = Config::USE_FORMEDITOR || Config::FRAMEWORK;
    if (Config::TESSEL_EDITOR) editorPad_.Load();
    UpdateAdMobView();
    IApplication::RunOnUpdate(ChooseDepthBits);
}

Ref<SurfaceBase> Canvas::GetFirstSurface() const {
    return surfaceManager_ ? surfaceManager_->surfaceList_.FirstElement() : nullptr;
}

void Canvas::SetSoftLabel(const String& sk1, const String& sk2, const String& sk3, const String& sk4) {
    softLabel_ = {sk1, sk2, sk3, sk4};
}

void Canvas::SetSoftLabel(int type, const String& label) {
    At(softLabel_, type) = label;
    UpdateSoftLabel();
}

void Canvas::RegistBackSoftLabel(const String& label) {
    Register(backSoftLabels_, label);
}

void Canvas::RegistMenuSoftLabel(const String& label) {
    Register(menuSoftLabels_, label);
}

void Canvas::UnregistBackSoftLabel(const String& label) {
    Unregister(backSoftLabels_, label);
}

void Canvas::UnregistMenuSoftLabel(const String& label) {
    Unregister(menuSoftLabels_, label);
}

// The second argument is a count, here 2, so labels on `SOFT_KEY_3` and `SOFT_KEY_4` are never
// matched.
int Canvas::GetShowBackSoftKey() const {
    return FindSoftKey(backSoftLabels_, SOFT_KEY_2 + 1);
}

int Canvas::GetShowMenuSoftKey() const {
    return FindSoftKey(menuSoftLabels_, SOFT_KEY_2 + 1);
}

/// Among the first `softKeyCount` soft keys, the one that shows the earliest label of the registry, the left one
/// before the right one.
int Canvas::FindSoftKey(const std::vector<String>& registry, int softKeyCount) const {
    // The registry is the outer loop, so preference beats position. With "back" registered before
    // "cancel", a left key showing "Cancel" and a right key showing "Back" give `KEY_SOFT1 << 1`,
    // the right key.
    for (const String& label : registry) {
        for (int i = 0; i < softKeyCount; ++i) {
            const String& shown = At(showSoftLabel_, i);
            // Guards against a crash: a soft key may show no label (null), which cannot be lower-cased; it matches
            // no entry.
            if (!shown.IsNull() && shown.ToLower() == label) return KEY_SOFT1 << i;
        }
    }
    return KEY_NONE;
}

int Canvas::GetWidth() const {
    return QuorvelPlugin::GetWidth();
}

int Canvas::GetHeight() const {
    constexpr float ROUNDING_BIAS = 0.01f;
    // NaN marks that no proportion is forced. It is unequal even to itself, so only `isnan` can
    // detect it.
    if (std::isnan(aspectRatio_)) return QuorvelPlugin::GetHeight();
    // For `SetAspectRatio(16, 9)` the ratio is 56.25, and a width of 1280 gives 720. The bias
    // keeps a product that float rounding left just under a whole number from losing a pixel.
    return ToInt(aspectRatio_ * static_cast<float>(GetWidth()) / 100 + ROUNDING_BIAS);
}

void Canvas::SetAspectRatio(int width, int height) {
    aspectRatio_ = static_cast<float>(height) * 100 / static_cast<float>(width);
}

bool Canvas::IsFullscreen() const {
    return QuorvelPlugin::IsFullscreen();
}

void Canvas::Fullscreen(bool enable) {
    const Ref<FormManagerBase> forms = FormManagerBase::GetInstance();
    // Without a form manager there is no capture to protect, so the request goes through.
    if (!forms || !forms->IsCapturing()) QuorvelPlugin::Fullscreen(enable);
}

int Canvas::GetStatusBarPosition() const {
    return QuorvelPlugin::GetStatusBarPosition();
}

int Canvas::GetStatusBarHeight() const {
    return QuorvelPlugin::GetStatusBarHeight();
}

String Canvas::ImeOnBlock(const String& text, int displayMode, int inputMode) {
    return QuorvelPlugin::ImeOnBlock(text, displayMode, inputMode);
}

bool Canvas::UpdateAdMobView() {
    // While a queued change has not finished, further calls do nothing.
    if (updateAdMobViewRun_ || !IApplication::GetReadyAd() || Config::TESSEL_EDITOR) return false;
    const auto queue = [&](void (Canvas::*change)(), bool wait) {
        updateAdMobViewRun_ = true;
        // `self` and `change` are captured by value because a call that does not wait returns
        // before the change has to run. `Finally` clears the flag even if the change throws;
        // otherwise no later update would get past the first check.
        const auto run = [self = Self(this), change] {
            const Finally done([&] { self->updateAdMobViewRun_ = false; });
            (*self.*change)();
        };
        IApplication::RunOnUiThread(run, wait);
    };

    // This removal waits, so `admobView_` is already null at the next test, which then goes on to
    // queue a new banner.
    if (Config::ADMOB_ENABLE && admobView_ && IsBannerForOtherHeight()) queue(&Canvas::RemoveAdMobView, true);
    if (Config::ADMOB_ENABLE == static_cast<bool>(admobView_)) return false;
    queue(Config::ADMOB_ENABLE ? &Canvas::CreateAdMobView : &Canvas::RemoveAdMobView, false);
    return true;
}

void Canvas::CreateAdMobView() {
    // Without a handle `admobView_` stays null, so a later `UpdateAdMobView` tries again.
    if (const auto handle = AdMobPlugin::CreateAdMobView(Config::AD_SIZE, GetAdUnitId(), Config::AD_LOCATION)) {
        admobView_ = Make<AdMobView>(handle);
    }
}

void Canvas::RemoveAdMobView() {
    // The member is emptied before the disposal, so it never refers to a disposed view, and a
    // second call does nothing.
    if (const Ref<AdMobView> view = std::exchange(admobView_, nullptr)) view->Dispose();
}

void Canvas::DrawDebugInfo(Graphics& g) {
    constexpr int FONT_SIZE = 36;
    if (!Config::DEBUG) return;
    DrawDebugOverlay(g, FONT_SIZE, [&] {
        const String size = Concat("Screen(", host::GetScreenWidth(), ",", host::GetScreenHeight(), ")");
        int y = DEBUG_TOP;
        // The lines start at y 112 and 150, one font size and gap apart.
        for (const String& line : {size, String(At(CONTROLLER_TYPE_NAMES, GetControllerType()))}) {
            DrawStringBG(g, line, GetWidth() - DEBUG_MARGIN, y, FONT_SIZE, Graphics::WHITE, DEBUG_BACKDROP,
                         Graphics::ANCHOR_RIGHT);
            y += FONT_SIZE + DEBUG_LINE_GAP;
        }
    });
}

void Canvas::DrawDebugForm(Graphics& g) {
    constexpr float BASE_FONT_SIZE = 12;
    if (!Config::DEBUG) return;
    // The scale ratio is a percentage: 200 gives a font size of 24.
    const int fontSize = ToInt(IApplication::GetCurrentApp().GetScaleRatio() * BASE_FONT_SIZE / 100);
    DrawDebugOverlay(g, fontSize, [&] {
        const Ref<FormManagerBase> forms = FormManagerBase::GetInstance();
        for (int i = 0; i < forms->GetFormsNum(); ++i) {
            const Ref<FormBase> form = forms->GetForm(i);
            const String line =
                Concat(form->ToString(), "    SoftKey(", form->GetLeftSoftLabel(), ",", form->GetRightSoftLabel(), ")");
            // The row follows the form's index: at font size 24 the rows start at y 112, 138 and
            // 164.
            DrawStringBG(g, line, DEBUG_MARGIN, DEBUG_TOP + i * (fontSize + DEBUG_LINE_GAP), fontSize, Graphics::WHITE,
                         DEBUG_BACKDROP, Graphics::ANCHOR_LEFT);
        }
    });
}

void Canvas::DrawStringBG(Graphics& g, const String& text, int x, int y, int fontSize, int textColor, int bgColor,
                          int anchor) {
    // The width is measured in the graphics' current font. `fontSize` only sets the backdrop's
    // height, so the caller must have set a font of that size, as `DrawDebugOverlay` does.
    const int width = g.StringWidth(text);
    // With `ANCHOR_RIGHT`, `x` is the right edge: 1272 and a text 200 wide start the box at 1072.
    // Any other anchor is treated as left. The box is filled first so that the text lies on top.
    g.FillRect(anchor & Graphics::ANCHOR_RIGHT ? x - width : x, y + 1, width, fontSize, bgColor);
    g.DrawString(text, x, y, anchor, textColor);
}

}  // namespace quorvel
