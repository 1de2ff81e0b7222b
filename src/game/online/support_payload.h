// The saves as they travel to and from the support desk.
#pragma once

#include "runtime/runtime.h"

namespace game::support {

// What a payload holds; from 0 up it is the game save alone.
inline constexpr int KIND_ALL_RECORDS = -1;
inline constexpr int KIND_SCRATCH_PADS = -2;

/// In bytes; 0 when they cannot be read.
int GetPayloadSize(int kind);
Bytes PackPayload(int kind);
/// Throws, with nothing written, unless it is whole and its game save can be read. A bare game save will do.
void RestorePayload(const Bytes& payload);

/// The device, the version, the player and the error log.
String DescribeInstallation();

}  // namespace game::support
