// The screen's size, scale, bars and notch, and texts drawn by the device.
#include "framework/app/application.h"
#include "framework/app/form_manager_base.h"
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/config.h"
#include "framework/io/stream_util.h"
#include "framework/platform/ad_mob_view.h"
#include "framework/platform/device_call.h"
#include "framework/platform/fep_panel.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "host/fonts.h"
#include "host/screen.h"

namespace quorvel::QuorvelPlugin {
namespace {

using host::Device;

constexpr int LAST_SDK_WITH_STATUS_BAR = 25;
constexpr int FIRST_ENGINE_WITH_STATUS_BAR = 530;

/// 1125 x 2436: the editor takes a screen of this size for a bezel-less one.
constexpr int BEZELLESS_AREA = 2'740'500;

int lastCanvasWidth_ = 0;
int lastCanvasHeight_ = 0;

float scaleRatio_ = 0;  ///< The last one computed, in percent.
// What it was computed for: the base layout size, the application area and the frame.
int scaleRatioReqWidth_ = 0;
int scaleRatioReqHeight_ = 0;
int scaleRatioAppWidth_ = 0;
int scaleRatioAppHeight_ = 0;
int scaleRatioFrame_ = 0;
/// The application pixels that the base dimension (the height in a landscape game, else the width) filled when the
/// ratio was last computed with no text panel open; 0 before that.
float scaleRatioBase_ = 0;

int BaseDimension(int width, int height) {
    return Config::LANDSCAPE_GAME ? height : width;
}

bool HasNoStatusBar() {
    return Config::APPLI_TYPE == Config::APPLITYPE_STEAM ||
           (Config::APPLI_TYPE == Config::APPLITYPE_ANDROID && GetSDK() > LAST_SDK_WITH_STATUS_BAR);
}

// Off a device the ratio is worked out on the calling thread from the window's size, plain data that the UI thread
// would read the same.
float ComputeScaleRatio(int width, int height) {
    if (!IsDeviceBuild()) return std::min(GetAppWidth() * 100.0f / width, GetAppHeight() * 100.0f / height);
    const int adOffset = Config::ADMOB_ENABLE ? -AdMobView::GetAdHeight() : 0;
    const float ratio = AskDevice(0.0f, &Device::GetScaleRatio, width, height, adOffset);
    return ratio * (IApplication::instance_ ? IApplication::instance_->GetResolutionScaleRatio() : 100.0f) / 100;
}

Ref<Image> MakeImage(int width, int height, const std::function<ColorF(int x, int y)>& pixelAt) {
    const Array<ColorF> colours(width * height);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            colours[(height - 1 - y) * width + x] = pixelAt(x, y);
        }
    }
    const Ref<Image> image = Image::CreateImage(width, height, Image::Format::ARGB32);
    image->SetNativePixels(0, 0, width, height, colours);
    image->Apply();
    return image;
}

/// The strongest coverage within `radius` of a place, which thickens the glyphs into their outline.
uint8_t CoverageNear(const host::Bitmap& glyphs, int x, int y, int radius) {
    uint8_t coverage = 0;
    for (int row = std::max(y - radius, 0); row <= std::min(y + radius, glyphs.height - 1); row++) {
        for (int column = std::max(x - radius, 0); column <= std::min(x + radius, glyphs.width - 1); column++) {
            coverage = std::max(coverage, glyphs.pixels[row * glyphs.width + column].a);
        }
    }
    return coverage;
}

}  // namespace

int ToScreenPixels(int devicePixels) {
    const float ratio = IApplication::instance_ ? IApplication::instance_->GetResolutionScaleRatio() : 100.0f;
    return ToInt(ratio * devicePixels / 100 + 0.01f);
}

// Both sizes are read on the calling thread: the host keeps the window's size as plain data, which the UI thread would
// read the same.
int GetWidth() {
    if (!FepPanel::current_) lastCanvasWidth_ = host::GetScreenWidth();
    return lastCanvasWidth_;
}

