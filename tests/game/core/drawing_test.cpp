#include "framework/render/graphics_fixture.h"
#include "framework/text/text_layout.h"
#include "game/core/util_drawing.h"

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
    const int right = static_cast<int>(row.rfind('W'));
    EXPECT_TRUE(IsRed(right + 1, 9) || IsRed(right + 2, 9)) << row;
    EXPECT_GT(row.find('R'), row.find('W')) << row;
}

}  // namespace
}  // namespace game
