// Planning the racing line: a braking point on each straight, and an arc through each corner.
#include "framework/base/graph.h"
#include "game/race/bend.h"
#include "game/race/race_car.h"
#include "game/race/race_route_node.h"

namespace game {
namespace {

using Node = RaceRouteNode;

// How far before the turn-in point the straight ends: at the road's edge, and elsewhere.
constexpr float LATE_TURN_IN = 25;
constexpr float EARLY_TURN_IN = 50;
constexpr int NARROW_ROAD = 60;
/// A bend that leaves less room than this needs no steering.
constexpr float SMALLEST_RADIUS = 1;

Node& Append(Human& car, int flags, Vec2 position, Vec2 facing) {
    const auto node = Make<Node>();
    node->flag_ = flags;
    node->pos_ = position.ToArray();
    node->vec_ = facing.ToArray();
    car.route_.Add(node);
    return *node;
}

/// For the developers' overlay.
void RecordFit(Human& car, const TurnTriangle& turn) {
    car.minCircle_ = turn.tightest.ToArray();
    car.maxCircle_ = turn.widest.ToArray();
    car.triangle_ = std::array<Vector3D, 3>{turn.entry, turn.vertex, turn.exit};
}

/// (b - a) . (c - a), with b taken as a point, so that it rounds as the plan always has.
float DotFrom(Vec2 a, Vec2 b, Vec2 c) {
    return (b - a).Dot(c - a);
}

/// Where a circle touches the line that comes to `vertex` along the unit vector `heading`.
Vec2 GetTangentBefore(Vec2 vertex, Vec2 heading, const CircleOnMap& circle) {
    return vertex - heading * DotFrom(vertex, vertex - heading, circle.center);
}

/// The car's own circle or, when it is too late for that, the one that begins level with the car.
CircleOnMap ChooseCircle(const Human& car, const TurnTriangle& turn, Vec2 heading) {
    const Vec2 position = GetPosition(car);
    const auto lead = [&](const CircleOnMap& circle) { return DotFrom(position, position + heading, circle.center); };
    const CircleOnMap wanted = turn.Blend(car.targetSectionClipLine_);
    if (lead(wanted) >= 0) return wanted;
    const float toTightest = std::abs(lead(turn.tightest));
    return turn.Blend(100 - toTightest * 100 / (toTightest + std::abs(lead(turn.widest))));
}

void LimitSpeed(const Human& car, Node& node, const CircleOnMap& circle) {
    node.cornerSection_ = car.GetThisSection();
    node.cornerRadius_ = circle.radius;
    node.cornerSteering_ = car.GetSteering();
    node.speed_ =
        std::min(Human::CalcSpeed(circle.radius, node.cornerSteering_), car.GetCornerNodeMaxSpeed(node.cornerSection_));
}

Node& AppendArc(Human& car, const Bend& bend, Vec2 vertex, const CircleOnMap& circle) {
    // On a gentle bend the arc ends half-way to where the circle meets the exit line.
    const Vec2 onward = Heading(bend.after.rotate_);
    float along = DotFrom(vertex, vertex + onward, circle.center);
    if (IsGentle(bend.corner)) along /= 2;
    Node& arc = Append(car, Node::FLAG_MOVE | Node::FLAG_SPEED | Node::FLAG_SECTION | Node::FLAG_CIRCLE,
                       vertex + onward * along, Heading(bend.corner.outAngle_));
    LimitSpeed(car, arc, circle);
    arc.circleRadius_ = circle.radius;
    arc.circleCenter_ = circle.center.ToArray();
    arc.circleDirect_ = bend.corner.rotate_ < 0 ? -1 : 1;
    car.thisCircle_ = circle.ToArray();
    return arc;
}

/// A node just behind the car, which ends the section at once.
Node& AppendPassThrough(Human& car, const Bend& bend) {
    const Vec2 heading = Heading(bend.corner.outAngle_);
    return Append(car, Node::FLAG_SECTION, GetPosition(car) - heading, heading);
}

void PlanStraight(Human& car) {
    const Bend bend(CourseRing(), car.targetSection_);
    const TurnTriangle turn = bend.Fit(car.targetSectionInLine_, car.targetSectionOutLine_);
    const CircleOnMap circle = turn.Blend(car.targetSectionClipLine_);
    RecordFit(car, turn);
    car.thisCircle_ = circle.ToArray();

    const Vec2 heading = Heading(bend.before.rotate_);
    const Vec2 turnIn = GetTangentBefore(turn.vertex, heading, circle);
    Node& node = Append(car, Node::FLAG_SECTION | (car.CheckDrift() ? Node::FLAG_DRIFT : Node::FLAG_BRAKE),
                        turnIn - heading * LATE_TURN_IN, heading);
    node.posture_ = (turnIn - heading * EARLY_TURN_IN).ToArray();
    node.cornerSection_ = car.targetSection_;
    node.speed_ = car.GetCornerNodeMaxSpeed(car.targetSection_);
}

/// In percent of the width from the bend's inner edge.
int MeasureEntryLine(const Human& car, const Bend& bend) {
    const Line edge{bend.before.outside_[0], bend.before.outside_[1]};
    const int fromOutside =
        ToInt((edge.Foot(GetPosition(car)) - GetPosition(car)).Length() * 100 / bend.before.width_ + 0.5f);
    return bend.reversed ? fromOutside : 100 - fromOutside;
}

void PlanCorner(Human& car) {
    const Bend bend(CourseRing(), car.GetThisSection());
    car.targetSectionInLine_ = MeasureEntryLine(car, bend);
    const TurnTriangle turn = bend.Fit(car.targetSectionInLine_, car.targetSectionOutLine_);
    if (turn.tightest.radius < SMALLEST_RADIUS) {
        // The entry node turned into one: it keeps the entry's speed of 1.
        AppendPassThrough(car, bend).speed_ = 1;
        return;
    }
    RecordFit(car, turn);

    const Vec2 heading = Heading(bend.before.rotate_);
    const CircleOnMap circle = ChooseCircle(car, turn, heading);
    Node& entry = Append(car, Node::FLAG_MOVE | Node::FLAG_SPEED | Node::FLAG_LINEMOVE,
                         GetTangentBefore(turn.vertex, heading, circle), heading);
    LimitSpeed(car, entry, circle);
    entry.line_ =
        bend.before.width_ <= NARROW_ROAD ? std::clamp(car.targetSectionInLine_, 15, 85) : car.targetSectionInLine_;
    AppendArc(car, bend, turn.vertex, circle);

    if (bend.TurnsBack() && (GetApex(bend.next) - bend.apex).Length() < Bend::CHICANE_LENGTH) {
        for (const Ref<Node>& node : car.route_) {
            node->flag_ &= ~Node::FLAG_SPEED;
        }
    }
}

/// Plans the rest of the arc from where the car points; false when no arc leads on from there.
bool ReplanArc(Human& car, const Bend& bend) {
    const Vec2 position = GetPosition(car);
    const Vec2 heading = AngleToDirection(car.rotate_);
    const Line exit = bend.GetExitLine(car.targetSectionOutLine_);
    const Vec2 vertex = Line{position, position + heading * 1000}.Cross(exit);
    const float toVertex = DotFrom(position, position + heading, vertex);
    const Vec2 onward = exit.to - vertex;
    const bool cutsCorner = Line{position, vertex}.Hits(bend.GetLane(bend.before, 10));
    // A crossing at the lane's end leaves no direction to go on in: the fit fails there.
    if (toVertex < 0 || cutsCorner || onward.LengthSq() == 0) return false;

    const TurnTriangle turn(position, vertex, vertex + onward.Unit() * (vertex - position).Length());
    if (turn.tightest.radius < SMALLEST_RADIUS) {
        AppendPassThrough(car, bend);
        return true;
    }
    RecordFit(car, turn);
    if (std::isinf(turn.widest.radius)) return false;

    Node& arc = AppendArc(car, bend, vertex, ChooseCircle(car, turn, heading));
    if (bend.IsPastApex(position)) {
        arc.flag_ &= ~Node::FLAG_SPEED;
        car.StraightenOut(arc);
    }
    return true;
}

/// Steers at the apex for a few frames, and then tries again.
void AppendFallback(Human& car, const Bend& bend) {
    // In percent of the way from the apex to the far point.
    float outward = (GetPosition(car) - bend.apex).LengthSq() < 70 * 70 ? -10.0f : 0.0f;
    if (std::abs(bend.corner.rotate_) < 2) outward = 15;
    Node& node = Append(car, Node::FLAG_MOVE | Node::FLAG_SECTION | Node::FLAG_CURVE,
                        bend.apex + (bend.farPoint - bend.apex) * outward / 100, bend.corner.clipVec_);
    node.remakeRouteWait_ = Graph::Easing(5, 2, 10, ToInt(car.rapid_ - 10), 0);
    car.triangle_.reset();
}

}  // namespace

void Human::MakeRoute() {
    if (CourseRing::IsCorner(targetSection_)) {
        PlanStraight(*this);
    } else {
        PlanCorner(*this);
    }
}

void Human::RemakeRouteInStraight() {
    if (CourseRing::IsCorner(GetThisSection())) return;
    route_.Clear();
    PlanStraight(*this);
}

void Human::RemakeRouteInCorner() {
    if (!CourseRing::IsCorner(GetThisSection())) return;
    route_.Clear();
    const Bend bend(CourseRing(), GetThisSection());
    bool planned = false;
    try {
        planned = ReplanArc(*this, bend);
    } catch (const Exception&) {
        // An arc that cannot be fitted is as good as none.
        route_.Clear();
    }
    if (!planned) AppendFallback(*this, bend);
}

void Human::Corner(StraightNode&, CornerNode&, StraightNode&) {}

void Human::StraightenOut(RaceRouteNode& arc) {
    arc.flag_ = (arc.flag_ & ~Node::FLAG_CIRCLE) | Node::FLAG_ROTATE;
    arc.circleCenter_.reset();
    arc.targetRot_ = CourseRing().Straight(targetSection_).rotate_ * 45;
    triangle_.reset();
}

}  // namespace game
