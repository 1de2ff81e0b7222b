/*
 * Paints small pictures with the Util drawing functions and reads the screen back to check
 * gradients, text shadows and the moving shine. Colour tests use thresholds instead of exact
 * values. The shine fixture places a strip image and a Seb that refers to it in the common
 * resources, then turns one screen row into a string of marks.
 */
#include "framework/render/graphics_fixture.h"
#include "framework/text/text_layout.h"
#include "game/core/app_data.h"
#include "game/core/util_drawing.h"
#include "game/screen/drawing_fixture.h"

namespace game {
namespace {

using UtilDrawing = test::GlTest;

Graphics::ARGB PixelAt(int x, int y) {
    return Graphics::GetColorElements(static_cast<int>(test::ScreenPixel(x, y)));
}

bool IsRed(int x, int y) {
    const auto [alpha, red, green, blue] = PixelAt(x, y);
    return red > 128 && green < 64 && blue < 64;
}

TEST_F(UtilDrawing, GradientsRunFromTheirFirstColour) {
    test::PaintScreen(true, [](Graphics& g) {
        Util::FillVerticalRect(g, 0, 0, 16, 16, Graphics::RED, Graphics::BLUE);
        Util::FillHorizontalRect(g, 16, 0, 16, 16, Graphics::RED, Graphics::BLUE);
    });
    // The probes sit in opposite corners: (15, 0) is red only if the colour runs downwards, and
    // (16, 15) only if it runs sideways.
    EXPECT_TRUE(IsRed(15, 0));
    EXPECT_FALSE(IsRed(0, 15));
    EXPECT_TRUE(IsRed(16, 15));
    EXPECT_FALSE(IsRed(31, 0));
}

TEST_F(UtilDrawing, AShadowShowsBesideItsTextAndLeavesTheStateAlone) {
    test::PaintScreen(true, [](Graphics& g) {
        Util::DrawStringShadow(g, "■", 2, 2, Graphics::RED, Graphics::ANCHOR_TOP_LEFT);
        EXPECT_EQ(g.GetColor(), Graphics::WHITE);
        EXPECT_TRUE(TextLayout::IsPictographVisible());
    });
    const std::string row = test::ScreenArt(32, 32)[9];
    ASSERT_NE(row.find('W'), std::string::npos) << row;
    // Red is the shadow's colour and the text itself is white, so red is looked for just right of
    // the last white column.
    const int right = static_cast<int>(row.rfind('W'));
    EXPECT_TRUE(IsRed(right + 1, 9) || IsRed(right + 2, 9)) << row;
    EXPECT_GT(row.find('R'), row.find('W')) << row;
}

/// A grey strip 20 pixels wide, drawn at (10, 10), whose shine moves by 2 pixels a frame: a twentieth of its width
/// would be 1.
class Shine : public test::ScreenKit {
protected:
    Shine() {
        constexpr int GREY = 1;
        const Ref<Image> strip = Image::CreateImage(20, 1);
        for (int x = 0; x < 20; x++) {
            strip->SetARGBPixel(x, 0, static_cast<int>(0xFF404040u));
        }
        App().resCom_->img[GREY] = strip;
        seb_ = &AddSeb(App().resCom_, GREY, 1, {{{.frame = 0, .tex = GREY, .w = 20, .h = 1}}});
    }

    /// The columns of the strip that came out brighter than its grey.
    std::string Lit(int shineFrame) const {
        test::PaintScreen(false,
                          [&](Graphics& g) { Util::DrawShine(g, 10, 10, *seb_, 0, shineFrame, 2.0f, 10, 1.0f); });
        std::string lit;
        for (int x = 10; x < 30; x++) {
            // The limit lies a little above the strip's 0x40, so a slight rounding difference does
            // not count as lit.
            lit += (test::ScreenPixel(x, 10) & 0xFF) > 0x44 ? '#' : '.';
        }
        return lit;
    }

    Seb* seb_ = nullptr;
};

TEST_F(Shine, TheBandMovesByItsStepAndComesBackEveryInterval) {
    EXPECT_EQ(Lit(-1), "....................");
    EXPECT_EQ(Lit(0), "####................");
    // Frame 3 times 2 pixels puts the band at column 6. With an interval of 10, frame 13 is frame
    // 3 again.
    EXPECT_EQ(Lit(3), "......####..........");
    EXPECT_EQ(Lit(13), Lit(3));
    // The band starts at column 16 and would reach 19.
    EXPECT_EQ(Lit(8), "................###.") << "the last column is never lit";
}

}  // namespace
}  // namespace game
