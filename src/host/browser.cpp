#include "host/browser.h"

#include <cstdio>

#include "host/endpoints.h"
#include "host/files.h"
#include "host/process.h"
#include "host/script_probe.h"
#include "runtime/thread.h"

namespace host {
namespace {

/// An opener that has no browser to start gives up at once; one that is still running after this has found one.
constexpr int PATIENCE_MILLIS = 300;
constexpr int POLL_MILLIS = 10;

}  // namespace

void OpenUrl(const quorvel::String& url) {
    // The opener would also run a local file, or take a leading "-" for an option.
    if (!url.StartsWith("http://") && !url.StartsWith("https://") && !url.StartsWith("mailto:")) {
        throw quorvel::NotSupportedException("Nothing here opens such an address.");
    }
    if (probe::IsActive()) {
        std::printf("open %s\n", url.Utf8().c_str());
        return;
    }
    Process opener({"xdg-open", endpoints::Resolve(url.Utf8())}, false);
    for (int waited = 0; waited < PATIENCE_MILLIS && !opener.Poll(); waited += POLL_MILLIS) {
        quorvel::Thread::Sleep(POLL_MILLIS);
    }
    if (opener.Poll().value_or(0) != 0) throw quorvel::IOException("No program is set up to open the address.");
}

void OpenFolder(const quorvel::String& path) {
    if (!FolderExists(path.Utf8())) throw quorvel::IOException("There is no folder " + path);
    // The opener would take a leading "-" for an option.
    const Process opener({"xdg-open", (path.StartsWith("/") ? path : "./" + path).Utf8()}, false);
}

}  // namespace host
