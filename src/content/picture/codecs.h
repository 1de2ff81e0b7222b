// Pictures to and from the outside formats: PNG and SVG.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/picture/picture.h"
#include "content/source/files.h"

namespace content {

/// The type and size of the private chunk, after the header, in which the game's PNGs carry the alpha values of
/// their pixels. Ancillary and safe to copy, so other decoders and editors pass over it.
inline constexpr std::string_view PNG_ALPHA_CHUNK = "alPh";
inline constexpr size_t PNG_ALPHA_CHUNK_SIZE = 32;

/// The picture's bounds as a 32-bit PNG, with the alpha chunk. It must not be empty.
Blob EncodePng(const Picture& picture);

Picture DecodePng(const Blob& bytes);

/// An SVG document drawn to `width` x `height` pixels; nothing when it cannot be read.
std::optional<Picture> RasterizeSvg(const std::string& document, int width, int height);

}  // namespace content
