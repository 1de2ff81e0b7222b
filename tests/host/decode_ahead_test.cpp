#include "host/decode_ahead.h"

#include <gmock/gmock.h>
#include <zlib.h>

#include <vector>

#include "host/script_probe.h"
#include "host/texture.h"
#include "runtime/thread.h"
#include "support/gl_test.h"

namespace host {
namespace {

using Bytes = std::vector<uint8_t>;
using DecodeAhead = test::GlTest;

/// A picture whose pixels differ from row to row and column to column, so that a row out of place shows.
Bitmap Gradient(int width, int height, uint8_t seed) {
    Bitmap bitmap{width, height, PixelVector(static_cast<size_t>(width) * static_cast<size_t>(height))};
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            bitmap.pixels[static_cast<size_t>(y * width + x)] = {static_cast<uint8_t>(x * 7 + seed),
                                                                 static_cast<uint8_t>(y * 13), seed,
                                                                 static_cast<uint8_t>((x + y) % 3 == 0 ? 128 : 255)};
        }
    }
    return bitmap;
}

/// Data with sound checksums whose pixels do not inflate: it passes the check at loading and fails when decoded.
Bytes Undecodable() {
    Bytes png = EncodePng(Bitmap{2, 2, PixelVector(4, {255, 0, 0, 255})});
    constexpr size_t PIXELS = 8 + 25;  // After the signature and the header chunk.
    png[PIXELS + 8] = 0xFF;            // Not a zlib stream.
    const uint32_t length = png[PIXELS] << 24 | png[PIXELS + 1] << 16 | png[PIXELS + 2] << 8 | png[PIXELS + 3];
    const uint32_t sum = crc32(0, png.data() + PIXELS + 4, 4 + length);
    for (int i = 0; i < 4; i++) {
        png[PIXELS + 8 + length + i] = static_cast<uint8_t>(sum >> (24 - 8 * i));
    }
    return png;
}

// Pictures decoded ahead, many at once, give what they give when decoded as they are needed, whether a thread has
// finished them, is at them, or has not begun them; taken out of order or given up while under way.
TEST_F(DecodeAhead, PicturesDecodedAheadGiveThePixelsOfTheirData) {
    ASSERT_TRUE(quorvel::ui::IsUiThread());
    std::vector<Bitmap> bitmaps;
    std::vector<quorvel::Ref<Texture2D>> textures;
    for (int i = 0; i < 12; i++) {
        bitmaps.push_back(Gradient(37 + i * 11, 19 + i * 5, static_cast<uint8_t>(i * 20)));
        textures.push_back(quorvel::Make<Texture2D>(1, 1));
        ASSERT_TRUE(textures.back()->LoadImage(EncodePng(bitmaps.back())));
    }
    for (const auto& texture : textures) {
        texture->DecodeAhead();
    }
    // One is loaded again and one goes while they may be decoded: neither keeps what was decoded ahead.
    bitmaps[3] = Gradient(5, 3, 99);
    ASSERT_TRUE(textures[3]->LoadImage(EncodePng(bitmaps[3])));
    textures[5] = nullptr;
    for (size_t i = textures.size(); i-- > 0;) {
        if (!textures[i]) continue;
        const std::span<const Color32> pixels = textures[i]->GetPixels();
        EXPECT_EQ(PixelVector(pixels.begin(), pixels.end()), bitmaps[i].Flipped().pixels) << "picture " << i;
        EXPECT_EQ(textures[i]->GetAlphaValues(), MeasureAlpha(bitmaps[i].pixels)) << "picture " << i;
    }

    // Drawn after being decoded ahead, a picture shows its pixels.
    const Bitmap swatch{1, 1, {{0, 255, 0, 255}}};
    const quorvel::Ref<Texture2D> drawn = quorvel::Make<Texture2D>(1, 1);
    ASSERT_TRUE(drawn->LoadImage(EncodePng(swatch)));
    drawn->DecodeAhead();
    drawn->Prepare();
    EXPECT_TRUE(drawn->IsResident());
    EXPECT_EQ(drawn->GetPixel(0, 0), (Color32{0, 255, 0, 255}));
}

// Decoded ahead, data that does not decode fails as it would otherwise: as a transparent picture, reported once,
// when its pixels are needed and not before.
TEST_F(DecodeAhead, APictureThatDoesNotDecodeFailsWhenItsPixelsAreNeeded) {
    const Bytes png = Undecodable();
    ASSERT_TRUE(CheckImage(png));
    ASSERT_FALSE(DecodeImage(png));
    probe::SetActive(true);
    Texture2D texture(1, 1);
    ASSERT_TRUE(texture.LoadImage(png));
    texture.DecodeAhead();
    EXPECT_TRUE(probe::TakeMissing().empty());
    EXPECT_EQ(texture.GetPixel(1, 1).a, 0);
    EXPECT_EQ(texture.GetPixels().size(), 4u);
    const std::vector<probe::Missing> reports = probe::TakeMissing();
    probe::SetActive(false);
    EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
}  // namespace host
