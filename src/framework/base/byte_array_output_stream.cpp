/*
 * Collects written bytes in a MemoryStream held by the OutputStream base, and gives them back as a
 * view, a copy or text. Each of these readings goes through Contents, so they agree on what has
 * been written.
 */
#include "framework/base/byte_array_output_stream.h"

#include "framework/base/charset.h"
#include "framework/base/stream.h"

namespace quorvel {

ByteArrayOutputStream::ByteArrayOutputStream(int bufferSize) : OutputStream(Make<MemoryStream>(bufferSize)) {}

int64_t ByteArrayOutputStream::Size() const {
    return std::ssize(Contents());
}

Bytes ByteArrayOutputStream::ToByteArray() const {
    const std::span<const uint8_t> contents = Contents();
    const Bytes copy = Bytes::ForOverwrite(static_cast<int>(contents.size()));
    std::copy_n(contents.data(), contents.size(), copy.begin());
    return copy;
}

void ByteArrayOutputStream::WriteBlock(std::span<const uint8_t> bytes) {
    // The unchecked cast relies on the constructor and Reset, which both store a MemoryStream;
    // putting another kind of stream there would break it.
    static_cast<MemoryStream&>(*wrapped_).Write(bytes);
}

String ByteArrayOutputStream::ToString() const {
    return Charset::AsChars(Contents());
}

void ByteArrayOutputStream::Reset() {
    wrapped_ = Make<MemoryStream>();
}

std::span<const uint8_t> ByteArrayOutputStream::Contents() const {
    return static_cast<const MemoryStream&>(*wrapped_).Contents();
}

}  // namespace quorvel
