/*
 * Draws small pieces of the drawing language through the Workshop fixture's Sketch and looks at
 * the pixels that come out. What is expected comes from a second sketch or from geometry, not from
 * fixed colour values. The tests share no state.
 */
#include "content/workshop.h"

namespace content {
namespace {

TEST_F(Workshop, ASwapKeepsEveryShade) {
    const auto lit = [](const std::string& colour) { return "model { ball ~6 ~6 ~6 " + colour + " finish=gloss }"; };
    EXPECT_EQ(Sketch("group swap=team:blue { " + lit("team") + " }"), Sketch(lit("blue")));
}

TEST_F(Workshop, GridsShapesAndSvgAgreeOnPixels) {
    const Picture expected = Sketch("rect 1 0 2 2 red");
    EXPECT_EQ(Sketch("pixels r=red mirror=1 {\n| .r\n| .r\n}"), expected);
    EXPECT_EQ(Sketch("svg 4 4 crisp=1 {\n| <rect x='1' width='2' height='2' fill='@red'/>\n}"), expected);
    EXPECT_EQ(Sketch("group flip=x { poly -3,0 -1,0 -1,2 -3,2 red }"), expected);
}

TEST_F(Workshop, GroundCellsTileWithoutGapOrOverlap) {
    const Picture cell = Sketch("model contour=0 { box 0..30 0..30 -0.01..0 red }");
    // Copies of the cell are laid at steps of (30, 15) and (-30, 15), so i=1, j=0 moves it by (30,
    // 15). A count of 0 is a gap and 2 an overlap.
    Area{0, 0, 60, 30}.ForEach([&](int x, int y) {
        int covers = 0;
        Area{-2, -2, 5, 5}.ForEach(
            [&](int i, int j) { covers += cell.At(x - 30 * (i - j), y - 15 * (i + j)).IsClear() ? 0 : 1; });
        ASSERT_EQ(covers, 1) << x << "," << y;
    });
}

TEST_F(Workshop, HeadingsPointWhereTheGameDrives) {
    constexpr int DIRECTIONS[8][2] = {{2, -1}, {2, 0}, {2, 1}, {0, 1}, {-2, 1}, {-2, 0}, {-2, -1}, {0, -1}};
    for (int heading = 0; heading < 8; ++heading) {
        const Area nose = Sketch("model heading=" + std::to_string(heading) + " { ball 38..42 ~2 ~2 red }").Bounds();
        const double angle = std::atan2(nose.y + nose.height / 2.0, nose.x + nose.width / 2.0);
        const double expected = std::atan2(DIRECTIONS[heading][1], DIRECTIONS[heading][0]);
        // The cosine compares directions without a jump at half a turn: for heading 5, angles just
        // under pi and just above -pi both pass. The tolerance allows about 2.5 degrees.
        EXPECT_NEAR(std::cos(angle - expected), 1, 0.001) << heading;
    }
}

TEST_F(Workshop, LightComesFromTheUpperLeft) {
    const Picture cube = Sketch("model { box ~8 ~8 0..16 red }");
    const auto shade = [&](const std::string& colour) { return Sketch("rect 0 0 1 1 " + colour).At(0, 0); };
    EXPECT_EQ(cube.At(0, -16), shade("red+1"));
    EXPECT_EQ(cube.At(-8, -4), shade("red"));
    EXPECT_EQ(cube.At(8, -4), shade("red-1"));
}

TEST_F(Workshop, CarvedAndHiddenPartsLeaveHoles) {
    const std::string slab = "box ~15 ~15 -1..0 red; ";
    EXPECT_FALSE(Sketch("model { " + slab + "}").At(0, 0).IsClear());
    EXPECT_TRUE(Sketch("model { " + slab + "carve { cylinder ~8 ~8 ~9 red } }").At(0, 0).IsClear());
    EXPECT_TRUE(Sketch("model hide=x { " + slab + "ball ~4 ~4 ~4 blue part=x }").At(0, 0).IsClear());
    // A carve cuts only within its own group, so the slab outside it stays whole.
    EXPECT_FALSE(Sketch("model { " + slab + "group { carve { cylinder ~8 ~8 ~9 red } } }").At(0, 0).IsClear());
}

}  // namespace
}  // namespace content
