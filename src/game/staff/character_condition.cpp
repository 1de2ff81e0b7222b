// What changes in a person with real time: energy, tension and aura.
#include <cmath>

#include "framework/base/fast_math.h"
#include "framework/base/graph.h"
#include "game/core/actor_search.h"
#include "game/core/app_data.h"
#include "game/core/game_services.h"
#include "game/core/human.h"
#include "game/core/records/character.h"
#include "game/core/util.h"
#include "game/screen/fukidashi.h"
#include "game/staff/group.h"
#include "game/staff/soften.h"
#include "game/staff/time_manager.h"

namespace game {

namespace {

constexpr int ENERGY_FIRST = 24;
constexpr int ENERGY_LIMIT = 99;

constexpr int WAVE_DEGREES = 360;
constexpr int64_t BOOST_TIME = TimeManager::HOUR;

/// The least ticks before a queued aura appears, and the most that are added by chance.
constexpr int AURA_WAIT = 40;
constexpr int AURA_BALLOON_TIME = 40;
constexpr int AURA_BALLOON_DELAY = 20;

float Turn(float angle, float by) {
    return std::fmod(angle + by, static_cast<float>(WAVE_DEGREES));
}

int ClampTension(int tension) {
    return std::clamp(tension, Character::TENSION_VERY_BAD, Character::TENSION_VERY_GOOD);
}

/// A boost climbs from one step to its full value during its hour, and then ends.
int GetBoost(const Character& chara) {
    const int64_t age = app::GetTimeMillis() - chara.tensionReviseTime_;
    const int64_t value = chara.tensionReviseValue_;
    if (age >= BOOST_TIME || value < 1) return 0;
    return static_cast<int>(std::min(Graph::Easing(int64_t{1}, value + 1, BOOST_TIME, age, 0), value));
}

/// One degree forward or back, whichever way the wave rises.
float GetUphill(float angle) {
    constexpr int PROBE_STEP = 10;
    const int here = Character::GetTension(angle);
    for (int ahead = 0; ahead < WAVE_DEGREES; ahead += PROBE_STEP) {
        const int there = Character::GetTension(angle + static_cast<float>(ahead));
        if (there != here) return there > here ? 1.0f : -1.0f;
    }
    return 0.0f;
}

int GetFirstAura(const Character& chara, bool bonus) {
    return std::min(chara.GetAuraLevelBase() + (bonus ? 1 : 0), Character::AURA_RAINBOW);
}

void QueueFirstAura(Character& chara, int level, bool bonus, int wait) {
    if (chara.useAuraType_ != -1) {
        // It follows as soon as the one in use is spent.
        chara.auraBuf_ = chara.GetAuraBufMax() - 1;
        return;
    }
    chara.delayAuraWait_ = wait == -1 ? Util::Random(AURA_WAIT) + AURA_WAIT : wait;
    chara.delayAuraLevel_ = level == -1 ? GetFirstAura(chara, bonus) : level;
    chara.auraBuf_ = 0;
}

void RaiseAura(Character& chara, int cap, bool bonus, int wait) {
    chara.auraBuf_ = 0;
    if (chara.auraLevel_ >= cap) return;
    if (wait != -1) {
        chara.delayAuraLevel_ = chara.auraLevel_ + 1;
        chara.delayAuraWait_ = wait;
        return;
    }
    chara.auraLevel_++;
    if (const Ref<Human> figure = app::SearchHuman(chara.id_)) {
        figure->SetFukidashi(bonus ? app::FUKIDASHI_YATTA : app::FUKIDASHI_HUSTLE, AURA_BALLOON_TIME,
                             AURA_BALLOON_DELAY, 0);
    }
}

}  // namespace

int Character::GetEnergyMax() const {
    return GetEnergyMax(level_);
}

int Character::GetEnergyMax(int level) {
    return std::min(ENERGY_FIRST + Soften((level - 1) / 2, 25), ENERGY_LIMIT);
}

void Character::UpdateEnergy() {
    const int64_t now = app::GetTimeMillis();
    energyHealTime_ = std::min(energyHealTime_, now);
    const int max = GetEnergyMax();
    if (energy_ < max) {
        const int64_t points = (now - energyHealTime_) / GetEnergyHealTime();
        energy_ += static_cast<int>(std::min<int64_t>(points, max - energy_));
        energyHealTime_ += points * GetEnergyHealTime();
    }
    if (energy_ >= max) energyHealTime_ = now;
}

int Character::GetTension(float r) {
    const float height = 5.0f * FastMath::Sin(r);
    if (height <= -4.0f) return TENSION_BAD;
    if (height <= 3.0f) return TENSION_NORMAL;
    return height <= 4.5f ? TENSION_GOOD : TENSION_VERY_GOOD;
}

void Character::AddTensionR(float r) {
    tensionR_ = Turn(tensionR_, r);
    tension_ = ClampTension(GetTension(tensionR_) + GetBoost(*this));
}

void Character::AddTensionRevise(int v) {
    // What is still in effect carries into the new boost; a boost that has run out leaves nothing behind, or every
    // boost would add the steps of all the ones before it.
    tensionReviseValue_ = GetBoost(*this) + v;
    tensionReviseTime_ = app::GetTimeMillis();
    tension_ = ClampTension(tension_ + v);
}

void Character::TensionUp(int v) {
    const float uphill = GetUphill(tensionR_);
    const int target = std::min(GetTension(tensionR_) + v, TENSION_VERY_GOOD);
    for (int step = 0; step < WAVE_DEGREES && GetTension(tensionR_) != target; step++) {
        tensionR_ = Turn(tensionR_, uphill);
    }
    // Back to where the band begins.
    for (int step = 0; step < WAVE_DEGREES && GetTension(Turn(tensionR_, -uphill)) == target; step++) {
        tensionR_ = Turn(tensionR_, -uphill);
    }
    AddTensionR(0.0f);
}

int Character::GetAuraLevelBase() const {
    int sum = 0;
    for (const int status : MAIN_STATUS) {
        sum += GetStatus(status);
    }
    const int average = sum / STATUS_END;
    if (average < 200) return AURA_BLUE;
    return average < 500 ? AURA_RED : AURA_SILVER;
}

void Character::PutAura(bool bonus, int wait) {
    PutAura(GetFirstAura(*this, bonus), bonus, wait);
}

void Character::PutAura(int level, bool bonus, int wait) {
    if (const int crew = GetGroup(); crew != -1) App().groups_[crew]->lastPutAuraTime_ = app::GetTimeMillis();
    if (auraLevel_ == -1) {
        QueueFirstAura(*this, level, bonus, wait);
    } else {
        RaiseAura(*this, level == -1 ? AURA_RAINBOW : GetFirstAura(*this, true), bonus, wait);
    }
}

void Character::UseAura(int type) {
    useAuraType_ = type;
    useAuraLevel_ = auraLevel_;
    useAuraFrame_ = 0;
    auraLevel_ = -1;
    auraBuf_ = 0;
}

}  // namespace game
