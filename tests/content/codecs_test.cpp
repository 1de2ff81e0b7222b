// The pictures that the compiler writes: the game's decoders read them, and the alpha values that they carry are those
// that the game measures on their pixels.
#include "content/picture/codecs.h"

#include <gmock/gmock.h>

#include <functional>
#include <span>

#include "host/image_codec.h"
#include "host/texture.h"

namespace content {
namespace {

std::span<const uint8_t> BytesOf(const Blob& blob) {
    return {reinterpret_cast<const uint8_t*>(blob.data()), blob.size()};
}

Picture PictureOf(int width, int height, const std::function<int(int, int)>& alphaAt) {
    Picture picture({0, 0, width, height});
    picture.Bounds().ForEach([&](int x, int y) {
        picture.Set(x, y,
                    {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y), 3, static_cast<uint8_t>(alphaAt(x, y))});
    });
    return picture;
}

// The game takes a picture's transparency from its alpha chunk instead of measuring its pixels, so the two must agree
// for every kind of picture, on both sides of the measure's blocks of 16 pixels.
TEST(Codecs, APngCarriesTheAlphaValuesThatTheGameMeasuresOnItsPixels) {
    const struct {
        const char* what;
        Picture picture;
    } cases[] = {
        {"one opaque pixel", PictureOf(1, 1, [](int, int) { return 255; })},
        {"opaque, a block and a tail", PictureOf(17, 3, [](int, int) { return 255; })},
        {"clear, just short of a block", PictureOf(15, 2, [](int, int) { return 0; })},
        {"clear, one translucent pixel in the tail",
         PictureOf(33, 2, [](int x, int y) { return x == 32 && y == 1 ? 77 : 0; })},
        {"one faint pixel in a block of clear ones", PictureOf(32, 1, [](int x, int) { return x == 9 ? 2 : 0; })},
        {"one odd value among opaque pixels",
         PictureOf(16, 5, [](int x, int y) { return x == 3 && y == 4 ? 254 : 255; })},
        {"opaque rows over clear rows", PictureOf(16, 4, [](int, int y) { return y < 2 ? 255 : 0; })},
        {"an edge in every block", PictureOf(48, 2, [](int x, int) { return x % 16 < 8 ? 255 : 0; })},
        {"every alpha value", PictureOf(64, 4, [](int x, int y) { return x + 64 * y; })},
    };
    for (const auto& [what, picture] : cases) {
        const Blob png = EncodePng(picture);
        EXPECT_EQ(DecodePng(png).Pixels(), picture.Pixels()) << what;

        const std::optional<host::PictureSize> checked = host::CheckImage(BytesOf(png));
        ASSERT_TRUE(checked) << what;
        ASSERT_TRUE(checked->alphaValues) << what;
        const std::optional<host::Bitmap> decoded = host::DecodeImage(BytesOf(png));
        ASSERT_TRUE(decoded) << what;
        ASSERT_EQ(decoded->pixels.size(), picture.Pixels().size()) << what;
        for (size_t i = 0; i < decoded->pixels.size(); i++) {
            ASSERT_EQ(decoded->pixels[i].a, picture.Pixels()[i].a) << what << ", pixel " << i;
        }
        const std::bitset<256> measured = host::MeasureAlpha(decoded->pixels);
        EXPECT_EQ(*checked->alphaValues, measured) << what;

        host::Texture2D texture(1, 1);
        ASSERT_TRUE(texture.LoadImage(BytesOf(png))) << what;
        EXPECT_EQ(texture.GetAlphaValues(), measured) << what;
    }
}

}  // namespace
}  // namespace content
