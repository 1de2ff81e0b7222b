// Easing, trigonometry, transforms, hit tests and measures.
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "framework/base/fast_math.h"
#include "framework/base/graph.h"
#include "framework/base/quorvel_math.h"
#include "framework/base/transform.h"

namespace quorvel {
namespace {

using namespace QuorvelMath;
using testing::ElementsAre;
using testing::IsNan;

constexpr float TOLERANCE = 1e-4f;
constexpr float INFINITE = std::numeric_limits<float>::infinity();

// The matcher compares element by element, so the result must have exactly three values.
auto IsNear(float x, float y, float z) {
    return testing::Pointwise(testing::FloatNear(TOLERANCE), std::array{x, y, z});
}

// TransVector writes its result back into its arguments; taking x, y and z by value keeps the
// caller's numbers intact.
std::array<float, 3> Apply(const Transform& transform, float x, float y, float z) {
    transform.TransVector(x, y, z);
    return {x, y, z};
}

Vector3D Ground(float x, float z) {
    return {x, 0.0f, z};
}

TEST(Graph, EasingKeepsItsSinglePrecisionCurve) {
    const struct {
        // Frames outside the length are held at its ends, and a length of 0 gives the end value.
        // Edging bends the line by a sine: halfway with 100 is 0.5 + 1/pi, about 0.818, cut to 81.
        // With 200 the curve would overshoot and is held at the end value. In the last case 0.53
        // times 100 falls just under 53 in single precision and is cut to 52.
        int v0, v1, length, frame, edging, expected;
    } cases[] = {
        {0, 100, 10, 5, 0, 50},   {0, 100, 10, -1, 0, 0},    {0, 100, 0, 0, 0, 100},   {100, 0, 10, 2, 0, 80},
        {0, 100, 10, 5, 100, 81}, {0, 100, 10, 5, -100, 18}, {0, 100, 10, 3, 200, 81}, {0, 100, 10, 6, 200, 100},
        {100, 0, 10, 6, 200, 0},  {0, 100, 100, 53, 0, 52},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Graph::Easing(c.v0, c.v1, c.length, c.frame, c.edging), c.expected) << c.frame << " " << c.edging;
    }
    // The 64-bit form must not pass through int: a quarter of 2^40 is 2^38, which an int cannot
    // hold.
    EXPECT_EQ(Graph::Easing(int64_t{0}, int64_t{1} << 40, int64_t{4}, int64_t{1}, 0), int64_t{1} << 38);
    EXPECT_NEAR(Graph::Easing(0.0f, 1.0f, 2.0f, 1.0f, 100.0f), 0.5f + 1.0f / PI, TOLERANCE);
}

TEST(Graph, BezierAndLerp) {
    // The three points form a quadratic curve whose parameter runs to 4096, so 2048 is the middle:
    // y is half of the control point's 4096. In BezierF below, 1024 is a quarter of the way.
    EXPECT_THAT(Graph::Bezier(0, 0, 2048, 4096, 4096, 0, 2048), ElementsAre(2048, 2048));
    EXPECT_THAT(Graph::Bezier(1, 2, 3, 4, 90000, -6, Graph::BEZIER_END), ElementsAre(90000, -6));
    EXPECT_THAT(Graph::BezierF(0, 0, 2, 4, 4, 0, 1024), ElementsAre(1.0f, 1.5f));
    // The steps shrink evenly, 20, 18, 16 and so on. The frame is held at length - 1, so the value
    // stops at 108 and does not reach 110.
    for (const auto& [frame, expected] : {std::pair{0, 0}, {1, 20}, {2, 38}, {3, 54}, {9, 108}, {50, 108}}) {
        EXPECT_EQ(Graph::Lerp(0, 110, 10, frame), expected);
    }
}

TEST(FastMath, FoldsAtan2AndChecksRanges) {
    EXPECT_EQ(FastMath::Atan2(1, 1), 45);
    // The first argument lies along x and the second along y. Angles below the axis lose their
    // sign, so -90 becomes 90, and a negative zero gives 180 and not -180.
    EXPECT_EQ(FastMath::Atan2(0, -1), 90);
    EXPECT_EQ(FastMath::Atan2(-1, 0), 180);
    EXPECT_EQ(FastMath::Atan2(-1, -0.0f), 180);
    EXPECT_EQ(FastMath::Tan(INFINITE), 0);
    EXPECT_THAT([] { FastMath::Asin(1.5f); }, testing::Throws<ArithmeticException>(testing::Property(
                                                  &Exception::Message, String("asin OutOfRange:1.5 / [-1, 1]"))));
    EXPECT_THROW(FastMath::Asin(NAN), ArgumentException);
    // The bound itself is held to the largest int, and one more is refused.
    EXPECT_EQ(FastMath::FloatToInnerInt(524288), std::numeric_limits<int>::max());
    EXPECT_THROW(FastMath::FloatToInnerInt(524289), ArgumentException);
    EXPECT_THROW(Vector3D().Normalize(), ArithmeticException);
}

TEST(Transform, AppliesTheLastOperationFirstAndInverts) {
    Transform transform;
    transform.Translate(1, 0, 0);
    transform.Rotate(0, 0, 2, 90);
    transform.Scale(2, 2, 2);
    // Both refused calls must leave the matrix as it was, or the next result would differ. There
    // (1, 0, 3) is scaled to (2, 0, 6), turned to (0, 2, 6) and moved to (1, 2, 6). The axis of
    // length 2 adds no scaling.
    EXPECT_THROW(transform.Translate(INFINITE, 0, 0), ArgumentException);
    EXPECT_THROW(transform.Rotate(0, 0, 0, 90), ArgumentException);
    EXPECT_THAT(Apply(transform, 1, 0, 3), IsNear(1, 2, 6));

    transform.Invert();
    EXPECT_THAT(Apply(transform, 1, 2, 6), IsNear(1, 0, 3));
    // A scale of 0 on one axis flattens space, so no inverse exists.
    transform.Scale(0, 1, 1);
    EXPECT_THROW(transform.Invert(), ArithmeticException);
}

TEST(Transform, TakesAShorterArrayInPlaceAndRefusesALongerOneWhole) {
    // The spare room after the matrix takes what a copy past its end would write.
    struct {
        Transform transform;
        std::array<float, 4> spare{};
    } held;
    // Two values replace the first two cells and the rest keep the identity, whose diagonal
    // includes cells 5 and 15.
    held.transform.Set(std::array{2.0f, 3.0f});
    EXPECT_EQ(held.transform.Get(0), 2);
    EXPECT_EQ(held.transform.Get(1), 3);
    EXPECT_EQ(held.transform.Get(5), 1);
    std::array<float, 17> tooLong{};
    tooLong.fill(9);
    // The length is checked before anything is copied, so not even the first cell becomes 9.
    EXPECT_THROW(held.transform.Set(tooLong), ArgumentException);
    EXPECT_EQ(held.transform.Get(0), 2);
    EXPECT_EQ(held.transform.Get(15), 1);
}

TEST(Transform, AnAxisAndAQuaternionGiveTheSameRotation) {
    Transform byAxis;
    byAxis.Rotate(1, 1, 1, 120);
    Transform byQuaternion;
    // A quaternion holds half the angle: cos 60 is 0.5, and sin 60 spread over the axis (1, 1, 1)
    // of length root 3 is again 0.5 in each part.
    byQuaternion.RotateQuat(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_THAT(Apply(byAxis, 1, 2, 3), IsNear(3, 1, 2));
    EXPECT_THAT(Apply(byQuaternion, 1, 2, 3), IsNear(3, 1, 2));
}

TEST(Transform, AViewProjectsWhatIsAboveItsTargetUpTheScreen) {
    Transform view;
    Vector3D up(0, 2, 0);
    view.LookAt({0, 0, 10}, {0, 0, 0}, up);
    // At depth 10 with a 90 degree view, x = 10 reaches the right edge, 240. Here y = 5 goes
    // halfway from the centre line at 120 towards the top, which gives 60.
    EXPECT_THAT(TransPoint(10, 5, 0, view, 90), IsNear(240, 60, 10));

    Transform unchanged;
    unchanged.Translate(1, 2, 3);
    Vector3D tilted(0, 2, 0);
    // A refused call changes neither the matrix nor the up vector, which is passed as a variable
    // and could otherwise be left altered.
    EXPECT_THROW(unchanged.LookAt({INFINITY, 0, 0}, {0, 0, 0}, tilted), ArgumentException);
    EXPECT_EQ(tilted, Vector3D(0, 2, 0));
    EXPECT_EQ(unchanged.Get(3), 1);
}

TEST(HitTests, TouchingCountsExceptForAPointOnARectangle) {
    EXPECT_FALSE(CheckHitPointRect(10, 5, 10, 0, 20, 20));
    EXPECT_TRUE(CheckHitPointRect(29, 19, 10, 0, 20, 20));
    EXPECT_TRUE(CheckHitRect(0, 0, 10, 10, 10, 10, 5, 5));
    EXPECT_FALSE(CheckHitRect(0, 0, 10, 10, 11, 0, 5, 5));
    // Circles are tested on the ground, in x and z, so the height of 99 does not count and (3, 4)
    // lies exactly 5 away. The box below does test the height.
    EXPECT_TRUE(CheckHitPointCircle(Vector3D(3, 99, 4), Vector3D(), 5));
    EXPECT_TRUE(CheckHitCircle(Ground(3, 4), 2, Vector3D(), 3));
    EXPECT_FALSE(CheckHitCircle(Ground(3, 4), 2, Vector3D(), 2.9f));
    EXPECT_TRUE(CheckHitPointBox(Vector3D(1, 2, 3), Vector3D(), Vector3D(1, 2, 3)));
    EXPECT_FALSE(CheckHitPointBox(Vector3D(1, 3, 3), Vector3D(), Vector3D(1, 2, 3)));
    EXPECT_TRUE(CheckHitPointTriangle(Ground(2, 0), Ground(0, 0), Ground(0, 3), Ground(4, 0)));
    EXPECT_FALSE(CheckHitPointTriangle(Ground(3, 2), Ground(0, 0), Ground(4, 0), Ground(0, 3)));
    // A segment wholly inside hits even though it crosses no side.
    EXPECT_TRUE(CheckHitLineRect(Ground(2, 2), Ground(3, 3), 0, 0, 10, 10));
    EXPECT_TRUE(CheckHitLineRect(Ground(2, 0), Ground(5, 0), 0, 0, 10, 10));
    // The segment's bounds overlap the rectangle, but its line x + z = -1 passes just outside the
    // corner at 0, 0.
    EXPECT_FALSE(CheckHitLineRect(Ground(-5, 4), Ground(4, -5), 0, 0, 10, 10));

    const std::array square = {Ground(0, 0), Ground(10, 0), Ground(10, 10), Ground(0, 10)};
    EXPECT_TRUE(IsContainPoint(square, 5, 5));
    // The outline is not treated evenly: a point on the side x = 10 is inside, one on the side z =
    // 0 is not.
    EXPECT_TRUE(IsContainPoint(square, 10, 5));
    EXPECT_FALSE(IsContainPoint(square, 5, 0));
    EXPECT_FALSE(IsContainPoint(square, 15, 5));
}

TEST(HitTests, SegmentsCross) {
    std::array<int, 2> cross{};
    EXPECT_TRUE(CheckHitLine(0, 0, 10, 0, 10, -5, 10, 5, cross));
    EXPECT_THAT(cross, ElementsAre(10, 0));
    EXPECT_TRUE(CheckHitLine(0, 0, 20, 10, 0, 10, 5, 0, cross));
    EXPECT_THAT(cross, ElementsAre(4, 2));
    EXPECT_FALSE(CheckHitLine(0, 0, 10, 0, 5, 1, 5, 9));
    // The crossing takes its z from the first segment's start, 7, and not the halfway value of
    // 3.5.
    EXPECT_EQ(CheckHitLine({0, 0, 7}, {10, 10, 0}, {0, 10, 0}, {10, 0, 0}).CrossPoint, PointF(5, 5, 7));

    // Along one line there is no single crossing point, but the segments do meet.
    EXPECT_FALSE(CheckHitLine(0, 0, 10, 0, 5, 0, 15, 0));
    EXPECT_TRUE(CheckHitLinePlane(0, 0, 10, 0, 5, 0, 15, 0));
    EXPECT_FALSE(CheckHitLinePlane(0, 0, 10, 0, 11, 0, 15, 0));
}

TEST(HitTests, ASegmentHitsACircleOnlyWhereItEnters) {
    const CircleF circle(10, 0, 0, 5);
    // The segment enters at x = 5, a quarter of its length, so z is a quarter of 8. One that
    // starts inside and only leaves, as below, is no hit.
    const Hit hit = CheckHitLineCircle({0, 0, 0}, {20, 0, 8}, circle);
    EXPECT_EQ(hit.CrossPoint, PointF(5, 0, 2));
    EXPECT_EQ(hit.DeltaTime, 0.25f);
    EXPECT_TRUE(CheckHitLineCircle({0, 0, 0}, {5, 0, 0}, circle));
    EXPECT_FALSE(CheckHitLineCircle({10, 0, 0}, {20, 0, 0}, circle));
    EXPECT_FALSE(Hit());

    Vector3D cross;
    // The second argument is a displacement, not an end point: the path runs from (1, 0) to (1,
    // 20) and enters at z = 5. The start's height is dropped from the crossing.
    EXPECT_TRUE(CheckHitLineCircle(Vector3D(1, 9, 0), Ground(0, 20), Ground(1, 10), 5, &cross));
    EXPECT_EQ(cross, Ground(1, 5));
}

TEST(HitTests, InfiniteLines) {
    // This is the foot of the perpendicular on the endless line, so it may lie beyond both points.
    // Two equal points define no line and give no result.
    EXPECT_EQ(GetCrossPlane(Ground(0, 0), Ground(10, 0), Ground(20, 5)), Ground(20, 0));
    EXPECT_FALSE(GetCrossPlane(Ground(1, 1), Ground(1, 1), Ground(20, 5)));
    EXPECT_EQ(GetCrossLine(Ground(0, 1), Ground(2, 2), Ground(8, 0), Ground(7, 2)), Ground(6, 4));
    EXPECT_EQ(GetLineSide(0, 1, 0, 0, 1, 0), 1);
    EXPECT_EQ(GetLineSide(0, -1, 0, 0, 1, 0), -1);
    EXPECT_EQ(GetLineSide(5, 5, 1, 1, 2, 2), 0);
}

TEST(Measures, AnglesHoldAroundTheWholeCircle) {
    for (float angle = 0.0f; angle < 360.0f; angle += 15.0f) {
        const float sine = FastMath::Sin(angle);
        const float cosine = FastMath::Cos(angle);
        EXPECT_NEAR(VecToAngle(3 * sine, 3 * cosine), angle, 0.001f);
        // With four arguments the angle is taken from the first vector to the second, and their
        // lengths do not matter. A zero vector gives NaN here, but 0 in the form with two
        // arguments.
        EXPECT_NEAR(VecToAngle(2, 0, cosine, sine), angle, 0.001f);
    }
    EXPECT_EQ(VecToAngle(-0.0f, -1), 180);
    EXPECT_EQ(VecToAngle(0, 0), 0);
    EXPECT_TRUE(std::isnan(VecToAngle(0, NAN)));
    EXPECT_TRUE(std::isnan(VecToAngle(0, 0, 1, 0)));
    EXPECT_EQ(GetDifferenceAngle(10, 350), 20);
    EXPECT_EQ(GetDifferenceAngle(350, 10), 20);
}

TEST(Measures, TrianglesAndThrows) {
    EXPECT_EQ(GetTriangleArea(0, 0, 4, 0, 0, 3), 6);
    EXPECT_EQ(GetTriangleArea(1, 1, 1, 4, 5, 1), 6);
    EXPECT_THAT(GetInscribedCircle(0, 0, 4, 0, 0, 3), IsNear(1, 1, 1));
    EXPECT_THAT(GetCircumscribedCircle(1, 1, 5, 1, 1, 4), IsNear(3, 2.5f, 2.5f));
    // Without a side the circle lies beyond the first side, from (0, 0) to (4, 0): area 6 over
    // half the perimeter less that side, 6 - 4, gives radius 3. Beyond the side of length 5 it is
    // 6 / 1.
    EXPECT_THAT(GetEscribedCircle(0, 0, 4, 0, 0, 3), IsNear(3, -3, 3));
    EXPECT_THAT(GetEscribedCircle(0, 0, 4, 0, 0, 3, SIDE_BC), IsNear(6, 6, 6));

    const Array<float> vout = {9, 9, 9, 7};
    // The caller's array is filled and returned, and entries after the third are kept. A null
    // array makes the function supply its own.
    EXPECT_EQ(GetCircumscribedCircle(0, 0, 4, 0, 0, 3, vout), vout);
    EXPECT_THAT(vout, ElementsAre(2, 1.5f, 2.5f, 7));
    EXPECT_THAT(GetEscribedCircle(0, 0, 4, 0, 0, 3, SIDE_BC, nullptr), ElementsAre(6, 6, 6));
    EXPECT_THAT(GetEscribedCircle(0, 0, 4, 0, 0, 3, Array<float>(3)), ElementsAre(3, -3, 3));
    const Array<float> shortOut = {9, 9};
    EXPECT_THROW(GetInscribedCircle(0, 0, 4, 0, 0, 3, shortOut), IndexOutOfRangeException);
    // The values are written one by one, so an array that is too short holds the first two when
    // the exception arrives.
    EXPECT_THAT(shortOut, ElementsAre(1, 1));
    EXPECT_THAT(GetNormalVector2D(1, 1, 4, 5), ElementsAre(0.8f, -0.6f));
    EXPECT_THAT(GetNormalVector2D(2, 3, 2, 3), ElementsAre(0, 0)) << "a length of 0 leaves it unscaled";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THAT(GetNormalVector2D(0, 0, nan, 1), ElementsAre(IsNan(), IsNan())) << "a NaN length scales it to NaN";
    EXPECT_EQ(GetNormalVector({0, 0, 0}, {2, 0, 0}, {0, 2, 0}), Vector3D(0, 0, 1));

    const float distance = GetArrivalDistance(10, 9.8f, 30);
    EXPECT_NEAR(GetArrivalSpeed(9.8f, 30, distance), 10, TOLERANCE);
    EXPECT_NEAR(GetArrivalAngle(10, 9.8f, distance), 30, TOLERANCE);
    // At this speed the farthest reach, at 45 degrees, is 100 / 9.8, about 10.2, so no angle
    // reaches 20.
    EXPECT_TRUE(std::isnan(GetArrivalAngle(10, 9.8f, 20)));
}

TEST(Measures, RasterisesLinesInEveryDirection) {
    const auto at = [](int x, int y) { return Point(x, y, 0); };
    // There is one point for each step along the longer axis, ends included, and halves round up:
    // y = 0.5 becomes 1.
    EXPECT_THAT(GetLine(0, 0, 4, 2), ElementsAre(at(0, 0), at(1, 1), at(2, 1), at(3, 2), at(4, 2)));
    EXPECT_THAT(GetLine(0, 0, 2, 4), ElementsAre(at(0, 0), at(1, 1), at(1, 2), at(2, 3), at(2, 4)));
    EXPECT_THAT(GetLine(3, 1, 0, 0), ElementsAre(at(3, 1), at(2, 1), at(1, 0), at(0, 0)));
    EXPECT_THAT(GetLine(3, 1, 3, 1), ElementsAre(at(3, 1)));
}

TEST(Numbers, RootsAreExactAndAlwaysEnd) {
    // The floor of the root, but one below a square, where the iteration ends on the larger of the two it swings
    // between.
    const std::pair<int64_t, int64_t> roots[] = {{0, 0},  {1, 1},  {2, 1},   {3, 2},
                                                 {4, 2},  {10, 3}, {15, 4},  {16, 4},
                                                 {17, 4}, {24, 5}, {99, 10}, {INT64_MAX, 3037000499L}};
    for (const auto& [value, root] : roots) {
        EXPECT_EQ(Sqrt(value), root) << value;
    }
    // The square of the first root lies just above 2^53, where a double no longer holds each whole
    // number. The second is the largest root whose square fits 64 bits.
    for (const int64_t root : {94906267L, 3037000499L}) {
        EXPECT_EQ(Sqrt(root * root), root);
        EXPECT_EQ(Sqrt(root * root - 1), root);
        EXPECT_EQ(Sqrt(root * root + 1), root);
    }
    // A negative value runs the same steps from 1; those that reach 0 stop there instead of dividing by it.
    const std::pair<int64_t, int64_t> negatives[] = {{-1, 0}, {-2, 0}, {-5, 0}, {-3, 1}, {-10, -1}, {-100, -23}};
    for (const auto& [value, result] : negatives) {
        EXPECT_EQ(Sqrt(value), result) << value;
    }
    for (const float value : {27.0f, -8.0f, -2.0f, 91998719574016.0f, INFINITE}) {
        EXPECT_FLOAT_EQ(Cbrt(value), std::cbrt(value));
    }
    EXPECT_TRUE(std::isnan(Cbrt(NAN)));
}

TEST(Numbers, QSortLeavesEqualKeysInAFixedOrder) {
    const auto tagsOf = [](const Array<Array<int>>& rows) {
        std::string tags;
        for (const Array<int>& row : rows) {
            tags += static_cast<char>(row[0]);
        }
        return tags;
    };
    const Array<Array<int>> rows = {{'a', 3}, {'b', 1}, {'c', 3}, {'d', 2}, {'e', 1}};
    // The sort also reorders rows itself, ascending, and the descending result is that order
    // reversed. Equal keys do not keep their first order: e ends up before b in rows.
    EXPECT_EQ(tagsOf(QSort(rows, 1, false)), "acdbe");
    EXPECT_EQ(tagsOf(rows), "ebdca");
}

}  // namespace
}  // namespace quorvel
