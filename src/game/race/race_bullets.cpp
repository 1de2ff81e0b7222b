// Bullets: their flight, what they hit, and their trail.
#include <algorithm>
#include <array>

#include "framework/base/fast_math.h"
#include "framework/base/quorvel_math.h"
#include "game/base/particles.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"
#include "game/core/sounds.h"
#include "game/race/race_car.h"
#include "game/race/race_flow.h"

namespace game {
namespace {

using Bullet = RaceForm::Bullet;

/// How far behind the bullet its smoke begins.
constexpr float TAIL = 30;

/// The map is twice as wide as it is high.
Vec2 GetDirection(const Bullet& bullet) {
    // Each step of dir_ is an eighth of a turn: 0 gives 45 degrees, up and to the right, and 2
    // gives 135, down and to the right. Doubling x before Unit() bends the line to the map's
    // slope, and the result still has length 1, so speed_ alone sets how far a step goes.
    const auto angle = static_cast<float>(bullet.dir_ * 45 + 45);
    return Vec2(2 * FastMath::Sin(angle), -FastMath::Cos(angle)).Unit();
}

std::optional<Vec2> CrossCircle(const Line& path, Vec2 center, float radius) {
    Vector3D cross;
    if (!QuorvelMath::CheckHitLineCircle(path.from, path.to - path.from, center, radius, &cross)) return {};
    return cross;
}

std::optional<Vec2> HitCar(const Bullet& bullet, const Line& path, const Human& car) {
    constexpr float RADIUS = 13;
    constexpr float HEIGHT = 18;
    // The bullet passes its own team's cars, a racer without a car, and a car that is already
    // blown away.
    if (car.type_ != Human::TYPE_VEHICLE || !car.car_ || car.team_ == bullet.team_ || car.blow_ > 0) return {};
    // Both ends of the range count: with h_ at 5, a car stops bullets at heights from 5 to 23.
    if (bullet.h_ < car.h_ || bullet.h_ > car.h_ + HEIGHT) return {};
    const Vec2 center = GetPosition(car);
    if (const std::optional<Vec2> cross = CrossCircle(path, center, RADIUS)) return cross;
    // Covers a step that begins or ends within the circle when the line test reports no crossing.
    // The centre then stands for the point of the hit.
    if ((path.to - center).Length() <= RADIUS || (path.from - center).Length() <= RADIUS) return center;
    return {};
}

/// Blows the nearest car on the path away, and tells where it was.
std::optional<Vec2> StrikeCar(const Bullet& bullet, const Line& path) {
    Ref<Human> nearest;
    float nearestSq = 0;
    for (const Ref<Human>& car : App().allHumans_) {
        const std::optional<Vec2> hit = HitCar(bullet, path, *car);
        if (!hit) continue;
        // Measured from the start of the path, so the car met first wins; on a tie the one earlier
        // in the list stays.
        const float distanceSq = (*hit - path.from).LengthSq();
        if (nearest && distanceSq >= nearestSq) continue;
        nearest = car;
        nearestSq = distanceSq;
    }
    if (!nearest) return {};
    // The effects wait until the search is over, so one step strikes one car at most. While blow_
    // stays above 0, HitCar lets other bullets through this car.
    nearest->blowTime_ = 20;
    nearest->blowScale_ = 40;
    nearest->blow_ = 1;
    nearest->blowSpin_ = true;
    nearest->rapid_ *= 0.1f;
    return GetPosition(*nearest);
}

/// Where a rail or a board runs through its cell.
std::optional<Line> GetBarrier(int collisionType, int frame) {
    constexpr Vec2 LEFT{0, 15};
    constexpr Vec2 TOP{30, 0};
    constexpr Vec2 RIGHT{60, 15};
    constexpr Vec2 BOTTOM{30, 30};
    constexpr Line ACROSS{LEFT, RIGHT};
    constexpr std::array<std::optional<Line>, 8> GUARDRAILS{
        Line{LEFT, BOTTOM}, Line{BOTTOM, RIGHT}, std::nullopt, ACROSS,
        Line{TOP, RIGHT},   Line{LEFT, TOP},     std::nullopt, ACROSS};
    constexpr std::array ADRAILS{Line{TOP, RIGHT}, Line{TOP, LEFT}, ACROSS};
    constexpr std::array BOARDS{Line{{15, 7}, {45, 22}}, Line{{45, 7}, {15, 22}}, ACROSS};
    constexpr int FRAMES_PER_SHAPE = 50;
    // A negative frame would pass the signed size check below and read before the start of the
    // table.
    if (frame < 0) return {};

    if (collisionType == ChipModel::COLLISIONTYPE_GUARDRAIL) {
        // Frames 2 and 6 have no line, so the bullet flies on through such a cell.
        return frame < std::ssize(GUARDRAILS) ? GUARDRAILS[frame] : std::nullopt;
    }
    // Frame 49 still gives shape 0 and frame 120 gives shape 2, the straight line. From 150 on
    // there is no barrier.
    const int shape = frame / FRAMES_PER_SHAPE;
    if (shape >= std::ssize(BOARDS)) return {};
    return collisionType == ChipModel::COLLISIONTYPE_ADRAIL ? ADRAILS[shape] : BOARDS[shape];
}

std::optional<Vec2> HitChip(const MapChip& chip, const Line& path, Vec2 sample) {
    constexpr float POLE_RADIUS = 8;
    const int type = chip.GetModel()->collisionType_;
    // A type outside the range from circle to board is treated as filling its cell, so the sampled
    // point itself is the hit.
    if (type < ChipModel::COLLISIONTYPE_CIRCLE || type > ChipModel::COLLISIONTYPE_BOARD) return sample;
    if (type == ChipModel::COLLISIONTYPE_CIRCLE) return CrossCircle(path, chip.GetCenter(), POLE_RADIUS);

    const std::optional<Line> shape = GetBarrier(type, chip.GetFrame());
    if (!shape) return {};
    // GetBarrier answers relative to the chip's drawn corner, while the path is in map
    // coordinates.
    const Vec2 corner(Int2{chip.GetDrawX(), chip.GetDrawY()});
    const Line barrier{corner + shape->from, corner + shape->to};
    std::array<float, 2> cross{};
    if (!QuorvelMath::CheckHitLine(path.from.x, path.from.y, path.to.x, path.to.y, barrier.from.x, barrier.from.y,
                                   barrier.to.x, barrier.to.y, cross))
        return {};
    return Vec2(cross[0], cross[1]);
}

/// Hits the first obstacle among the cells of this step, and tells where.
std::optional<Vec2> StrikeChip(const Line& path, Vec2 position, Vec2 step) {
    constexpr float SAMPLE_SPACING = 5;
    constexpr int NO_COLLISION = -1;
    const float length = step.Length();
    // A step of 22 gives 4 samples that lie 5.5 apart, and a step of 3 still gives 1. A length
    // that is not finite has no usable count, so it gives 1 too.
    const int samples = std::isfinite(length) ? std::max(ToInt(length / SAMPLE_SPACING), 1) : 1;
    std::vector<Ref<MapChip>> tested;
    for (int index = 1; index <= samples; index++) {
        const Vec2 sample = position + step * static_cast<float>(index) / static_cast<float>(samples);
        const Ref<MapChip> chip = RaceMap().GetMapChip(sample.x, sample.y, true);
        // Several samples often fall on the same chip. Each test takes the whole path, so a second
        // one could not find a line that the first one missed.
        if (!chip || chip->GetModel()->collisionType_ == NO_COLLISION ||
            std::ranges::find(tested, chip) != tested.end())
            continue;
        tested.push_back(chip);
        const std::optional<Vec2> hit = HitChip(*chip, path, sample);
        if (!hit) continue;
        if (chip->Check(ChipModel::FLAG_DESTRUCT_ENABLE)) RaceMap().Destruct(chip, true, true, false);
        return hit;
    }
    return {};
}

bool IsSpent(const Bullet& bullet, Vec2 position) {
    constexpr int RANGE_STEPS = 100;
    const auto [xi, yi] = Map::GetCellLocation(ToInt(position.x), ToInt(position.y));
    const Map& map = RaceMap();
    // frame_ counts the finished steps: those that start at 0 to 99 may fly on, and the next one
    // ends the flight. So does an end point outside the map's cells.
    return bullet.frame_ >= RANGE_STEPS || xi < 0 || yi < 0 || xi >= map.GetWidthNum() || yi >= map.GetHeightNum();
}

void ExtendTrail(Bullet& bullet, Vec2 tail) {
    constexpr float PUFF_SPACING = 6;
    const Vec2 from(bullet.locusX_, bullet.locusY_);
    const float length = (tail - from).Length();
    // With a length of 0 the loop never runs, so nothing is divided by it. A length of 15 puts
    // puffs at 0, 6 and 12.
    for (float along = 0; along < length; along += PUFF_SPACING) {
        const Vec2 puff = from + (tail - from) * along / length;
        app::AddEffectLocusSmoke(puff.x, puff.y, bullet.locusH_, 0, 0);
    }
    bullet.locusX_ = tail.x;
    bullet.locusY_ = tail.y;
    bullet.locusH_ = bullet.h_;
}

/// False when it has exploded.
bool Fly(Bullet& bullet) {
    // Its first step also sweeps the stretch behind the muzzle.
    constexpr float MUZZLE = 25;
    const Vec2 direction = GetDirection(bullet);
    const Vec2 step = direction * bullet.speed_;
    Vec2 position(bullet.x_, bullet.y_);
    const Line path{bullet.frame_ == 0 ? position - direction * MUZZLE : position, position + step};

    std::optional<Vec2> blast = StrikeCar(bullet, path);
    // A struck car settles the step before any cell is looked at. The cells are searched only when
    // the step ends on the map and within range.
    if (!blast) blast = IsSpent(bullet, path.to) ? path.to : StrikeChip(path, position, step);
    if (blast) {
        app::AddEffectBomb(blast->x, blast->y, bullet.h_);
        app::PlaySe(RESSOUND_EXPLOSION);
    }
    // The blast can lie beside the line of flight, as a car's centre does. Projecting it onto the
    // direction keeps the bullet and its smoke on a straight line.
    position = blast ? position + direction * direction.Dot(*blast - position) : path.to;
    bullet.x_ = position.x;
    bullet.y_ = position.y;
    ExtendTrail(bullet, position - direction * TAIL);
    bullet.frame_++;
    return !blast;
}

}  // namespace

void RaceForm::ShotBullet(int team, float x, float y, float h, int dir, float rapid) {
    const auto bullet = Make<Bullet>();
    bullet->team_ = team;
    bullet->x_ = x;
    bullet->y_ = y;
    bullet->h_ = h;
    bullet->dir_ = dir;
    bullet->speed_ = rapid;
    // Fly measures the trail's end the same way, so the smoke of the first step covers just the
    // distance flown.
    const Vec2 tail = Vec2(x, y) - GetDirection(*bullet) * TAIL;
    bullet->locusX_ = tail.x;
    bullet->locusY_ = tail.y;
    bullet->locusH_ = h;
    bulltes_.Add(bullet);
}

void race::FlyBullets(RaceForm& form) {
    // Runs backwards, so that removing a bullet does not shift those still to be moved.
    for (int index = form.bulltes_.Size() - 1; index >= 0; index--) {
        if (!Fly(*form.bulltes_[index])) form.bulltes_.RemoveElementAt(index);
    }
}

}  // namespace game
