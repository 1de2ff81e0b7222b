#include "framework/platform/tessel_util.h"

#include <map>

#include "framework/base/boxed.h"
#include "framework/base/log.h"
#include "framework/base/regex.h"
#include "host/files.h"
#include "host/screen.h"
#include "runtime/thread.h"

namespace quorvel::TesselUtil {
namespace {

bool EngineIsAtLeast(const String& version) {
    const Array<String> running = NumericPart(ENGINE_VERSION).Split(u'.');
    const Array<String> wanted = NumericPart(version).Split(u'.');
    for (int i = 0; i < std::min(running.Length(), wanted.Length()); i++) {
        const int difference = JInteger::ParseInt(running[i]) - JInteger::ParseInt(wanted[i]);
        if (difference != 0) return difference > 0;
    }
    return true;
}

}  // namespace

String NumericPart(const String& version) {
    static const Regex LEADING_NUMBERS("^[0-9.]*");
    return LEADING_NUMBERS.Match(version.Trim()).Value();
}

bool CheckTesselVersion(const String& version) {
    static std::map<String, bool> checkTesselVersionCache_;
    if (!checkTesselVersionCache_.contains(version))
        checkTesselVersionCache_.emplace(version, EngineIsAtLeast(version));
    return checkTesselVersionCache_[version];
}

// The host plays the newer engine's part, so the calls below make the newer call without asking for the version.

Bytes EncodeToPNG(const Ref<host::Texture2D>& texture) {
    return Bytes::From(texture->EncodeToPng());
}

bool LoadImage(host::Texture2D& texture, const Bytes& data) {
    return texture.LoadImage(data.Span());
}

bool Resize(host::Texture2D& texture, int width, int height) {
    texture.Resize(width, height);
    return true;
}

// This desktop holds the drawn frame already, so the file is written before the call returns rather than later; the
// frame is read on the UI thread, which owns the screen. A caller that waits for the file finds it at once.
void CaptureScreenshot(const String& path) {
    Log::Info("ScreenCapture.CaptureScreenshot");
    host::WriteFile(path.Utf8(), host::EncodePng(ui::Call(host::CaptureScreen)));
}

}  // namespace quorvel::TesselUtil
