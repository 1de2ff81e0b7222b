// Streams of single bits, packed into bytes from the lowest bit up.
#pragma once

#include "framework/io/byte_list_output_stream.h"

namespace quorvel {

class BitArrayOutputStream : public Object {
public:
    /// Appends the lowest bit of `b`.
    void Write(int b);

    /// The bytes completed so far.
    int Size() const { return blos_->Size(); }
    /// A count that no operation advances, so always 0.
    int BitCount() const { return count_; }

    /// These first complete the last byte with zeros.
    Bytes ToByteArray();
    Bytes ToByteArray(int index, int length, const Bytes& dst = nullptr);

    /// Resets the bytes; the pending bits stay pending.
    void Reset() { blos_->Reset(); }
    /// Closes and drops the bytes.
    void Close();

    void Flush() {}

private:
    void CompleteByte();

    Ref<ByteListOutputStream> blos_ = Make<ByteListOutputStream>();
    int buf_ = 0;  ///< The pending bits.
    int len_ = 0;  ///< How many bits are pending, 0 to 7.
    int count_ = 0;
};

class BitArrayInputStream : public Object {
public:
    explicit BitArrayInputStream(Bytes buf, int offset = 0) : buf_(std::move(buf)), index_(offset) {}

    /// 0 or 1, or -1 once every byte has been read.
    int Read();

    /// The number of bits read before the end.
    int64_t Skip(int64_t n);

    /// Drops the buffer; a later read fails.
    void Close() { buf_ = nullptr; }

private:
    Bytes buf_;
    int index_;    ///< The byte being read.
    int bit_ = 0;  ///< The next bit of it.
};

}  // namespace quorvel
