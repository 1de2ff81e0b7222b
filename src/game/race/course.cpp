// Building a circuit's nodes and checkpoints from its two course lines.
#include "game/base/course.h"

#include "framework/base/quorvel_math.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/records/entry_data.h"
#include "game/race/bend.h"

namespace game {
namespace {

constexpr int HEADINGS = 8;
// The search in `MakeBestCornerCircle` tightens a corner no further than this percentage.
constexpr int TIGHTEST_FITTED_CLIP = 90;

struct Edges {
    Int2 inside;
    Int2 outside;
};

[[noreturn]] void RejectCourse(const Map& map, const String& reason) {
    throw InvalidOperationException(Concat(map.file_, ", stage ", map.stageNo_, ": ", reason));
}

// Builds the stretch between two neighbouring points of the course lines; the inside line gives
// its heading.
Ref<StraightNode> MakeStraight(const Ref<Map>& map, const Edges& from, const Edges& to) {
    const auto straight = Make<StraightNode>(map);
    straight->inside_ = {Vec2(from.inside), Vec2(to.inside)};
    straight->outside_ = {Vec2(from.outside), Vec2(to.outside)};
    const Vec2 along = Vec2(to.inside) - from.inside;
    const Vec2 middle = Vec2(from.inside) + Vec2(ToInt(along.x / 2), ToInt(along.y / 2));
    // Measured square to the outside line from the middle of the inside one, since the ends of the
    // two lines need not lie abeam.
    straight->width_ = ToInt((Line{from.outside, to.outside}.Foot(middle) - middle).Length());
    straight->length_ = ToInt(std::min(along.Length(), (Vec2(to.outside) - from.outside).Length()));

    // Rounds to the nearest eighth of a turn: 67 degrees gives 1 and 68 gives 2.
    straight->rotate_ = (ToInt(DirectionToAngle(along)) + 22) / 45;
    if (straight->rotate_ >= HEADINGS) RejectCourse(*map, "a straight runs in no known heading");
    // The sign is chosen so that the normal points from the inside line to the outside one in
    // either course direction. `Bend` and the checkpoints rely on this.
    const Vec2 normal = Vec2(along.y, -along.x).Unit();
    straight->normal_ = map->CheckReverseCourse() ? -normal : normal;
    return straight;
}

// Both straights must be finished. `innerPoint_` is on the inside course line whichever way the
// corner turns; `CheckReverse` tells which point is the apex.
Ref<CornerNode> MakeCorner(const Ref<Map>& map, const StraightNode& before, const StraightNode& after) {
    const auto corner = Make<CornerNode>(map);
    corner->inAngle_ = before.rotate_;
    corner->outAngle_ = after.rotate_;
    corner->rotate_ = GetTurn(before.rotate_, after.rotate_);
    corner->innerPoint_ = after.inside_[0];
    corner->outerPoint_ = after.outside_[0];
    corner->clipVec_ = (Heading(before.rotate_) + Heading(after.rotate_)).Unit();
    const Vec2 middle = (corner->innerPoint_ + corner->outerPoint_) / 2;
    corner->roadType_ = Human::GetRoadType(middle.x, middle.y, 0);
    if (IsGentle(*corner)) corner->clipLine_ = 40;
    return corner;
}

// Centred on the middle of the road. On a road 80 wide the radius is 40, or 80 for a gentle
// corner.
CircleOnMap GetRoughCircle(const CornerNode& corner) {
    const Vec2 across = corner.outerPoint_ - corner.innerPoint_;
    return {across / 2 + corner.innerPoint_, across.Length() / (IsGentle(corner) ? 1 : 2)};
}

/// The nearer the next bend, the less room a car may take on its way out of this one.
void AdaptToNextBend(CornerNode& corner, const CornerNode& next) {
    const CircleOnMap here = GetRoughCircle(corner);
    const CircleOnMap there = GetRoughCircle(next);
    const float apartSq = (there.center - here.center).LengthSq();
    const float reach = here.radius + there.radius;
    // Compares squares to save a root. With two radii of 40, `within(2)` holds while the centres
    // are less than 160 apart.
    const auto within = [&](float times) { return apartSq < (times * reach) * (times * reach); };
    // Holds only for two bends of one eighth that turn opposite ways.
    if (corner.rotate_ * next.rotate_ == -1) {
        corner.outLine_ = 50;
    } else if (within(2)) {
        if (within(1)) corner.clipLine_ = 95;
        corner.outLine_ = IsGentle(next) ? 40 : 10;
    } else if (within(3)) {
        corner.outLine_ = 50;
    }

    // Taken on the same course line as this corner's own apex, even if the next bend has its apex
    // on the other.
    const Vec2 nextApex = corner.CheckReverse() ? next.outerPoint_ : next.innerPoint_;
    const bool hairpin =
        (nextApex - GetApex(corner)).LengthSq() < 70 * 70 && std::abs(corner.rotate_ + next.rotate_) == 3;
    // Comes last so that it overrides the values set above.
    if (hairpin) {
        corner.clipLine_ = 5;
        corner.outLine_ = 10;
    }
}

// Later conditions replace earlier ones. A gentle corner with `outLine_` 50 gets 120, doubled to
// 240; a sharper one with `outLine_` 10 and `clipLine_` 5 gets 60.
float GetRadiusLimit(const CornerNode& corner) {
    float limit = IsGentle(corner) ? 5000 : 300;
    if (corner.outLine_ <= 50) limit = 120;
    if (corner.outLine_ <= 10 && corner.clipLine_ <= 10) limit = 60;
    return IsGentle(corner) ? 2 * limit : limit;
}

Ref<CheckPoint> MakeCornerCheckPoint(const Bend& bend) {
    const auto point = Make<CheckPoint>();
    point->arcPos_ = point->targetPos_ = bend.apex;
    point->targetVec_ = Heading(bend.corner.outAngle_);
    point->arcNormal1_ = bend.before.normal_;
    point->arcNormal2_ = bend.after.normal_;
    // Both vectors point from the apex across the road, so they are turned round when the apex is
    // on the outside line.
    point->arcVec1_ = bend.before.normal_ * (bend.reversed ? -1 : 1);
    point->arcVec2_ = bend.after.normal_ * (bend.reversed ? -1 : 1);
    point->arcAngle_ = GetSignedAngle(point->arcVec1_, point->arcVec2_);

    // The normals keep their sign here even for a reversed bend. That only turns the triangle
    // about the apex, and its inscribed circle stays the same size.
    const Vec2 entry = bend.apex + Vec2(bend.before.normal_) * static_cast<float>(bend.before.width_);
    const Vec2 exit = bend.apex + Vec2(bend.after.normal_) * static_cast<float>(bend.after.width_);
    // The arc counts as half the circumference of the inscribed circle; element 2 is the radius.
    point->dist_ = QuorvelMath::PI *
                   QuorvelMath::GetInscribedCircle(bend.apex.x, bend.apex.y, entry.x, entry.y, exit.x, exit.y)[2];
    return point;
}

/// It runs from the apex `start` to that of `end`.
Ref<CheckPoint> MakeStraightCheckPoint(const StraightNode& straight, Vec2 start, const CornerNode& end) {
    const auto point = Make<CheckPoint>();
    point->targetPos_ = GetApex(end);
    point->targetVec_ = Heading(straight.rotate_) + Heading(end.outAngle_);
    point->rotate_ = straight.rotate_;
    // The way from apex to apex, measured along the heading. It is 0 if the next apex lies level
    // or behind, so lap distance never runs backwards.
    point->dist_ = std::max((GetApex(end) - start).Dot(Heading(straight.rotate_)), 0.0f);
    return point;
}

}  // namespace

// True when the apex is on the outside course line. On a reverse course that is a `rotate_` of 0
// or more, otherwise a negative one.
bool CornerNode::CheckReverse() const {
    return (rotate_ < 0) != map_->CheckReverseCourse();
}

WallObject::WallObject(int x1, int y1, int x2, int y2, float nx, float ny)
    : p1_(x1, 0, y1),
      p2_(x2, 0, y2),
      normal_(nx, 0, ny),
      rect_(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)) {}

