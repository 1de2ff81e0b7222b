// What the device shows for a message: a dialog that waits for an answer, or a toast that goes by itself.
#pragma once

#include <vector>

#include "runtime/runtime.h"

namespace host {

/// Blocks the UI thread until a button is chosen, and returns its index; the last one's when the run ends first.
int ShowMessageDialog(const quorvel::String& title, const quorvel::String& message,
                      std::vector<quorvel::String> buttons);

void ShowToast(const quorvel::String& text, int64_t millis);

}  // namespace host
