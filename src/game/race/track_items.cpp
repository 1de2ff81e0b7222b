// Placing orbs, caskets and cows on the track.
#include "framework/base/fast_math.h"
#include "framework/base/graph.h"
#include "framework/render/matrix.h"
#include "game/base/course.h"
#include "game/core/car.h"
#include "game/core/map.h"
#include "game/core/util.h"
#include "game/race/casket_box.h"
#include "game/race/race_car.h"
#include "game/screen/race_form.h"

namespace game {
namespace {

using AubPoint = RaceForm::AubPoint;

/// A place along the lap: so far into the stretch of one checkpoint.
class TrackPlace {
public:
    // Takes both values as they are: the stretch must be a valid index, and an offset beyond its
    // end needs a call to Advance before a point is read.
    TrackPlace(int stretch, float offset) : stretch_(stretch), offset_(offset) {}

    /// A position in a corner moves on to the start of the next straight.
    static TrackPlace OnStraight(float position) {
        // Stands if no straight below matches, as for a position past the end of the lap. Advance
        // then walks it from the start and wraps: on a lap of 5000, 5200 comes out at 200.
        TrackPlace place(0, position);
        // Straights have the even indices and corners the odd ones.
        for (int index = 0; index < RaceMap().checkPoints_.Length(); index += 2) {
            const CheckPoint& straight = *RaceMap().checkPoints_[index];
            if (position < straight.untilDist_ + straight.dist_) {
                // For a straight from 600 to 900, position 700 gives offset 100, while 550, in the
                // corner before it, gives -50 and is raised to 0.
                place = {index, std::max(position - straight.untilDist_, 0.0f)};
                break;
            }
        }
        place.Advance(0);
        return place;
    }

    void Advance(float distance) {
        // The length is subtracted before the stretch moves on, so it is that of the stretch being
        // left. From 90 on a stretch of 100, advancing 40 gives 130 and ends 30 into the next.
        // Only forward moves are carried over.
        for (offset_ += distance; offset_ > Stretch().dist_; stretch_ = Wrap(1)) {
            offset_ -= Stretch().dist_;
        }
    }

    float GetPosition() const { return Stretch().untilDist_ + offset_; }

    /// `line` is in percent of the width, from the inner side.
    Vec2 GetPoint(int line) const {
        // Not limited to 0 to 1: MakeCasket passes lines beyond both edges, and the point then
        // lies beside the track.
        const float share = static_cast<float>(line) / 100;
        return IsCorner() ? GetCornerPoint(share) : GetStraightPoint(share);
    }

    /// How much longer than measured the middle of the track is here.
    float GetStretchFactor() const {
        if (!IsCorner()) return 1;
        const float arc = (2 * Width(-1) + 2 * Width(1)) * 3.14f * Stretch().arcAngle_ / 360 * 0.5f;
        return std::abs(arc) / Stretch().dist_;
    }

private:
    int Wrap(int ahead) const {
        // Adding the count keeps the sum from going negative: one back from stretch 0 of 6 is 0 -
        // 1 + 6 = 5.
        const int count = RaceMap().checkPoints_.Length();
        return Mod(stretch_ + ahead + count, count);
    }

    const CheckPoint& Stretch(int ahead = 0) const { return *RaceMap().checkPoints_[Wrap(ahead)]; }
    // Valid only where that index is a straight: 0 on a straight, -1 or 1 in a corner. The course
    // and the checkpoints share their indices.
    const StraightNode& Straight(int ahead) const { return *Cast<StraightNode>(RaceMap().course_[Wrap(ahead)]); }
    float Width(int ahead) const { return static_cast<float>(Straight(ahead).width_); }
    bool IsCorner() const { return RaceMap().course_[stretch_]->GetNodeType() == CourseNode::TYPE_CORNER; }
    float Ease(float from, float to) const { return Graph::Easing(from, to, Stretch().dist_, offset_, 0.0f); }

    Vec2 GetCornerPoint(float share) const {
        Vec2 outward = Stretch().arcVec1_;
        Matrix::Rotate(Ease(0, Stretch().arcAngle_)).MapPoints(outward.x, outward.y);
        // The direction turns about the corner's pivot as the offset grows, while the width passes
        // from that of the straight before to that of the straight after.
        return Vec2(*Stretch().arcPos_) + outward * (Ease(Width(-1), Width(1)) * share);
    }

