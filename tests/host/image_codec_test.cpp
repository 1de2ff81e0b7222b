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

// The check stands in for decoding when pictures are loaded, so it must take only what decodes, and find any damage
// to the parts that a decoder reads. The decoder is the judge.
TEST(ImageCodec, APngThatPassesItsCheckDecodesAndDamageToWhatADecoderReadsIsFound) {
    const Bytes png = PngWithText();
    const std::optional<PictureSize> size = CheckImage(png);
    ASSERT_TRUE(size);
    EXPECT_EQ(std::pair(size->width, size->height), std::pair(3, 2));

    const size_t textEnd = SIGNATURE_SIZE + HEADER_CHUNK_SIZE + CHUNK_FRAME_SIZE + 17;
    const auto judge = [&](const Bytes& damaged, const std::string& what, bool mustBeFound) {
        const std::optional<PictureSize> checked = CheckImage(damaged);
        if (mustBeFound) {
            EXPECT_FALSE(checked) << what;
        }
        if (!checked) return;
        const std::optional<Bitmap> decoded = DecodeImage(damaged);
        ASSERT_TRUE(decoded) << what;
        EXPECT_EQ(std::pair(decoded->width, decoded->height), std::pair(checked->width, checked->height)) << what;
    };
    for (size_t at = 0; at < png.size(); at++) {
        judge(Bytes(png.begin(), png.begin() + static_cast<ptrdiff_t>(at)), "cut at " + std::to_string(at), true);
        for (const uint8_t value : {0x00, 0x09, 0x39, 0x7F, 0x80, 0xFF}) {
            Bytes damaged = png;
            if (damaged[at] == value) continue;
            damaged[at] = value;
            const bool inText = at >= SIGNATURE_SIZE + HEADER_CHUNK_SIZE && at < textEnd;
            judge(damaged, "byte " + std::to_string(at) + " set to " + std::to_string(value), !inText);
        }
    }
}

TEST(ImageCodec, APngIsRefusedForAHeaderOrChunkThatADecoderRefuses) {
    const Bytes png = PngWithText();
    const size_t header = SIGNATURE_SIZE;
    const size_t fields = header + 8;  // Width and height of four bytes each, then a byte for each other field.
    const struct {
        const char* what;
        size_t at;
        Bytes values;
    } cases[] = {
        {"a width of 0", fields, {0, 0, 0, 0}},
        {"a bit depth of 3", fields + 8, {3}},
        {"16 bits to an indexed colour", fields + 8, {16, 3}},
        {"a colour type of 5", fields + 9, {5}},
        {"an indexed picture without a palette", fields + 9, {3}},
        {"an unknown compression", fields + 10, {1}},
        {"an unknown interlace", fields + 12, {2}},
    };
    for (const auto& [what, at, values] : cases) {
        Bytes damaged = png;
        std::ranges::copy(values, damaged.begin() + static_cast<ptrdiff_t>(at));
        Reseal(damaged, header);
        EXPECT_FALSE(CheckImage(damaged)) << what;
        EXPECT_FALSE(DecodeImage(damaged)) << what;
    }

    Bytes unknownCritical = png;
    unknownCritical[header + HEADER_CHUNK_SIZE + 4] = 'T';  // The text chunk becomes a critical chunk named TEXt.
    Reseal(unknownCritical, header + HEADER_CHUNK_SIZE);
    EXPECT_FALSE(CheckImage(unknownCritical));
    EXPECT_FALSE(DecodeImage(unknownCritical));
}

// Data with sound checksums over pixels that do not inflate passes the check, and shows nothing once it is needed.
TEST(ImageCodec, APictureThatPassesItsCheckButDoesNotDecodeIsTransparentAndReported) {
    Bytes png = EncodePng(Bitmap{2, 2, std::vector<Color32>(4, {255, 0, 0, 255})});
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
    const std::vector<probe::Missing> reports = probe::TakeMissing();
    probe::SetActive(false);
    EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
}  // namespace host
