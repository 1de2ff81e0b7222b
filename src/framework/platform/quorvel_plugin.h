// The bridge to the device's plugin.
#pragma once

#include "runtime/runtime.h"

namespace quorvel::QuorvelPlugin {

/// A duration of 0 is short.
void ShowToast(const String& text, int duration);

/// Logs on Android builds outside the editor, while `Config::PRINT` is on.
void LogAndroidOnly(const String& text);

}  // namespace quorvel::QuorvelPlugin
