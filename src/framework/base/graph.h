// Easing and curves, for animations and for balance values that grow with a level, a rank or time.
#pragma once

#include <array>
#include <cstdint>

namespace quorvel::Graph {

/// The curve parameter at which a Bezier curve reaches its last control point.
inline constexpr int BEZIER_END = 4096;

/// The value at `frame` of a move from `v0` to `v1` that lasts `length`; it never leaves that range.
/// `edging` is the shape in percent: 0 is linear, 100 lands at zero speed, -100 starts at zero speed.
/// All three widths compute in single precision, and the game's balance depends on exactly that rounding.
int Easing(int v0, int v1, int length, int frame, int edging);
int64_t Easing(int64_t v0, int64_t v1, int64_t length, int64_t frame, int edging);
float Easing(float v0, float v1, float length, float frame, float edging);

/// The point (x, y) of a quadratic Bezier curve; a `t` outside 0..`BEZIER_END` extrapolates. The point is returned
/// as a value in place of a `result` array that the caller passes in to be filled (or that is made when null).
std::array<int, 2> Bezier(int x1, int y1, int x2, int y2, int x3, int y3, int t);
std::array<float, 2> BezierF(float x1, float y1, float x2, float y2, float x3, float y3, int t);

/// Moves from `v1` toward `v2` in steps that shrink every frame, and stops one smallest step short of `v2`.
int Lerp(int v1, int v2, int length, int frame);

}  // namespace quorvel::Graph
