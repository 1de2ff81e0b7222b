/*
 * Reads bytes from a wrapped Stream, or through the `Read()` of a subclass that has none. When the
 * wrapped Stream is an adapter over another InputStream, skipping, marks and availability go
 * straight to that inner stream, while reads, position and closing go through the adapter. A stack
 * of format versions is kept beside the data and does not affect the reads.
 */
#include "framework/base/input_stream.h"

#include "framework/base/exceptions.h"
#include "framework/base/wrapped_system_stream.h"

namespace quorvel {

InputStream::InputStream(Ref<Stream> source) : wrapped_(std::move(source)) {
    // Looks at the member, since `source` has already been moved from. `inner_` is a plain pointer
    // that owns nothing.
    if (const auto adapter = As<WrappedSystemStream>(wrapped_)) inner_ = adapter->GetInputStream();
}

Ref<InputStream> InputStream::Wrap(Ref<Stream> source) {
    return Make<InputStream>(std::move(source));
}

Ref<WrappedSystemStream> InputStream::GetWrappedStream() {
    return Make<WrappedSystemStream>(*this);
}

int InputStream::Read() {
    if (!wrapped_) throw NotImplementedException("The stream has no source.");
    return wrapped_->ReadByte();
}

int InputStream::Read(const Bytes& buffer) {
    // The buffer overloads pass down to `ReadBlock`, so a subclass that overrides `ReadBlock`
    // changes them all.
    return Read(buffer, 0, buffer.Length());
}

int InputStream::Read(const Bytes& buffer, int offset, int length) {
    return ReadBlock(buffer.Span(offset, length));
}

int InputStream::ReadBlock(std::span<uint8_t> buffer) {
    if (!wrapped_) return ReadByteByByte(buffer);
    // A block goes through an adapter rather than straight to the stream behind it, as single bytes do, so that the
    // adapter counts it: otherwise the position of a stream over one that cannot seek would miss every block read.

    if (inner_ != nullptr && buffer.empty()) return inner_->ReadBlock(buffer);
    const int count = wrapped_->Read(buffer);
    return count < 1 ? END_OF_DATA : count;
}

/// A read that ends early answers the count that it stored: answering END_OF_DATA would lose those bytes.
int InputStream::ReadByteByByte(std::span<uint8_t> buffer) {
    int count = 0;
    for (uint8_t& slot : buffer) {
        const int value = Read();
        if (value == END_OF_DATA) return count == 0 ? END_OF_DATA : count;
        slot = static_cast<uint8_t>(value);
        count++;
    }
    // An empty buffer ends up here with 0, not with END_OF_DATA.
    return count;
}

void InputStream::ReadExactly(std::span<uint8_t> buffer) {
    // One block read may come back short: 10 bytes can arrive as 6 and then 4. An empty buffer
    // never asks the source, whose END_OF_DATA for 0 bytes would otherwise look like an early end.
    // On a throw, the bytes read so far stay in the buffer.
    while (!buffer.empty()) {
        const int count = ReadBlock(buffer);
        if (count < 1) throw EOFException("The data ends early.");
        buffer = buffer.subspan(count);
    }
}

int64_t InputStream::Skip(int64_t count) {
    if (inner_ != nullptr) return inner_->Skip(count);
    int64_t skipped = 0;
    // The count is tested first, so that no byte beyond it is consumed.
    while (skipped < count && Read() != END_OF_DATA) {
        skipped++;
    }
    return skipped;
}

int InputStream::Available() {
    return inner_ != nullptr ? inner_->Available() : 0;
}

void InputStream::Mark(int readLimit) {
    if (inner_ != nullptr) {
        inner_->Mark(readLimit);
    } else if (wrapped_) {
        // Here the mark is a position in the wrapped Stream; an inner stream keeps its own
        // instead. Without any `Mark`, `Reset` goes to position 0.
        mark = wrapped_->Position();
    }
}

bool InputStream::MarkSupported() {
    return inner_ != nullptr ? inner_->MarkSupported() : CanSeek();
}

void InputStream::Reset() {
    if (!wrapped_) throw IOException("The stream cannot return to a mark.");
    if (inner_ != nullptr) {
        inner_->Reset();
    } else {
        wrapped_->SetPosition(mark);
    }
}

void InputStream::Close() {
    if (wrapped_) wrapped_->Close();
}

bool InputStream::CanSeek() const {
    return wrapped_ && wrapped_->CanSeek();
}

int64_t InputStream::Position() const {
    return PositionedSource().Position();
}

void InputStream::SetPosition(int64_t position) {
    PositionedSource().SetPosition(position);
}

Stream& InputStream::PositionedSource() const {
    if (!wrapped_) throw NotSupportedException("The stream has no position.");
    return *wrapped_;
}

void InputStream::PushVersion(int version) {
    versionStack_.push_back(version);
    version_ = version;
}

void InputStream::PopVersion() {
    // A pop too many leaves `version_` alone, so a value from `SetVersion` survives it. After
    // pushes of 3 and 5, the first pop gives 3 and the second 0.
    if (versionStack_.empty()) return;
    versionStack_.pop_back();
    version_ = versionStack_.empty() ? 0 : versionStack_.back();
}

}  // namespace quorvel
