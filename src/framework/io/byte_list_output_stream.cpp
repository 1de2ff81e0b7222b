#include "framework/io/byte_list_output_stream.h"

#include <algorithm>

namespace quorvel {

ByteListOutputStream::ByteListOutputStream(int size) : list_(std::max((size + BUFFER_SIZE - 1) / BUFFER_SIZE, 0)) {
    for (int block = 0; block < list_.Length(); block++) {
        list_[block] = Bytes(BUFFER_SIZE);
    }
}

void ByteListOutputStream::NextBlockIfFull() {
    if (cidx_ >= BUFFER_SIZE) {
        clst_++;
        cidx_ = 0;
    }
    if (clst_ < list_.Length()) return;
    Array<Bytes> longer(list_.Length() + 1);
    for (int block = 0; block < list_.Length(); block++) {
        longer[block] = list_[block];
    }
    longer[list_.Length()] = Bytes(BUFFER_SIZE);
    list_ = longer;
}

void ByteListOutputStream::Write(int value) {
    NextBlockIfFull();
    list_[clst_][cidx_] = static_cast<uint8_t>(value);
    cidx_++;
    count_++;
}

void ByteListOutputStream::Write(const Bytes& bytes, int offset, int length) {
    if (length > 0) WriteBlock(bytes.Span(offset, length));
}

void ByteListOutputStream::WriteBlock(std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        NextBlockIfFull();
        const size_t count = std::min(static_cast<size_t>(BUFFER_SIZE - cidx_), bytes.size());
        std::copy_n(bytes.begin(), count, list_[clst_].Span(cidx_, static_cast<int>(count)).begin());
        bytes = bytes.subspan(count);
        cidx_ += static_cast<int>(count);
        count_ += static_cast<int>(count);
    }
}

Bytes ByteListOutputStream::ToByteArray(int index, int length, const Bytes& dst) const {
    const Bytes range = dst ? dst : Bytes(length);
    int block = index / BUFFER_SIZE;
    int offset = index % BUFFER_SIZE;
    for (int copied = 0; copied < length && block < list_.Length(); block++, offset = 0) {
        const int count = std::min(BUFFER_SIZE - offset, length - copied);
        for (int i = 0; i < count; i++) {
            range[copied + i] = list_[block][offset + i];
        }
        copied += count;
    }
    return range;
}

void ByteListOutputStream::Reset() {
    if (list_.Length() > 1) list_ = Array<Bytes>{list_[0]};
    count_ = 0;
    clst_ = 0;
    cidx_ = 0;
}

void ByteListOutputStream::Close() {
    list_ = nullptr;
}

}  // namespace quorvel
