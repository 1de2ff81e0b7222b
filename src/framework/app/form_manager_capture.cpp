// Screenshots of a surface at given sizes.
#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/surface_base.h"
#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/platform/tessel_util.h"
#include "framework/render/graphics.h"
#include "framework/render/image.h"
#include "host/files.h"
#include "host/screen.h"

namespace quorvel {
namespace {

/// For the screen to be drawn in its new shape.
constexpr int SETTLE_FRAMES = 10;
constexpr int64_t POLL_MILLIS = 10;
constexpr int64_t SCREENSHOT_TIMEOUT_MILLIS = 10'000;
/// A screenshot below this on both sides is not ready.
constexpr int SMALLEST_SIDE = 100;
/// Screenshots of one size taken before the run gives up: a screen that stays too small would otherwise keep the
/// forms paused for ever.
constexpr int MAX_ATTEMPTS = 10;
constexpr int PID_DIGITS = 3;
constexpr float ROUNDING = 0.1f;

struct Target {
    int width = 0;  ///< 0 for the surface's own size.
    int height = 0;
    String suffix = "";
};

Target ParseTarget(const String& entry) {
    const Array<String> parts = entry.Split(u',');
    Target target;
    if (parts.Length() > 1) target.suffix = parts[1].Trim();
    if (parts[0].Trim().Length() > 0) {
        const Array<String> size = parts[0].Split(u':');
        target.width = JInteger::ParseInt(size[0]);
        target.height = JInteger::ParseInt(size[1]);
    }
    return target;
}

Array<String> GetDefaultTables() {
    const String screen = Concat(host::GetScreenWidth(), ":", host::GetScreenHeight());
    if (screen == "1280:720") return Array<String>{"1280:720,_1280_720_switch"};
    if (screen == "1920:1080") return Array<String>{"1920:1080,_1920_1080_androidLand"};
    if (Config::LANDSCAPE_GAME) return Array<String>{"2796:1290,_i67", "2732:2048,_iPro"};
    return Array<String>{"1290:2796,_i67", "2048:2732,_iPro"};
}

void CropToSurface(Image& shot, const SurfaceBase& view) {
    const float scale = IApplication::GetCurrentApp().GetScaleRatio(false);
    const int width = ToInt(static_cast<float>(view.width_) * 100 / scale + ROUNDING);
    const int height = ToInt(static_cast<float>(view.height_) * 100 / scale - 1 + ROUNDING);
    shot.Resize(width, height, view.x_, view.y_, view.width_, view.height_ - 1);
}

/// Cuts the bottom off, or adds black there, to reach the target's shape.
void FitToTarget(Ref<Image>& shot, const Target& target) {
    const int width = shot->Width();
    const int rows = ToInt(static_cast<float>(width * target.height) / static_cast<float>(target.width) + ROUNDING);
    if (shot->Height() < rows) {
        const Ref<Image> padded = Image::CreateImage(width, rows, Image::Format::ARGB32, Image::Filter::Trilinear);
        padded->Clear(Graphics::BLACK);
        padded->SetARGBPixels(0, 0, width, shot->Height(), shot->GetARGBPixels(0, 0, width, shot->Height()));
        std::exchange(shot, padded)->Dispose();
    }
    shot->Resize(target.width, target.height, 0, 0, width, rows);
}

}  // namespace

/// Made on the UI thread, and then run by a worker.
class FormManagerBase::CaptureRun {
public:
    CaptureRun(Ref<FormManagerBase> forms, Ref<SurfaceBase> view, bool saveToTmpDirectory, bool fullscreen)
        : forms_(std::move(forms)), view_(std::move(view)), saveToTmpDirectory_(saveToTmpDirectory) {
        if (!wasPaused_) forms_->SetPause(true);
        if (Config::TESSEL_EDITOR) Config::ADMOB_ENABLE = false;
        if (fullscreen) Canvas::GetInstance().Fullscreen(true);
        forms_->capturing_ = true;
    }

    void Run(const Array<String>& tables, const OnCaptureCompleted& method) {
        try {
            for (const String& entry : tables) {
                CaptureTarget(ParseTarget(entry));
            }
            if (method) method(Array<String>::From(savedFiles_));
        } catch (const Exception& error) {
            QuorvelPlugin::ShowToast(error.Message(), 0);
        }
        IApplication::RunOnUiThread([this] { Restore(); }, true);
    }

private:
    void CaptureTarget(const Target& target) {
        for (int attempt = 0; attempt < MAX_ATTEMPTS; attempt++) {
            RunOnceSettled([&] {
                if (target.width != 0) Canvas::GetInstance().SetAspectRatio(target.width, target.height);
            });
            const String file = TakeScreenshot();
            const bool done = IApplication::RunOnUiThread([&] { return Process(file, target); }, true);
            lastFrame_ = IApplication::TotalFrames();
            if (done) return;
        }
        throw Exception("The screen is too small for a screenshot.");
    }

