// What happens in a crew on every tick: the driver's aura builds up, and queued skills fire.
#include "framework/base/graph.h"
#include "game/core/actor_search.h"
#include "game/core/game_services.h"
#include "game/core/human.h"
#include "game/core/records/character.h"
#include "game/core/records/skill_data.h"
#include "game/core/util.h"
#include "game/screen/fukidashi.h"
#include "game/staff/group.h"
#include "game/staff/time_manager.h"

namespace game {

namespace {

// After an aura the charge rests, and then gains more and more each minute.
constexpr int64_t AURA_REST = 6 * TimeManager::HOUR;
constexpr int64_t AURA_RISE = 2 * TimeManager::DAY;
constexpr int64_t AURA_CHARGE_MAX = 200'000;

constexpr int AURA_BALLOON_TIME = 40;

int DrawAuraCharge(int64_t sinceLastAura) {
    const auto most =
        static_cast<int>(Graph::Easing(int64_t{0}, AURA_CHARGE_MAX, AURA_RISE, sinceLastAura - AURA_REST, 0));
    // During the rest the time passed to the easing is negative, and no charge is drawn.
    if (most < 1) return 0;
    // The draw is at least a fifth of its ceiling: a ceiling of 1000 gives 200 to 1000.
    const int least = most / 5;
    return least + Util::Random(most - least + 1);
}

void ShowQueuedAura(Character& driver) {
    // The balloon depends on whether an aura was already active, so it is chosen before auraLevel_
    // is overwritten. Without a figure on the floor the aura still takes effect.
    if (const Ref<Human> figure = app::SearchHuman(driver.id_)) {
        figure->SetFukidashi(driver.auraLevel_ == -1 ? app::FUKIDASHI_HUSTLE : app::FUKIDASHI_GANBARUZO,
                             AURA_BALLOON_TIME, 0, 0);
    }
    driver.auraLevel_ = std::exchange(driver.delayAuraLevel_, -1);
    driver.delayAuraWait_ = 0;
}

/// False when the driver no longer needs it.
bool PerformSkill(int skillId, Human& figure, const Ref<Character>& driver) {
    switch (skillId) {
        case SkillData::ID_HEAPUP:
            if (!driver || driver->auraLevel_ >= Character::AURA_RAINBOW) return false;
            figure.AddCommandHeapUp();
            return true;
        case SkillData::ID_HEAL:
            if (!driver || driver->energy_ >= driver->GetEnergyMax()) return false;
            figure.AddCommandHeal();
            return true;
        case SkillData::ID_STUDY:
            figure.AddCommandStudy();
            return true;
        default:
            return false;
    }
}

}  // namespace

void Group::UpdateAura() {
    const int64_t now = app::GetTimeMillis();
    const Ref<Character> driver = GetDriver();
    if (!driver) {
        // The clock moves on without a driver, so a new one waits a full minute for the first
        // charge.
        lastUpdateAuraTime_ = now;
        return;
    }
    // However long the gap, one call makes one draw: three hours away bring one, not 180.
    if (now - lastUpdateAuraTime_ > TimeManager::MINUTE) {
        lastUpdateAuraTime_ = now;
        driver->auraBuf_ += DrawAuraCharge(now - lastPutAuraTime_);
    }
    if (driver->auraBuf_ >= driver->GetAuraBufMax() && driver->delayAuraLevel_ == -1) driver->PutAura(false, -1);
    // The wait runs only while an aura is queued; a wait of 3 ends on the third call.
    if (driver->delayAuraLevel_ != -1 && --driver->delayAuraWait_ <= 0) {
        ShowQueuedAura(*driver);
        // The rest is counted from when the aura shows, not from when it was queued.
        lastPutAuraTime_ = now;
    }
}

void Group::UpdateReserveSkill() {
    for (const Ref<Character>& member : GetMembers()) {
        if (member->reservePutSKillId_ == -1 || --member->reservePutSkillDelay_ > 0) continue;
        // The slot is emptied before the attempt, so a skill that turns out not to be needed is
        // dropped, not tried again. The member's figure acts, but the driver's state decides.
        const int skillId = std::exchange(member->reservePutSKillId_, -1);
        const Ref<Human> figure = app::SearchHuman(member->id_);
        if (figure && PerformSkill(skillId, *figure, GetDriver())) {
            member->lastPutSkillTime_[skillId] = app::GetTimeMillis();
        }
    }
}

}  // namespace game
