/*
 * Checks pictures made from described texts, from the recolouring of a capture to the drawing on
 * screen. The tests share one path: a description goes to Create, which may queue work in
 * taskList_, and Draw later asks for the picture by its file name. The hash decides whether a
 * stored picture still fits its description, so two tests look at the hash itself.
 */
#include "framework/platform/graphics_font.h"

#include "forms_fixture.h"
#include "framework/platform/graphics_font_styling.h"
#include "framework/render/graphics.h"
#include "host/image_codec.h"
#include "host/settings.h"
#include "support/config_scope.h"

namespace quorvel::GraphicsFont {
namespace {

using test::ConfigScope;
using testing::ElementsAre;

using GraphicsFonts = test::FormsTest;

std::vector<uint32_t> Argb(const Picture& picture) {
    std::vector<uint32_t> pixels;
    for (const ColorF& pixel : picture.pixels) {
        pixels.push_back(Color(pixel).GetArgb());
    }
    return pixels;
}

// The capture uses blue for background, black for outline and red for the letters. The two red
// pixels run from white towards black, giving 0xFF and then half of 255, 0x7F. The two pixels
// after the figure take the shadow colour, and the spare background at both ends is cut, so 8
// pixels become 6.
TEST_F(GraphicsFonts, CodeColoursBecomeOutlineGradientAndShadow) {
    const ColorF blue = Color(Graphics::BLUE);
    const ColorF red = Color(Graphics::RED);
    const Picture capture{1, 8, {blue, host::COLOR_BLACK, red, red, host::COLOR_BLACK, blue, blue, blue}};
    const Data data("title.png", "", 12, 0, "255,255,255|0,0,0", nullptr, "9,9,9", "0,255,0");
    EXPECT_EQ(data.File, "title");
    EXPECT_THAT(Argb(Convert(data, capture)),
                ElementsAre(0xFF00FF00, 0xFFFFFFFF, 0xFF7F7F7F, 0xFF00FF00, 0xFF090909, 0xFF090909));
}

TEST_F(GraphicsFonts, ADescriptionWithoutColoursHasAHash) {
    const Data plain("plain", "Go", 12, 0, Array<ColorF>(), nullptr, host::COLOR_BLACK, Array<ColorF>());
    EXPECT_EQ(plain.FontColors.Length(), 0);
    EXPECT_NO_THROW(plain.GetHashCode());
}

/// A text that gives `data` the hash 0. The hash of the description is linear in that of a text of fixed length.
String TextHashingToZero(Data& data) {
    const auto hashWith = [&](const std::u16string& text) {
        data.Text = String(text);
        return static_cast<uint32_t>(data.GetHashCode());
    };
    const std::u16string base(7, u'A');
    const uint32_t described = hashWith(base);
    // Raising the last letter by one raises a text hash with multiplier 31 by one, so the
    // difference is the factor itself.
    const uint32_t factor = hashWith(base.substr(0, 6) + u'B') - described;  // odd, so invertible
    uint32_t inverse = factor;
    for (int i = 0; i < 5; i++) {
        // Newton's step modulo 2^32: an odd number is its own inverse in the lowest 3 bits, and
        // each round doubles the correct bits: 6, 12, 24, 48.
        inverse *= 2 - factor * inverse;
    }
    uint32_t offset = static_cast<uint32_t>(-(described * inverse));
    std::u16string text = base;
    for (int i = 6; i >= 0; i--, offset /= 31) {
        // Writes the offset in base 31, lowest digit last: 33 is 1 * 31 + 2, so the text ends in
        // "BC". Seven digits suffice, as 31^7 exceeds 2^32.
        text[i] = static_cast<char16_t>(u'A' + offset % 31);
    }
    return String(text);
}

TEST_F(GraphicsFonts, APictureFoundForADescriptionKeepsTheHashItWasMadeFrom) {
    host::Bitmap dot{1, 1, host::PixelVector(1, host::Color32{255, 0, 0, 255})};
    folders.Package("graphics_font/ja-jp/zero.png", Bytes::From(host::EncodePng(dot)));
    folders.Package("graphics_font/ja-jp/zero_hash.txt", Bytes::From(std::string("7")));
    const auto zero = Make<Data>("zero", "", 12, 0, "0,0,0", nullptr, "", "");
    zero->Text = TextHashingToZero(*zero);
    ASSERT_EQ(zero->GetHashCode(), 0);
    const auto seven = Make<Data>();
    seven->File = "zero";
    seven->hashCode_ = 7;

    bool queued = false;
    Play(
        [&] {
            const ConfigScope config;
            Config::TESSEL_EDITOR = true;
            Create(zero, false);
            // Now the file disagrees with the 7 seen by the first call. The second call queues
            // nothing only if that 7 was remembered.
            folders.Package("graphics_font/ja-jp/zero_hash.txt", Bytes::From(std::string("8")));
            Create(seven, false);
            queued = !taskList_.empty();
        },
        "wait 1\n");
    EXPECT_FALSE(queued);
    taskList_.clear();
}

TEST_F(GraphicsFonts, TheEditorMakesAPictureThatIsThenDrawn) {
    const std::string project = folders.Path("project");
    bool drawn = false;
    home->onDraw = [&](Graphics& g) {
        EXPECT_FALSE(Draw(g, "missing", 0, 0, ANY_WIDTH, 0));
        drawn = Draw(g, "goal", 120, 100, ANY_WIDTH, Graphics::ANCHOR_CENTER);
        Draw(g, "goal", 120, 150, 60, Graphics::ANCHOR_CENTER);
    };
    Play(
        [&] {
            host::settings::Parse("editor.resource_folder = \"" + project + "\"");
            Config::TESSEL_EDITOR = true;
            Create(Make<Data>("goal", "ゴール! Goal", 24, 1, "255,255,0|255,80,0", "0", "0,0,0", "0,0,90|255,255,255"),
                   false);
            Config::TESSEL_EDITOR = false;
        },
        "tap \"OK\" 2\nwait 5\n" + Shot("graphics_font"));
    EXPECT_TRUE(drawn);
    EXPECT_THAT(host::ListFiles(project),
                ElementsAre("graphics_font/ja-jp/goal.png.bytes", "graphics_font/ja-jp/goal_hash.txt"));
    host::settings::Parse("");
}

}  // namespace
}  // namespace quorvel::GraphicsFont
