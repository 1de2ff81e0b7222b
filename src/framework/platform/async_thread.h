// AsyncThread: a call into the device that starts background work there, and waits for its result.
#pragma once

#include <functional>

#include "runtime/runtime.h"

namespace host {
class AsyncTask;
class Device;
}  // namespace host

namespace quorvel::native::AsyncThread {

/// The result text of the work that `start` begins, or null; null at once outside a device build. `start` is the
/// device layer's own typed operation, which stands for the plugin class, method name and boxed arguments of a call
/// found by name. The handle is asked on the UI thread, one crossing per poll; from a worker each crossing waits for
/// the UI thread, so the loop gives up the world lock between polls.
String CallStatic(const std::function<Ref<host::AsyncTask>(host::Device&)>& start);

}  // namespace quorvel::native::AsyncThread
