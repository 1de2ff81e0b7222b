/*
 * Checks the plane geometry helpers, from arcs, polygons and rectangles to angles, rotary motion,
 * isometric lines and matrix inverses, against results worked out by hand. The tests share no
 * state and can run in any order. Many inputs lie on a boundary, such as an edge, a half turn or a
 * rounding tie, so these tests fix which side each helper takes there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "framework/base/vector3d.h"
#include "framework/render/matrix.h"
#include "game/core/util_geometry.h"

namespace game {
namespace {

/// Whether a spoke of a circle around the origin, at that angle from the top, meets an arc of it.
bool SpokeHitsArc(float angle, float start, float sweep) {
    // The spoke is 20 long against a radius of 10 and starts at the centre, so it crosses the full
    // circle exactly once and the arc's range alone decides the result.
    const auto [x, y] = Util::RotatePoint(0.0f, -20.0f, angle);
    return Util::CheckHitLineArc(0, 0, x, y, 0, 0, 10, start, sweep);
}

TEST(Geometry, ArcsRunClockwiseFromTheTop) {
    EXPECT_TRUE(SpokeHitsArc(45, 0, 90));
    // A negative sweep runs backwards: from 90 to 0 is the same quarter as from 0 to 90.
    EXPECT_TRUE(SpokeHitsArc(45, 90, -90));
    EXPECT_FALSE(SpokeHitsArc(135, 0, 90));
    EXPECT_FALSE(SpokeHitsArc(225, 0, 90));
    EXPECT_TRUE(SpokeHitsArc(225, 0, 270));
    EXPECT_FALSE(SpokeHitsArc(315, 0, 270));
    // A full turn, and any longer sweep, is the whole circle, though its two ends are one point.
    for (const float start : {0.0f, 45.0f, 90.0f, 300.0f}) {
        for (const float sweep : {360.0f, 400.0f, -360.0f}) {
            EXPECT_TRUE(SpokeHitsArc(200, start, sweep)) << start << " " << sweep;
        }
    }

    Vector3D cross;
    // The line cuts the circle at x = -10 and x = 10, but the arc from 45 to 135 holds only the
    // right-hand point, which must be the one reported.
    ASSERT_TRUE(Util::CheckHitLineArc(-20, 0, 20, 0, 0, 0, 10, 45, 90, &cross));
    EXPECT_NEAR(cross.x_, 10.0f, 0.001f);
}

TEST(Geometry, PolygonsContainAndOverlap) {
    const std::array<float, 8> square = {0, 0, 10, 0, 10, 10, 0, 10};
    const std::array<float, 6> inner = {2, 2, 4, 2, 2, 4};
    const std::array<float, 6> apart = {20, 2, 24, 2, 20, 4};
    // Edges are not treated alike: a point on the side x = 10 counts as inside, one on the side y
    // = 0 as outside.
    EXPECT_TRUE(Util::IsContainPoint(square, 4, 10, 5));
    EXPECT_FALSE(Util::IsContainPoint(square, 4, 5, 0));
    EXPECT_TRUE(Util::CheckContainPolygons(square, 4, inner, 3));
    EXPECT_FALSE(Util::CheckContainPolygons(square, 4, apart, 3));

    const Array<Array<int>> notched = {{0, 0}, {10, 0}, {10, 10}, {5, 4}, {0, 10}};
    EXPECT_TRUE(app::CheckPointInPolygon(2, 6, notched));
    // The corner at (5, 4) cuts a notch into the square, so (5, 8) is outside although the
    // bounding box holds it.
    EXPECT_FALSE(app::CheckPointInPolygon(5, 8, notched));

    EXPECT_TRUE(Util::CheckHitLinePlane(0, 0, 4, 4, 0, 4, 4, 0));
    // Extended, these two lines would meet at (6, 6), beyond the ends of both segments.
    EXPECT_FALSE(Util::CheckHitLinePlane(0, 0, 4, 4, 3, 0, 4, 2));
    EXPECT_TRUE(Util::CheckHitLinePoint(2, 1, 4, 2, 0, 0));
    EXPECT_FALSE(Util::CheckHitLinePoint(6, 3, 4, 2, 0, 0));
}

TEST(Geometry, RectanglesMeetAtTheirEdgesButPointsDoNot) {
    EXPECT_TRUE(app::ColRect(5, 5, 0, 0, 10, 10));
    EXPECT_FALSE(app::ColRect(0, 5, 0, 0, 10, 10));
    EXPECT_FALSE(app::ColRect(5, 10, 0, 0, 10, 10));
    EXPECT_TRUE(app::ColRect(0, 0, 10, 10, 10, 0, 20, 10));
    EXPECT_FALSE(app::ColRect(0, 0, 10, 10, 11, 0, 20, 10));

    EXPECT_EQ(app::GetContainRect(0, 0, 10, 10, 5, 8, 10, 10), (IntRect{5, 8, 5, 2}));
    // Without an overlap the sizes stop at 0 instead of going negative, and the position is the
    // larger of the two corners.
    EXPECT_EQ(app::GetContainRect(0, 0, 10, 10, 20, 30, 5, 5), (IntRect{20, 30, 0, 0}));
    EXPECT_EQ(app::CompositeRect(0, 5, 10, 10, -5, 0, 4, 4), (IntRect{-5, 0, 15, 15}));
    const auto s = [](int v) { return static_cast<int16_t>(v); };
    // From -30000 to 30000 is 60000, which wraps to 60000 - 65536 = -5536.
    EXPECT_EQ(app::CompositeRect(s(0), s(0), s(30000), s(1), s(-30000), s(0), s(1), s(1)),
              (std::array<int16_t, 4>{-30000, 0, -5536, 1}))
        << "a short rectangle's width is cut to 16 bits";
    const Array<int> alone = {1, 2, 3, 4};
    EXPECT_EQ(app::CompositeRect(Array<int>(nullptr), alone), alone) << "the same array, not a copy";
    EXPECT_EQ(app::RotatePoint(3, 1, 1), (IntPoint{-1, 3}));
    // Turns count modulo 4: seven quarter turns equal three, (3, 1) to (-1, 3) to (-3, -1) to (1,
    // -3).
    EXPECT_EQ(app::RotatePoint(3, 1, 7), (IntPoint{1, -3}));
}

TEST(Geometry, AnglesTakeTheShortWay) {
    EXPECT_EQ(Util::GetCircularDifference(350, 10, 360), 20);
    EXPECT_EQ(Util::GetCircularDifference(10, 350, 360), -20);
    EXPECT_EQ(Util::GetCircularDifference(0, 180, 360), 180);
    EXPECT_EQ(Util::AdjustAngle(-30), 330);
    // In float, 360 - 1e-7 rounds to 360 itself, so adding a full turn is not enough to stay below
    // 360.
    EXPECT_LT(Util::AdjustAngle(-1e-7f), 360.0f);
    EXPECT_NEAR(Util::VecToAngle(1, 0, 0, -2, 0, 0), 180.0f, 0.01f);
    EXPECT_EQ(Util::Easing2(0, 10, 10, 5, 0), 10);
    EXPECT_EQ(Util::Easing2(0, 10, 10, 10, 0), 0);
}

TEST(Geometry, RotaryMotionAddsTheHalfInFloat) {
    struct Case {
        int angle;
        int scale;
        int motion;
    };
    // sin(60448500) is a rounding error of sin(180), so that the product is 0.49999997.
    const Case cases[] = {{270, 7, -7},
                          {30, 3, 2},
                          {210, 3, -2},
                          {0, 1000, 0},
                          {60448500, 2112060971, 1},
                          {60448500, -2112060971, -1},
                          {90, 8388609, 8388610},
                          {270, 8388609, -8388610},
                          {90, 8388608, 8388608}};
    // Truncation follows the added half, which takes the sign of the product: -1.5 gives -2. From
    // 8388608 up, floats are 1 apart, so 8388609.5 ties to the even 8388610, while 8388608.5 falls
    // back to 8388608.
    for (const auto& [angle, scale, motion] : cases) {
        EXPECT_EQ(app::RotaryMotion(angle, scale), motion) << angle << " " << scale;
    }
}

TEST(Geometry, IsometricCrossingsLieOnBothLines) {
    // The two equations meet at (28, -6), so a crossing may lie outside the box of the two given
    // points.
    const auto [x, y] = app::GetCrossPoint(8, 4, 40, 0, false);
    EXPECT_EQ(x + 2 * y, 16);
    EXPECT_EQ(x - 2 * y, 40);
    EXPECT_EQ(Util::GetCrossIsometriPlane(0, 0, 32, 16, 32, 0), (IntPoint{16, 8}));
    // The isometric lines through (9, 9) reach y = 0 at x = 27 and x = -9, both outside the
    // stretch from 2 to 3.
    EXPECT_FALSE(Util::GetCrossIsometriPlane(2, 0, 3, 0, 9, 9));
}

TEST(Geometry, TheInverseMatrixUndoesItsSource) {
    const Matrix transform = Matrix::Rotate(30).PostScale(2, 3).PostTranslate(5, -7);
    std::array<float, 2> point = {3, 4};
    transform.MapPoints(point);
    Util::GetInvertMatrix(transform).MapPoints(point);
    EXPECT_NEAR(point[0], 3.0f, 0.001f);
    EXPECT_NEAR(point[1], 4.0f, 0.001f);

    // Eliminated column by column: row by row gives the same inverse in exact arithmetic, but other last bits here.
    const Matrix::Values sheared = {-5, -9, 0, 3, 8, 0, -1, 1, 1};
    const Matrix::Values inverse = {-0.615384698f, -0.69230777f, 0, 0.230769247f, 0.384615391f, 0,
                                    -0.846153915f, -1.07692313f, 1};
    EXPECT_EQ(Util::GetInvertMatrix(Matrix().SetValues(sheared)).GetValues(), inverse);
    // A zero on the diagonal is no failure: it only spoils the values.
    const Matrix::Values singular = {0, 1, 0, 1, 0, 0, 0, 0, 1};
    // Starts as zeros, which are all finite, so the last check can pass only on values that the
    // inversion wrote.
    Matrix::Values spoiled{};
    ASSERT_NO_THROW(spoiled = Util::GetInvertMatrix(Matrix().SetValues(singular)).GetValues());
    EXPECT_FALSE(std::ranges::all_of(spoiled, [](float value) { return std::isfinite(value); }));
}

}  // namespace
}  // namespace game
