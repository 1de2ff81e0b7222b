/*
 * Decodes a PNG held in memory through libpng, writing each row straight to its place in the
 * caller's pixels. A header test on fixed byte offsets tells whether the data qualifies. The
 * decoder then feeds libpng from a cursor over the span, and any libpng error jumps back to one
 * recovery point that turns it into a false result.
 */
#include "host/png_rows.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "host/image_codec.h"

namespace host::png {

namespace {

constexpr size_t SIGNATURE_SIZE = 8;
// Offsets count from the start of the file: 8 signature bytes, 4 of chunk length, then the type at
// 12. The header's data begins at 16, and its two 4-byte sizes put the bit depth at 24.
constexpr size_t HEADER_TYPE_OFFSET = 12;
constexpr size_t BIT_DEPTH_OFFSET = 24;
constexpr size_t COLOR_TYPE_OFFSET = 25;
constexpr size_t INTERLACE_OFFSET = 28;
constexpr uint8_t PLAIN_BIT_DEPTH = 8;

/// The data that libpng reads, and how far it has read.
struct Source {
    std::span<const uint8_t> data;
    size_t at = 0;
};

void ReadSource(png_structp png, png_bytep target, size_t length) {
    Source& source = *static_cast<Source*>(png_get_io_ptr(png));
    // `at` never passes the size, so the subtraction cannot wrap, whereas `at + length` could.
    if (length > source.data.size() - source.at) png_error(png, "The data ends early.");
    std::memcpy(target, source.data.data() + source.at, length);
    source.at += length;
}

/// A picture that does not decode is reported by its caller; libpng's own words would only clutter the log.
[[noreturn]] void LeaveOnError(png_structp png, png_const_charp /*message*/) {
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

/// libpng leaves by `longjmp` from any of its calls here, so nothing in this function may need destroying.
bool ReadAll(png_structp png, png_infop info, int width, int height, const RowTarget& target) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_read_info(png, info);
    // The row size must match too: a row 100 pixels wide has room for 400 bytes, and
    // `png_read_row` would write past it if libpng's rows were longer.
    if (png_get_image_width(png, info) != static_cast<png_uint_32>(width) ||
        png_get_image_height(png, info) != static_cast<png_uint_32>(height) ||
        png_get_rowbytes(png, info) != static_cast<size_t>(width) * sizeof(Color32)) {
        return false;
    }
    const size_t rowLength = static_cast<size_t>(width);
    for (int y = 0; y < height; y++) {
        Color32* row = target.first + y * target.stride;
        png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
        // Adds to what the caller's set already holds; nothing clears it here.
        if (target.alphaValues != nullptr) *target.alphaValues |= MeasureAlpha({row, rowLength});
    }
    return true;
}

}  // namespace

bool IsPlainRgba(std::span<const uint8_t> data) {
    // The size test comes first, since the later ones read up to byte 28.
    return data.size() > INTERLACE_OFFSET && std::memcmp(data.data(), "\x89PNG\r\n\x1A\n", SIGNATURE_SIZE) == 0 &&
           std::memcmp(data.data() + HEADER_TYPE_OFFSET, "IHDR", 4) == 0 && data[BIT_DEPTH_OFFSET] == PLAIN_BIT_DEPTH &&
           data[COLOR_TYPE_OFFSET] == PNG_COLOR_TYPE_RGBA && data[INTERLACE_OFFSET] == PNG_INTERLACE_NONE;
}

bool ReadRows(std::span<const uint8_t> data, int width, int height, bool checked, const RowTarget& target) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, LeaveOnError, IgnoreWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    Source source{data};
    png_set_read_fn(png, &source, ReadSource);
    if (checked) {
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_DEFAULT);
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    }
    const bool read = info != nullptr && ReadAll(png, info, width, height, target);
    // Reached after a failure as well, because the jump ends inside `ReadAll`, which returns
    // normally.
    png_destroy_read_struct(&png, &info, nullptr);
    return read;
}

}  // namespace host::png
