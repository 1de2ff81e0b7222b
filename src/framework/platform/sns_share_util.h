// Hands a text, an address and perhaps a picture to the device's share sheet.
#pragma once

#include <functional>

#include "runtime/runtime.h"

namespace quorvel::SNSShareUtil {

using OnCaptureCompleted = std::function<void()>;

/// Translates the text first.
void ShareText(const String& text, const String& url);

/// With a picture, the sheet opens once its file exists.
void Share(const String& text, const String& url, const String& imagePath);

/// Switched off: it shares nothing, and calls back after two seconds.
void ShareScreenshot(const String& text, const String& url, OnCaptureCompleted method);

/// Captures the screen, calls back, and shares the picture.
void ShareScreenshot2(const String& text, const String& url, OnCaptureCompleted method);

Array<String> GetCaptureTables();

}  // namespace quorvel::SNSShareUtil
