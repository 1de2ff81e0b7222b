#include "host/image_codec.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "host/script_probe.h"
#include "host/texture.h"

namespace host {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t SIGNATURE_SIZE = 8;
constexpr size_t HEADER_CHUNK_SIZE = 25;
constexpr size_t CHUNK_FRAME_SIZE = 12;

void PutBigEndian(Bytes& data, size_t at, uint32_t value) {
    for (int i = 0; i < 4; i++) {
        data[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    }
}

/// A chunk with its length and checksum.
Bytes Chunk(const std::string& type, const std::string& body) {
    Bytes chunk(4);
    PutBigEndian(chunk, 0, static_cast<uint32_t>(body.size()));
    chunk.insert(chunk.end(), type.begin(), type.end());
    chunk.insert(chunk.end(), body.begin(), body.end());
    chunk.resize(chunk.size() + 4);
    PutBigEndian(chunk, chunk.size() - 4, crc32(0, chunk.data() + 4, static_cast<uInt>(4 + body.size())));
    return chunk;
}

/// Gives the chunk that starts at `at` the checksum of what it now holds.
void Reseal(Bytes& png, size_t at) {
    const uint32_t length = png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    PutBigEndian(png, at + 8 + length, crc32(0, png.data() + at + 4, 4 + length));
}

/// A picture of three by two pixels with a text chunk, which decoders pass over, after its header.
Bytes PngWithText() {
    constexpr Color32 RED{255, 0, 0, 255};
    constexpr Color32 CLEAR{0, 0, 0, 0};
    Bytes png = EncodePng(Bitmap{3, 2, {RED, CLEAR, RED, CLEAR, RED, {1, 2, 3, 128}}});
    const Bytes text = Chunk("tEXt", std::string("Comment\0made here", 17));
    png.insert(png.begin() + SIGNATURE_SIZE + HEADER_CHUNK_SIZE, text.begin(), text.end());
    return png;
}

/// The alpha chunk of a set of alpha values.
Bytes AlphaChunk(const std::bitset<256>& values) {
    std::string body(ALPHA_CHUNK_SIZE, '\0');
    for (size_t alpha = 0; alpha < values.size(); alpha++) {
        if (values[alpha]) body[alpha / 8] = static_cast<char>(body[alpha / 8] | 1 << alpha % 8);
    }
    return Chunk(std::string(ALPHA_CHUNK), body);
}

/// `PngWithText` with the alpha chunk of its pixels, as the packages' pictures have, before its text.
Bytes PngWithTextAndAlpha() {
    Bytes png = PngWithText();
    const Bytes alpha = AlphaChunk(std::bitset<256>().set(0).set(128).set(255));
    png.insert(png.begin() + SIGNATURE_SIZE + HEADER_CHUNK_SIZE, alpha.begin(), alpha.end());
    return png;
}

// The check stands in for decoding when pictures are loaded, so it must take only what decodes, and find any damage
// to the parts that a decoder reads. The decoder is the judge. Damage to the alpha chunk must never pass for alpha
// values that the pixels do not have.
TEST(ImageCodec, APngThatPassesItsCheckDecodesAndDamageToWhatADecoderReadsIsFound) {
    const Bytes png = PngWithTextAndAlpha();
    const std::optional<PictureSize> size = CheckImage(png);
    ASSERT_TRUE(size);
    EXPECT_EQ(std::pair(size->width, size->height), std::pair(3, 2));
    EXPECT_EQ(size->alphaValues, std::bitset<256>().set(0).set(128).set(255));

    const size_t ancillaryEnd = SIGNATURE_SIZE + HEADER_CHUNK_SIZE + 2 * CHUNK_FRAME_SIZE + ALPHA_CHUNK_SIZE + 17;
    const auto judge = [&](const Bytes& damaged, const std::string& what, bool mustBeFound) {
        const std::optional<PictureSize> checked = CheckImage(damaged);
        if (mustBeFound) {
            EXPECT_FALSE(checked) << what;
        }
        if (!checked) return;
        const std::optional<Bitmap> decoded = DecodeImage(damaged);
        ASSERT_TRUE(decoded) << what;
        EXPECT_EQ(std::pair(decoded->width, decoded->height), std::pair(checked->width, checked->height)) << what;
        if (checked->alphaValues) {
            EXPECT_EQ(*checked->alphaValues, MeasureAlpha(decoded->pixels)) << what;
        }
    };
    for (size_t at = 0; at < png.size(); at++) {
        judge(Bytes(png.begin(), png.begin() + static_cast<ptrdiff_t>(at)), "cut at " + std::to_string(at), true);
        for (const uint8_t value : {0x00, 0x09, 0x39, 0x7F, 0x80, 0xFF}) {
            Bytes damaged = png;
            if (damaged[at] == value) continue;
            damaged[at] = value;
            const bool inAncillary = at >= SIGNATURE_SIZE + HEADER_CHUNK_SIZE && at < ancillaryEnd;
            judge(damaged, "byte " + std::to_string(at) + " set to " + std::to_string(value), !inAncillary);
        }
    }
}

// Data with sound checksums over pixels that do not inflate passes the check, and shows nothing once it is needed.
TEST(ImageCodec, APictureThatPassesItsCheckButDoesNotDecodeIsTransparentAndReported) {
    Bytes png = EncodePng(Bitmap{2, 2, PixelVector(4, {255, 0, 0, 255})});
    const size_t pixels = SIGNATURE_SIZE + HEADER_CHUNK_SIZE;
    ASSERT_EQ(std::string(png.begin() + pixels + 4, png.begin() + pixels + 8), "IDAT");
    png[pixels + 8] = 0xFF;  // Not a zlib stream.
    Reseal(png, pixels);
    ASSERT_TRUE(CheckImage(png));
    ASSERT_FALSE(DecodeImage(png));

    probe::SetActive(true);
    Texture2D texture(1, 1);
    ASSERT_TRUE(texture.LoadImage(png));
    EXPECT_EQ(texture.GetWidth(), 2);
    EXPECT_EQ(texture.GetPixel(1, 1).a, 0);
    EXPECT_EQ(texture.GetPixels().size(), 4u);
    EXPECT_EQ(probe::TakeMissing().size(), 1u);

    // Measuring its transparency first finds the same, and it is reported again.
    Texture2D measured(1, 1);
    ASSERT_TRUE(measured.LoadImage(png));
    EXPECT_EQ(measured.GetAlphaValues(), std::bitset<256>().set(0));
    EXPECT_EQ(measured.GetPixel(0, 0).a, 0);
    EXPECT_EQ(probe::TakeMissing().size(), 1u);

    // One that carries its alpha values is not decoded for them; once its pixels are needed, the values are those of
    // the pixels that it shows instead.
    const Bytes alpha = AlphaChunk(std::bitset<256>().set(255));
    png.insert(png.begin() + pixels, alpha.begin(), alpha.end());
    Texture2D carried(1, 1);
    ASSERT_TRUE(carried.LoadImage(png));
    EXPECT_EQ(carried.GetAlphaValues(), std::bitset<256>().set(255));
    EXPECT_TRUE(probe::TakeMissing().empty());
    EXPECT_EQ(carried.GetPixel(0, 0).a, 0);
    EXPECT_EQ(carried.GetAlphaValues(), std::bitset<256>().set(0));
    const std::vector<probe::Missing> reports = probe::TakeMissing();
    probe::SetActive(false);
    EXPECT_EQ(reports.size(), 1u);
}

std::bitset<256> AlphaValuesOneByOne(std::span<const Color32> pixels) {
    std::bitset<256> values;
    for (const Color32 pixel : pixels) {
        values.set(pixel.a);
    }
    return values;
}

/// A PNG of another kind than the packages' own: 8-bit grey or RGB, each row unfiltered.
Bytes PngOfRows(int colorType, int width, const std::vector<std::string>& rows) {
    std::string header(13, '\0');
    for (int i = 0; i < 4; i++) {
        header[3 - i] = static_cast<char>(width >> (8 * i));
        header[7 - i] = static_cast<char>(rows.size() >> (8 * i));
    }
    header[8] = 8;
    header[9] = static_cast<char>(colorType);
    std::string raw;
    for (const std::string& row : rows) {
        raw += '\0' + row;
    }
    std::string compressed(compressBound(raw.size()), '\0');
    uLongf size = compressed.size();
    compress(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             raw.size());
    compressed.resize(size);
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const Bytes& chunk : {Chunk("IHDR", header), Chunk("IDAT", compressed), Chunk("IEND", "")}) {
        png.insert(png.end(), chunk.begin(), chunk.end());
    }
    return png;
}

// The packages' own kind of PNG is decoded into the rows where the pixels go, measured on the way, and measured alone
// a row at a time: each must give the pixels that were encoded, in either row order, and the alpha values of every
// pixel, for sizes on both sides of a measuring block and blocks of one alpha value and of several. Other kinds of PNG
// take another decoder.
TEST(ImageCodec, APictureDecodesToThePixelsEncodedAndMeasuresAsEveryPixelDoes) {
    const auto picture = [](int width, int height, auto alphaAt) {
        Bitmap bitmap{width, height, {}};
        for (int i = 0; i < width * height; i++) {
            const int alpha = alphaAt(i % width, i / width);
            bitmap.pixels.push_back(
                {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i), 3, static_cast<uint8_t>(alpha)});
        }
        return bitmap;
    };
    const struct {
        const char* what;
        Bitmap bitmap;
    } cases[] = {
        {"one pixel", picture(1, 1, [](int, int) { return 255; })},
        {"opaque, a block and a tail", picture(19, 3, [](int, int) { return 255; })},
        {"clear, one translucent pixel in the tail",
         picture(35, 2, [](int x, int y) { return x == 34 && y == 1 ? 77 : 0; })},
        {"one faint pixel in a block of clear ones", picture(32, 1, [](int x, int) { return x == 9 ? 2 : 0; })},
        {"opaque rows over clear rows", picture(16, 4, [](int, int y) { return y < 2 ? 255 : 0; })},
        {"every alpha value", picture(64, 4, [](int x, int y) { return x + 64 * y; })},
        {"an edge in every block", picture(48, 2, [](int x, int) { return x % 16 < 8 ? 255 : 0; })},
    };
    for (const auto& [what, bitmap] : cases) {
        const Bytes png = EncodePng(bitmap);
        ASSERT_TRUE(CheckImage(png)) << what;
        const std::bitset<256> values = AlphaValuesOneByOne(bitmap.pixels);
        EXPECT_EQ(MeasureAlpha(bitmap.pixels), values) << what;
        EXPECT_EQ(MeasureCheckedImageAlpha(png), values) << what;
        for (const RowOrder order : {RowOrder::TopFirst, RowOrder::BottomFirst}) {
            const PixelVector expected = order == RowOrder::TopFirst ? bitmap.pixels : bitmap.Flipped().pixels;
            const std::optional<Bitmap> decoded = DecodeImage(png, order);
            ASSERT_TRUE(decoded) << what;
            EXPECT_EQ(decoded->pixels, expected) << what;
            const std::optional<CheckedPicture> checked = DecodeCheckedImage(png, order);
            ASSERT_TRUE(checked) << what;
            EXPECT_EQ(checked->bitmap.pixels, expected) << what;
            EXPECT_EQ(std::pair(checked->bitmap.width, checked->bitmap.height), std::pair(bitmap.width, bitmap.height));
            EXPECT_EQ(checked->alphaValues, values) << what;
            const std::optional<CheckedPicture> known = DecodeCheckedImage(png, order, true);
            ASSERT_TRUE(known) << what;
            EXPECT_EQ(known->bitmap.pixels, expected) << what;
            EXPECT_FALSE(known->alphaValues) << what;
        }
    }

