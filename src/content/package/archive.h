// The archive format of the packaged files, and their scrambling.
#pragma once

#include <map>
#include <string>

#include "content/source/files.h"

namespace content {

/// Contents by file name.
using Files = std::map<std::string, Blob>;

Blob PackArchive(const Files& entries);

/// True for the names that the game unscrambles on reading: ".dat" and ".bytes" outside of any folder.
bool IsScrambled(std::string_view packagedName);

/// XORs `bytes` with the repeated `key`, which must not be empty. Doing so twice restores them.
void Scramble(Blob& bytes, std::string_view key);

}  // namespace content
