// Distances, angles, rotations, rectangles, isometric crossings and easing.

#include "game/core/util_geometry.h"

#include <cmath>

#include "framework/base/fast_math.h"
#include "framework/base/graph.h"
#include "framework/base/quorvel_math.h"
#include "framework/base/vector3d.h"
#include "framework/render/matrix.h"
#include "framework/render/seb.h"
#include "game/core/numbers.h"

namespace game {
namespace {

constexpr int FULL_TURN = 360;

// One correction is enough only if `difference` already lies between -`max` and `max`, so callers
// reduce it first. On a circle of 360, 350 becomes -10 and -350 becomes 10, while exactly half a
// turn keeps its sign.
template <class Number>
Number ShorterWay(Number difference, Number max) {
    if (difference > max / 2) difference -= max;
    if (difference < -max / 2) difference += max;
    return difference;
}

}  // namespace

float Util::GetDistanceSq(float x1, float y1, float x2, float y2) {
    return QuorvelMath::GetDistanceSq(x1, y1, x2, y2);
}

float Util::GetVectorScaleSq(std::span<const float> vec) {
    float sum = 0.0f;
    for (const float component : vec) {
        sum += component * component;
    }
    return sum;
}

float Util::GetVectorScale(std::span<const float> vec) {
    const float lengthSq = GetVectorScaleSq(vec);
    // The comparison is also false for NaN, so a vector with such a component gets length 0.
    return lengthSq > 0.0f ? FastMath::Sqrt(lengthSq) : 0.0f;
}

FloatPoint Util::GetNormalVector(float x1, float y1, float x2, float y2) {
    // The segment (dx, dy) is turned a quarter into (dy, -dx): from (0, 0) to (3, 0) the result is
    // (0, -3). Swapping the end points flips its direction.
    return {y2 - y1, -(x2 - x1)};
}

FloatPoint Util::GetTriangleCenter(float x1, float y1, float x2, float y2, float x3, float y3) {
    return {x1 + ((x2 - x1) + (x3 - x1)) / 3.0f, y1 + ((y2 - y1) + (y3 - y1)) / 3.0f};
}

float Util::VecToAngle(float x1, float y1, float z1, float x2, float y2, float z2) {
    constexpr float MIN_LENGTH_SQ = 0.001f;
    const Vector3D a(x1, y1, z1);
    const Vector3D b(x2, y2, z2);
    // This keeps the division below away from a zero length. The limit applies to the squared
    // length, so vectors shorter than about 0.03 count as having none.
    const bool measurable = a.Dot(a) >= MIN_LENGTH_SQ && b.Dot(b) >= MIN_LENGTH_SQ;
    if (!measurable) return 0.0f;

    const float cosine = a.Dot(b) / (FastMath::Sqrt(a.Dot(a)) * FastMath::Sqrt(b.Dot(b)));
    // Rounding can push the cosine slightly past 1, outside the domain of the arc cosine, hence
    // the clamp. Very long vectors can overflow to infinity over infinity; that NaN is taken as a
    // cosine of 0, a right angle.
    return FastMath::Acos(std::isnan(cosine) ? 0.0f : app::Clamp(cosine, -1.0f, 1.0f));
}

int Util::AdjustAngle(int angle) {
    // The remainder keeps the sign of the angle, so -30 stays -30 and needs a full turn added to
    // become 330.
    const int rest = angle % FULL_TURN;
    return rest < 0 ? rest + FULL_TURN : rest;
}

float Util::AdjustAngle(float angle) {
    const float rest = std::fmod(angle, float{FULL_TURN});
    const float adjusted = rest < 0.0f ? rest + FULL_TURN : rest;
    // A tiny negative angle rounds up to a full turn.
    return adjusted == FULL_TURN ? 0.0f : adjusted;
}

int Util::GetCircularDifference(int v1, int v2, int max) {
    // A `max` of 0 means no circle and would divide by zero, so the plain difference is returned.
    // From 350 to 10 on 360 the answer is 20, whether the reduced difference is -340 or 20.
    return max == 0 ? v2 - v1 : ShorterWay(Mod(v2 - v1, max), max);
}

float Util::GetCircularDifference(float v1, float v2, float max) {
    return max == 0.0f ? v2 - v1 : ShorterWay(std::fmod(v2 - v1, max), max);
}

FloatPoint Util::RotatePoint(float x, float y, float angle) {
    // The point (1, 0) turned by 90 goes to (0, 1), which is clockwise where y grows downward.
    const float cosine = FastMath::Cos(angle);
    const float sine = FastMath::Sin(angle);
    return {x * cosine - y * sine, y * cosine + x * sine};
}

Matrix Util::GetInvertMatrix(const Matrix& mtx) {
    constexpr int SIZE = 3;
    // The values run row by row, so element (row, column) is at row * SIZE + column; the elimination works on columns.
    const auto at = [](int row, int column) { return row * SIZE + column; };
    Matrix::Values source = mtx.GetValues();
    // Gauss-Jordan elimination: the steps that turn `source` into the identity turn a copy of the
    // identity into the inverse. This relies on a default Matrix being the identity.
    Matrix::Values inverse = Matrix().GetValues();
    for (int pivot = 0; pivot < SIZE; pivot++) {
        // A copy is needed because the loop divides this very element by it, and the later rows
        // still need the old value.
        const float diagonal = source[at(pivot, pivot)];
        for (int row = 0; row < SIZE; row++) {
            source[at(row, pivot)] /= diagonal;
            inverse[at(row, pivot)] /= diagonal;
        }
        for (int column = 0; column < SIZE; column++) {
            if (column == pivot) continue;
            // Copied for the same reason: the loop sets this element to 0 when `row` reaches the
            // pivot. The pivot column has 1 there by now, so subtracting it `factor` times clears
            // the element.
            const float factor = source[at(pivot, column)];
            for (int row = 0; row < SIZE; row++) {
                source[at(row, column)] -= source[at(row, pivot)] * factor;
                inverse[at(row, column)] -= inverse[at(row, pivot)] * factor;
            }
        }
    }
    return Matrix().SetValues(inverse);
}

IntRect Util::GetBoundingRect(Seb& seb, int frame) {
    return frame == -1 ? seb.GetBoundingRect() : seb.GetBoundingRect(frame);
}

std::optional<IntPoint> Util::GetCrossIsometriPlane(int a1x, int a1y, int a2x, int a2y, int px, int py) {
    // Halving x turns the 2:1 grid into a square one.
    const int dx = a2x / 2 - a1x / 2;
    const int dy = a2y - a1y;
    const int lengthSq = dx * dx + dy * dy;
    // The test sees the halved x, so 4 and 5 are the same column, and two points that differ only
    // by that give no result.
    if (lengthSq == 0) return std::nullopt;

    // `t` is not clamped, so the foot may lie beyond either point. For the line from (0, 0) to (8,
    // 4) and P at (8, 0), `t` is 16 / 32, and the foot is (4, 2) once x is doubled again.
    const float t = static_cast<float>((px / 2 - a1x / 2) * dx + (py - a1y) * dy) / static_cast<float>(lengthSq);
    return IntPoint{(a1x / 2 + ToInt(t * static_cast<float>(dx))) * 2, a1y + ToInt(t * static_cast<float>(dy))};
}

int Util::Easing2(int v0, int v1, int length, int frame, int edging) {
    const int half = length / 2;
    if (frame <= half) return Graph::Easing(v0, v1, half, frame, edging);
    // The way back takes what is left of the length, so an odd length loses no frame: 7 splits
    // into 3 and 4.
    return Graph::Easing(v1, v0, length - half, frame - half, -edging);
}

float Util::Easing2(float v0, float v1, float length, float frame, float edging) {
    const float half = length * 0.5f;
    if (frame <= half) return Graph::Easing(v0, v1, half, frame, edging);
    return Graph::Easing(v1, v0, length - half, frame - half, -edging);
}

IntPoint app::RotatePoint(int x, int y, int dir) {
    if (dir == 0) return {x, y};
    if (dir == 1) return {-y, x};
    if (dir == 2) return {-x, -y};
    // Any other `dir` ends here as three quarters; 4 or -1 is not wrapped.
    return {y, -x};
}

int app::RotaryMotion(int angle, int scale) {
    const float p = FastMath::Sin(static_cast<float>(angle)) * static_cast<float>(scale);
    if (p == 0.0f) return 0;
    // The half is added in float, and the sum rounds: 0.49999997 gives 1, and an odd value from 2^23 up the even above.
    return ToInt(std::copysign(std::trunc(std::fabs(p) + 0.5f), p));
}

IntRect app::GetContainRect(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
    const int left = Max(x1, x2);
    const int top = Max(y1, y2);
    // Rectangles that are apart would give a negative side: 0 to 10 against 20 to 30 gives 10 -
    // 20, which is raised to 0. The position is then still the larger left and top.
    return {left, top, ClampMin(Min(x1 + w1, x2 + w2) - left, 0), ClampMin(Min(y1 + h1, y2 + h2) - top, 0)};
}

IntRect app::CompositeRect(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
    const int left = Min(x1, x2);
    const int top = Min(y1, y2);
    // An empty rectangle still counts with its position and can stretch the result.
    return {left, top, Max(x1 + w1, x2 + w2) - left, Max(y1 + h1, y2 + h2) - top};
}

std::array<int16_t, 4> app::CompositeRect(int16_t x1, int16_t y1, int16_t w1, int16_t h1, int16_t x2, int16_t y2,
                                          int16_t w2, int16_t h2) {
    // The conversions to int select the overload for ints; with shorts this function would call
    // itself.
    const IntRect rect = CompositeRect(int{x1}, int{y1}, int{w1}, int{h1}, int{x2}, int{y2}, int{w2}, int{h2});
    return {static_cast<int16_t>(rect[0]), static_cast<int16_t>(rect[1]), static_cast<int16_t>(rect[2]),
            static_cast<int16_t>(rect[3])};
}

IntPoint app::GetCrossPoint(int x1, int y1, int x2, int y2, bool side) {
    // Swapping the points exchanges the two line directions, so a single formula serves both
    // sides.
    if (side) return GetCrossPoint(x2, y2, x1, y1, false);
    // Point 1 lies on a line where x / 2 + y is constant, point 2 on one where x / 2 - y is.
    // Adding the two constants gives x, and half their difference gives y: (8, 0) and (0, 0) have
    // 4 and 0, and cross at (4, 2).
    const int intercept = (x1 + 2 * y1) / 2;
    return {intercept + x2 / 2 - y2, (intercept + y2 - x2 / 2) / 2};
}

std::array<IntPoint, 2> app::GetCrossPoint(int x1, int y1, int x2, int y2) {
    // For (8, 0) and (0, 0) these are (4, -2) and (4, 2), the other two corners of the diamond
    // between the points.
    return {GetCrossPoint(x1, y1, x2, y2, true), GetCrossPoint(x1, y1, x2, y2, false)};
}

std::array<float, 3> app::GetInscribedCircle(float ax, float ay, float bx, float by, float cx, float cy) {
    return QuorvelMath::GetInscribedCircle(ax, ay, bx, by, cx, cy);
}

std::array<float, 3> app::GetCircumscribedCircle(float ax, float ay, float bx, float by, float cx, float cy) {
    return QuorvelMath::GetCircumscribedCircle(ax, ay, bx, by, cx, cy);
}

std::array<float, 3> app::GetEscribedCircle(float ax, float ay, float bx, float by, float cx, float cy, int side) {
    return QuorvelMath::GetEscribedCircle(ax, ay, bx, by, cx, cy, side);
}

}  // namespace game
