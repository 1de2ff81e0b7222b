// What the application tells of the display and the device.
#include <algorithm>
#include <cmath>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/surface_manager_base.h"
#include "framework/base/config.h"
#include "framework/base/jsystem.h"
#include "framework/io/player_prefs.h"
#include "framework/platform/display_metrics.h"
#include "framework/platform/quorvel_plugin.h"
#include "host/files.h"
#include "host/screen.h"

namespace quorvel {
namespace {

constexpr float PERCENT = 100;
/// Keeps a size that should be whole from being truncated to one less.
constexpr float ROUNDING = 0.01f;
// Loaded into `resolutionChangedWait_` once a change has taken effect, as the number of GUI events
// still to skip.
constexpr int GUI_EVENTS_AFTER_RESIZE = 10;

// State and level are positions in the array that `GetBatteryInfo` returns; charging is a value
// that the state entry can hold.
constexpr int BATTERY_STATE = 0;
constexpr int BATTERY_LEVEL = 1;
constexpr int BATTERY_CHARGING = 2;

// The full-width space of Japanese text, which parts launch arguments just as the ASCII one does.
constexpr char16_t IDEOGRAPHIC_SPACE = u'\u3000';

bool IsDesktopBuild() {
    return Config::APPLI_TYPE == Config::APPLITYPE_STEAM;
}

// Undoes the render scaling: 640 pixels at a ratio of 50 percent stand for 1280. The ratio must
// not be zero.
float AtFullResolution(int size, float ratio) {
    return static_cast<float>(size) * PERCENT / ratio;
}

// Only the exact text "on" counts as on; `byDefault` decides while nothing is saved under `key`.
bool IsSwitchOn(const String& key, const String& byDefault) {
    return PlayerPrefs::GetString(key, byDefault) == "on";
}

}  // namespace

int IApplication::GetWidth() {
    return QuorvelPlugin::GetAppWidth();
}

int IApplication::GetHeight() {
    return QuorvelPlugin::GetAppHeight();
}

int IApplication::GetWidth2() const {
    return ToInt(AtFullResolution(GetWidth(), resolutionScaleRatio_) + ROUNDING);
}

int IApplication::GetHeight2() const {
    return ToInt(AtFullResolution(GetHeight(), resolutionScaleRatio_) + ROUNDING);
}

float IApplication::GetScaleRatio(bool forceAuto) const {
    if (forceAuto || std::isnan(fixedScaleRatio_)) return QuorvelPlugin::GetScaleRatio(BASE_SIZE, BASE_SIZE);
    // The fixed ratio refers to full resolution, so it shrinks with the render size: 200 fixed at
    // a resolution of 50 percent gives 100.
    return fixedScaleRatio_ * resolutionScaleRatio_ / PERCENT;
}

void IApplication::SetResolutionScaleRatio(float scaleRatio) {
    // While `resolutionScaleMax_` is NaN this comparison is false, so there is no cap.
    if (scaleRatio > resolutionScaleMax_) scaleRatio = resolutionScaleMax_;
    // A change still pending is compared by its target, so asking for the same ratio again does
    // not restart it.
    if (scaleRatio == (changeResolution_ ? changeResolutionScaleRatio_ : resolutionScaleRatio_)) return;

    // Goes through the full size, since the screen's size already includes the present ratio: 960
    // at 50 percent is 1920 in full, and 1440 at 75.
    const auto scaled = [&](int size) {
        return ToInt(AtFullResolution(size, resolutionScaleRatio_) * scaleRatio / PERCENT + ROUNDING);
    };
    // The pending values must be set before `change` runs, because `UpdateResolution` compares the
    // screen with them.
    changeResolution_ = true;
    changeResolutionWidth_ = scaled(host::GetScreenWidth());
    changeResolutionHeight_ = scaled(host::GetScreenHeight());
    changeResolutionScaleRatio_ = scaleRatio;
    const auto change = [this] {
        host::SetScreenResolution(changeResolutionWidth_, changeResolutionHeight_);
        UpdateResolution();
    };
    RunOnUiThread(change, true);
}

void IApplication::UpdateResolution() {
    QuorvelPlugin::UpdateAppSize();
    if (!changeResolution_) return;
    // Until the screen reports the requested size the change stays pending and the old ratio stays
    // in force; a later call completes it.
    if (host::GetScreenWidth() != changeResolutionWidth_ || host::GetScreenHeight() != changeResolutionHeight_) return;

    resolutionScaleRatio_ = changeResolutionScaleRatio_;
    DisplayMetrics::Update();
    QuorvelPlugin::ResetResolution();
    // The host draws in window pixels from the top left corner: there is no camera to centre again.
    resolutionChangedWait_ = GUI_EVENTS_AFTER_RESIZE;
    changeResolution_ = false;
}

float IApplication::GetHalfResolutionScaleRatio() const {
    const int side = std::min(GetWidth2(), GetHeight2());
    // Whole-number steps of 480, rounded up from hundredths: a side of 1080 gives 225, so 3 steps,
    // 720 pixels and about 66.7 percent. A side of 484 still makes one step, 485 two. The cap at
    // 100 keeps a side below 240 from being enlarged.
    const int hundredths = 100 * side / (2 * BASE_SIZE);
    const int steps = (hundredths + 99) / 100;
    return std::min(PERCENT, static_cast<float>(steps * BASE_SIZE) * PERCENT / static_cast<float>(side));
}

void IApplication::SetScreenLimit(bool enable) {
    screenLimit_ = enable;
    if (const auto surfaces = GetSurfaceManager()) surfaces->DoAdjustSurfaceLayout();
}

int IApplication::GetOrientation() const {
    // A desktop build is landscape whatever `orientation_` holds, so `SetOrientation` does not
    // alter this answer there.
    if (IsDesktopBuild()) return ORIENTATION_LANDSCAPE_RIGHT;
    return IsAutoOrientation() ? ORIENTATION_PORTRAIT : orientation_;
}

void IApplication::SetOrientation(int orientation) {
    constexpr int QUARTER_TURN = 90;
    // Multiples of 90 are taken as degrees, so 270 becomes 3, while 1 to 3 pass as codes. 360
    // becomes 4, and like 45 or -1 falls outside the range and means automatic.
    const int code = orientation % QUARTER_TURN == 0 ? orientation / QUARTER_TURN : orientation;
    orientation_ = code >= ORIENTATION_PORTRAIT && code <= ORIENTATION_LANDSCAPE_LEFT ? code : ORIENTATION_AUTO;
}

bool IApplication::IsSide() const {
    const int orientation = GetOrientation();
    return Config::TESSEL_EDITOR || orientation == ORIENTATION_LANDSCAPE_RIGHT ||
           orientation == ORIENTATION_LANDSCAPE_LEFT;
}

bool IApplication::IsTablet() {
    // The bridge is asked once; the static answer then serves the rest of the run.
    if (!isTabletResult_) isTabletResult_ = QuorvelPlugin::IsTablet();
    return *isTabletResult_;
}

int IApplication::GetSystemBarHeight() {
    if (!getSystemBarHeightResult_) getSystemBarHeightResult_ = QuorvelPlugin::GetSystemBarHeight();
    return *getSystemBarHeightResult_;
}

String IApplication::GetPackageName() {
    return QuorvelPlugin::GetPackageName();
}

String IApplication::GetProperty(const String& key) {
    // `platform_` is filled by `SetUpDevice`, so these two keys give the model only after that
    // step of `Awake`.
    return key == "microedition.platform" || key == "Platform" ? platform_ : JSystem::GetProperty(key);
}

int IApplication::GetBattery() {
    return QuorvelPlugin::GetBatteryInfo()[BATTERY_LEVEL];
}

bool IApplication::IsBatteryCharging() {
    return QuorvelPlugin::GetBatteryInfo()[BATTERY_STATE] == BATTERY_CHARGING;
}

Array<String> IApplication::GetLaunchArguments() {
    if (!launchArguments_) launchArguments_ = SplitArguments(QuorvelPlugin::GetLaunchArguments());
    return launchArguments_;
}

// A quote ends the piece before it and toggles quoting: `a "b c" d` gives a, b c and d, and `x"y
// z"` gives x and y z. After an unclosed quote the rest, spaces included, is one last argument
// unless blank.
Array<String> IApplication::SplitArguments(const String& text) {
    if (text.IsNull()) return Array<String>(0);
    std::vector<String> arguments;
    std::u16string piece;
    const auto endPiece = [&](bool keepBlank) {
        const String argument = std::exchange(piece, {});
        // Trimming serves only the test for blankness, so spaces inside quotes survive. `""`
        // yields an empty argument, while runs of spaces yield none.
        if (keepBlank || argument.Trim().Length() > 0) arguments.push_back(argument);
    };

    bool quoted = false;
    for (const char16_t unit : text) {
        if (unit == u'"') {
            endPiece(quoted);
            quoted = !quoted;
        } else if (!quoted && (unit == u' ' || unit == IDEOGRAPHIC_SPACE)) {
            endPiece(false);
        } else {
            piece += unit;
        }
    }
    endPiece(false);
    return Array<String>::From(arguments);
}

Point IApplication::GetMouseCursor() {
    const bool shown = IsDesktopBuild() && Canvas::GetInstance().GetCurrentInputDevice() == Canvas::InputDevices::Mouse;
    return shown ? mouseCursor_ : Point::Null;
}

Bytes IApplication::LoadBytes(const String& path) {
    const auto content = host::ReadFile(path.Utf8());
    if (!content) throw IOException("There is no file " + path);
    return Bytes::From(*content);
}

void IApplication::CopyDirectory(const String& src, const String& dst) {
    // A missing source folder is no error: nothing is copied and `dst` is not created.
    if (!host::FolderExists(src.Utf8())) return;
    host::CreateFolders(dst.Utf8());
    const host::FolderListing listing = host::ListFolder(src.Utf8());
    for (const std::string& name : listing.files) {
        const std::string target = dst.Utf8() + "/" + name;
        // Checked file by file, so a clash stops the copy midway and leaves what was already
        // written in place.
        if (host::FileExists(target)) throw IOException("There is already a file " + target);
        const Bytes content = LoadBytes(src.Utf8() + "/" + name);
        host::WriteFile(target, content.Span());
    }
    for (const std::string& folder : listing.folders) {
        CopyDirectory(src + "/" + String(folder), dst + "/" + String(folder));
    }
}

bool IApplication::IsPaintModeEnable() {
    return Config::TESSEL_EDITOR && IsSwitchOn("DEVCMD_PAINTMODE", "off");
}

bool IApplication::IsMetaKeyEnable() {
    // True outside the editor; inside it, on unless the saved switch says otherwise. The paint and
    // time-skip switches are instead false outside the editor.
    return !Config::TESSEL_EDITOR || IsSwitchOn("DEVCMD_METAKEY", "on");
}

bool IApplication::IsTimeSkipEnable() {
    return Config::TESSEL_EDITOR && IsSwitchOn("DEVCMD_TIMESKIP", "on");
}

}  // namespace quorvel
