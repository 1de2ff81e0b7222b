// Appends the big-endian numbers that all packaged formats are made of.
#pragma once

#include <cstdint>

#include "content/source/files.h"

namespace content {

inline void PutByte(Blob& out, int64_t value) {
    out += static_cast<char>(value);
}

inline void PutShort(Blob& out, int64_t value) {
    PutByte(out, value >> 8);
    PutByte(out, value);
}

inline void PutInt(Blob& out, int64_t value) {
    PutShort(out, value >> 16);
    PutShort(out, value);
}

/// The length as an int, then the bytes.
inline void PutBlock(Blob& out, std::string_view bytes) {
    PutInt(out, std::ssize(bytes));
    out += bytes;
}

}  // namespace content
