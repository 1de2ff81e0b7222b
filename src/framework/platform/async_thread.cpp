/*
 * Starts a device task on the UI thread, polls it there until it stops running, and returns its
 * result text.
 */
#include "framework/platform/async_thread.h"

#include "framework/platform/quorvel_plugin.h"
#include "host/device/device.h"
#include "runtime/thread.h"

namespace quorvel::native {

String AsyncThread::CallStatic(const std::function<Ref<host::AsyncTask>(host::Device&)>& start) {
    const Ref<host::AsyncTask> task =
        ui::Call([&] { return QuorvelPlugin::IsDeviceBuild() ? start(host::Device::Get()) : Ref<host::AsyncTask>(); });
    if (!task) return nullptr;
    String result;
    bool ended = false;
    while (!ended) {
        // The closure writes to the locals by reference, so each crossing must finish before the
        // loop tests the flag again.
        ui::Run([&] {
            if (!QuorvelPlugin::IsDeviceBuild()) {
                ended = true;
            } else if (!task->IsRunning()) {
                result = task->GetResult();
                ended = true;
            }
        });
    }
    return result;
}

}  // namespace quorvel::native
