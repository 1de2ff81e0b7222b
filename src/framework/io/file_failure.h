// What the player is told of a file or folder that the system would not let the game read or write.
#pragma once

#include "host/files.h"
#include "runtime/runtime.h"

namespace quorvel {

/// The path, and why it failed, in the player's language.
String DescribeFileFailure(const host::FileFailure& failure);

/// The same for a file error, or one caused by it; null for an error of any other kind.
String DescribeFileFailure(const Exception& error);

}  // namespace quorvel
