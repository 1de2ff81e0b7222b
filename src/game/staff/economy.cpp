// Money, research points, and the team's stocks as the main screen shows them.
#include "game/staff/economy.h"

#include "framework/app/form_manager_base.h"
#include "game/core/app_data.h"
#include "game/core/chip_ids.h"
#include "game/core/game_flags.h"
#include "game/core/game_services.h"
#include "game/core/records/character.h"
#include "game/core/records/skill_data.h"
#include "game/core/sounds.h"
#include "game/screen/game_form.h"
#include "game/screen/race_form.h"
#include "game/staff/staff.h"
#include "game/subwindow/script_runner.h"

namespace game::app {

namespace {

constexpr int POINT_MAX = 999;

/// A gap between two updates from which on the game counts as paused, in milliseconds.
constexpr int64_t PAUSE = 1000;

bool IsCurrentScreen(const Ref<FormBase>& screen) {
    const Ref<FormManagerBase> forms = FormManagerBase::GetInstance();
    return screen && forms && forms->GetDownForm() == screen;
}

/// Has one of the main screen's counters roll from the figure on show to the new one.
void RestartGauge(int display) {
    const Ref<GameForm>& screen = App().frmGame_;
    if (!screen) return;
    At(screen->displayBegin_, display) = At(screen->displayValue_, display);
    At(screen->displayTime_, display) = GetTimeMillis();
}

void RestartFuelGauge() {
    if (IsCurrentScreen(App().frmGame_)) RestartGauge(GameForm::DISPLAY_FUEL);
}

/// Tells the player, once, that the points now pay for somebody's skill.
void PointOutAffordableSkill() {
    if (CheckAlreadyEvent(EVENT_ACQUIRE_SKILL_LEAD)) return;
    for (const Ref<Character>& member : GetStaffs(-1)) {
        for (const int id : member->GetSkillSlots()) {
            const SkillData& skill = *App().skillData_[id];
            if (member->skillLevels_[id] != 0 || !CheckPoint(skill.GetLevelupData(*member, -1))) continue;
            SaveInt(SAVEI_TALK_CHARA) = member->id_;
            ExecEvent(EVENT_ACQUIRE_SKILL_LEAD, skill.name_);
            return;
        }
    }
}

}  // namespace

int64_t AddMoney(int64_t add, bool se) {
    if (add > 0 && se) PlaySe(RESSOUND_MONEY_IN);
    return SaveLong(SAVEL_MONEY) += add;
}

int64_t SubMoney(int64_t sub, bool se) {
    if (sub > 0 && se) PlaySe(RESSOUND_MONEY_OUT);
    return SaveLong(SAVEL_MONEY) -= sub;
}

bool CheckMoney(int64_t price) {
    return price < 1 || SaveLong(SAVEL_MONEY) >= price;
}

void AddReport(int kind, int row, int64_t add) {
    for (const Array<Array<int64_t>>& period : App().recordReports_) {
        period[kind][row] += add;
    }
}

int AddPoint(int add) {
    if (add > 0) {
        SaveInt(SAVEI_RESEARCH_DATA) = std::min(GetPoint() + std::min(add, POINT_MAX), POINT_MAX);
        PointOutAffordableSkill();
    }
    RestartGauge(GameForm::DISPLAY_POINT);
    return GetPoint();
}

int SubPoint(int sub) {
    if (sub > 0) SaveInt(SAVEI_RESEARCH_DATA) = std::max(GetPoint() - sub, 0);
    RestartGauge(GameForm::DISPLAY_POINT);
    return GetPoint();
}

int AddResearch(int add) {
    return AddPoint(add);
}

int SubResearch(int sub) {
    return SubPoint(sub);
}

int GetPoint() {
    return SaveInt(SAVEI_RESEARCH_DATA);
}

int GetPointMax() {
    return POINT_MAX;
}

bool CheckPoint(int cost) {
    return cost < 1 || GetPoint() >= cost;
}

int GetFuel() {
    return GetTankTotal(CHIP_FUEL_TANK);
}

int GetNitro() {
    return GetTankTotal(CHIP_NITRO_TANK);
}

int GetGrain() {
    return GetTankTotal(CHIP_GRAIN_TANK);
}

int GetFuelMax() {
    return GetTankMax(CHIP_FUEL_TANK);
}

int GetNitroMax() {
    return GetTankMax(CHIP_NITRO_TANK);
}

int GetGrainMax() {
    return GetTankMax(CHIP_GRAIN_TANK);
}

void AddFuel(int v) {
    if (v > 0) AddTank(CHIP_FUEL_TANK, v);
    RestartFuelGauge();
}

// Callers pass `limit` without saying what it lifts; the tanks' own rule holds either way: what finds no room is lost.
void AddNitro(int v, bool /*limit*/) {
    if (v > 0) {
        AddTank(CHIP_NITRO_TANK, v);
        if (!Check(FLAG_NITRO)) On(FLAG_NITRO);
        if (!CheckAlreadyEvent(EVENT_FIRST_NITRO)) ExecEvent(EVENT_FIRST_NITRO);
    }
    RestartGauge(GameForm::DISPLAY_NITRO);
}

void AddGrain(int v) {
    if (v > 0) AddTank(CHIP_GRAIN_TANK, v);
    RestartGauge(GameForm::DISPLAY_GRAIN);
}

void SubFuel(int v) {
    if (v > 0) AddTank(CHIP_FUEL_TANK, -v);
    RestartFuelGauge();
}

void SubNitro(int v) {
    if (v > 0) AddTank(CHIP_NITRO_TANK, -v);
    RestartGauge(GameForm::DISPLAY_NITRO);
}

void SubGrain(int v) {
    if (v > 0) AddTank(CHIP_GRAIN_TANK, -v);
    RestartGauge(GameForm::DISPLAY_GRAIN);
}

void UpdatePlayTime() {
    if (!IsCurrentScreen(App().frmGame_) && !IsCurrentScreen(App().frmRace_)) return;
    const int64_t now = GetTimeMillis();
    const int64_t gap = now - std::exchange(SaveLong(SAVEL_BEGIN_TIME), now);
    // A clock set back gives a gap below zero, which would take played time away, as far as below zero: it counts
    // as a pause.
    if (gap >= 0 && gap < PAUSE) SaveLong(SAVEL_PLAYTIME) += gap;
}

}  // namespace game::app
