#include "host/preload.h"

#include <atomic>
#include <thread>

#include "host/web_request.h"

namespace host {
namespace {

/// Left as it is at exit, where the loading thread may still wait for it.
constinit std::atomic<bool> devicesOpened = false;

}  // namespace

void StartLoadingLibraries() {
    std::thread([] {
        devicesOpened.wait(false);
        PreloadWebRequests();
    }).detach();
}

void NoteDevicesOpened() {
    devicesOpened.store(true);
    devicesOpened.notify_all();
}

}  // namespace host
