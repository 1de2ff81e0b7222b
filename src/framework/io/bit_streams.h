// Streams of single bits, packed into bytes from the lowest bit up.
#pragma once

#include "framework/io/byte_list_output_stream.h"

namespace quorvel {

class BitArrayOutputStream {
public:
    /// Appends the lowest bit of `b`.
    void Write(int b);

    /// The bytes completed so far.
    int Size() const { return bytes_.Size(); }
    /// The bits written since the start or the last reset.
    int BitCount() const { return bitCount_; }

    /// These first complete the last byte with zeros.
    Bytes ToByteArray();
    Bytes ToByteArray(int index, int length, const Bytes& dst = nullptr);

    /// Forgets the pending bits too: kept, they would open the new sequence with bits written before the reset.
    void Reset();
    void Close() { bytes_.Close(); }

    /// Only whole bytes could be passed on, and those already have been.
    void Flush() {}

private:
    void CompleteByte();

    ByteListOutputStream bytes_;
    int pending_ = 0;
    int pendingCount_ = 0;
    int bitCount_ = 0;
};

class BitArrayInputStream {
public:
    /// Starts at the first bit of byte `offset`.
    explicit BitArrayInputStream(Bytes buf, int offset = 0) : buf_(std::move(buf)), position_(int64_t{offset} * 8) {}

    /// 0 or 1, or -1 at the end.
    int Read();

    /// The number of bits skipped before the end.
    int64_t Skip(int64_t n);

    void Close() { buf_ = nullptr; }

private:
    int64_t BitsLeft() const;

    Bytes buf_;
    int64_t position_;
};

}  // namespace quorvel
