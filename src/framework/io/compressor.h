// A static Huffman coder whose streams carry their own code tree.
#pragma once

#include "runtime/runtime.h"

// A stream is its bit count as an int, then bits from the lowest of each byte up: the tree in pre-order, then the code
// of every byte. Null and empty input comes back unchanged from both operations.
namespace quorvel::Compressor {

Bytes Compress(const Bytes& data);

/// Null when the stream is damaged.
Bytes Expand(const Bytes& data);

}  // namespace quorvel::Compressor