// Works in passes: straights, corners from their two straights, adaptation to the next bend, and
// last the circles, which need the final lines. A map without course lines is left alone.
void Map::CreateCource() {
    const Array<Int2>& inside = courseLines_[COURSE_INSIDE];
    const Array<Int2>& outside = courseLines_[COURSE_OUTSIDE];
    const int points = inside ? inside.Length() : 0;
    if (points == 0) return;
    if (!outside || outside.Length() != points) RejectCourse(*this, "the course lines differ in length");

    course_ = Array<Ref<CourseNode>>(2 * points);
    // The ring may be made before the nodes exist, because it refers to the array and its size is
    // already set.
    const CourseRing ring(*this);
    for (int i = 0; i < points; i++) {
        const int next = (i + 1) % points;
        course_[2 * i] = MakeStraight(Self(this), {inside[i], outside[i]}, {inside[next], outside[next]});
    }
    for (int section = 1; section < ring.Size(); section += 2) {
        course_[section] = MakeCorner(Self(this), ring.Straight(section - 1), ring.Straight(section + 1));
    }
    for (int section = 1; section < ring.Size(); section += 2) {
        AdaptToNextBend(ring.Corner(section), ring.Corner(section + 2));
    }
    // The cars keep off the edge on the start straight.
    ring.Corner(1).inLine_ = 70;
    // Must follow the pass above, which could otherwise overwrite this `outLine_`. Index -1 is the
    // last corner, the one that leads onto the start straight.
    ring.Corner(-1).outLine_ = 70;
    for (int section = 1; section < ring.Size(); section += 2) {
        MakeBestCornerCircle(section);
    }
}

