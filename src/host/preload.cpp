#include "host/preload.h"

#include <atomic>
#include <thread>

#include "host/image_codec.h"
#include "host/sdl_library.h"
#include "host/web_request.h"

namespace host {
namespace {

/// Left as it is at exit, where the loading thread may still wait for it.
constinit std::atomic<bool> devicesOpened = false;

}  // namespace

void StartLoadingLibraries() {
    std::thread([] {
        // The fonts are measured and the window opened straight after the data folder is locked.
        PreloadSdl();
        devicesOpened.wait(false);
        PreloadWebRequests();
        // Seldom wanted, but loaded here so that an install without it fails as the game starts, not in mid-play.
        PreloadImageCodecs();
    }).detach();
}

void NoteDevicesOpened() {
    devicesOpened.store(true);
    devicesOpened.notify_all();
}

}  // namespace host
