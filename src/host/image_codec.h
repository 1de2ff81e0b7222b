// Decoding and encoding of picture files. Needs no window.
#pragma once

#include <bitset>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "host/draw_types.h"
#include "host/pixel_vector.h"

namespace host {

/// A picture in memory, top row first (unlike a texture).
struct Bitmap {
    int width = 0;
    int height = 0;
    PixelVector pixels;

    /// The same picture with its rows in the opposite order.
    Bitmap Flipped() const;
};

/// The order of a bitmap's rows: the top one first, as in files, or the bottom one, as textures take them.
enum class RowOrder { TopFirst, BottomFirst };

/// Decodes PNG, JPEG or GIF; gives nothing for other, damaged or absurdly large data.
std::optional<Bitmap> DecodeImage(std::span<const uint8_t> data, RowOrder order = RowOrder::TopFirst);

/// Which alpha values the pixels hold: bit a is set when some pixel has alpha a.
std::bitset<256> MeasureAlpha(std::span<const Color32> pixels);

/// A picture decoded from data that `CheckImage` passed, and its alpha values unless they were known already.
struct CheckedPicture {
    Bitmap bitmap;
    std::optional<std::bitset<256>> alphaValues;
};

/// `DecodeImage` for data that `CheckImage` passed: what the check tested is not tested again, and unless
/// `alphaValuesKnown`, the alpha values are measured on each row as it is decoded.
std::optional<CheckedPicture> DecodeCheckedImage(std::span<const uint8_t> data, RowOrder order,
                                                 bool alphaValuesKnown = false);

/// The alpha values of the picture that `DecodeCheckedImage` would give, or nothing where it gives nothing. A PNG of
/// the game's own kind is decoded a row at a time into the same row, so its pixels are never all held at once.
std::optional<std::bitset<256>> MeasureCheckedImageAlpha(std::span<const uint8_t> data);

/// The type of the private chunk in which a PNG of 8-bit RGBA may carry the alpha values of its pixels, as
/// `MeasureAlpha` gives them: 32 bytes, bit a of the set being bit a % 8 of byte a / 8. The packages' pictures carry
/// it, so that their transparency is known before they are decoded. It is ancillary and safe to copy, so decoders and
/// editors pass over it.
inline constexpr std::string_view ALPHA_CHUNK = "alPh";
inline constexpr size_t ALPHA_CHUNK_SIZE = 32;

struct PictureSize {
    int width = 0;
    int height = 0;
    /// Those of the alpha chunk of a PNG of 8-bit RGBA that has one, whole and sealed, before its pixels.
    std::optional<std::bitset<256>> alphaValues;
};

/// The size of a picture that `DecodeImage` would take, or nothing. A PNG is not decoded: its chunks are walked and
/// the checksums of those that a decoder needs are tested, which finds any damage that a disk or a transfer does, at a
/// small part of the cost. Other kinds are decoded.
std::optional<PictureSize> CheckImage(std::span<const uint8_t> data);

/// Throws for an empty picture.
std::vector<uint8_t> EncodePng(const Bitmap& bitmap);

/// Loads the library that decodes and encodes the pictures that are not of the packages' own kind on this thread,
/// unless it is loaded or loading.
void PreloadImageCodecs();

}  // namespace host
