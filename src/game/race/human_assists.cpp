// The energy store, the player's brake and the driver's boosts.
#include "game/core/car.h"
#include "game/core/records/character.h"
#include "game/race/race_car.h"

namespace game {

// Moves the car's energy store in whole units while one shared buffer carries the fraction left
// over by gains and losses. The other methods set or read the brake, lamp and boost state.
void Human::AddKers(float v) {
    kersBuffer_ += v;
    const int whole = ToInt(kersBuffer_);
    if (whole < 1) return;
    kersBuffer_ -= whole;
    car_->kers_ = std::min(car_->kers_ + whole, car_->GetKersCapacity());
}

void Human::SubKers(float v) {
    kersBuffer_ -= v;
    const int whole = ToInt(kersBuffer_);
    // A negative `whole` moves the buffer back towards zero and lowers the store, which stops at
    // 0.
    if (whole >= 0) return;
    kersBuffer_ -= whole;
    car_->kers_ = std::max(car_->kers_ + whole, 0);
}

void Human::UseKers(bool on) {
    useKers_ = on;
}

void Human::UseUserBrake(bool on) {
    userBrake_ = on;
    if (!on) return;
    PuffSmoke(*this);
    checkBrake_ = true;
}

void Human::SetBrakeLamp() {
    brakeLamp_ = true;
    brakeLampFrame_ = 0;
}

bool Human::CheckAura() const {
    return driver_ && driver_->useAuraType_ == Character::USEAURA_RACE;
}

bool Human::CheckAdrenerigicBoost() const {
    return escapeBoost_ > 0 || adrenergicBoost_ > 0;
}

}  // namespace game
