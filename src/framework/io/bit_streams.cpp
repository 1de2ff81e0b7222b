#include "framework/io/bit_streams.h"

namespace quorvel {

void BitArrayOutputStream::Write(int b) {
    pending_ |= (b & 1) << pendingCount_;
    pendingCount_++;
    bitCount_++;
    if (pendingCount_ == 8) CompleteByte();
}

Bytes BitArrayOutputStream::ToByteArray() {
    CompleteByte();
    return bytes_.ToByteArray();
}

Bytes BitArrayOutputStream::ToByteArray(int index, int length, const Bytes& dst) {
    CompleteByte();
    return bytes_.ToByteArray(index, length, dst);
}

void BitArrayOutputStream::Reset() {
    bytes_.Reset();
    pending_ = 0;
    pendingCount_ = 0;
    bitCount_ = 0;
}

void BitArrayOutputStream::CompleteByte() {
    if (pendingCount_ == 0) return;
    bytes_.Write(pending_);
    pending_ = 0;
    pendingCount_ = 0;
}

int BitArrayInputStream::Read() {
    if (BitsLeft() == 0) return -1;
    const int bit = buf_[position_ / 8] >> position_ % 8 & 1;
    position_++;
    return bit;
}

int64_t BitArrayInputStream::Skip(int64_t n) {
    const int64_t skipped = std::clamp<int64_t>(n, 0, BitsLeft());
    position_ += skipped;
    return skipped;
}

int64_t BitArrayInputStream::BitsLeft() const {
    return std::max<int64_t>(int64_t{buf_.Length()} * 8 - position_, 0);
}

}  // namespace quorvel
