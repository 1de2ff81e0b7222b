// What a facility is, what it costs, and its switches.
#include "game/core/building.h"

#include <algorithm>

#include "framework/text/language.h"
#include "game/base/actors.h"
#include "game/base/hen_param.h"
#include "game/base/rooms.h"
#include "game/core/app_data.h"
#include "game/core/chip_ids.h"
#include "game/core/game_services.h"
#include "game/core/labo_task.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/screen/fukidashi.h"
#include "game/staff/time_manager.h"

namespace game {
namespace {

constexpr int PARAM_COUNT = 10;
constexpr int64_t POWER_UP_TIME = 8 * TimeManager::HOUR;

// The columns of a model's `upgradeTable_`.
constexpr int UPGRADE_LEVEL = 0;
constexpr int UPGRADE_ENTRY = 1;

/// What tells the next facility of a model from those before it.
String TakeSerialName(ChipModel& model) {
    // Counted up before use, so the first facility of a model gets number 1, as in "#1".
    model.buildCount_++;
    return Language::Japanese() ? Language::LT("その<0>", model.buildCount_) : Concat("#", model.buildCount_);
}

// Ties a building to the top chip of its cell through a 1x1 grid. It reads `map_`, which therefore
// has to be set first.
void Anchor(Building& building, int xi, int yi) {
    building.mapchip_ = building.map_->GetTopChipF(xi, yi);
    building.mapchips_ = MakeGrid<Ref<MapChipF>>(1, 1);
    building.mapchips_[0][0] = building.mapchip_;
}

}  // namespace

Building::Building(const Ref<Map>& map, int xi, int yi) : map_(map) {
    Init(xi, yi);
}

void Building::Init(int xi, int yi) {
    // A coordinate of -1 stands for a building without a place: nothing is looked up on the map,
    // and the fields below are left untouched.
    if (xi == -1 || yi == -1) return;
    Anchor(*this, xi, yi);
    level_ = 1;
    sponsor_ = -1;
    speedUp_ = false;
    speedUpTime_ = 0;
    // An empty name counts as unnamed, and SetModelId then gives the building its serial name.
    name_ = "";
}

void Building::Move(const Ref<Map>& map, int xi, int yi) {
    // A place in another map's recount queue means nothing here: kept, the flag would stop the new map from
    // queueing the facility, and its environment would never be recounted there.
    if (map_ != map) invalidAroundInfluence_ = false;
    // Set before Anchor, which would otherwise take the chip from the old map. Level, name and
    // sponsor stay, as Init is not run again.
    map_ = map;
    Anchor(*this, xi, yi);
}

void Building::SetModelId(int id) {
    SetModelId(id, frame_);
}

void Building::SetModelId(int id, int frame) {
    const Ref<ChipModel> model = id == -1 ? nullptr : app::ConvertRotateModel(App().chipModels_[id]);
    // Without a change nothing below runs, so bubbles, laboratory task and parameters survive. A
    // change of the frame alone is enough to reset them.
    if (model == model_ && frame == frame_) return;
    model_ = model;
    frame_ = frame;
    fukidashiNo_ = app::FUKIDASHI_NONE;
    drawFukidashiNo_ = app::FUKIDASHI_NONE;
    // Without a model (a record of a facility with none) there is no counter to number it by, and counting would fail
    // on the null model: it stays unnamed.
    if (model && (name_.IsNull() || name_ == "")) name_ = TakeSerialName(*model);
    map_->UpdateBuildingList(Self(this));

    // Starts with a fresh idle task, which IsUpgradePossible reads without a null test.
    laboTask_ = Make<LaboTask>();
    param_ = Array<int>(PARAM_COUNT);
    if (id == app::CHIP_HENHOUSE) hen_ = Make<HenParam>();
    // The map is told of a change of chips just for the factory map, and not while it is loading
    // or has its updates switched off.
    if (!map_->loading_ && map_->update_ && IsFactory()) Map::ChangeMapChip();
}

// Drops the references to model and chips. The null tests let it run on a building that was never
// placed or has been disposed of already. Afterwards, methods that read `model_` directly must not
// be called.
void Building::Dispose() {
    model_ = nullptr;
    mapchip_ = nullptr;
    for (int i = 0; mapchips_ && i < mapchips_.Length(); i++) {
        if (mapchips_[i]) mapchips_[i].Fill(nullptr);
        mapchips_[i] = nullptr;
    }
    mapchips_ = nullptr;
}

bool Building::Check(int64_t flag) const {
    return model_->Check(flag);
}

String Building::GetName() const {
    // The model's name stands alone for an unnamed facility; otherwise the serial follows after a
    // blank, as in the model's name and "#2".
    return name_ == "" ? model_->name_ : Concat(model_->name_, " ", name_);
}

Ref<Seb> Building::GetSeb(int level) const {
    return GetChipSeb(GetSebId(level));
}

Ref<ResourceManager> Building::GetResource() const {
    return GetChipResource(GetSebId(-1));
}

int Building::GetSebId(int level) const {
    return model_->GetSebId(level);
}

void Building::SetFrame(int frame) {
    // Has to precede the assignment, since it compares the old frame with the new one.
    if (frame != frame_ && Check(ChipModel::FLAG_STATIC)) Map::ChangeMapChip();
    frame_ = frame;
}

int Building::GetBaseFrame() const {
    return model_->GetBaseFrame(frame_);
}

int Building::GetRotateDirect() const {
    return model_->GetRotateDirect(frame_);
}

Array<Array<bool>> Building::GetWayMap() const {
    return model_->GetWayMap(frame_);
}

int Building::GetWidthNum() const {
    return model_->GetWidthNum();
}

int Building::GetHeightNum() const {
    return model_->GetHeightNum();
}

int Building::GetHeight() const {
    // A facility under construction counts as flat, whatever its model's height.
    return isConstruct_ ? 0 : model_->height_;
}

int Building::GetUpkeep() const {
    return model_->upkeepCost_;
}

int Building::GetDestructCost() const {
    return model_->removalCost_;
}

bool Building::CheckDestruction() const {
    return Check(ChipModel::FLAG_DESTRUCT_ENABLE);
}

bool Building::IsFactory() const {
    return map_->isFactory_;
}

Ref<SponsorData> Building::GetSponsor() const {
    // -1, as set by Init, means no sponsor and must not be used as an index.
    return sponsor_ == -1 ? nullptr : App().sponsorData_[sponsor_];
}

bool Building::IsUpdatePossible() const {
    if (isConstruct_ || isUpgrade_) return true;
    if (fukidashiNo_ != app::FUKIDASHI_NONE || drawFukidashiNo_ != app::FUKIDASHI_NONE) return true;
    // A facility whose model was cleared has no product to ask about: asking would fail on the null model.
    return mapchip_ && model_ && IsProduct();
}

void Building::SetFukidashi(int id, int time, bool draw, int arg) {
    // `draw` chooses between two separate bubbles, each with its own number, time, limit and
    // argument.
    int& shown = draw ? drawFukidashiNo_ : fukidashiNo_;
    // A bubble that does not win on priority changes nothing, so the one showing keeps its time
    // and argument.
    if (app::CheckFukidashiPriority(id, shown)) {
        shown = id;
        (draw ? drawFukidashiTime_ : fukidashiTime_) = 0;
        (draw ? drawFukidashiTimeMax_ : fukidashiTimeMax_) = time;
        (draw ? drawFukidashiArg_ : fukidashiArg_) = arg;
    }
    map_->UpdateBuildingList(Self(this));
}

int Building::GetUpgradeCost(int level) const {
    // A level of -1 stands for the current one, here and in GetUpgradeTime.
    return model_->GetUpgradeCost(level == -1 ? level_ : level);
}

int64_t Building::GetUpgradeTime(int level) const {
    return TimeManager::GetTime(TimeManager::Type::Upgrade, level == -1 ? level_ : level);
}

bool Building::IsUpgradePossible() const {
    return level_ < model_->GetLevelMax() && laboTask_->type_ == LaboTask::TYPE_NONE;
}

// Looks in the model's table for the row of the next level; at level 3 that is a row for 4. The
// first match decides, and `entry` is handed back even when the condition fails, so the caller can
// tell what is required. Without a row there is no condition, and `entry` is null.
bool Building::CheckUpgradeCondition(Ref<EntryData>& entry) const {
    entry = nullptr;
    for (const Array<int>& row : model_->upgradeTable_) {
        if (row[UPGRADE_LEVEL] != level_ + 1) continue;
        entry = App().entryData_[row[UPGRADE_ENTRY]];
        return entry->levelupCount_ >= 1 || entry->state_ == EntryData::STATE_COMPLETE;
    }
    return true;
}

bool Building::CheckUpgradeCondition() const {
    Ref<EntryData> entry;
    return CheckUpgradeCondition(entry);
}

bool Building::IsPowerUpLabo() const {
    return Check(ChipModel::FLAG_LABO);
}

void Building::SetToggle(bool on) {
    isToggle_ = on;
    // Either way of switching starts the progress again from now, and the laboratory effects are
    // worked out after the new state is in place.
    toggleProgTime_ = 0;
    toggleLastTime_ = app::GetTimeMillis();
    app::UpdateLaboEffect();
}

int64_t Building::GetPowerUpLaboTime() const {
    return POWER_UP_TIME;
}

int Building::GetPowerUpLaboCost() const {
    constexpr int BASE_POINTS = 4;
    return BASE_POINTS + level_;
}

int Building::GetSpeedUpCost() const {
    return model_->id_ == app::CHIP_HENHOUSE ? SPEEDUP_MEDAL2 : SPEEDUP_MEDAL;
}

int Building::GetSpeedUpHour() const {
    constexpr int PAID_HOURS = 24;
    constexpr int PROMOTION_HOURS = 12;
    // A model with an `appliId_` gets 12 hours instead of 24.
    return model_->appliId_ == -1 ? PAID_HOURS : PROMOTION_HOURS;
}

void Building::UpdateSpeedUpTime() {
    if (!speedUp_ || isConstruct_ || isUpgrade_) return;
    const int64_t now = app::GetTimeMillis();
    // Subtracts the time since the last call and stops at zero: with 5000 ms left and 7000 ms gone
    // by, 0 remains and the next line ends the speed-up.
    speedUpTime_ = std::max<int64_t>(speedUpTime_ - (now - speedUpLastTime_), 0);
    speedUp_ = speedUpTime_ > 0;
    speedUpLastTime_ = now;
}

int64_t Building::GetTrainingTime() const {
    return GetProductTime(-1);
}

int Building::GetTrainingCost() const {
    constexpr int FIRST_LEVEL_COST = 400;
    constexpr int COST_PER_LEVEL = 300;
    constexpr int SURCHARGE_STEP = 100;
    if (level_ < 2) return FIRST_LEVEL_COST;
    // Beyond level 3 the surcharge grows by one more step per level. Level 3 costs 900, level 4
    // costs 1200 + 100 = 1300, and level 5 costs 1500 + 300 = 1800.
    return level_ * COST_PER_LEVEL + SURCHARGE_STEP * ((level_ - 2) * (level_ - 3) / 2);
}

int Building::GetTrainingExp() const {
    // The experience is the facility's value with its bonus, so it changes with the surroundings.
    return GetValue(true, -1);
}

int Building::GetMecTrainings() const {
    return model_->GetMecTrainings();
}

}  // namespace game
