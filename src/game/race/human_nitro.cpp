// The nitro boost, and what some bodies do while it burns: shoot and fly.
#include "framework/base/graph.h"
#include "framework/base/quorvel_math.h"
#include "framework/render/seb.h"
#include "game/base/particles.h"
#include "game/core/car.h"
#include "game/core/game_save.h"
#include "game/core/resources/sound.h"
#include "game/core/util_geometry.h"
#include "game/race/bend.h"
#include "game/race/race_car.h"
#include "game/screen/race_form.h"

namespace game {
namespace {

using Graph::Easing;

/// How long a tank lasts without any boost spec.
constexpr float BURN_FRAMES = 45;
constexpr float STRONGEST_KICK = 11;
constexpr int PUFF_INTERVAL = 5;
constexpr int SHOT_INTERVAL = 5;
constexpr int TEXID_MUZZLE = -11;
constexpr float FLIGHT_HEIGHT = 25;
constexpr int NO_DIRECTION = -1;

void Ignite(Human& car) {
    const int capacity = car.car_->GetNitroTankCapacity();
    car.nitroSwitch_ = true;
    car.nitroBuffer_ = 0;
    car.nitroConsume_ = capacity / (BURN_FRAMES + car.speck_[CarData::SPECK_BOOST] * BURN_FRAMES / 100);
    car.nitroPower_ = 100;
    car.nitroFrame_ = car.nitroIgnitionFrame_ = car.nitroResidualLength_ = car.nitroResidualFrame_ = 0;
    car.nitroIgnitionPower_ = Easing(0, 100, capacity, car.car_->nitro_, 0);
    if (car.car_->base_ == CarData::ID_SHOOTER) car.shooting_ = true;

    NarrowTargetLines(car);
    if (CourseRing::IsCorner(car.GetThisSection())) {
        car.drift_ = true;
        car.RemakeRouteInCorner();
    } else {
        car.RemakeRouteInStraight();
    }

    const float fill = std::min(static_cast<float>(car.car_->nitro_) / capacity, 1.0f);
    car.rapid_ = std::max(car.rapid_, std::min(STRONGEST_KICK, car.GetMaxRapid()) * fill);
    car.PlaySe(RESSOUND_IGNITION);
    car.Vibrator(100);
    if (car.car_->base_ == CarData::ID_UFO) App().frmRace_->MakeCow(car);
}

/// False once one tank's worth is burnt, or all are empty.
bool Consume(Human& car) {
    const int capacity = car.car_->GetNitroTankCapacity();
    const int burnt = ToInt(car.nitroBuffer_);
    car.nitroBuffer_ += car.nitroConsume_;
    const int used = ToInt(car.nitroBuffer_) - burnt;
    if (used < 1) return true;
    car.car_->nitro_ = std::max(car.car_->nitro_ - std::min(used, capacity - burnt), 0);
    return car.car_->nitro_ >= 1 && car.nitroBuffer_ < capacity;
}

void PuffFlame(Human& car) {
    const int direction = car.GetDirect();
    const std::array<int, 3>& nozzle = At(Car::NITROBOOST, direction);
    const Vec2 flame = GetPosition(car) + Vec2(nozzle[0], nozzle[1]) - Heading(direction) * 7;
    const Vec2 drift = GetVelocity(car) - Heading(direction) * 12;
    // The drawn direction is asked for again, as each asking eases a fading drift on.
    app::AddEffectNitroBoost(ToInt(flame.x), ToInt(flame.y), ToInt(car.GetH()), drift.x, drift.y, 0, car.GetDirect());
}

void Fire(Human& car, int shot, int shots) {
    constexpr int MUZZLE_HEIGHT = 13;
    constexpr float BULLET_SPEED = 10;
    // Each asking for the drawn direction eases a fading drift on, so it is asked as often as it is needed.
    const Vec2 facing = AngleToDirection(static_cast<float>(car.GetDirect() * 45));
    const Vec2 aim = Vec2(2 * facing.x, facing.y).Unit();
    const Vec2 travel(car.oldVX_, car.oldVY_);
    // A car at a standstill has no heading to share with its shot, and dividing by its zero speed would fire NaN.
    const float carried = travel.LengthSq() > 0 ? aim.Dot(travel) / travel.Length() * car.rapid_ : 0;

    std::vector<Sprite> muzzles = car.car_->GetSeb()->GetSprites(car.GetDirect());
    std::erase_if(muzzles, [](const Sprite& sprite) { return !sprite || sprite.TexId() != TEXID_MUZZLE; });
    // A body drawn with fewer muzzles than the shots it fires lets the missing ones go unfired.
    if (shot >= std::ssize(muzzles)) return;
    const float x = car.x_ + static_cast<float>(muzzles[shot].X()) + 25 * aim.x;
    const float y = car.y_ + static_cast<float>(muzzles[shot].Y()) + MUZZLE_HEIGHT + 25 * aim.y;
    App().frmRace_->ShotBullet(car.team_, x, y, MUZZLE_HEIGHT, car.GetDirect(), carried + BULLET_SPEED);

    if (!car.shots_ || car.shots_.Length() != shots) car.shots_ = Array<int>::From(std::vector(shots, -1));
    car.shots_[shot] = 0;
    car.PlaySe(RESSOUND_EXPLOSION);
}

/// One shot, or with a full tank two.
void Shoot(Human& car) {
    const int shots = Easing(1, 2, 100, car.nitroIgnitionPower_, 0);
    const int shot = car.nitroIgnitionFrame_ / SHOT_INTERVAL;
    if (car.nitroIgnitionFrame_ % SHOT_INTERVAL != 0 || shot >= shots) return;
    Fire(car, shot, shots);
    if (shot == shots - 1) car.shooting_ = false;
}

void Burn(Human& car) {
    CountFrame(car.nitroFrame_);
    car.nitroPower_ = 100;
    if (car.nitroFrame_ % PUFF_INTERVAL == 1) PuffFlame(car);
    if (car.car_->base_ == CarData::ID_SHOOTER) Shoot(car);
    car.nitroIgnitionFrame_++;
}

void Fade(Human& car) {
    CountFrame(car.nitroFrame_);
    car.nitroPower_ = Easing(100, 0, car.nitroResidualLength_, car.nitroResidualFrame_++, 0);
    if (car.CheckNitro()) return;
    car.targetSectionInLine_ = car.targetSectionInLineBase_;
    car.targetSectionOutLine_ = car.targetSectionOutLineBase_;
    car.RemakeRouteInStraight();
}

float GetFlameAngle(int direction) {
    return ToInt(QuorvelMath::VecToAngle(Heading(direction).x, -Heading(direction).y)) - 180;
}

/// The flame lags behind a car that turns.
void SwingFlame(Human& car) {
    const int direction = car.GetDirect();
    if (direction == car.nitroBoostDir_) {
        const float rest = GetFlameAngle(direction);
        car.nitroBoostRotate_ = rest - 0.75f * Util::GetCircularDifference(car.nitroBoostRotate_, rest, 360.0f);
    } else {
        car.nitroBoostRotate_ = GetFlameAngle(car.nitroBoostDir_ == NO_DIRECTION ? direction : car.nitroBoostDir_);
    }
    car.nitroBoostDir_ = direction;
}

/// A flying body takes off by its speed and floats; one that is lifted by its nitro jumps and drops.
void UpdateHeight(Human& car) {
    const Ref<CarData> body = car.car_->GetData();
    const float headroom = std::max(FLIGHT_HEIGHT - car.h_, 0.0f);
    const float height = std::max(car.h_, 0.0f);
    if (body->Check(CarData::FLAG_FLY)) {
        const bool flies = car.rapid_ >= (car.h_ > 1 ? 8 : 10);
        car.h_ += flies ? std::min(headroom / 10, 0.5f) : -std::min(height / 20, 0.25f);
    } else if (body->boostType_ == CarData::BOOSTTYPE_FLY) {
        car.h_ += car.nitroSwitch_ ? std::min(headroom / 5, 2.0f) : -std::min(height / 5, 2.0f);
    }
}

}  // namespace

void Human::NitroBoost(bool on) {
    if (on == nitroSwitch_) return;
    if (on) {
        if (car_->nitro_ >= 1) Ignite(*this);
        return;
    }
    nitroSwitch_ = false;
    nitroResidualLength_ = nitroIgnitionFrame_ / 6;
    nitroResidualFrame_ = 0;
    if (IsPlayers(*this)) app::AutoSave();
}

void Human::NitroUpdate() {
    if (nitroSwitch_ && !Consume(*this)) {
        NitroBoost(false);
        return;
    }
    if (nitroSwitch_) {
        Burn(*this);
    } else if (CheckNitro()) {
        Fade(*this);
    } else {
        nitroFrame_ = 0;
        nitroBoostRotate_ = 0;
        nitroBoostDir_ = NO_DIRECTION;
    }
    if (tackleSlowWait_ > 0) tackleSlowWait_--;
    if (CheckNitro()) SwingFlame(*this);
    UpdateHeight(*this);
}

}  // namespace game