    Vec2 GetStraightPoint(float share) const {
        const Vec2 behind = *Stretch(-1).arcPos_;
        const Vec2 ahead = *Stretch(1).arcPos_;
        // The straight is bounded by the radius on which the corner behind ends and the one on
        // which the corner ahead begins. Each edge is cut by both lines and the point is taken
        // between the cuts, so that it meets the corners at either end.
        const Line start{behind, behind + Stretch(-1).arcVec2_};
        const Line end{ahead, ahead + Stretch(1).arcVec1_};
        const auto along = [&](const std::array<Vector3D, 2>& points) {
            const Line edge{points[0], points[1]};
            const Vec2 from = start.Cross(edge);
            return from + (end.Cross(edge) - from) * Ease(0, 1);
        };
        const Vec2 inner = along(Straight(0).inside_);
        return inner + (along(Straight(0).outside_) - inner) * share;
    }

    int stretch_;
    float offset_;
};

/// A row of orbs keeps its line for a few steps, and then changes to a clearly different one.
class OrbLane {
public:
    int Next() {
        constexpr int MIN_CHANGE = 20;
        // A hold of 2 returns the same line for two more calls; the third draws a new one. The
        // hold has dropped to -1 by then, but is set again below.
        if (hold_-- > 0) return line_;
        const int before = line_;
        // The difference starts at 0, so at least one line is drawn.
        while (std::abs(line_ - before) < MIN_CHANGE) {
            line_ = Util::Random(100);
        }
        hold_ = Util::Random(5);
        return line_;
    }

private:
    int line_ = 0;
    int hold_ = 0;
};

bool IsCrowded(const RaceForm& form, Vec2 point) {
    constexpr float SPACING = 15;
    // Orbs from earlier calls count too, not just those of the row being laid.
    return std::ranges::any_of(form.aubPoints_.List(), [point](const Ref<AubPoint>& orb) {
        return (Vec2(Int2{orb->x_, orb->y_}) - point).LengthSq() < SPACING * SPACING;
    });
}

/// Makes an orb fly out of `car` to where it lies; the later ones wait longer.
void Launch(AubPoint& orb, const Ref<Human>& car, int order) {
    const auto angle = static_cast<float>(Util::Random(40) - 20);
    const auto speed = static_cast<float>(Util::Random(20) + 10);
    orb.player_ = car;
    // Copies the resting place, so the orb's position must be set before the launch.
    orb.toX_ = orb.x_;
    orb.toY_ = orb.y_;
    // Orbs share a delay in pairs: orders 0 and 1 start at -7, 2 and 3 at -8, and order 19 at -16.
    orb.frame_ = -7 - order / 2;
    orb.state_ = AubPoint::STATE_APPEAR;
    orb.vx_ = car->oldVX_ + FastMath::Sin(angle) * speed;
    orb.vy_ = car->oldVY_;
    orb.vh_ = FastMath::Cos(angle) * speed;
}

float GetOrbStart(const Ref<Human>& car) {
    // Sixty steps at top speed and 200 more ahead: from 1000 with a top speed of 10, that is 1800.
    // It may pass the end of the lap, which OnStraight wraps.
    if (car) return car->movingPosition_ + 200 + car->GetMaxRapid() * 60;
    return static_cast<float>(Util::Random(ToInt(RaceMap().totalDistance_) - 1000) + 300);
}

/// The checkpoint after the first that holds `position`, or -1.
int FindStretch(float position) {
    for (int index = 1; index < RaceMap().checkPoints_.Length(); index++) {
        const CheckPoint& stretch = *RaceMap().checkPoints_[index];
        if (position >= stretch.untilDist_ && position < stretch.untilDist_ + stretch.dist_) return index;
    }
    return -1;
}

}  // namespace

void RaceForm::MakeAub(Ref<Human> car, int num) {
    constexpr float ROW_SPACING = 40;
    constexpr int GROUP_PERCENT = 30;
    // -1 asks for the default: a fifth of the tank, so 20 orbs for a tank of 100, or a single orb
    // without a car.
    if (num == -1) num = car ? car->car_->GetNitroTankCapacity() / 5 : 1;
    TrackPlace place = TrackPlace::OnStraight(std::max(GetOrbStart(car), 0.0f));
    if (num < 1) return;

    OrbLane lane;
    // The place moves on even when a row yields no orb, so a crowded spot cannot hold up the loop.
    for (int placed = 0; placed < num; place.Advance(ROW_SPACING * place.GetStretchFactor())) {
        const int line = lane.Next();
        const int abreast = Util::Random(100) < GROUP_PERCENT ? 1 + Util::Random(3) : 1;
        for (int member = 0; member < abreast && placed < num; member++) {
            const Vec2 point = place.GetPoint(member == 0 ? line : Util::Random(100));
            // A crowded orb is skipped without counting as placed, and a later row makes up for
            // it.
            if (IsCrowded(*this, point)) continue;
            const auto orb = Make<AubPoint>();
            orb->x_ = ToInt(point.x);
            orb->y_ = ToInt(point.y);
            orb->pos_ = place.GetPosition();
            orb->state_ = AubPoint::STATE_NORMAL;
            if (car) Launch(*orb, car, placed);
            aubPoints_.Add(orb);
            placed++;
        }
    }
    if (!car) return;
    // Takes one full tank's worth, never going below 0.
    car->car_->nitro_ = std::max(car->car_->nitro_ - car->car_->GetNitroTankCapacity(), 0);
    car->aubFrame_ = 1;
    // The last orb waits longest, so it sets the length: with 20 orbs its frame is -16, giving 26.
    // At least one orb exists here, as num is 1 or more.
    car->aubFrameLength_ = 10 - aubPoints_.LastElement()->frame_;
}

void RaceForm::MakeCasket(int num) {
    // Also keeps the division by num below from dividing by zero.
    if (num < 1) return;
    const Array<Ref<CheckPoint>>& stretches = RaceMap().checkPoints_;
    int range = 0;
    // The first stretch is left out, here as in FindStretch, so no casket lies on it.
    for (int index = 1; index < stretches.Length(); index++) {
        range += ToInt(stretches[index]->dist_);
    }
    // A quarter of the average share: 6000 for 5 caskets gives 300. Each casket bars less than
    // this on either side, so num of them block at most half the range and the retries can find
    // room.
    const int gap = range / num / 4;
    while (num > 0) {
        const int position = Util::Random(range) + ToInt(stretches[0]->dist_);
        const int stretch = FindStretch(static_cast<float>(position));
        // Rounding can put a position just outside: if the first stretch is 300.5 long, 300 still
        // lies on it. Such a draw is repeated.
        if (stretch == -1) continue;
        // It may hover up to a quarter of the width beside the track.
        const int line = Util::Random(151) - 25;
        const auto isNear = [&](const Ref<CasketBox>& other) { return std::abs(other->position_ - position) < gap; };
        if (std::ranges::any_of(caskets_.List(), isNear)) continue;

        const TrackPlace place(stretch, static_cast<float>(position) - stretches[stretch]->untilDist_);
        const Vec2 point = place.GetPoint(line);
        const auto casket = Make<CasketBox>();
        casket->position_ = position;
        casket->pos_ = {point.x, point.y, CasketBox::HEIGHT};
        caskets_.Add(casket);
        num--;
    }
}

void RaceForm::MakeCow(Human& car) {
    constexpr int MIDDLE = 50;
    // Ten steps at top speed and 120 more ahead: from 1000 with a top speed of 10, that is 1220.
    const TrackPlace place = TrackPlace::OnStraight(std::max(car.movingPosition_ + 120 + car.GetMaxRapid() * 10, 0.0f));
    const Vec2 point = place.GetPoint(MIDDLE);
    const auto cow = Make<Cow>();
    cow->x_ = point.x;
    cow->y_ = point.y;
    cow->line_ = MIDDLE;
    cow->pos_ = place.GetPosition();
    cows_.Add(cow);
}

}  // namespace game