    /// The UI thread tests the frames and notes the frame in the same call as it acts; the worker's wait only spares it
    /// calls that would answer no.
    void RunOnceSettled(const ThreadStart& action) {
        const auto settled = [this] { return IApplication::TotalFrames() - lastFrame_ >= SETTLE_FRAMES; };
        while (true) {
            IApplication::Wait(settled, POLL_MILLIS, 0);
            const bool acted = IApplication::RunOnUiThread(
                [&] {
                    if (!settled()) return false;
                    lastFrame_ = IApplication::TotalFrames();
                    action();
                    return true;
                },
                true);
            if (acted) return;
        }
    }

    String TakeScreenshot() {
        const int number = forms_->captureCount_++;
        // In the data folder outside the editor too, where the phones look in their persistent folder: the folder of
        // the running program may not be writable on this desktop.
        const String file =
            Concat(IApplication::GetCurrentApp().GetDataPath(), "/temporary_screenshot", number, ".png");
        RunOnceSettled([&] { TesselUtil::CaptureScreenshot(file); });
        const auto exists = [&] { return host::FileExists(file.Utf8()); };
        if (!IApplication::Wait(exists, POLL_MILLIS, SCREENSHOT_TIMEOUT_MILLIS)) {
            throw IOException("The screenshot was not written.");
        }
        return file;
    }

    /// False when the screenshot has to be taken again.
    bool Process(const String& file, const Target& target) {
        const Bytes data = IApplication::LoadBytes(file);
        host::DeleteFile(file.Utf8());
        Ref<Image> shot = Image::Load(data, Image::Format::ARGB32, Image::Filter::Trilinear);
        const bool ready = shot->Width() >= SMALLEST_SIDE || shot->Height() >= SMALLEST_SIDE;
        try {
            if (ready) ShapeAndSave(shot, target);
        } catch (const Exception& error) {
            Log::Info(error);
        }
        shot->Dispose();
        return ready;
    }

    void ShapeAndSave(Ref<Image>& shot, const Target& target) {
        if (target.width == 0) {
            CropToSurface(*shot, *view_);
        } else {
            FitToTarget(shot, target);
        }
        const String name =
            Concat("{date}_gm", StringUtil::Format(Config::PID, PID_DIGITS, u'0'), target.suffix, ".png");
        const Bytes png = TesselUtil::EncodeToPNG(shot->GetTexture2D());
        String path;
        if (saveToTmpDirectory_) {
            QuorvelPlugin::SaveToTmpCaptureDirectory(name, png, path);
        } else {
            QuorvelPlugin::SaveToSd(name, png, path);
        }
        if (!path.IsNull()) savedFiles_.push_back(path);
    }

    void Restore() {
        forms_->capturing_ = false;
        Canvas::GetInstance().SetAspectRatio();
        Canvas::GetInstance().Fullscreen(wasFullscreen_);
        Config::ADMOB_ENABLE = hadAds_;
        if (!wasPaused_) forms_->SetPause(false);
    }

    Ref<FormManagerBase> forms_;
    Ref<SurfaceBase> view_;
    bool saveToTmpDirectory_;
    bool wasPaused_ = forms_->IsPause();
    bool wasFullscreen_ = Canvas::GetInstance().IsFullscreen();
    bool hadAds_ = Config::ADMOB_ENABLE;
    int lastFrame_ = IApplication::TotalFrames();
    std::vector<String> savedFiles_;
};

void FormManagerBase::Capture(Ref<SurfaceBase> view, Array<String> captureTables, OnCaptureCompleted method,
                              bool saveToTmpDirectory, bool fullscreen) {
    const auto onAnswer = [=, self = Self(this)](bool granted) {
        if (granted) self->Capture2(view, captureTables, method, saveToTmpDirectory, fullscreen);
        return false;
    };
    IApplication::GetCurrentApp().RequestPermission(IApplication::Permissions::WRITE_EXTERNAL_STORAGE, nullptr, false,
                                                    onAnswer);
}

void FormManagerBase::Capture2(Ref<SurfaceBase> view, Array<String> captureTables, OnCaptureCompleted method,
                               bool saveToTmpDirectory, bool fullscreen) {
    // A second run would note the first one's pause as the state to go back to.
    if (capturing_) return;
    const Array<String> tables = captureTables ? captureTables : GetDefaultTables();
    const auto run = std::make_shared<CaptureRun>(Self(this), std::move(view), saveToTmpDirectory, fullscreen);
    Make<JThread>([run, tables, method = std::move(method)] { run->Run(tables, method); })->Start();
}

}  // namespace quorvel
