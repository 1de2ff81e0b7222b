// The checksum in front of every stored record and of data handed to other apps.
#pragma once

#include "runtime/runtime.h"

// Despite its name it has 32 bits: it is the common CRC-32 of the complemented bytes.
namespace quorvel::CRC64 {

/// The bytes in which a checksum is stored, big-endian.
inline constexpr int SIZE = 8;

int64_t GetValue(const Bytes& buf);

/// Folds the first `len` bytes of `buf` into `crc`.
int64_t Update(int64_t crc, const Bytes& buf, int len);

/// The one layout of a checksum in front of its payload, which a record and inter-app data share (helpers of theirs).
/// A new array: the checksum of `payload`, then `payload`.
Bytes Prepend(const Bytes& payload);

/// The payload behind the checksum; null when the data is too short to hold one, or does not match it.
Bytes VerifyAndStrip(const Bytes& data);

}  // namespace quorvel::CRC64
