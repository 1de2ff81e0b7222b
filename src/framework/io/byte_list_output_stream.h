// ByteListOutputStream: gathers bytes in fixed blocks, so that it never copies what it already holds.
#pragma once

#include "framework/base/output_stream.h"

namespace quorvel {

class ByteListOutputStream : public OutputStream {
public:
    static constexpr int BUFFER_SIZE = 256;

    /// One empty block.
    ByteListOutputStream() : ByteListOutputStream(BUFFER_SIZE) {}
    /// The blocks for `size` bytes; none for a size below 1, and the first write then makes one.
    explicit ByteListOutputStream(int size);

    using OutputStream::Write;
    void Write(int value) override;
    void Write(const Bytes& bytes, int offset, int length) override;
    void WriteBlock(std::span<const uint8_t> bytes) override;

    int Size() const { return count_; }
    Bytes ToByteArray() const { return ToByteArray(0, count_); }

    /// Copies a range to the start of `dst`, or to a new array. Past the written bytes it gives what the blocks hold.
    Bytes ToByteArray(int index, int length, const Bytes& dst = nullptr) const;

    /// Forgets what was written, keeping the first block.
    void Reset();

    /// Drops the blocks; a later write fails.
    void Close() override;

private:
    /// Moves to the next block when the current one is full, and grows the list by one block when there is none.
    void NextBlockIfFull();

    Array<Bytes> list_;
    int count_ = 0;
    int clst_ = 0;  ///< The block being filled.
    int cidx_ = 0;  ///< The next byte's place in it; BUFFER_SIZE when it is full.
};

}  // namespace quorvel
