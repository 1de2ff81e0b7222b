// Image: recognising, measuring, recolouring and decoding encoded pictures; texture formats.
#include <algorithm>
#include <bit>

#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/render/image.h"

namespace quorvel {
namespace {

// Answers questions about encoded GIF, PNG and JPEG data from their header bytes, without decoding
// the picture. Each query first matches the signature and then reads fields at fixed offsets, or
// walks the blocks where the position varies. The palette functions locate a GIF's colour table
// and overwrite it in the encoded bytes, so recolouring has to come before `DecodeByteArray`. The
// rest maps the image formats and filters to those of the host.
constexpr std::array<uint8_t, 3> GIF_SIGNATURE{'G', 'I', 'F'};
constexpr std::array<uint8_t, 8> PNG_SIGNATURE{137, 'P', 'N', 'G', 13, 10, 26, 10};
constexpr std::array<uint8_t, 2> JPEG_SIGNATURE{0xFF, 0xD8};

constexpr int GIF_WIDTH_OFFSET = 6;
constexpr int GIF_FLAGS_OFFSET = 10;
constexpr int GIF_HEADER_LENGTH = 13;
constexpr int GIF_EXTENSION = '!';
constexpr int GIF_EXTENSION_HEADER_LENGTH = 3;
constexpr int GIF_DESCRIPTOR = ',';
constexpr int GIF_DESCRIPTOR_LENGTH = 10;
constexpr int GIF_HAS_TABLE = 0x80;
constexpr int GIF_TABLE_SIZE_MASK = 0x07;
constexpr int BYTES_PER_COLOR = 3;

constexpr int PNG_WIDTH_OFFSET = 16;

constexpr int JPEG_BASELINE_FRAME = 0xFFC0;
constexpr int JPEG_MARKER_LENGTH = 2;
constexpr int JPEG_FRAME_HEIGHT_OFFSET = 5;

bool StartsWith(const Bytes& data, std::span<const uint8_t> signature) {
    // Null data and data shorter than the signature match nothing, so the comparison stays within
    // the array.
    return data && data.Length() >= std::ssize(signature) &&
           std::equal(signature.begin(), signature.end(), data.begin());
}

int LittleEndian16(const Bytes& data, int at) {
    return data[at] | data[at + 1] << 8;
}

int BigEndian16(const Bytes& data, int at) {
    return data[at] << 8 | data[at + 1];
}

int BigEndian32(const Bytes& data, int at) {
    return BigEndian16(data, at) << 16 | BigEndian16(data, at + 2);
}

std::array<int, 2> GetJpegSize(const Bytes& data) {
    int marker = JPEG_MARKER_LENGTH;
    while (BigEndian16(data, marker) != JPEG_BASELINE_FRAME) {
        // A segment's length counts its own two bytes but not the marker's. A segment at 2 with
        // length 16 therefore puts the next marker at 2 + 2 + 16 = 20.
        marker += JPEG_MARKER_LENGTH + BigEndian16(data, marker + JPEG_MARKER_LENGTH);
    }
    const int height = marker + JPEG_FRAME_HEIGHT_OFFSET;
    // The frame stores the height before the width; the result has the width first.
    return {BigEndian16(data, height + 2), BigEndian16(data, height)};
}

/// The colour table that follows a header whose flag byte is `flags`.
std::optional<std::array<int, 2>> GifTableAt(int offset, int flags) {
    if ((flags & GIF_HAS_TABLE) == 0) {
        return std::nullopt;
    }
    // Gives the byte offset and the number of colours. The low three bits are an exponent: flags
    // 0x80 mean 2 << 0 = 2 colours, 0x87 mean 2 << 7 = 256.
    return std::array{offset, 2 << (flags & GIF_TABLE_SIZE_MASK)};
}

std::optional<std::array<int, 2>> FindLocalGifTable(const Bytes& data) {
    // Starting right behind the header is correct only for a GIF without a global table, which
    // would lie there; `GetPaletteInfo` calls this in that case alone.
    int at = GIF_HEADER_LENGTH;
    while (at + GIF_EXTENSION_HEADER_LENGTH <= data.Length() && data[at] == GIF_EXTENSION) {
        // Skips the three leading bytes and the data block whose size is the third, then a closing
        // zero. An extension at 13 with a block of 4 bytes leads to 20, and past the zero to 21.
        at += GIF_EXTENSION_HEADER_LENGTH + data[at + 2];
        if (at < data.Length() && data[at] == 0) {
            ++at;
        }
    }
    const int table = at + GIF_DESCRIPTOR_LENGTH;
    // The length is tested first, which also proves that `at` is a valid index. The descriptor's
    // last byte, at `table - 1`, holds the flags of the local table.
    if (table > data.Length() || data[at] != GIF_DESCRIPTOR) {
        return std::nullopt;
    }
    return GifTableAt(table, data[table - 1]);
}

}  // namespace

String Image::GetFileFormat(const Bytes& data) {
    if (StartsWith(data, GIF_SIGNATURE)) {
        return "gif";
    }
    if (StartsWith(data, PNG_SIGNATURE)) {
        return "png";
    }
    // An unknown format gives null, not an empty string.
    return StartsWith(data, JPEG_SIGNATURE) ? String("jpg") : nullptr;
}

std::array<int, 2> Image::GetAreaSize(const Bytes& data) {
    if (StartsWith(data, GIF_SIGNATURE)) {
        return {LittleEndian16(data, GIF_WIDTH_OFFSET), LittleEndian16(data, GIF_WIDTH_OFFSET + 2)};
    }
    if (StartsWith(data, PNG_SIGNATURE)) {
        return {BigEndian32(data, PNG_WIDTH_OFFSET), BigEndian32(data, PNG_WIDTH_OFFSET + 4)};
    }
    // Data of an unknown format has the size 0 x 0.
    return StartsWith(data, JPEG_SIGNATURE) ? GetJpegSize(data) : std::array{0, 0};
}

int Image::GetAlphaType(const Bytes& data) {
    if (StartsWith(data, GIF_SIGNATURE)) {
        return ALPHATYPE_ALPHATEST;
    }
    // PNG data stays unknown here, because its header alone does not tell which alpha values
    // occur; the type is measured from the pixels later.
    return StartsWith(data, JPEG_SIGNATURE) ? ALPHATYPE_OPAQUE : ALPHATYPE_UNKNOWN;
}

Ref<host::Texture2D> Image::DecodeByteArray(const Bytes& data, Format format, Filter filter) {
    // The size of 1 x 1 is a placeholder until `LoadImage` fills the texture from the data.
    const auto texture = Make<host::Texture2D>(1, 1, ToTextureFormat(format), ToTextureFilter(filter));
    // Data that does not decode fails, where the blank 1 x 1 texture would pass for the picture and be drawn as it.
    if (!data || !texture->LoadImage(data.Span())) {
        throw FormatException("DecodeByteArray: the picture cannot be decoded");
    }
    return texture;
}

std::optional<std::array<int, 2>> Image::GetPaletteInfo(const Bytes& data) {
    if (StartsWith(data, PNG_SIGNATURE) && Config::DEBUG) {
        Log::Info("getPaletteInfo:PNGは対応していません");
    }
    // A GIF too short to hold its header has no table to find, where reading byte 10 would fail the caller.
    if (!StartsWith(data, GIF_SIGNATURE) || data.Length() < GIF_HEADER_LENGTH) {
        return std::nullopt;
    }
    const auto global = GifTableAt(GIF_HEADER_LENGTH, data[GIF_FLAGS_OFFSET]);
    // The global table wins; a local one is looked for only in its absence.
    return global ? global : FindLocalGifTable(data);
}

Bytes Image::OverwritePaletteData(const Bytes& image, const Bytes& palette) {
    // Whole colours are counted, so 770 bytes give 256 colours and the last two bytes are ignored.
    // A null palette gives none and leaves the image as it is.
    return OverwritePaletteData(image, palette, 0, 0, palette ? palette.Length() / BYTES_PER_COLOR : 0);
}

Bytes Image::OverwritePaletteData(const Bytes& image, const Bytes& palette, int imageOffset, int paletteOffset,
                                  int colors) {
    const auto table = palette ? GetPaletteInfo(image) : std::nullopt;
    if (table) {
        const auto [tableOffset, tableColors] = *table;
        // Both offsets are in bytes while `colors` counts entries of three bytes. The smaller
        // count limits the copy: 256 colours for a table of 128 copy 384 bytes.
        const int length = std::min(tableColors, colors) * BYTES_PER_COLOR;
        const std::span<uint8_t> target = image.Span(tableOffset + imageOffset, length);
        // Writes into the array passed as `image`, which is also the one returned. `ReadSource`
        // relies on this and ignores the result, so a caller that needs the old colours must copy
        // first.
        std::ranges::copy(palette.Span(paletteOffset, length), target.begin());
    }
    return image;
}

Image::RenderTextureFormat Image::GetRenderTextureFormat(Format format) {
    switch (format) {
        case Format::ARGB4444:
            return RenderTextureFormat::ARGB4444;
        case Format::RGB565:
            return RenderTextureFormat::RGB565;
        // Every other format, `Default` included, becomes ARGB32.
        default:
            return RenderTextureFormat::ARGB32;
    }
}

host::TextureFormat Image::ToTextureFormat(RenderTextureFormat format) {
    switch (format) {
        case RenderTextureFormat::ARGB4444:
            return host::TextureFormat::ARGB4444;
        case RenderTextureFormat::RGB565:
            return host::TextureFormat::RGB565;
        default:
            return host::TextureFormat::ARGB32;
    }
}

host::TextureFormat Image::ToTextureFormat(Format format, Format byDefault) {
    // The cast keeps the number, so the enumerators of `Format` must have the same values as those
    // of `host::TextureFormat`.
    return static_cast<host::TextureFormat>(format == Format::Default ? byDefault : format);
}

host::TextureFilter Image::ToTextureFilter(Filter filter) {
    // Here too the values of the two enumerations must agree; `Default` is replaced before the
    // cast.
    return static_cast<host::TextureFilter>(filter == Filter::Default ? DEFAULT_FILTER : filter);
}

int Image::GetPowerOf2Value(int value) {
    // Powers of two stay as they are: 512 gives 512 and 513 gives 1024. Zero and negative values
    // are returned unchanged, which `CheckAtlas` takes as no size given.
    return value <= 1 ? value : static_cast<int>(std::bit_ceil(static_cast<unsigned>(value)));
}

}  // namespace quorvel
