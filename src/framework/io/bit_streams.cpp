/*
 * Gathers written bits in a one-byte buffer that goes to the byte stream at the eighth bit, and
 * reads them back in the same order.
 */
#include "framework/io/bit_streams.h"

namespace quorvel {

void BitArrayOutputStream::Write(int b) {
    // Bits 1, 0, 1 leave 5 pending.
    buf_ |= (b & 1) << len_;
    len_++;
    if (len_ == 8) CompleteByte();
}

Bytes BitArrayOutputStream::ToByteArray() {
    // Bits written later start a new byte, after the zeros added here.
    CompleteByte();
    return blos_->ToByteArray();
}

Bytes BitArrayOutputStream::ToByteArray(int index, int length, const Bytes& dst) {
    CompleteByte();
    return blos_->ToByteArray(index, length, dst);
}

void BitArrayOutputStream::Close() {
    blos_->Close();
    blos_ = nullptr;
}

void BitArrayOutputStream::CompleteByte() {
    if (len_ == 0) return;
    blos_->Write(buf_);
    buf_ = 0;
    len_ = 0;
}

int BitArrayInputStream::Read() {
    if (index_ >= buf_.Length()) return -1;
    const int bit = buf_[index_] >> bit_ & 1;
    if (++bit_ == 8) {
        bit_ = 0;
        index_++;
    }
    return bit;
}

int64_t BitArrayInputStream::Skip(int64_t n) {
    int64_t skipped = 0;
    // The count is tested first, so no bit beyond `n` is consumed.
    while (skipped < n && Read() != -1) {
        skipped++;
    }
    return skipped;
}

}  // namespace quorvel
