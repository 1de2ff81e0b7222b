// Brings the output folder up to date.
#pragma once

#include <functional>
#include <string>

#include "content/driver/compiler.h"

namespace content {

struct BuildOptions {
    /// The game's "Data" folder.
    std::string outputFolder;
    /// The key that scrambles archives.
    Blob key;
    /// Tells one version of the compiler from another, whose output cannot be kept.
    uint64_t version = 0;
    /// Told of each package before it is compiled.
    std::function<void(const std::string&)> progress;
};

/// Compiles the packages whose sources changed or whose files are gone, and returns how many there were.
/// Nothing is written until all of them have compiled, so a mistake leaves the previous output whole.
int Build(const Compiler& compiler, const BuildOptions& options);

}  // namespace content
