// ByteArrayOutputStream: collects bytes in memory.
#pragma once

#include "framework/base/output_stream.h"

namespace quorvel {

class ByteArrayOutputStream : public OutputStream {
public:
    explicit ByteArrayOutputStream(int bufferSize = 0);

    int64_t Size() const;
    Bytes ToByteArray() const;

    /// The bytes as UTF-8 text.
    String ToString() const override;

    /// Forgets what was written: the bytes go to a new empty stream, so a large burst does not hold its room after.
    void Reset();

    /// Straight to the bytes in memory, which most packing writes a few at a time.
    void WriteBlock(std::span<const uint8_t> bytes) override;

    /// The stream stays writable and its bytes readable.
    void Close() override {}

    /// The bytes written so far, valid until the next write or reset.
    std::span<const uint8_t> Contents() const;
};

}  // namespace quorvel
