// Pictures to and from the outside formats: PNG and SVG.
#pragma once

#include <optional>
#include <string>

#include "content/picture/picture.h"
#include "content/source/files.h"

namespace content {

/// The picture's bounds as a 32-bit PNG. It must not be empty.
Blob EncodePng(const Picture& picture);

Picture DecodePng(const Blob& bytes);

/// An SVG document drawn to `width` x `height` pixels; nothing when it cannot be read.
std::optional<Picture> RasterizeSvg(const std::string& document, int width, int height);

}  // namespace content
