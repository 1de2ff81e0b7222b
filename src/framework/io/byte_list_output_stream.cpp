#include "framework/io/byte_list_output_stream.h"

namespace quorvel {

ByteListOutputStream::ByteListOutputStream(int size)
    : list_(static_cast<size_t>((std::max(size, 1) - 1) / BUFFER_SIZE + 1)) {}

void ByteListOutputStream::Write(int value) {
    const auto byte = static_cast<uint8_t>(value);
    WriteBlock({&byte, 1});
}

void ByteListOutputStream::Write(const Bytes& bytes, int offset, int length) {
    if (length > 0) WriteBlock(bytes.Span(offset, length));
}

void ByteListOutputStream::WriteBlock(std::span<const uint8_t> bytes) {
    if (list_.empty()) throw InvalidOperationException("The stream is closed");
    while (!bytes.empty()) {
        const int block = count_ / BUFFER_SIZE;
        if (block == std::ssize(list_)) list_.emplace_back();
        const std::span<uint8_t> room = std::span(At(list_, block)).subspan(static_cast<size_t>(count_ % BUFFER_SIZE));
        const size_t count = std::min(room.size(), bytes.size());
        std::copy_n(bytes.begin(), count, room.begin());
        bytes = bytes.subspan(count);
        count_ += static_cast<int>(count);
    }
}

Bytes ByteListOutputStream::ToByteArray(int index, int length, const Bytes& dst) const {
    const Bytes range = dst ? dst : Bytes(length);
    const int64_t end = std::min(int64_t{index} + length, std::ssize(list_) * BUFFER_SIZE);
    for (int64_t position = index; position < end; position++) {
        range[position - index] = At(At(list_, position / BUFFER_SIZE), position % BUFFER_SIZE);
    }
    return range;
}

void ByteListOutputStream::Reset() {
    list_.resize(1);
    count_ = 0;
}

void ByteListOutputStream::Close() {
    list_.clear();
}

}  // namespace quorvel
