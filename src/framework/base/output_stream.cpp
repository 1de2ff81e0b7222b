/*
 * Passes bytes on to a wrapped Stream, or straight to the OutputStream behind it when that Stream
 * is an adapter. The array forms of Write end in WriteBlock, which hands over the whole block
 * where it can. Flush and Close go to the wrapped Stream even when writes bypass it.
 */
#include "framework/base/output_stream.h"

#include "framework/base/wrapped_system_stream.h"

namespace quorvel {

OutputStream::OutputStream(Ref<Stream> target) : wrapped_(std::move(target)) {
    // `inner_` is a plain pointer without ownership, and stays null for any other kind of Stream.
    if (const auto adapter = As<WrappedSystemStream>(wrapped_)) inner_ = adapter->GetOutputStream();
}

Ref<OutputStream> OutputStream::Wrap(Ref<Stream> target) {
    return Make<OutputStream>(std::move(target));
}

Ref<WrappedSystemStream> OutputStream::GetWrappedStream() {
    return Make<WrappedSystemStream>(*this);
}

void OutputStream::Write(int value) {
    if (!wrapped_) throw NotImplementedException("The stream has no target.");
    if (inner_ != nullptr) return inner_->Write(value);
    wrapped_->WriteByte(static_cast<uint8_t>(value));
}

void OutputStream::Write(const Bytes& bytes) {
    Write(bytes, 0, bytes.Length());
}

void OutputStream::Write(const Bytes& bytes, int offset, int length) {
    WriteBlock(bytes.Span(offset, length));
}

void OutputStream::WriteBlock(std::span<const uint8_t> bytes) {
    if (inner_ != nullptr) return inner_->WriteBlock(bytes);
    if (wrapped_) {
        wrapped_->Write(bytes);
        return;
    }
    // Without a target each byte goes through the virtual Write(int), which a subclass overrides;
    // the base version throws at the first byte.
    for (const uint8_t byte : bytes) {
        Write(byte);
    }
}

void OutputStream::Flush() {
    if (wrapped_) wrapped_->Flush();
}

void OutputStream::Close() {
    if (wrapped_) wrapped_->Close();
}

}  // namespace quorvel
