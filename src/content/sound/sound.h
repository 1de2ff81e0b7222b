// The `sound` item of a package: a score, synthesised to Ogg Vorbis.
#pragma once

#include "content/source/command.h"
#include "content/source/files.h"

namespace content {

/// The ".ogg" file of `sound INDEX NAME { voices }`.
Blob CompileSound(const Command& command);

}  // namespace content
