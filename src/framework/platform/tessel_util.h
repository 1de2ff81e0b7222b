// Utility calls of the engine.
#pragma once

#include "host/texture.h"
#include "runtime/runtime.h"

namespace quorvel::TesselUtil {

/// The file appears once the screen has next been drawn.
void CaptureScreenshot(const String& path);
Bytes EncodeToPNG(const Ref<host::Texture2D>& texture);

/// Whether the engine is at least that dotted version.
bool CheckTesselVersion(const String& version);

}  // namespace quorvel::TesselUtil
