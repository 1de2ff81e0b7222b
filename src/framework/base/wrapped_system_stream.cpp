#include "framework/base/wrapped_system_stream.h"

namespace quorvel {

WrappedSystemStream::WrappedSystemStream(InputStream& input) : ist(&input), keepAlive_(input.weak_from_this().lock()) {}

WrappedSystemStream::WrappedSystemStream(OutputStream& output)
    : ost(&output), keepAlive_(output.weak_from_this().lock()) {}

int64_t WrappedSystemStream::Length() const {
    throw NotSupportedException("An adapted stream has no length.");
}

void WrappedSystemStream::SetLength(int64_t) {
    throw NotSupportedException("An adapted stream has no length.");
}

int64_t WrappedSystemStream::Position() const {
    return HasSeekableInput() ? ist->Position() : position;
}

// A seekable input is moved first, whatever this adapter has counted: its own count misses what was read past the
// adapter, and a mark that was never set here stands at 0, so going back to 0 would return to the input's mark instead.
// After going back to the mark the count says so, or the position read next would be the one before.
void WrappedSystemStream::SetPosition(int64_t target) {
    if (HasSeekableInput()) {
        ist->SetPosition(target);
        return;
    }
    if (target == position) return;
    if (ist == nullptr || target != markedPosition) {
        throw NotSupportedException("The stream cannot reach that position.");
    }
    ist->Reset();
    position = markedPosition;
}

void WrappedSystemStream::OnMark(int readLimit) {
    markedPosition = position;
    Input().Mark(readLimit);
}

int WrappedSystemStream::Read(std::span<uint8_t> buffer) {
    const int count = std::max(Input().ReadBlock(buffer), 0);
    position += count;
    return count;
}

int WrappedSystemStream::ReadByte() {
    const int value = Input().Read();
    if (value != InputStream::END_OF_DATA) position++;
    return value;
}

void WrappedSystemStream::Write(std::span<const uint8_t> bytes) {
    Output().WriteBlock(bytes);
    position += static_cast<int32_t>(std::ssize(bytes));
}

void WrappedSystemStream::WriteByte(uint8_t value) {
    Output().Write(value);
    position++;
}

void WrappedSystemStream::Flush() {
    if (ost != nullptr) ost->Flush();
}

void WrappedSystemStream::Close() {
    if (ist != nullptr) ist->Close();
    if (ost != nullptr) ost->Close();
}

InputStream& WrappedSystemStream::Input() const {
    if (ist == nullptr) throw NotSupportedException("The stream cannot be read.");
    return *ist;
}

OutputStream& WrappedSystemStream::Output() const {
    if (ost == nullptr) throw NotSupportedException("The stream cannot be written.");
    return *ost;
}

}  // namespace quorvel