int GetHeight() {
    if (!FepPanel::current_) lastCanvasHeight_ = host::GetScreenHeight();
    return lastCanvasHeight_;
}

// The application has the whole window, whose size the host keeps at the resolution in use: that is what the device
// would report for the application's area, converted. A window can also be resized, which a phone's screen never is,
// and nothing tells the bridge so: the kept area is dropped once the window is neither its size nor that turned.

void ForgetResizedArea() {
    if (appWidth_ == -1 || appHeight_ == -1) return;
    const int width = host::GetScreenWidth();
    const int height = host::GetScreenHeight();
    const bool kept = (width == appWidth_ && height == appHeight_) || (width == appHeight_ && height == appWidth_);
    if (!kept) appWidth_ = appHeight_ = -1;
}

int GetAppWidth() {
    ForgetResizedArea();
    if (appWidth_ != -1 && !Config::TESSEL_EDITOR) return appWidth_;
    const int width = host::GetScreenWidth();
    if (!Config::TESSEL_EDITOR) appWidth_ = width;
    return width;
}

int GetAppHeight() {
    ForgetResizedArea();
    if (appHeight_ != -1 && !Config::TESSEL_EDITOR) return appHeight_;
    // The one build that takes the engine's height in place of the device's from SDK 26 on gets the same here: both
    // are the window's.
    const int height = host::GetScreenHeight();
    if (!Config::TESSEL_EDITOR) appHeight_ = height;
    return height;
}

void UpdateAppSize() {
    if (appWidth_ == -1 || appHeight_ == -1) return;
    if ((host::GetScreenWidth() < host::GetScreenHeight()) == (appWidth_ < appHeight_)) return;
    std::swap(appWidth_, appHeight_);
}

void ResetAppSize() {
    appWidth_ = -1;
    appHeight_ = -1;
    GetAppWidth();
    GetAppHeight();
}

void ResetResolution() {
    appWidth_ = -1;
    appHeight_ = -1;
    statusBarHeight_ = UNREAD;
}

float GetScaleRatio(int width, int height) {
    const int frame = IApplication::TotalFrames();
    if (width == scaleRatioReqWidth_ && height == scaleRatioReqHeight_ && scaleRatioAppWidth_ == GetAppWidth() &&
        scaleRatioAppHeight_ == GetAppHeight() && frame == scaleRatioFrame_) {
        return scaleRatio_;
    }
    scaleRatioFrame_ = frame;
    // A keyboard that covers the screen must not shrink what lies behind it: while a text panel is open, every base
    // size is scaled to the area from before it opened. (Dividing the base size by the stored base instead would
    // scale a larger layout up where it must shrink; the two agree only for the size that was stored.)
    if (FepPanel::current_ && scaleRatioBase_ > 0) {
        return scaleRatioBase_ * 100 / static_cast<float>(BaseDimension(width, height));
    }
    scaleRatioReqWidth_ = width;
    scaleRatioReqHeight_ = height;
    scaleRatioAppWidth_ = GetAppWidth();
    scaleRatioAppHeight_ = GetAppHeight();
    scaleRatio_ = ComputeScaleRatio(width, height);
    scaleRatioBase_ = static_cast<float>(BaseDimension(width, height)) * scaleRatio_ / 100;
    return scaleRatio_;
}

Size GetSteamScreenSize() {
    const int width = host::GetScreenWidth();
    const int height = host::GetScreenHeight();
    const int widest = height * 250 / 100;
    if (width > widest && IApplication::screenLimit_) return {widest, height};
    return {width, width < height * 100 / 75 ? width * 75 / 100 : height};
}

void Fullscreen(bool enable) {
    if (IsDeviceBuild() && Config::FULLSCREEN) return;
    ui::Run([&] {
        Device& device = Device::Get();
        device.fullscreen = enable;
        if (IsDeviceBuild()) device.Fullscreen(enable);
    });
}

bool IsFullscreen() {
    return ui::Call([] { return Device::Get().fullscreen; });
}

