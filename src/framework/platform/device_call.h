// How the bridge reaches the device.
#pragma once

#include <functional>

#include "framework/base/config.h"
#include "framework/platform/quorvel_plugin.h"
#include "host/device/device.h"
#include "runtime/thread.h"

namespace quorvel::QuorvelPlugin {

/// Calls an operation of the device on the UI thread; `fallback` stands in outside a device build.
// Outside a device build the reader would only return its default, so the fallback is given on the calling thread
// without a crossing; each call hands the UI thread a closure of its own rather than a method kept in a static slot.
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

/// Calls an operation of the device that only the editor skips: every other build asks the device, which stands bound
/// on every platform; `fallback` stands in inside the editor.
template <class Result, class Operation, class... Args>
Result AskOutsideEditor(Result fallback, Operation operation, const Args&... args) {
    if (Config::TESSEL_EDITOR) return fallback;
    return ui::Call([&]() -> Result { return std::invoke(operation, host::Device::Get(), args...); });
}

/// The same for an operation without a result.
template <class Operation, class... Args>
void TellOutsideEditor(Operation operation, const Args&... args) {
    if (!Config::TESSEL_EDITOR) ui::Run([&] { std::invoke(operation, host::Device::Get(), args...); });
}

}  // namespace quorvel::QuorvelPlugin
