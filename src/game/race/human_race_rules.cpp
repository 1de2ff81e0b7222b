// The rules that run on a race car in every step: boost timers, wind, duels, wear, and the saucer's cows.
#include <cmath>

#include "framework/base/graph.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_lists.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/team_data.h"
#include "game/core/resources/sound.h"
#include "game/core/sounds.h"
#include "game/core/util.h"
#include "game/race/race_car.h"
#include "game/screen/race_form.h"
#include "game/staff/random_prizes.h"

namespace game {

namespace {

/// One step up to `top`, or one down to 0.
void Ramp(int& level, bool rising, int top) {
    level = rising ? std::min(level + 1, top) : std::max(level - 1, 0);
}

bool IsWithin(const Human& car, float x, float y, float distance) {
    const float dx = x - car.x_;
    const float dy = y - car.y_;
    return dx * dx + dy * dy < distance * distance;
}

// ---- Boosts

void RunBoost(int& boost, int& wait, int length, int pause) {
    // The old wait runs down before a new one is set, so the step that ends a boost leaves the
    // full `pause`. With a `length` of 3, a boost of 1 becomes 2 in one step and ends in the next;
    // 0 stays idle.
    if (wait > 0) wait--;
    if (boost > 0 && ++boost >= length) {
        boost = 0;
        wait = pause;
    }
}

bool HasSkill(const Human& car, int skillId) {
    return GetDriverSkill(car, skillId) >= 1;
}

bool RaisesWind(const Human& car) {
    if (car.CheckKers()) return true;
    if (car.car_ && car.car_->base_ == CarData::ID_SUMOU && car.IsRocketHeadButt()) return true;
    if (car.lastSpurt_ && HasSkill(car, SkillData::ID_LAST_SPURT)) return true;
    if (car.startDashFrame_ < Human::STARTDASH_LENGTH && HasSkill(car, SkillData::ID_STARTDASH)) return true;
    const bool boosted = car.CheckAura() || car.CheckNitro() || car.CheckAdrenerigicBoost();
    return boosted && HasSkill(car, SkillData::ID_BOOST);
}

// ---- Cows

/// From now on the cow's position is relative to the saucer.
void CatchCow(Human& saucer) {
    constexpr float BEAM_RADIUS = 30.0f;
    const Vector<Ref<Cow>>& cows = App().frmRace_->cows_;
    for (int index = cows.Size() - 1; index >= 0; index--) {
        // A reference of its own keeps the cow alive once the list has dropped it.
        const Ref<Cow> cow = cows[index];
        if (!IsWithin(saucer, cow->x_, cow->y_, BEAM_RADIUS)) continue;
        cow->x_ -= saucer.x_;
        cow->y_ -= saucer.y_;
        cow->h_ = 0.0f;
        cows.RemoveElementAt(index);
        saucer.cow_ = cow;
        saucer.cattleMutilation_ = 1;
        return;
    }
}

void LiftCow(const Human& saucer) {
    constexpr float PULL = 1.5f;
    Cow& cow = *saucer.cow_;
    // The offset shrinks by a third in each step, so the cow slides under the saucer's middle: 27
    // goes to 18, 12, 8.
    cow.x_ /= PULL;
    cow.y_ /= PULL;
    // The counter is already 2 at the first call, so the easing's time starts at -2. It reaches 30
    // at a count of 34, one step before the cow is let go.
    cow.h_ = Graph::Easing(0.0f, saucer.h_ - 5.0f, 30.0f, static_cast<float>(saucer.cattleMutilation_ - 4), 0.0f);
}

// ---- Duels

/// How far ahead along the course, and how many lines to either side, a car may be to be duelled.
constexpr float DUEL_REACH = 50.0f;
constexpr float DUEL_LINES = 50.0f;

/// The nearest car just ahead that is about as fast. Rivals do not duel each other.
Ref<Human> FindDuelTarget(const Human& car) {
    constexpr float SPEED_GAP = 3.0f;
    if (!car.lastSpurt_ || car.competeSlow_ > 0) return nullptr;
    Ref<Human> target;
    float nearest = 0.0f;
    for (const Ref<Human>& other : App().mapRace_->racers_) {
        if (other == &car || !(IsPlayers(car) || IsPlayers(*other))) continue;
        if (std::abs(other->rapid_ - car.rapid_) >= SPEED_GAP) continue;
        if (std::abs(other->movingLine_ - car.movingLine_) > DUEL_LINES) continue;
        const float ahead = car.GetDistDifference(*other);
        if (ahead >= 0.0f && ahead <= DUEL_REACH && (!target || ahead < nearest)) {
            target = other;
            nearest = ahead;
        }
    }
    return target;
}

/// The bonus grows by jumps, the faster the closer the cars are. Returns the power that would draw level and pass.
float PressDuel(Human& car, const Ref<Human>& target) {
    constexpr int JUMP_MAX = 50;
    constexpr float POWER_MAX = 3.0f;
    const float ahead = car.GetDistDifference(*target);
    const int before = ToInt(car.sideBySideFrame_);
    // The bonus jumps only when the whole part of this sum changes. Level with the target, 0 goes
    // to 0.3, 0.6, 0.9, 1.2 and jumps in the fourth step; at full reach the step is 0.05, about
    // one jump in twenty.
    car.sideBySideFrame_ += Graph::Easing(0.3f, 0.05f, DUEL_REACH, std::trunc(ahead), 0.0f);
    if (ToInt(car.sideBySideFrame_) != before) {
        car.sideBySideBonus_ = std::min(car.sideBySideBonus_ + Util::Random(JUMP_MAX), Human::SIDEBYSIDE_BONUS);
        // Set only with a jump, so in the first steps of a duel it can still be null, and after a
        // switch of targets still the former car.
        car.sideBySideTarget_ = target;
    }
    const float wanted = target->rapid_ + Graph::Easing(1.0f, POWER_MAX, DUEL_REACH, ahead, 0.0f);
    // A target at 10 that is exactly level asks for 11: a car at 10.5 gets 0.5, and one at 12 gets
    // 0 rather than being held back.
    return std::clamp(wanted - car.rapid_, 0.0f, POWER_MAX);
}

void EaseOffDuel(Human& car) {
    car.sideBySideFrame_ = 0.0f;
    car.sideBySideBonus_ = std::max(car.sideBySideBonus_ - 2, 0);
    car.sideBySideTarget_ = nullptr;
}

/// A rival keeps up with the player's cars next to it in rank while they duel somebody else.
void ShareNearbyDuel(Human& rival) {
    constexpr int RAMP_FRAMES = 40;
    Ref<Human> ahead;
    Ref<Human> behind;
    for (const Ref<Human>& car : App().mapRace_->racers_) {
        if (!IsPlayers(*car) || car->sideBySideTarget_ == &rival) continue;
        if (car->rank_ < rival.rank_ && (!ahead || car->rank_ > ahead->rank_)) ahead = car;
        if (car->rank_ > rival.rank_ && (!behind || car->rank_ < behind->rank_)) behind = car;
    }
    const auto bonusOf = [](const Ref<Human>& car) { return car ? car->GetSideBySideBonus() : 0.0f; };
    rival.aroundSideBySideBonus_ = std::max({0.0f, bonusOf(ahead), bonusOf(behind)});
    Ramp(rival.aroundSideBySideFrame_, rival.aroundSideBySideBonus_ > 0.0f, RAMP_FRAMES);
}

bool IsNearPlayer(const Human& rival) {
    constexpr float NEAR = 60.0f;
    return std::ranges::any_of(App().allHumans_.List(), [&](const Ref<Human>& car) {
        return car->type_ == Human::TYPE_VEHICLE && IsPlayers(*car) && IsWithin(rival, car->x_, car->y_, NEAR);
    });
}

}  // namespace

void Human::UpdatePositionBoosts() {
    RunBoost(adrenergicBoost_, adrenergicWait_, ADRENERGIC_LENGTH, ADRENERGIC_WAIT);
    RunBoost(escapeBoost_, escapeWait_, ESCAPE_LENGTH, ESCAPE_WAIT);
}

void Human::UpdateWind() {
    constexpr int FADE_FRAMES = 11;
    if (RaisesWind(*this)) isWind_ = true;
    // This function sets the flag but does not clear it, so the wind blows on while the flag
    // stands, and the fade is rearmed in each step.
    if (isWind_ && startFrames_ >= 1) {
        windEndFrame_ = 0;
        windLoopFrame_ = ++windFrame_;
        return;
    }
    // Lets the next wind start at frame 0, as it is counted up before use. The loop frame instead
    // runs on through the fade.
    windFrame_ = -1;
    if (windEndFrame_ == -1) return;
    windLoopFrame_++;
    // The fade counts 1 to 10 and goes to rest at -1 in the eleventh step.
    if (++windEndFrame_ >= FADE_FRAMES) {
        windEndFrame_ = -1;
        windLoopFrame_ = -1;
    }
}

void Human::UpdateDownForce() {
    constexpr int DOWNFORCE_MAX = 20;
    Ramp(downForce_, GetAeroLevel() >= 1, DOWNFORCE_MAX);
}

void Human::UpdateAbduction() {
    constexpr int SWALLOW_STEP = 35;
    constexpr int RESULT_STEP = 40;
    if (CheckNitro() && cattleMutilation_ == 0) CatchCow(*this);
    if (cattleMutilation_ == 0) return;

    // A fresh catch is counted in the same step. At 35 the cow is dropped, and at 40 the research
    // is paid and the saucer may catch again; in between there is no cow to lift.
    cattleMutilation_++;
    if (cow_) LiftCow(*this);
    if (cattleMutilation_ == SWALLOW_STEP) {
        app::PlaySe(RESSOUND_CHARAN);
        cow_ = nullptr;
    } else if (cattleMutilation_ >= RESULT_STEP) {
        EarnResearch(*this, app::RandomChoicePoint(50) / 2);
        cattleMutilation_ = 0;
    }
}

void Human::UpdateSideBySide() {
    float power = 0.0f;
    if (const Ref<Human> target = FindDuelTarget(*this)) {
        power = PressDuel(*this, target);
    } else {
        EaseOffDuel(*this);
    }
    // Covers a fifth of the gap per step, so the power neither starts nor stops abruptly: toward 3
    // it goes 0, 0.6, 1.08.
    sideBySidePower_ += (power - sideBySidePower_) / 5.0f;
    if (!IsPlayers(*this)) ShareNearbyDuel(*this);
}

// The leading rival never gives way, and nobody does in the last spurt.
void Human::UpdateCompeteSlow() {
    constexpr int PATIENCE = 140;
    constexpr int BACK_OFF_FRAMES = 200;
    if (IsPlayers(*this) || app::GetTeam(team_)->type_ != TeamData::TYPE_NORMAL) return;
    if (competeSlow_ > 0) {
        competeSlow_ = lastSpurt_ ? 0 : competeSlow_ - 1;
    } else if (!IsNearPlayer(*this)) {
        // Time away from the players restores the patience: 100 steps near one and 40 away leave a
        // count of 60.
        competeFrame_ = std::max(competeFrame_ - 1, 0);
    } else if (++competeFrame_ >= PATIENCE && dataRank_ != 0 && !lastSpurt_) {
        competeFrame_ = 0;
        competeSlow_ = BACK_OFF_FRAMES;
    }
}

void Human::SpendKers() {
    constexpr int GLOW_FRAMES = 10;
    constexpr float SPENT_PER_STEP = 0.3f;
    // Runs before the test below, so that the glow also fades once KERS is off.
    Ramp(kersFrame_, useKers_, GLOW_FRAMES);
    if (!useKers_) return;
    SubKers(SPENT_PER_STEP);
    if (car_->kers_ < 1) useKers_ = false;
}

bool Human::ApplyWear() {
    constexpr float DAMAGE_PER_POINT = 1000.0f;
    if (damage_ < DAMAGE_PER_POINT) return false;
    // Damage of 2500 takes 2 points and leaves 500 for later steps.
    const int points = ToInt(damage_ / DAMAGE_PER_POINT);
    damage_ -= static_cast<float>(points) * DAMAGE_PER_POINT;
    car_->durability_ = std::max(car_->durability_ - points, 0);

    // A stuck car is not wrecked while it is being put back on the road.
    const int restart = App().frmRace_->restartMode_;
    const bool restarting = restart != RaceForm::RESTARTMODE_NONE && restart != RaceForm::RESTARTMODE_OUT;
    if (car_->durability_ >= 1 || restarting) return false;
    Destroy();
    return true;
}

}  // namespace game
