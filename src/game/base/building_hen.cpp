// The hen house: its hen turns the team's grain into eggs, and throws them out when she is touched.
#include <algorithm>

#include "game/base/hen_param.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/game_services.h"
#include "game/core/records/item_data.h"
#include "game/core/sounds.h"
#include "game/core/store.h"
#include "game/core/util.h"
#include "game/screen/game_form.h"
#include "game/staff/economy.h"

namespace game {
namespace {

using Egg = HenParam::Egg;
using State = HenParam::State;

constexpr float GRAVITY = 0.5f;
constexpr float BOUNCE = 0.5f;  ///< The share of its speed that an egg keeps.
constexpr int LANDED_FRAMES = 20;
constexpr int LAYING_FRAMES = 20;

void Land(Egg& egg) {
    const Ref<ItemData> item = App().itemData_[egg.egg_];
    App().store_->Add(*item, 1);
    App().frmGame_->popEggs_.Add(item);
    egg.vh_ = 0.0f;
    egg.frame_ = 0;
    egg.state_ = Egg::STATE_LANDED;
    app::PlaySe(RESSOUND_CHARAN);
}

void Fly(Egg& egg) {
    egg.x_ += egg.vx_;
    egg.y_ += egg.vy_;
    egg.h_ += egg.vh_;
    if (egg.h_ > 0.0f) {
        egg.vh_ -= GRAVITY;
    } else if (egg.bounce_ == 0) {
        egg.h_ = -egg.h_;
        egg.vh_ *= -BOUNCE;
        egg.vx_ *= BOUNCE;
        egg.bounce_ = 1;
    } else {
        Land(egg);
    }
}

void UpdateLaidEggs(HenParam& hen) {
    for (int index = hen.layEggs_.Size() - 1; index >= 0; index--) {
        Egg& egg = *hen.layEggs_[index];
        if (egg.state_ == Egg::STATE_FLYING) {
            Fly(egg);
        } else if (++egg.frame_ >= LANDED_FRAMES) {
            hen.layEggs_.RemoveElementAt(index);
        }
    }
}

/// Each egg flies a little further than those that are out already.
void ThrowEgg(HenParam& hen) {
    constexpr int DOOR_OFFSET = 5;
    constexpr float SECOND_EGG_SPEED = 0.8f;
    constexpr float SPEED_PER_EGG = 0.2f;
    constexpr float STEEPNESS = 3.0f;
    const float speed = static_cast<float>(hen.layEggs_.Size() - 1) * SPEED_PER_EGG + SECOND_EGG_SPEED;
    const auto [x, y] = Building::GetHenOffset();

    const auto egg = Make<Egg>();
    egg->egg_ = hen.eggs_[0];
    egg->x_ = static_cast<float>(x - DOOR_OFFSET);
    egg->y_ = static_cast<float>(y);
    egg->h_ = DOOR_OFFSET;
    egg->vx_ = -speed;
    egg->vh_ = STEEPNESS * speed;
    hen.eggs_.RemoveElementAt(0);
    hen.layEggs_.Add(egg);
    app::PlaySe(RESSOUND_PIKO);
}

void UpdateLaying(HenParam& hen) {
    // A save can hold a hen laying with no egg left to lay: she throws nothing rather than stop the game.
    if (hen.frame_ == 1 && !hen.eggs_.IsEmpty()) ThrowEgg(hen);
    if (hen.frame_ >= LAYING_FRAMES) hen.ChangeState(State::Idle);
}

/// The eggs form a ladder of thresholds. Between two rungs, the nearer one is the likelier.
Ref<ItemData> ChooseEgg(int experience) {
    const Table<ItemData>& ladder = App().eggItemData_;
    Ref<ItemData> best;
    for (int rung = 1; rung < ladder.Length(); rung++) {
        const int below = ladder[rung - 1]->composeExperience_;
        const int threshold = ladder[rung]->composeExperience_;
        if (threshold > experience) {
            return ladder[Util::Random(threshold - below) < std::max(experience - below, 0) ? rung : rung - 1];
        }
        if (!best || threshold > best->composeExperience_) best = ladder[rung];
    }
    return best;
}

void FormEgg(HenParam& hen, int experience) {
    hen.eggExp_ += experience;
    const Ref<ItemData> egg = ChooseEgg(hen.eggExp_);
    if (!egg) return;
    hen.eggExp_ = std::max(hen.eggExp_ - egg->composeExperience_, 0);
    hen.eggs_.Add(egg->id_);
}

bool IsNestFull(const HenParam& hen) {
    return hen.eggs_.Size() >= HenParam::EGGMAX;
}

bool CanEat(const Building& house) {
    return house.IsLinked() && !IsNestFull(*house.hen_) && !house.isUpgrade_ && !house.isConstruct_ &&
           app::GetGrain() > 0;
}

void Eat(Building& house, float share, int64_t now) {
    HenParam& hen = *house.hen_;
    const int grainPerEgg = house.GetHenEatGrain();
    const int64_t grainTime = house.GetHenGrainTime();
    const int demand = ToInt(static_cast<float>((now - house.lastUpdateTime_) / grainTime) * share);

    int budget = std::min({demand, app::GetGrain(), hen.lastGrain_});
    while (budget > 0 && !IsNestFull(hen)) {
        const int missing = grainPerEgg - hen.eatGrain_;
        int eaten = std::min(budget, missing);
        house.lastUpdateTime_ += grainTime * eaten;
        // The doubled share is held to the grain that is there, so that no grain is eaten that was never paid for.
        if (house.speedUp_) eaten = std::min({eaten * Building::SPEEDUP_VALUE, missing, app::GetGrain()});
        hen.eatGrain_ += eaten;
        app::SubGrain(eaten);
        if (hen.eatGrain_ >= grainPerEgg) {
            hen.eatGrain_ -= grainPerEgg;
            FormEgg(hen, house.GetHenEggExp());
        }
        budget -= eaten;
    }

    // The time without grain is not owed.
    if (hen.lastGrain_ < 1) house.lastUpdateTime_ = now;
    hen.lastGrain_ = app::GetGrain();
    if (IsNestFull(hen)) hen.ChangeState(State::Idle);
}

}  // namespace

void Building::UpdateHen(float mul) {
    HenParam& hen = *hen_;
    const int64_t now = app::GetTimeMillis();
    hen.frame_ += speedUp_ && hen.state_ == State::Eat ? SPEEDUP_VALUE : 1;
    UpdateLaidEggs(hen);

    if (hen.state_ == State::Spawn) UpdateLaying(hen);
    if (hen.state_ != State::Spawn) hen.ChangeState(CanEat(*this) ? State::Eat : State::Idle);
    if (hen.state_ == State::Eat) Eat(*this, mul, now);
    if (hen.state_ != State::Eat) lastUpdateTime_ = now;
    UpdateSpeedUpTime();
}

int64_t Building::GetHenEggTime() const {
    return GetProductTime(-1);
}

int Building::GetHenEatGrain() const {
    constexpr int FIRST_LEVEL_GRAIN = 150;
    constexpr int GRAIN_GROWTH = 250;
    return (level_ - 1) * (level_ - 1) * GRAIN_GROWTH + FIRST_LEVEL_GRAIN;
}

int64_t Building::GetHenGrainTime() const {
    // At least 1 ms: an egg time of 0 would make it 0, and the eating and the sharing of grain divide by it.
    return std::max<int64_t>(Div(GetHenEggTime(), GetHenEatGrain()), 1);
}

int Building::GetHenEggExp() const {
    constexpr int EXPERIENCE_PER_VALUE = 5;
    return GetValue(true, -1) * EXPERIENCE_PER_VALUE;
}

Int2 Building::GetHenOffset() {
    return {34, 14};
}

}  // namespace game
