/*
 * Both constructors place a MemoryStream over the bytes beneath the general InputStream, and
 * Available subtracts the read position from that stream's length.
 */
#include "framework/base/byte_array_input_stream.h"

#include "framework/base/stream.h"

namespace quorvel {

ByteArrayInputStream::ByteArrayInputStream(const Bytes& data) : InputStream(Make<MemoryStream>(data)) {}

ByteArrayInputStream::ByteArrayInputStream(const Bytes& data, int offset, int length)
    : InputStream(Make<MemoryStream>(data, offset, length)) {}

int ByteArrayInputStream::Available() {
    return static_cast<int>(Wrapped()->Length() - Position());
}

}  // namespace quorvel
