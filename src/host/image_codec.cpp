#include "host/image_codec.h"

#include <SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <string_view>

#include "host/png_rows.h"
#include "host/sdl_library.h"
#include "host/sdl_surface.h"
#include "host/shared_library.h"
#include "host/texture.h"

namespace host {

using namespace quorvel;

namespace {

using Data = std::span<const uint8_t>;

constexpr int64_t MAX_PIXELS = 8192 * 8192;
constexpr int BITS_PER_PIXEL = 32;

#define TORVANE_IMAGE_FUNCTIONS(X) \
    X(loadPng, IMG_LoadPNG_RW) X(loadGif, IMG_LoadGIF_RW) X(loadJpeg, IMG_LoadJPG_RW) X(savePng, IMG_SavePNG_RW)

/// SDL_image, for the pictures that are not of the packages' own kind: a start seldom needs it, and its decoders
/// bring a dozen libraries.
TORVANE_LIBRARY_TABLE(ImageLibrary, "libSDL2_image-2.0.so.0", TORVANE_IMAGE_FUNCTIONS)

constinit DeferredLibrary<ImageLibrary> imageLibrary(OpenImageLibrary);

/// What a file says of itself. It is read first, so that a damaged size cannot make a decoder take all memory.
struct Header {
    decltype(ImageLibrary::loadPng) ImageLibrary::*decode;
    int64_t width;
    int64_t height;
};

bool StartsWith(Data data, std::string_view signature) {
    return data.size() >= signature.size() && std::memcmp(data.data(), signature.data(), signature.size()) == 0;
}

/// Bytes beyond the end read as 0.
int64_t BigEndianAt(Data data, size_t offset, size_t length) {
    int64_t value = 0;
    for (size_t i = offset; i < offset + length; i++) {
        value = value << 8 | (i < data.size() ? data[i] : 0);
    }
    return value;
}

Header ReadPngHeader(Data data) {
    constexpr size_t WIDTH_OFFSET = 16;
    constexpr size_t HEIGHT_OFFSET = 20;
    return {&ImageLibrary::loadPng, BigEndianAt(data, WIDTH_OFFSET, 4), BigEndianAt(data, HEIGHT_OFFSET, 4)};
}

Header ReadGifHeader(Data data) {
    constexpr size_t WIDTH_OFFSET = 6;
    constexpr size_t HEIGHT_OFFSET = 8;
    const auto littleEndianAt = [&](size_t at) { return BigEndianAt(data, at + 1, 1) << 8 | BigEndianAt(data, at, 1); };
    return {&ImageLibrary::loadGif, littleEndianAt(WIDTH_OFFSET), littleEndianAt(HEIGHT_OFFSET)};
}

std::optional<Header> ReadJpegHeader(Data data) {
    constexpr size_t MARKER_SIZE = 2;
    constexpr int64_t BASELINE_FRAME = 0xFFC0;
    constexpr int64_t PROGRESSIVE_FRAME = 0xFFC2;
    constexpr size_t HEIGHT_OFFSET = 5;
    constexpr size_t WIDTH_OFFSET = 7;
    for (size_t at = MARKER_SIZE; at < data.size(); at += MARKER_SIZE + BigEndianAt(data, at + MARKER_SIZE, 2)) {
        const int64_t marker = BigEndianAt(data, at, MARKER_SIZE);
        if (marker >= BASELINE_FRAME && marker <= PROGRESSIVE_FRAME) {
            return Header{&ImageLibrary::loadJpeg, BigEndianAt(data, at + WIDTH_OFFSET, 2),
                          BigEndianAt(data, at + HEIGHT_OFFSET, 2)};
        }
    }
    return std::nullopt;
}

std::optional<Header> ReadHeader(Data data) {
    if (StartsWith(data, "\x89PNG")) return ReadPngHeader(data);
    if (StartsWith(data, "GIF")) return ReadGifHeader(data);
    if (StartsWith(data, "\xFF\xD8")) return ReadJpegHeader(data);
    return std::nullopt;
}

bool IsSaneSize(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= MAX_TEXTURE_SIDE && height <= MAX_TEXTURE_SIDE &&
           width * height <= MAX_PIXELS;
}

/// Whether PNG allows this bit depth with this colour type.
bool IsPngPixelFormat(int colorType, int bitDepth) {
    constexpr int GREY = 0, TRUE_COLOR = 2, INDEXED = 3, GREY_ALPHA = 4, TRUE_COLOR_ALPHA = 6;
    const auto depth = [&](std::initializer_list<int> allowed) { return std::ranges::count(allowed, bitDepth) > 0; };
    switch (colorType) {
        case GREY:
            return depth({1, 2, 4, 8, 16});
        case INDEXED:
            return depth({1, 2, 4, 8});
        case TRUE_COLOR:
        case GREY_ALPHA:
        case TRUE_COLOR_ALPHA:
            return depth({8, 16});
        default:
            return false;
    }
}

/// The alpha values that an alpha chunk holds: bit a of the set is bit a % 8 of byte a / 8.
std::bitset<256> ReadAlphaChunk(Data body) {
    constexpr size_t WORD = 8;
    std::bitset<256> values;
    for (size_t at = 0; at < ALPHA_CHUNK_SIZE; at += WORD) {
        uint64_t word = 0;
        for (size_t i = 0; i < WORD; i++) {
            word |= uint64_t{body[at + i]} << (8 * i);
        }
        values |= std::bitset<256>(word) << (8 * at);
    }
    return values;
}

/// Walks the chunks of a PNG as a decoder reads them. A decoder refuses a critical chunk (one whose type begins with
/// a capital) that is unknown or fails its checksum, and passes over ancillary ones, so only the critical chunks are
/// checksummed: their data is most of the file. The one ancillary chunk read is the alpha chunk, which is small.
std::optional<PictureSize> CheckPng(Data data) {
    constexpr size_t SIGNATURE_SIZE = 8;
    constexpr size_t LENGTH_SIZE = 4;
    constexpr size_t TYPE_SIZE = 4;
    constexpr size_t CRC_SIZE = 4;
    constexpr int64_t MAX_CHUNK = 0x7FFFFFFF;
    constexpr size_t HEADER_SIZE = 13;
    constexpr uint8_t ANCILLARY_BIT = 0x20;
    constexpr int INDEXED = 3;
    constexpr int TRUE_COLOR_ALPHA = 6;
    constexpr int PLAIN_BIT_DEPTH = 8;

    std::optional<PictureSize> size;
    bool hasNeededPalette = false;  // An indexed picture needs its palette before its pixels.
    bool pixels = false;
    bool plainRgba = false;
    int alphaChunks = 0;
    std::optional<std::bitset<256>> alphaValues;
    for (size_t at = SIGNATURE_SIZE; at + LENGTH_SIZE + TYPE_SIZE + CRC_SIZE <= data.size();) {
        const int64_t length = BigEndianAt(data, at, LENGTH_SIZE);
        const size_t body = at + LENGTH_SIZE + TYPE_SIZE;
        if (length > MAX_CHUNK || body + length + CRC_SIZE > data.size()) return std::nullopt;
        const std::string_view type(reinterpret_cast<const char*>(data.data() + at + LENGTH_SIZE), TYPE_SIZE);
        at = body + length + CRC_SIZE;
        const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
        if (!std::ranges::all_of(type, isLetter)) return std::nullopt;
        const auto sealed = [&] {
            const uLong crc = crc32(0, data.data() + body - TYPE_SIZE, static_cast<uInt>(TYPE_SIZE + length));
            return static_cast<int64_t>(crc) == BigEndianAt(data, body + length, CRC_SIZE);
        };
        if ((type[0] & ANCILLARY_BIT) != 0) {
            // A damaged, misplaced or repeated alpha chunk only leaves the picture to be measured, as one without
            // it is. Every picture has some alpha value.
            if (type != ALPHA_CHUNK) continue;
            alphaChunks++;
            if (size && !pixels && length == ALPHA_CHUNK_SIZE && sealed()) {
                alphaValues = ReadAlphaChunk(data.subspan(body, ALPHA_CHUNK_SIZE));
                if (alphaValues->none()) alphaValues.reset();
            }
            continue;
        }

        if (!sealed()) return std::nullopt;
        if (!size) {
            // The header comes first: width, height, bit depth, colour type, compression, filter, interlace.
            if (type != "IHDR" || length != HEADER_SIZE) return std::nullopt;
            const int64_t width = BigEndianAt(data, body, 4);
            const int64_t height = BigEndianAt(data, body + 4, 4);
            const int bitDepth = data[body + 8];
            const int colorType = data[body + 9];
            const bool standard = data[body + 10] == 0 && data[body + 11] == 0 && data[body + 12] <= 1;
            if (!IsSaneSize(width, height) || !IsPngPixelFormat(colorType, bitDepth) || !standard) return std::nullopt;
            size = PictureSize{static_cast<int>(width), static_cast<int>(height)};
            hasNeededPalette = colorType != INDEXED;
            plainRgba = bitDepth == PLAIN_BIT_DEPTH && colorType == TRUE_COLOR_ALPHA && data[body + 12] == 0;
        } else if (type == "PLTE") {
            hasNeededPalette = true;
        } else if (type == "IDAT") {
            if (!hasNeededPalette) return std::nullopt;
            pixels = true;
        } else if (type == "IEND") {
            if (!pixels) return std::nullopt;
            // Only the kind of PNG that the packages hold carries the values of its pixels as they are decoded.
            if (plainRgba && alphaChunks == 1) size->alphaValues = alphaValues;
            return size;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

/// More than any PNG of the bitmap takes, even of pure noise.
size_t PngSizeBound(const Bitmap& bitmap) {
    constexpr size_t HEADROOM = 4096;
    const size_t filteredSize = bitmap.pixels.size() * sizeof(Color32) + bitmap.height;
    return filteredSize + filteredSize / 4 + HEADROOM;
}

}  // namespace

Bitmap Bitmap::Flipped() const {
    Bitmap flipped{width, height, {}};
    flipped.pixels.reserve(pixels.size());
    const size_t pitch = width;
    for (int row = height - 1; row >= 0; row--) {
        const Color32* first = pixels.data() + row * pitch;
        flipped.pixels.insert(flipped.pixels.end(), first, first + pitch);
    }
    return flipped;
}

Bitmap ToBitmap(SDL_Surface& surface, RowOrder order) {
    // Most pictures come as they are stored.
    const bool asStored = surface.format->format == SDL_PIXELFORMAT_RGBA32 && !Sdl().hasColorKey(&surface);
    const SurfacePtr converted(asStored ? nullptr : Sdl().convertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!asStored && !converted) throw Exception(Concat("A picture could not be converted: ", Sdl().getError()));
    const SDL_Surface& source = asStored ? surface : *converted;

    const size_t width = source.w;
    Bitmap bitmap{source.w, source.h, {}};
    bitmap.pixels.reserve(width * source.h);
    const auto* rows = static_cast<const uint8_t*>(source.pixels);
    for (int index = 0; index < bitmap.height; index++) {
        const int row = order == RowOrder::TopFirst ? index : bitmap.height - 1 - index;
        const auto* first = reinterpret_cast<const Color32*>(rows + static_cast<size_t>(row) * source.pitch);
        bitmap.pixels.insert(bitmap.pixels.end(), first, first + width);
    }
    return bitmap;
}

namespace {

/// A PNG of the game's own kind, decoded by libpng into its rows; `alphaValues`, unless null, gets their alpha values.
std::optional<Bitmap> DecodePlainPng(Data data, const Header& header, RowOrder order, bool checked,
                                     std::bitset<256>* alphaValues) {
    const int width = static_cast<int>(header.width);
    const int height = static_cast<int>(header.height);
    Bitmap bitmap{width, height, PixelVector(static_cast<size_t>(width) * static_cast<size_t>(height))};
    const bool topFirst = order == RowOrder::TopFirst;
    const png::RowTarget target{
        .first = bitmap.pixels.data() + (topFirst ? 0 : static_cast<ptrdiff_t>(height - 1) * width),
        .stride = topFirst ? width : -width,
        .alphaValues = alphaValues};
    if (!png::ReadRows(data, width, height, checked, target)) return std::nullopt;
    return bitmap;
}

/// `checked`: the data passed `CheckImage`. `alphaValues`, unless null, gets those of the pixels.
std::optional<Bitmap> DecodeImage(Data data, RowOrder order, bool checked, std::bitset<256>* alphaValues) {
    const std::optional<Header> header = ReadHeader(data);
    if (!header || !IsSaneSize(header->width, header->height)) return std::nullopt;
    if (png::IsPlainRgba(data)) return DecodePlainPng(data, *header, order, checked, alphaValues);

    SDL_RWops* source = Sdl().rwFromConstMem(data.data(), static_cast<int>(data.size()));
    if (source == nullptr) return std::nullopt;
    const SurfacePtr surface((imageLibrary.Get().*header->decode)(source));
    Sdl().rwClose(source);
    if (!surface || !IsSaneSize(surface->w, surface->h)) return std::nullopt;
    Bitmap bitmap = ToBitmap(*surface, order);
    if (alphaValues != nullptr) *alphaValues = MeasureAlpha(bitmap.pixels);
    return bitmap;
}

}  // namespace

std::optional<Bitmap> DecodeImage(Data data, RowOrder order) {
    return DecodeImage(data, order, false, nullptr);
}

std::bitset<256> MeasureAlpha(std::span<const Color32> pixels) {
    // Most rows are runs of fully opaque or fully transparent pixels, and a block whose pixels all share one alpha
    // value sets only its bit. Its test takes two whole pixels at a time: the bits that all of them have, and those
    // that any has, agree in the alpha byte only where every pixel has the same alpha.
    constexpr size_t BLOCK = 16;
    constexpr size_t PAIR = 2;
    const auto alphaOf = [](uint64_t pair, auto combine) {
        return std::bit_cast<Color32>(combine(static_cast<uint32_t>(pair), static_cast<uint32_t>(pair >> 32))).a;
    };
    std::bitset<256> values;
    size_t at = 0;
    for (; at + BLOCK <= pixels.size(); at += BLOCK) {
        uint64_t all = ~uint64_t{0};
        uint64_t any = 0;
        for (size_t i = at; i < at + BLOCK; i += PAIR) {
            uint64_t pair = 0;
            std::memcpy(&pair, pixels.data() + i, sizeof(pair));
            all &= pair;
            any |= pair;
        }
        const uint8_t alpha = alphaOf(all, std::bit_and());
        if (alpha == alphaOf(any, std::bit_or())) {
            values.set(alpha);
            continue;
        }
        for (size_t i = at; i < at + BLOCK; i++) {
            values.set(pixels[i].a);
        }
    }
    for (; at < pixels.size(); at++) {
        values.set(pixels[at].a);
    }
    return values;
}

std::optional<CheckedPicture> DecodeCheckedImage(Data data, RowOrder order, bool alphaValuesKnown) {
    std::bitset<256> alphaValues;
    std::optional<Bitmap> bitmap = DecodeImage(data, order, true, alphaValuesKnown ? nullptr : &alphaValues);
    if (!bitmap) return std::nullopt;
    return CheckedPicture{std::move(*bitmap), alphaValuesKnown ? std::nullopt : std::optional(alphaValues)};
}

std::optional<std::bitset<256>> MeasureCheckedImageAlpha(Data data) {
    const std::optional<Header> header = ReadHeader(data);
    if (!header || !IsSaneSize(header->width, header->height)) return std::nullopt;
    std::bitset<256> alphaValues;
    if (png::IsPlainRgba(data)) {
        std::vector<Color32> row(static_cast<size_t>(header->width));
        const png::RowTarget target{.first = row.data(), .stride = 0, .alphaValues = &alphaValues};
        const bool read =
            png::ReadRows(data, static_cast<int>(header->width), static_cast<int>(header->height), true, target);
        return read ? std::optional(alphaValues) : std::nullopt;
    }
    if (!DecodeImage(data, RowOrder::TopFirst, true, &alphaValues)) return std::nullopt;
    return alphaValues;
}

std::optional<PictureSize> CheckImage(Data data) {
    if (StartsWith(data, "\x89PNG\r\n\x1A\n")) return CheckPng(data);
    const std::optional<Bitmap> bitmap = DecodeImage(data);
    if (!bitmap) return std::nullopt;
    return PictureSize{bitmap->width, bitmap->height};
}

std::vector<uint8_t> EncodePng(const Bitmap& bitmap) {
    if (bitmap.pixels.empty()) throw ArgumentException("An empty picture cannot be encoded.");

    // The surface only borrows the pixels, and the encoder only reads them.
    const int pitch = bitmap.width * static_cast<int>(sizeof(Color32));
    const SurfacePtr surface(Sdl().createRGBSurfaceWithFormatFrom(const_cast<Color32*>(bitmap.pixels.data()),
                                                                  bitmap.width, bitmap.height, BITS_PER_PIXEL, pitch,
                                                                  SDL_PIXELFORMAT_RGBA32));
    std::vector<uint8_t> png(PngSizeBound(bitmap));
    SDL_RWops* sink = Sdl().rwFromMem(png.data(), static_cast<int>(png.size()));
    const Finally close([&] { Sdl().freeRW(sink); });
    if (!surface || sink == nullptr || imageLibrary.Get().savePng(surface.get(), sink, 0) != 0) {
        throw IOException(Concat("A picture could not be encoded: ", Sdl().getError()));
    }
    png.resize(Sdl().rwTell(sink));
    return png;
}

void PreloadImageCodecs() {
    imageLibrary.Preload();
}

}  // namespace host
