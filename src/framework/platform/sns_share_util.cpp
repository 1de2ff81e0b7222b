#include "framework/platform/sns_share_util.h"

#include <utility>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/surface_base.h"
#include "framework/app/surface_manager_base.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/platform/plugin_services.h"
#include "framework/text/language.h"
#include "host/files.h"
#include "runtime/thread.h"

namespace quorvel::SNSShareUtil {
namespace {

constexpr int CALLBACK_DELAY_MILLIS = 2000;

String Prepare(const String& text) {
    return text.IsNullOrEmpty() ? "" : Language::LT(text).Replace("<br>", "\n");
}

/// Where the device keeps a captured picture; null when the data folder does not tell.
String PicturePath(const String& file) {
    const String dataFolder = host::GetDataFolder();
    const int storageRoot = dataFolder.IndexOf("/Android");
    if (storageRoot < 0) {
        Log::Info("[SNSShareUtil.ShareScreenshot] The picture folder is not known: sharing without the picture.");
        return nullptr;
    }
    const String path = dataFolder.Substring(0, storageRoot) + "/brannock/" + file;
    if (Config::PRINT) Log::Info("[SNSShareUtil.ShareScreenshot] textureUrl = " + path);
    return path;
}

}  // namespace

void ShareText(const String& text, const String& url) {
    Share(Prepare(text), url + "", nullptr);
}

void Share(const String& text, const String& url, const String& imagePath) {
    if (imagePath == nullptr) {
        QuorvelPlugin::ShowShareChooser(text, url, nullptr);
        return;
    }
    // An application routine stands for the share's own scene object and its behaviour: ending it is their removal.
    // Stepped at the end of every frame: the first step is this frame's end, and the file is asked for from there on;
    // once it is there, one more frame passes before the share sheet is asked for.
    IApplication::GetCurrentApp().StartRoutine([text, url, imagePath, started = false, found = false]() mutable {
        if (!std::exchange(started, true)) return false;
        if (found) {
            QuorvelPlugin::ShowShareChooser(text, url, imagePath);
            return true;
        }
        found = QuorvelPlugin::FileExists(imagePath);
        return false;
    });
}

void ShareScreenshot(const String& /*text*/, const String& /*url*/, OnCaptureCompleted method) {
    Log::Info("ストレージにアクセス出来ないのでこの機能は廃止中");
    Make<Thread>([method = std::move(method)] {
        Thread::Sleep(CALLBACK_DELAY_MILLIS);
        if (method) ui::Run(method);
    })->Start();
}

void ShareScreenshot2(const String& text, const String& url, OnCaptureCompleted method) {
    QuorvelPlugin::DeleteTmpCaptureDirectory();
    const auto share = [text = Prepare(text), url = url + "", method](const Array<String>& files) {
        ui::Run([&] {
            if (method) method();
            if (files && files.Length() > 0) Share(text, url, PicturePath(files[0]));
        });
    };
    const Ref<SurfaceBase> view = IApplication::GetSurfaceManager()->GetSurfaceList()[0];
    FormManagerBase::GetInstance()->Capture(view, GetCaptureTables(), share, false, true);
}

Array<String> GetCaptureTables() {
    const Canvas& canvas = Canvas::GetInstance();
    return {Concat(canvas.GetWidth(), ":", canvas.GetHeight(), ",_share_screenshot")};
}

}  // namespace quorvel::SNSShareUtil
