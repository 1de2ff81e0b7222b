// Utility calls of the engine, whose part the host plays.
#pragma once

#include "host/texture.h"
#include "runtime/runtime.h"

namespace quorvel::TesselUtil {

/// The version that the host behaves as.
inline constexpr const char* ENGINE_VERSION = "2021.3.11";

/// Whether the engine is at least that dotted version; a part that is no number throws.
bool CheckTesselVersion(const String& version);

/// The digits and dots with which a version begins.
String NumericPart(const String& version);

Bytes EncodeToPNG(const Ref<host::Texture2D>& texture);
bool LoadImage(host::Texture2D& texture, const Bytes& data);
bool Resize(host::Texture2D& texture, int width, int height);

/// Saves what the screen shows as a PNG file.
void CaptureScreenshot(const String& path);

// This desktop cannot do what the editor's build settings do (identifiers, splash screen, script back-end, active
// build target, lowest OS version and the processor architectures, the Android ones included): it has no editor to
// build from. The build is set by the CMake presets instead, and nothing in the game calls them, so they are left out.

/// There is no script heap.
constexpr int64_t GetScriptHeapSize() {
    return 0;
}

constexpr int64_t GetScriptUsedSize() {
    return 0;
}

}  // namespace quorvel::TesselUtil

/// The store client's behaviour component, as a constant: this desktop has no such store client to start.
namespace quorvel::SteamManager {

inline constexpr bool Initialized = false;

}
