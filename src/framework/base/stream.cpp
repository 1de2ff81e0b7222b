/*
 * Turns seeks into absolute positions, and keeps a memory stream over one block of bytes, either
 * its own growing one or a fixed view of an array. The block's room is capacity_, the data in it
 * ends at length_, and position_ may lie beyond that end. Appends that fit are handled by Write
 * itself; other writes come to WriteElsewhere, which makes room through Reserve.
 */
#include "framework/base/stream.h"

#include <limits>

namespace quorvel {
namespace {

constexpr int64_t MAX_MEMORY_LENGTH = std::numeric_limits<int>::max();
constexpr int64_t FIRST_CAPACITY = 256;

}  // namespace

int64_t Stream::Seek(int64_t offset, SeekOrigin origin) {
    switch (origin) {
        case SeekOrigin::Begin:
            SetPosition(offset);
            break;
        case SeekOrigin::Current:
            SetPosition(Position() + offset);
            break;
        case SeekOrigin::End:
            // The offset is added here too, so reaching back from the end takes a negative one:
            // length 10 with -4 gives position 6.
            SetPosition(Length() + offset);
            break;
    }
    return Position();
}

MemoryStream::MemoryStream(int capacity) : growable_(true) {
    CheckRange(0, capacity, MAX_MEMORY_LENGTH);
    Reserve(capacity);
}

MemoryStream::MemoryStream(const Bytes& data, int offset, int length)
    : buffer_(data), first_(data.Span(offset, length).data()), capacity_(length), length_(length) {}

int64_t MemoryStream::Length() const {
    CheckOpen();
    return length_;
}

void MemoryStream::SetLength(int64_t length) {
    CheckOpen();
    CheckRange(0, length, MAX_MEMORY_LENGTH);
    Reserve(length);
    // The room past the old length can hold stale bytes: cutting a stream from 8 to 3 and setting
    // it back to 8 would otherwise bring the old ones back.
    if (length > length_) std::fill(first_ + length_, first_ + length, 0);
    length_ = length;
    position_ = std::min(position_, length);
}

int64_t MemoryStream::Position() const {
    CheckOpen();
    return position_;
}

void MemoryStream::SetPosition(int64_t position) {
    CheckOpen();
    CheckRange(position, 0, MAX_MEMORY_LENGTH);
    position_ = position;
}

int MemoryStream::Read(std::span<uint8_t> buffer) {
    CheckOpen();
    // Negative when the position was set past the end, which the next line treats as the end of
    // the data.
    const int64_t count = std::min<int64_t>(std::ssize(buffer), length_ - position_);
    if (count <= 0) return 0;
    std::copy_n(first_ + position_, count, buffer.data());
    position_ += count;
    return static_cast<int>(count);
}

int MemoryStream::ReadByte() {
    CheckOpen();
    return position_ < length_ ? first_[position_++] : -1;
}

void MemoryStream::WriteElsewhere(std::span<const uint8_t> bytes) {
    CheckOpen();
    // Fills the gap with zeros first: with length 4 and position 10, bytes 4 to 9 become 0.
    if (position_ > length_) SetLength(position_);
    const int64_t end = position_ + std::ssize(bytes);
    // Must come before the copy, since growing moves first_ to a new block.
    Reserve(end);
    std::copy(bytes.begin(), bytes.end(), first_ + position_);
    position_ = end;
    length_ = std::max(length_, end);
}

void MemoryStream::WriteByte(uint8_t value) {
    const bool appendsInPlace = open_ && position_ == length_ && length_ < capacity_;
    if (!appendsInPlace) {
        Write({&value, 1});
        return;
    }
    first_[position_++] = value;
    length_ = position_;
}

void MemoryStream::CheckOpen() const {
    if (!open_) throw InvalidOperationException("The stream is closed.");
}

void MemoryStream::Reserve(int64_t capacity) {
    if (capacity <= capacity_) return;
    if (!growable_) throw NotSupportedException("A view of a byte array cannot grow.");
    if (capacity > MAX_MEMORY_LENGTH) throw IOException("The stream is too long.");

    // At least doubling keeps repeated small writes from copying the data each time: a full 256
    // grows to 512 for one more byte, while a request for 2000 gets 2000.
    const int64_t grown = std::min(std::max({capacity, capacity_ * 2, FIRST_CAPACITY}), MAX_MEMORY_LENGTH);
    // Nothing past the length is read, and a longer length is zeroed when it is set.
    const Bytes larger = Bytes::ForOverwrite(static_cast<int>(grown));
    std::copy_n(first_, length_, larger.begin());
    buffer_ = larger;
    first_ = larger.begin();
    capacity_ = grown;
}

}  // namespace quorvel
