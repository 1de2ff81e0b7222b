// Walking the course's ring, and fitting circles into its bends.
#pragma once

#include "game/base/course.h"
#include "game/race/plane.h"

namespace game {

/// A map's course nodes. Any index is taken round the ring; straights lie at the even ones.
class CourseRing {
public:
    explicit CourseRing(const Map& map);
    /// That of the race that is running.
    CourseRing();

    static constexpr bool IsCorner(int section) { return section % 2 != 0; }

    int Size() const { return nodes_.Length(); }
    int Wrap(int section) const { return Mod(section + Size(), Size()); }
    StraightNode& Straight(int section) const;
    CornerNode& Corner(int section) const;

private:
    const Array<Ref<CourseNode>>& nodes_;
};

/// The triangle between the line on which a car comes, the one on which it leaves, and the bend's inner edge. Every
/// circle from the tightest to the widest touches both lines.
struct TurnTriangle {
    TurnTriangle(Vec2 entry, Vec2 vertex, Vec2 exit);

    /// 0 percent is the widest circle, 100 the tightest.
    CircleOnMap Blend(float percent) const;

    Vec2 entry;
    Vec2 vertex;
    Vec2 exit;
    CircleOnMap tightest;
    CircleOnMap widest;
};

/// A corner with its two straights, seen from its inner edge, whichever course line that is.
struct Bend {
    /// Two apexes nearer than this belong to one chicane.
    static constexpr float CHICANE_LENGTH = 200;

    Bend(const CourseRing& ring, int section);

    /// Parallel to a straight, `percent` of its width from the inner edge, in the direction of travel.
    Line GetLane(const StraightNode& straight, int percent) const;
    /// The two lanes, prolonged through the bend.
    Line GetEntryLine(int percent) const;
    Line GetExitLine(int percent) const;
    TurnTriangle Fit(int inLine, int outLine) const;

    /// Whether a car has come round the apex.
    bool IsPastApex(Vec2 position) const;
    /// Whether the next bend turns back to about the heading that this one was entered with.
    bool TurnsBack() const { return std::abs(GetTurn(corner.inAngle_, next.outAngle_)) <= 1; }

    CornerNode& corner;
    const StraightNode& before;
    const StraightNode& after;
    const CornerNode& next;
    const bool reversed;
    const Vec2 apex;
    const Vec2 farPoint;
};

/// The point of a corner's inner edge.
Vec2 GetApex(const CornerNode& corner);

/// Where a corner's best circle touches the outer side of a straight with that normal.
inline Vec2 GetBestCircleEdge(const CornerNode& corner, Vec2 normal) {
    return Vec2(corner.bestCircleX_, corner.bestCircleY_) + normal * corner.bestCircleRad_;
}

/// A turn of one eighth or less.
inline bool IsGentle(const CornerNode& corner) {
    return std::abs(corner.rotate_) <= 1;
}

}  // namespace game
