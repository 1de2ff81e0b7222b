// Walls, the damage that a player's car takes, and what the team learns from it.
#include "framework/base/graph.h"
#include "framework/base/quorvel_math.h"
#include "game/base/bsp_map.h"
#include "game/base/course.h"
#include "game/base/particles.h"
#include "game/core/car.h"
#include "game/core/event_ids.h"
#include "game/core/game_save.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/resources/sound.h"
#include "game/core/util.h"
#include "game/mainscreen/scripts.h"
#include "game/race/ground.h"
#include "game/race/race_car.h"
#include "game/screen/race_form.h"

namespace game {
namespace {

// Turns rough ground, contacts and walls into wear on a player's car, and that wear into research
// for the team. The damage methods for ground, cars and walls each scale their loss and pass it
// through `Suffer`, which feeds both the car's damage and the analysis. `CollisionWall` moves the
// car from wall to wall in short passes, and `Crash` then charges for the speed lost on the way.
// `Destroy` stops the car for good, and from then on `TakesDamage` refuses further wear.
constexpr int DAMAGE_PER_POINT = 1000;
constexpr int CAR_SHOCK = 1;
constexpr int WALL_SHOCK = 3;

/// A car that still hits a wall after this many slides is wedged.
constexpr int WALL_PASSES = 3;
/// In degrees; a flatter contact costs no speed.
constexpr float GLANCING_ANGLE = 15;

// Offsets from the car's position and height, then speeds; the third axis gets neither.
struct FlyingTire {
    int x;
    int h;
    float vx;
    float vh;
};
constexpr std::array<FlyingTire, 4> FLYING_TIRES{
    {{-6, 30, -9, 27}, {22, 23, 13, 18}, {-23, 13, -9, 8}, {5, 13, 20, -16}}};

bool TakesDamage(const Human& car) {
    return IsPlayers(car) && !car.goal_ && !car.destroy_;
}

// Damage gets half, the analysis the full amount. The halving is in integers, so a damage of 1
// adds nothing to the car but still counts for the analysis.
void Suffer(Human& car, int damage, int shock) {
    car.Damage(damage / 2);
    car.AddAnalyzeData(damage, shock);
}

// Cars and walls share `hitSeFrame_`, so a new sound has to wait until it is back at 0.
void PlayHitSound(Human& car) {
    if (car.hitSeFrame_ != 0) return;
    car.hitSeFrame_ = 1;
    car.PlaySe(RESSOUND_HIT);
}

void Halt(Human& car) {
    car.vx_ = car.vy_ = car.exVX_ = car.exVY_ = 0;
}

/// Counts the frames in a row that a wall has held the car in its place.
void WatchForStall(Human& car, bool hit) {
    if (hit && (GetPosition(car) - Vec2(car.oldX_, car.oldY_)).LengthSq() <= 1) {
        // Up to three calls without a stall are forgiven: the wait falls to 3, 2 and 1, and the
        // fourth clears the count.
        car.irregularWait_ = 4;
        car.irregularCount_++;
    } else if (--car.irregularWait_ <= 0) {
        car.irregularCount_ = 0;
    }
}

float GetAngleOfAttack(const Human& car, const WallObject& wall) {
    const float along = QuorvelMath::VecToAngle(wall.p1_.x_ - wall.p2_.x_, -(wall.p1_.z_ - wall.p2_.z_));
    const float angle = std::abs(QuorvelMath::GetDifferenceAngle(car.rotate_, along - 45));
    // Folds the angle so that the order of the wall's end points does not matter: 170 becomes 10.
    return angle > 90 ? 180 - angle : angle;
}

void Crash(Human& car) {
    const float before = car.rapid_;
    // The way covered up to the walls plus the slide that is left. A car at 10 that meets a wall
    // after 4 and slides on for 3 comes out at 7.
    car.rapid_ = car._collisionWall_Length + GetVelocity(car).Length();
    car.DamageWall(before, car.rapid_);
    RewardObjectHit(car);
    if (before - car.rapid_ > car.GetBrake() && IsGrounded(car)) PuffSmoke(car);
}

/// In percent: 100 for the first 50 points of the status, and for each further band, which is 25 wider.
int GetAnalysisBonus(const Character& driver) {
    int bonus = 0;
    int band = 50;
    // `left` gives up the band just used before the band widens. A status of 90 fills the first 50
    // and puts 40 into a band of 75.
    for (int left = driver.GetStatus(Character::STATUS_ANALYSIS); left > 0; left -= band, band += 25) {
        bonus += Graph::Easing(0, 100, band, left, 0);
    }
    return bonus;
}

/// The more worn the car, the more each lost point tells.
void AnalyzeWear(Human& car, int durability) {
    const int full = car.car_->GetDurabilityMax();
    // In hundredths of a percent of full durability: 2 points lost out of 200 make 100.
    const int lost = full == 0 ? 0 : (car.oldAnalyzeDurability_ - durability) * 10'000 / full;
    const int64_t read = lost + GetAnalysisBonus(*car.driver_) * lost / 100;
    int64_t data =
        car.speck_[CarData::SPECK_ANALYSIS] * (Graph::Easing(200, 100, full, durability, 0) * read / 100) / 100;
    if (SaveInt(SAVEI_RACE_GROUP1) != -1 && SaveInt(SAVEI_RACE_GROUP2) != -1) data = data * 75 / 100;

    const int units = static_cast<int>(data * 350 / 300);
    // Each unit is split 3 to 2 between the race's tally and the car's own data: 300 of `data`
    // make 350 units, so 1050 and 700.
    car.analyze_ += 3 * units;
    car.car_->analyzeData_ += 2 * units;
    // The next call measures from here, so no loss is read twice.
    car.oldAnalyzeDurability_ = durability;
}

void CashInAnalysis(Human& car) {
    const int skill = car.GetSkillValue(SkillScript::ResearchPoint);
    const int hundredths = skill * car.car_->GetData()->GetResearchFromAnalyze(car.analyze_);
    // Below one whole point the tally is kept for a later call. Once points are paid it is cleared
    // completely, remainder included.
    if (skill < 1 || hundredths < 100) return;
    const int points = hundredths / 100 + Util::Random(2);
    SaveInt(SAVEI_RACE_RESEARCH_DATA) += points;
    car.analyze_ = 0;
    EarnResearch(car, points);
}

}  // namespace

void Human::Damage(float damage) {
    const float taken = App().frmRace_->safetyRace_ ? damage * 0.5f : damage;
    // A higher guard divides the damage: 600 against a guard of 50 adds 200, or 100 in a safety
    // race.
    damage_ += taken / 6 * 100 / speck_[CarData::SPECK_GUARD];
}

void Human::DamageFrame() {
    if (!TakesDamage(*this) || goalReserve_ || rapid_ <= 0) return;
    const int ground = GetGeology(false);
    // The linear term rules below a speed of 10 and the square above it, and from 6 on the result
    // doubles: speed 4 gives 20, 8 gives 80 and 12 gives 144.
    const float wear = std::max(rapid_ * rapid_ * 0.5f, rapid_ * 5) * (rapid_ < 6 ? 1 : 2);
    Suffer(*this, ToInt(GetGroundParam(ground, ChipModel::GEOLOGYPARAM_DAMAGE) * wear / 100),
           GetGroundParam(ground, ChipModel::GEOLOGYPARAM_SHOCK));
}

void Human::DamageCar(float speedDiff) {
    if (!TakesDamage(*this) || speedDiff <= 0) return;
    // A difference of 2 makes 800, which is less than one point of durability.
    Suffer(*this, ToInt(speedDiff * 0.4f * DAMAGE_PER_POINT), CAR_SHOCK);
    if (speedDiff > 0.1f) PlayHitSound(*this);
}

void Human::DamageWall(float oldRapid, float newRapid) {
    const float energy = oldRapid * oldRapid - newRapid * newRapid;
    if (!TakesDamage(*this) || !(energy > 0)) return;
    // Slowing from 10 to 7 loses 51 of energy, about 10,200 of damage or 10 whole points.
    Suffer(*this, ToInt(energy / 5 * DAMAGE_PER_POINT), WALL_SHOCK);
    if (energy > 10) PlayHitSound(*this);
}

void Human::AddAnalyzeData(int damage, int shock) {
    // Only an estimate for the analysis; the car's durability itself is not changed here.
    const int durability = std::max(car_->durability_ - damage / DAMAGE_PER_POINT, 0);
    if (damage >= 1 && durability < oldAnalyzeDurability_) AnalyzeWear(*this, durability);
    if (shock == ANALYSIS_POINT_SHOCK) CashInAnalysis(*this);
}

void Human::CollisionWall(float mul) {
    // Each pass adds to this length, so it has to start from 0.
    _collisionWall_Length = 0;
    int hits = 0;
    while (hits < WALL_PASSES && _collisionWall(mul)) {
        hits++;
    }
    WatchForStall(*this, hits > 0);
    // The wall is the one from the last pass, and it is read only after a hit.
    if (hits > 0 && GetAngleOfAttack(*this, *_collisionWall_HitWall) > GLANCING_ANGLE) Crash(*this);
    // Comes after `Crash`, which still needs the slide velocity that `Halt` clears.
    if (hits == WALL_PASSES) Halt(*this);
}

/// Stops the car at the first wall in its way, and turns the rest of its movement into a slide along that wall.
bool Human::_collisionWall(float mul) {
    const Vec2 start = GetPosition(*this);
    const Vec2 motion = (GetVelocity(*this) + GetPush(*this)) * mul;
    const Line path{start, start + motion};
    std::vector<Ref<WallObject>> walls;
    RaceMap().wallBspMap_->GetRange(std::min(path.from.x, path.to.x), std::min(path.from.y, path.to.y),
                                    std::abs(motion.x), std::abs(motion.y), walls);

    Ref<WallObject> first;
    float nearest = std::numeric_limits<float>::infinity();
    for (const Ref<WallObject>& wall : walls) {
        const Line face{wall->p1_, wall->p2_};
        if (!face.Hits(path)) continue;
        const Vec2 crossing = face.Cross(path);
        // Keeps the crossing nearest to the start, since the walls come in no promised order.
        if (!((crossing - start).LengthSq() < nearest)) continue;
        nearest = (crossing - start).LengthSq();
        first = wall;
        _collisionWall_hit = crossing;
    }
    if (!first) return false;

    // One normal off the wall, so that the next pass does not start on its line.
    const Vec2 placed = _collisionWall_hit + first->normal_;
    // Both ends are shifted by the same normal, which leaves a movement along the wall.
    const Vec2 slide = Line{first->p1_, first->p2_}.Foot(path.to) + first->normal_ - placed;
    _collisionWall_Length += (placed - start).Length();
    x_ = placed.x;
    y_ = placed.y;
    vx_ = slide.x;
    vy_ = slide.y;
    exVX_ = exVY_ = 0;
    _collisionWall_HitWall = first;
    hitLine_ = {first->p1_.x_,     first->p1_.z_,     first->p2_.x_,         first->p2_.z_,
                first->normal_.x_, first->normal_.z_, _collisionWall_hit.x_, _collisionWall_hit.z_};
    return true;
}

void Human::Destroy() {
    constexpr int CAMERA_AT_REST = 100;
    // Also takes the car out of the contacts that `CollisionCar` looks for.
    destroy_ = true;
    destroyFrame_ = 0;
    destroyRank_ = rank_;
    rapid_ = 0;
    Halt(*this);
    changeLine_ = NO_LINE;
    frame_ = 0;
    goalFrame_ = CAMERA_AT_REST;
    goalCamX_ = goalX_ = x_;
    goalCamY_ = goalY_ = y_;
    if (driver_ && driver_->useAuraType_ == Character::USEAURA_SETUP) driver_->useAuraType_ = -1;
    car_->ChangeState(Car::STATE_DESTROY);

    for (int index = 0; const FlyingTire& tire : FLYING_TIRES) {
        app::AddEffectTire(ToInt(x_) + tire.x, ToInt(y_), ToInt(GetH()) + tire.h, index++, tire.vx, 0, tire.vh);
    }
    if (!app::CheckAlreadyEvent(EVENT_FIRST_EXPLOSION)) {
        app::ExecEvent(EVENT_FIRST_EXPLOSION, LT(App().entryData_[SaveInt(SAVEI_OPEN_RACE)]->GetName()));
    }
    app::AutoSave();
}

}  // namespace game