int GetSystemBarHeight() {
    if (systemBarHeight_ == UNREAD) systemBarHeight_ = ToScreenPixels(AskDevice(0, &Device::GetSystemBarHeight));
    return systemBarHeight_;
}

int GetStatusBarHeight() {
    if (HasNoStatusBar() || GetTesselVarsion() < FIRST_ENGINE_WITH_STATUS_BAR) return 0;
    statusBarHeight_ = std::max(ToScreenPixels(AskDevice(0, &Device::GetStatusBarHeight)), 0);
    return statusBarHeight_;
}

int GetStatusBarPosition() {
    if (HasNoStatusBar()) return 0;
    if (statusBarPosition_ == UNREAD) statusBarPosition_ = AskDevice(0, &Device::GetStatusBarPosition);
    return statusBarPosition_;
}

bool IsBezelless() {
    if (GetModel() == "CPH1851") return true;
    if (!Config::TESSEL_EDITOR || host::GetScreenWidth() * host::GetScreenHeight() != BEZELLESS_AREA) return false;
    const Ref<FormManagerBase> forms = FormManagerBase::GetInstance();
    return !forms || !forms->IsCapturing();
}

Alignment GetSensorHousing() {
    if (!IsBezelless()) return Alignment::None;
    if (host::GetScreenWidth() <= host::GetScreenHeight()) return Alignment::Top;
    if (Config::TESSEL_EDITOR) return sensorHousingAlignment_;
    const bool left = IApplication::GetCurrentApp().GetOrientation() == IApplication::ORIENTATION_LANDSCAPE_LEFT;
    return left ? Alignment::Left : Alignment::Right;
}

Array<int> GetSafeArea(bool /*asymmetrical*/) {
    if (!IsBezelless()) return nullptr;
    if (host::GetScreenWidth() < host::GetScreenHeight()) return {0, 44, 0, 34};
    return {44, 0, 44, 21};
}

Ref<Image> MakeFontTexture(const String& text, int color, int size) {
    return MakeFontTextureBold(text, color, size, 0, 0);
}

/// The device's font engine, and the editor's desktop library, are the host's text rasteriser here; the outline is
/// the glyphs thickened by its width, and its quality level has nothing to choose between.
Ref<Image> MakeFontTextureBold(const String& text, int color, int size, int outlineWidth, int /*ourlineQuality*/) {
    if (!IsDeviceBuild() && !Config::TESSEL_EDITOR) return nullptr;
    return ui::Call([&]() -> Ref<Image> {
        const host::Bitmap glyphs = host::RasterizeText(text, {.fontSize = size});
        if (glyphs.pixels.empty()) return nullptr;
        const int radius = std::max(outlineWidth, 0);
        const ColorF ink = Graphics::ArgbToColor(color);
        return MakeImage(glyphs.width + 2 * radius, glyphs.height + 2 * radius, [&](int x, int y) {
            return ColorF{ink.r, ink.g, ink.b, ink.a * CoverageNear(glyphs, x - radius, y - radius, radius) / 255};
        });
    });
}

Ref<Image> MakeFontTexture(const Bytes& data) {
    if (!data || data.Length() == 0) return nullptr;
    ByteArrayInputStream stream(data);
    const int width = StreamUtil::ReadInt(stream);
    const int height = StreamUtil::ReadInt(stream);
    // A reply that holds fewer pixels than its size names is refused before a picture of that size is made.
    if (width < 0 || height < 0 || int64_t{width} * height > stream.Available() / int{sizeof(int)}) {
        throw EndOfStreamException("The text's picture is cut short.");
    }
    return MakeImage(width, height, [&](int, int) { return Graphics::ArgbToColor(StreamUtil::ReadInt(stream)); });
}

/// The host's text measure stands in for the font-size reply of every build, as its rasteriser does for the pictures;
/// it is taken on the calling thread, since measuring touches nothing that the UI thread owns.
SizeF GetFontTextureSize(const String& text, int size) {
    const host::Vector2 measured = host::MeasureText(text, {.fontSize = size});
    return {measured.x, measured.y};
}

}  // namespace quorvel::QuorvelPlugin