    constexpr int GREY = 0;
    constexpr int TRUE_COLOR = 2;
    const struct {
        Bytes png;
        PixelVector pixels;
    } others[] = {
        {PngOfRows(GREY, 3, {"\x10\x80\xFF"}), {{16, 16, 16, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}}},
        {PngOfRows(TRUE_COLOR, 2, {"\x01\x02\x03xyz"}), {{1, 2, 3, 255}, {'x', 'y', 'z', 255}}},
    };
    for (const auto& [png, pixels] : others) {
        ASSERT_TRUE(CheckImage(png));
        EXPECT_EQ(DecodeImage(png).value_or(Bitmap{}).pixels, pixels);
        EXPECT_EQ(DecodeCheckedImage(png, RowOrder::TopFirst).value_or(CheckedPicture{}).bitmap.pixels, pixels);
        EXPECT_EQ(MeasureCheckedImageAlpha(png), std::bitset<256>().set(255));
    }
}

// A picture whose alpha chunk cannot be taken at its word is measured on its pixels, as one without it is; one whose
// chunk is sound is not decoded to be measured, so a chunk that claims other values than the pixels have is believed.
TEST(ImageCodec, APictureIsMeasuredOnItsPixelsUnlessItCarriesASoundAlphaChunk) {
    constexpr Color32 RED{255, 0, 0, 255};
    constexpr Color32 HALF{1, 2, 3, 128};
    const Bytes plain = EncodePng(Bitmap{2, 1, {RED, HALF}});
    const std::bitset<256> measured = std::bitset<256>().set(128).set(255);
    const std::bitset<256> claimed = std::bitset<256>().set(7);
    const size_t afterHeader = SIGNATURE_SIZE + HEADER_CHUNK_SIZE;
    const auto with = [](Bytes png, size_t at, const std::vector<Bytes>& chunks) {
        for (const Bytes& chunk : chunks) {
            png.insert(png.begin() + static_cast<ptrdiff_t>(at), chunk.begin(), chunk.end());
        }
        return png;
    };
    const Bytes sound = AlphaChunk(claimed);
    Bytes unsealed = sound;
    unsealed[8] ^= 0x01;
    const Bytes tooLong = Chunk(std::string(ALPHA_CHUNK), std::string(ALPHA_CHUNK_SIZE + 1, '\x01'));
    const Bytes tooShort = Chunk(std::string(ALPHA_CHUNK), std::string(ALPHA_CHUNK_SIZE - 1, '\x01'));
    const Bytes grey = PngOfRows(0, 2, {"\x10\x80"});
    const struct {
        const char* what;
        Bytes png;
        std::bitset<256> expected;
    } cases[] = {
        {"no chunk", plain, measured},
        {"a sound chunk", with(plain, afterHeader, {sound}), claimed},
        {"a chunk whose checksum fails", with(plain, afterHeader, {unsealed}), measured},
        {"a chunk too long", with(plain, afterHeader, {tooLong}), measured},
        {"a chunk too short", with(plain, afterHeader, {tooShort}), measured},
        {"a chunk of no values", with(plain, afterHeader, {AlphaChunk({})}), measured},
        {"two chunks", with(plain, afterHeader, {sound, sound}), measured},
        {"a chunk after the pixels", with(plain, plain.size() - CHUNK_FRAME_SIZE, {sound}), measured},
        {"a chunk in a grey picture", with(grey, afterHeader, {sound}), std::bitset<256>().set(255)},
    };
    for (const auto& [what, png, expected] : cases) {
        ASSERT_TRUE(CheckImage(png)) << what;
        Texture2D texture(1, 1);
        ASSERT_TRUE(texture.LoadImage(png)) << what;
        EXPECT_EQ(texture.GetAlphaValues(), expected) << what;
        EXPECT_EQ(texture.GetPixels().size(), 2u) << what;
    }
}

}  // namespace
}  // namespace host
