// Decoding of the kind of PNG that the game's packages hold (8-bit RGBA, not interlaced) with libpng, straight into
// the rows where the pixels are wanted. Other PNGs are decoded by SDL_image.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>

#include "host/draw_types.h"

namespace host::png {

/// True for a PNG whose header says 8-bit RGBA, not interlaced: its rows hold the pixels as they are kept.
bool IsPlainRgba(std::span<const uint8_t> data);

/// Where the decoded rows go: row y of the file (the top one first) to `first + y * stride` pixels. A stride of 0
/// reads every row into the same place, for a caller that only measures them.
struct RowTarget {
    Color32* first = nullptr;
    ptrdiff_t stride = 0;
    /// Gets the alpha values of every row as it is decoded, unless null.
    std::bitset<256>* alphaValues = nullptr;
};

/// Decodes a PNG for which `IsPlainRgba` holds into `height` rows of `width` pixels, or gives false: when it does not
/// decode, or is of another size. `checked` is for data whose critical chunks have had their checksums tested already:
/// those are not tested again, nor is the compressed stream's own checksum, which can fail where they pass only for a
/// fault of the program that wrote the file. On false the rows hold what was decoded before the fault.
bool ReadRows(std::span<const uint8_t> data, int width, int height, bool checked, const RowTarget& target);

}  // namespace host::png
