/*
 * Gives access to the ring of alternating straights and corners, and works out the circles a car
 * can follow through a bend. `Bend` gathers a corner and its neighbours and picks the course line
 * that forms the inner edge. `Fit` then crosses the prolonged entry and exit lanes with a chord
 * through the apex, and the resulting `TurnTriangle` blends between its tightest and widest
 * circles.
 */
#include "game/race/bend.h"

#include "framework/base/quorvel_math.h"
#include "game/core/app_data.h"
#include "game/core/map.h"

namespace game {
namespace {

/// Longer than any bend.
constexpr float FAR = 1000;

CircleOnMap ToCircle(const std::array<float, 3>& circle) {
    return {{circle[0], circle[1]}, circle[2]};
}

/// Midway between the headings on which the corner is entered and left.
Vec2 GetChordDirection(const CornerNode& corner) {
    // Folds the turn into 0 to 7. Entering on 0, a turn of 2 gives heading 1, and a turn of 1 the
    // mean of 0 and 1. A turn of -2 gives 3, the opposite of 7, which is the same line to `Fit`.
    const int turn = (corner.rotate_ + 8) % 8;
    const int heading = (corner.inAngle_ + turn / 2) % 8;
    return turn % 2 == 0 ? Heading(heading) : (Heading(heading) + Heading((heading + 1) % 8)) / 2;
}

}  // namespace

// Keeps a reference to the map's array, so the map must outlive the ring.
CourseRing::CourseRing(const Map& map) : nodes_(map.course_) {}

CourseRing::CourseRing() : CourseRing(*App().mapRace_) {}

// Parity is tested before wrapping; the ring's even size keeps it the same after. Index -1 is
// therefore the last corner.
StraightNode& CourseRing::Straight(int section) const {
    if (IsCorner(section)) ThrowInvalidCast();
    return static_cast<StraightNode&>(*nodes_[Wrap(section)]);
}

CornerNode& CourseRing::Corner(int section) const {
    if (!IsCorner(section)) ThrowInvalidCast();
    return static_cast<CornerNode&>(*nodes_[Wrap(section)]);
}

TurnTriangle::TurnTriangle(Vec2 entry, Vec2 vertex, Vec2 exit)
    : entry(entry),
      vertex(vertex),
      exit(exit),
      tightest(ToCircle(QuorvelMath::GetInscribedCircle(entry.x, entry.y, vertex.x, vertex.y, exit.x, exit.y))),
      widest(ToCircle(QuorvelMath::GetEscribedCircle(entry.x, entry.y, vertex.x, vertex.y, exit.x, exit.y,
                                                     QuorvelMath::SIDE_CA))) {}

// Centre and radius move in step, which keeps the circle touching both lines. With radii of 100
// and 20, 25 percent gives 80.
CircleOnMap TurnTriangle::Blend(float percent) const {
    return {widest.center + (tightest.center - widest.center) * percent / 100,
            widest.radius + (tightest.radius - widest.radius) * percent / 100};
}

Vec2 GetApex(const CornerNode& corner) {
    return corner.CheckReverse() ? corner.outerPoint_ : corner.innerPoint_;
}

Bend::Bend(const CourseRing& ring, int section)
    : corner(ring.Corner(section)),
      before(ring.Straight(section - 1)),
      after(ring.Straight(section + 1)),
      next(ring.Corner(section + 2)),
      reversed(corner.CheckReverse()),
      apex(reversed ? corner.outerPoint_ : corner.innerPoint_),
      farPoint(reversed ? corner.innerPoint_ : corner.outerPoint_) {}

// `normal_` points from the inside line to the outside one, so it is turned round when the inner
// edge is the outside line.
Line Bend::GetLane(const StraightNode& straight, int percent) const {
    const std::array<Vector3D, 2>& edge = reversed ? straight.outside_ : straight.inside_;
    const Vec2 offset = Vec2(straight.normal_) * (reversed ? -straight.width_ : straight.width_) * percent / 100;
    return {offset + edge[0], offset + edge[1]};
}

Line Bend::GetEntryLine(int percent) const {
    const Line lane = GetLane(before, percent);
    return {lane.from, lane.to + Heading(before.rotate_) * FAR};
}

// Prolonged backwards, whereas the entry lane is prolonged forwards, so that the two can meet
// within the bend.
Line Bend::GetExitLine(int percent) const {
    const Line lane = GetLane(after, percent);
    return {lane.from - Heading(after.rotate_) * FAR, lane.to};
}

TurnTriangle Bend::Fit(int inLine, int outLine) const {
    const Line entry = GetEntryLine(inLine);
    const Line exit = GetExitLine(outLine);
    const Vec2 reach = GetChordDirection(corner) * FAR;
    const Line chord{apex - reach, apex + reach};
    return {entry.Cross(chord), entry.Cross(exit), exit.Cross(chord)};
}

bool Bend::IsPastApex(Vec2 position) const {
    return (position - apex).Dot(reversed ? before.normal_ : after.normal_) >= 0;
}

}  // namespace game
