// ByteArrayInputStream: reads a byte array in place.
#pragma once

#include "framework/base/input_stream.h"

namespace quorvel {

class ByteArrayInputStream : public InputStream {
public:
    explicit ByteArrayInputStream(const Bytes& data);

    /// Position 0 is the byte at `offset`.
    ByteArrayInputStream(const Bytes& data, int offset, int length);

    int Available() override;
};

}  // namespace quorvel
