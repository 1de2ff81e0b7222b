// Contact sheets: the way to look at content without running the game.
#pragma once

#include <string>
#include <vector>

#include "content/driver/compiler.h"

namespace content {

struct PreviewOptions {
    /// A package's name, or the end of a source file's path for all that this file makes.
    std::string subject;
    /// When not empty, only the animations, images and sketches that have one of these as index or in their name.
    std::vector<std::string> only;
    int zoom = 3;
};

/// Every frame of the subject's animations with its origin marked, its images and its sketches, each labelled.
Picture MakePreview(const Compiler& compiler, const PreviewOptions& options);

}  // namespace content
