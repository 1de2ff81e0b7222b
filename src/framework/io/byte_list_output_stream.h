// ByteListOutputStream: gathers bytes in fixed blocks, so that it never copies what it already holds.
#pragma once

#include <array>
#include <deque>

#include "framework/base/output_stream.h"

namespace quorvel {

class ByteListOutputStream : public OutputStream {
public:
    static constexpr int BUFFER_SIZE = 256;

    /// Starts with the blocks for `size` bytes, and at least one.
    explicit ByteListOutputStream(int size = BUFFER_SIZE);

    using OutputStream::Write;
    void Write(int value) override;
    void Write(const Bytes& bytes, int offset, int length) override;
    void WriteBlock(std::span<const uint8_t> bytes) override;

    int Size() const { return count_; }
    Bytes ToByteArray() const { return ToByteArray(0, count_); }

    /// Copies a range to the start of `dst`, or to a new array. Past the written bytes it gives what the blocks hold.
    Bytes ToByteArray(int index, int length, const Bytes& dst = nullptr) const;

    /// Forgets what was written.
    void Reset();

    /// Frees the blocks; a later write throws.
    void Close() override;

private:
    using Block = std::array<uint8_t, BUFFER_SIZE>;

    std::deque<Block> list_;
    int count_ = 0;
};

}  // namespace quorvel