void Map::MakeBestCornerCircle(int node) {
    const Bend bend(CourseRing(*this), node);
    CornerNode& corner = bend.corner;
    const TurnTriangle turn = bend.Fit(corner.inLine_, corner.outLine_);

    const float limit = GetRadiusLimit(corner);
    // A higher clip means a smaller circle. With radii from 500 down to 100, a limit of 300 and a
    // clip of 40, the search stops at 51 and stores 52. A clip of 90 or more is kept.
    if (turn.Blend(corner.clipLine_).radius >= limit && corner.clipLine_ < TIGHTEST_FITTED_CLIP) {
        int clip = corner.clipLine_ + 1;
        while (clip < TIGHTEST_FITTED_CLIP && turn.Blend(clip).radius >= limit) {
            clip++;
        }
        corner.clipLine_ = std::min(clip + 1, TIGHTEST_FITTED_CLIP);
    }
    const CircleOnMap best = turn.Blend(corner.clipLine_);
    corner.bestCircleX_ = best.center.x;
    corner.bestCircleY_ = best.center.y;
    corner.bestCircleRad_ = best.radius;
}

// Needs the nodes from `CreateCource`. Sections are measured in ring order, and each takes the sum
// of those before it as its `untilDist_`.
void Map::CreateCheckPoints() {
    if (!course_) return;
    const CourseRing ring(*this);
    checkPoints_ = Array<Ref<CheckPoint>>(ring.Size());
    totalDistance_ = 0;
    for (int section = 0; section < ring.Size(); section++) {
        const Ref<CheckPoint> point =
            CourseRing::IsCorner(section)
                ? MakeCornerCheckPoint(Bend(ring, section))
                : MakeStraightCheckPoint(ring.Straight(section), GetApex(ring.Corner(section - 1)),
                                         ring.Corner(section + 1));
        point->section_ = section;
        point->untilDist_ = totalDistance_;
        totalDistance_ += point->dist_;
        checkPoints_[section] = point;
    }
    // Lap distance starts at the apex of the last corner, so the start line is measured from there
    // along the first straight.
    startLineDist_ = ToInt((Vec2(startLinePoint_) - GetApex(ring.Corner(-1))).Dot(Heading(ring.Straight(0).rotate_)));
}

bool Map::CheckReverseCourse() const {
    return courseDirection_ == 0 || courseDirection_ == 1;
}

float Map::GetTotalLapsDistance() const {
    return totalDistance_ * laps_;
}

int Map::GetNPCEntries() const {
    return entry_ ? entry_->entries_ : 0;
}

}  // namespace game
