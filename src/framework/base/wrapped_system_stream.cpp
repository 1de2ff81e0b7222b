#include "framework/base/wrapped_system_stream.h"

namespace quorvel {

WrappedSystemStream::WrappedSystemStream(InputStream& input)
    : input_(&input), keepAlive_(input.weak_from_this().lock()) {}

WrappedSystemStream::WrappedSystemStream(OutputStream& output)
    : output_(&output), keepAlive_(output.weak_from_this().lock()) {}

int64_t WrappedSystemStream::Length() const {
    throw NotSupportedException("An adapted stream has no length.");
}

void WrappedSystemStream::SetLength(int64_t) {
    throw NotSupportedException("An adapted stream has no length.");
}

int64_t WrappedSystemStream::Position() const {
    return HasSeekableInput() ? input_->Position() : position_;
}

// A seekable input is moved first, whatever this adapter has counted: its own count misses what was read past the
// adapter, and a mark that was never set here stands at 0, so going back to 0 would return to the input's mark instead.
// After going back to the mark the count says so, or the position read next would be the one before.
void WrappedSystemStream::SetPosition(int64_t position) {
    if (HasSeekableInput()) {
        input_->SetPosition(position);
        return;
    }
    if (position == position_) return;
    if (input_ == nullptr || position != markedPosition_) {
        throw NotSupportedException("The stream cannot reach that position.");
    }
    input_->Reset();
    position_ = position;
}

void WrappedSystemStream::OnMark(int readLimit) {
    markedPosition_ = position_;
    Input().Mark(readLimit);
}

int WrappedSystemStream::Read(std::span<uint8_t> buffer) {
    const int count = std::max(Input().ReadBlock(buffer), 0);
    position_ += count;
    return count;
}

int WrappedSystemStream::ReadByte() {
    const int value = Input().Read();
    if (value != InputStream::END_OF_DATA) position_++;
    return value;
}

void WrappedSystemStream::Write(std::span<const uint8_t> bytes) {
    Output().WriteBlock(bytes);
    position_ += std::ssize(bytes);
}

void WrappedSystemStream::WriteByte(uint8_t value) {
    Output().Write(value);
    position_++;
}

void WrappedSystemStream::Flush() {
    if (output_ != nullptr) output_->Flush();
}

void WrappedSystemStream::Close() {
    if (input_ != nullptr) input_->Close();
    if (output_ != nullptr) output_->Close();
}

InputStream& WrappedSystemStream::Input() const {
    if (input_ == nullptr) throw NotSupportedException("The stream cannot be read.");
    return *input_;
}

OutputStream& WrappedSystemStream::Output() const {
    if (output_ == nullptr) throw NotSupportedException("The stream cannot be written.");
    return *output_;
}

}  // namespace quorvel
