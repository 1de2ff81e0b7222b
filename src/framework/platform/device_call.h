// How the bridge reaches the device.
#pragma once

#include <functional>

#include "framework/platform/quorvel_plugin.h"
#include "host/device/device.h"
#include "runtime/thread.h"

namespace quorvel::QuorvelPlugin {

/// Calls an operation of the device on the UI thread; `fallback` stands in outside a device build.
template <class Result, class Operation, class... Args>
Result AskDevice(Result fallback, Operation operation, const Args&... args) {
    if (!IsDeviceBuild()) return fallback;
    return ui::Call([&]() -> Result { return std::invoke(operation, host::Device::Get(), args...); });
}

/// The same for an operation without a result.
template <class Operation, class... Args>
void TellDevice(Operation operation, const Args&... args) {
    if (IsDeviceBuild()) ui::Run([&] { std::invoke(operation, host::Device::Get(), args...); });
}

}  // namespace quorvel::QuorvelPlugin
