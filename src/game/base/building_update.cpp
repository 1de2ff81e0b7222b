// A facility's tick: its animation, its carpenter, the progress of its builders and of its lab task.
#include <algorithm>

#include "framework/render/seb.h"
#include "game/base/actors.h"
#include "game/base/completion_bubble.h"
#include "game/base/hen_param.h"
#include "game/base/rooms.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/game_services.h"
#include "game/core/human.h"
#include "game/core/labo_task.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/staff/economy.h"

namespace game {
namespace {

constexpr int CARPENTER_CHARACTER = 14;

/// With less grain than this, the hens do not share it out.
constexpr int MIN_SHARED_GRAIN = 11;

void RunPowerUpSwitch(Building& lab, int64_t now) {
    lab.toggleProgTime_ += std::max<int64_t>(now - lab.toggleLastTime_, 0);
    if (lab.toggleProgTime_ >= lab.GetPowerUpLaboTime()) {
        lab.isToggle_ = false;
        app::UpdateLaboEffect();
    }
    lab.toggleLastTime_ = now;
}

void StepLoopAnimation(Building& building, int ticksPerFrame) {
    building.count_++;
    if (building.count_ <= ticksPerFrame) return;
    building.count_ = 0;
    building.frame_ = Mod(building.frame_ + 1, building.GetSeb(-1)->GetMaxFrame());
}

/// Frame 0 is the still picture; the others cycle.
void StepPlayAnimation(Building& building) {
    building.count_++;
    building.frame_ = Mod(building.count_, building.GetSeb(-1)->GetMaxFrame() - 1) + 1;
}

/// The office's own carpenter, else one who has no office, else null.
Ref<Human> FindCarpenter(const Building& office) {
    Ref<Human> own;
    Ref<Human> unemployed;
    for (const Ref<Human>& carpenter : App().humans_[Human::TYPE_CARPENTER]) {
        if (carpenter->carpenterOffice_ == &office) own = carpenter;
        if (!carpenter->carpenterOffice_) unemployed = carpenter;
    }
    return own ? own : unemployed;
}

/// He appears where he ought to be: at work if the office has a site.
Ref<Human> CreateCarpenter(const Building& office) {
    const Ref<Human> carpenter = app::CreateHuman(Human::TYPE_CARPENTER, CARPENTER_CHARACTER);
    const Ref<Building> site = office.constructionSite_;
    const auto [x, y] = (site ? *site : office).mapchip_->GetCenter();
    carpenter->SetPosition(static_cast<float>(x), static_cast<float>(y), carpenter->dir_);
    if (site) carpenter->AddCommandConstruction(*site);
    return carpenter;
}

/// An office's even frames show it with its carpenter at home, the odd ones empty.
void UpdateOffice(const Ref<Building>& office) {
    Ref<Human> carpenter = FindCarpenter(*office);
    if (!carpenter) carpenter = CreateCarpenter(*office);
    carpenter->carpenterOffice_ = office;

    const Int2 home{office->mapchip_->GetXi(), office->mapchip_->GetYi()};
    const bool isAway = Map::GetCellLocation(ToInt(carpenter->x_), ToInt(carpenter->y_)) != home;
    office->SetFrame(office->frame_ / 2 * 2 + (isAway ? 1 : 0));
}

/// The part of her appetite that each hen may still when the grain does not go round.
float GetGrainShare(int64_t now) {
    const int grain = app::GetGrain();
    const Vector<Ref<Building>>& houses = App().mapFactory_->modelBuildings_[app::CHIP_HENHOUSE];
    if (grain < MIN_SHARED_GRAIN || houses.Size() < 2) return 1.0f;

    int64_t demand = 0;
    for (const Ref<Building>& house : houses) {
        if (house->hen_->state_ != HenParam::State::Eat) continue;
        demand += (now - house->lastUpdateTime_) / house->GetHenGrainTime();
    }
    return demand < 1 ? 1.0f : std::min(static_cast<float>(grain) / static_cast<float>(demand), 1.0f);
}

/// The main screen's pass, which turns the map's `update_` off, counts the time whether a carpenter is there or not.
bool IsWorkCounted(const Building& site) {
    if (!site.map_->update_) return true;
    return std::ranges::any_of(App().humans_[Human::TYPE_CARPENTER].List(), [&](const Ref<Human>& carpenter) {
        return carpenter->GetFirstScriptId() == Human::SCR_CONSTRUCTION && carpenter->GetConstructionSite() == &site;
    });
}

template <class Visit>
void ForEachFootprintChip(const Building& building, Visit visit) {
    for (const auto& row : building.mapchips_) {
        std::ranges::for_each(row, visit);
    }
}

/// Advances a construction or an upgrade; true when it has ended.
bool UpdateBuilders(const Ref<Building>& site, bool evt, int64_t now) {
    const bool isNew = site->isConstruct_;
    int64_t& progress = isNew ? site->progressConstructTime_ : site->progressUpgradeTime_;
    int64_t& lastTime = isNew ? site->lastConstructTime_ : site->lastUpgradeTime_;
    const int64_t duration = isNew ? site->model_->GetBuildTime() : site->GetUpgradeTime(-1);
    if (IsWorkCounted(*site)) progress = std::max<int64_t>(std::min(progress + now - lastTime, duration), 0);
    lastTime = now;

    const Ref<Map> map = site->map_;
    const bool ends = evt && progress >= duration;
    if (ends) {
        // The finished picture has other bounds than the scaffold.
        ForEachFootprintChip(*site, [&](const Ref<MapChipF>& chip) { map->UnregistBsp(chip); });
        if (isNew) {
            site->BuildEnd(false);
        } else {
            site->UpgradeEnd();
        }
        ShowCompletionBubble(*site);
        ForEachFootprintChip(*site, [&](const Ref<MapChipF>& chip) { map->RegistBsp(chip); });
    }
    map->UpdateBuildingList(site);
    return ends;
}

void AgeBubble(const Ref<Building>& building) {
    if (building->fukidashiNo_ == app::FUKIDASHI_NONE) return;
    if (building->fukidashiTime_++ < building->fukidashiTimeMax_) return;
    building->fukidashiNo_ = app::FUKIDASHI_NONE;
    building->map_->UpdateBuildingList(building);
}

}  // namespace

bool Building::Update(bool evt) {
    const Ref<Building> self = Self(this);
    const int64_t now = app::GetTimeMillis();
    const int id = model_->id_;

    if (IsPowerUpLabo() && isToggle_) RunPowerUpSwitch(*this, now);
    if (const int ticks = model_->GetLoopAnimation(); ticks > 0) StepLoopAnimation(*this, ticks);
    if (id == app::CHIP_CARPENTER_OFFICE) UpdateOffice(self);
    if (id == app::CHIP_PUBLICITY) SetFrame(GetBaseFrame() + (sponsor_ == -1 ? 0 : 1));
    if (id == app::CHIP_HENHOUSE) UpdateHen(GetGrainShare(now));
    if (Check(ChipModel::FLAG_PLAY)) StepPlayAnimation(*this);

    const bool ended = (isConstruct_ || isUpgrade_) && UpdateBuilders(self, evt, now);
    if (!isConstruct_) {
        UpdateCrop();
        if (coolTime_ > 0) coolTime_--;
        laboTask_->Update(IsLinked() && !isUpgrade_, evt);
    }
    AgeBubble(self);
    if (id == app::CHIP_PARKING && !isConstruct_ && !isUpgrade_ && !App().garage_.Contains(car_)) car_ = nullptr;
    return ended;
}

bool Building::IsLinked() const {
    return linkedGate_ || !Check(ChipModel::FLAG_NEED_WAY);
}

}  // namespace game
