#include "content/picture/codecs.h"

#include <SDL_image.h>
#include <png.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

#include "content/source/location.h"

namespace content {

namespace {

constexpr size_t SIGNATURE_SIZE = 8;
constexpr size_t HEADER_CHUNK_SIZE = 25;  // Length, type, 13 bytes of fields and checksum.

/// PNG's checksum (CRC-32, reflected, polynomial 0xEDB88320) of a chunk's type and data.
uint32_t ChunkCrc(std::string_view typeAndData) {
    constexpr uint32_t POLYNOMIAL = 0xEDB88320;
    uint32_t crc = 0xFFFFFFFF;
    for (const char byte : typeAndData) {
        crc ^= static_cast<uint8_t>(byte);
        for (int bit = 0; bit < 8; bit++) {
            crc = (crc & 1) != 0 ? crc >> 1 ^ POLYNOMIAL : crc >> 1;
        }
    }
    return ~crc;
}

void AppendBigEndian(Blob& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<char>(value >> shift & 0xFF));
    }
}

/// The game's alpha chunk: the set of alpha values that the pixels hold, bit a of it being bit a % 8 of byte a / 8,
/// which the game reads at loading instead of decoding the picture to measure its transparency.
Blob AlphaChunk(const std::vector<Color>& pixels) {
    Blob typeAndData(PNG_ALPHA_CHUNK);
    typeAndData.resize(PNG_ALPHA_CHUNK.size() + PNG_ALPHA_CHUNK_SIZE, '\0');
    for (const Color& pixel : pixels) {
        typeAndData[PNG_ALPHA_CHUNK.size() + pixel.a / 8] |= static_cast<char>(1 << (pixel.a % 8));
    }
    Blob chunk;
    AppendBigEndian(chunk, static_cast<uint32_t>(PNG_ALPHA_CHUNK_SIZE));
    chunk += typeAndData;
    AppendBigEndian(chunk, ChunkCrc(typeAndData));
    return chunk;
}

}  // namespace

Blob EncodePng(const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.Bounds().width);
    image.height = static_cast<png_uint_32>(picture.Bounds().height);
    image.format = PNG_FORMAT_RGBA;
    image.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    Blob bytes(size, '\0');
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.Pixels().data(), 0, nullptr) == 0) {
        throw ContentError(std::string("cannot encode a picture: ") + image.message);
    }
    bytes.resize(size);
    bytes.insert(SIGNATURE_SIZE + HEADER_CHUNK_SIZE, AlphaChunk(picture.Pixels()));
    return bytes;
}

Picture DecodePng(const Blob& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const bool opened = png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<Color> pixels(size_t{image.width} * image.height);
    if (!opened || png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        throw ContentError(std::string("cannot decode a picture: ") + image.message);
    }
    Picture picture({0, 0, static_cast<int>(image.width), static_cast<int>(image.height)});
    auto pixel = pixels.begin();
    picture.Bounds().ForEach([&](int x, int y) { picture.Set(x, y, *pixel++); });
    return picture;
}

std::optional<Picture> RasterizeSvg(const std::string& document, int width, int height) {
    // SDL's surfaces share cached pixel formats: rasterise one at a time, so that the parallel build never races on
    // them.
    static std::mutex sdlSurfaces;
    const std::scoped_lock lock(sdlSurfaces);
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(
        SDL_RWFromConstMem(document.data(), static_cast<int>(document.size())), SDL_RWclose);
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        IMG_LoadSizedSVG_RW(stream.get(), width, height), SDL_FreeSurface);
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGBA32) return std::nullopt;

    Picture picture({0, 0, width, height});
    Area{0, 0, surface->w, surface->h}.ForEach([&](int x, int y) {
        const uint8_t* pixel = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        picture.Set(x, y, {pixel[0], pixel[1], pixel[2], pixel[3]});
    });
    return picture;
}

}  // namespace content
