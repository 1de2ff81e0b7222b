// The turning points of a facility's life: built, upgraded, moved and demolished.
#include "framework/app/form_base.h"
#include "framework/app/form_manager_base.h"
#include "framework/text/language.h"
#include "game/base/completion_bubble.h"
#include "game/base/hen_param.h"
#include "game/base/rooms.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/data_lists.h"
#include "game/core/form_stack.h"
#include "game/core/game_services.h"
#include "game/core/human.h"
#include "game/core/labo_task.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/records/technology_data.h"
#include "game/screen/game_form.h"
#include "game/screen/popup_messages.h"
#include "game/staff/history.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

void ExecEventOnce(int id, const String& args = nullptr) {
    // The check keeps each event to one run, so building a second fuel pump does not start its
    // story again.
    if (!app::CheckAlreadyEvent(id)) app::ExecEvent(id, args);
}

/// Calls `visit(xi, yi, chip)` for the footprint's cells, from the anchor backward. A chip may be null.
template <class Visit>
void ForEachCellFromAnchor(const Building& building, Visit visit) {
    // The anchor is the footprint's last column and last row, so the loops count down. With the
    // anchor at (5,7), width 2 and height 3, the visits run (5,7), (4,7), (5,6), (4,6), (5,5),
    // (4,5).
    const int anchorXi = building.mapchip_->GetXi();
    const int anchorYi = building.mapchip_->GetYi();
    for (int yi = anchorYi; yi > anchorYi - building.GetHeightNum(); yi--) {
        for (int xi = anchorXi; xi > anchorXi - building.GetWidthNum(); xi--) {
            visit(xi, yi, building.map_->GetTopChipF(xi, yi));
        }
    }
}

/// Tells the map and the team that the facility now stands where it does.
void SettleIn(const Ref<Building>& building) {
    const Ref<Map> map = building->map_;
    // The flag on the facility keeps it from being queued twice in the map's list of invalid
    // buildings.
    if (!map->loading_ && !building->invalidAroundInfluence_) {
        building->invalidAroundInfluence_ = true;
        map->invalidBuildings_.Add(building);
    }
    if (!map->loading_ && map->update_) Map::ChangeMapChip();
    map->UpdateBuildingList(building);
    app::UpdateLaboEffect();
}

/// The first sponsor under contract whom no sign shows yet, or -1.
int FindSponsorWithoutSign() {
    // Table order decides which sponsor gets the sign. The result -1 is also the value of a sign
    // that shows nobody, so the caller can store it unchecked.
    for (const Ref<SponsorData>& sponsor : app::Records(App().sponsorData_)) {
        if (sponsor->state_ == SponsorData::STATE_CONTRACT && !sponsor->GetPublicity()) return sponsor->id_;
    }
    return -1;
}

void AnnounceCompletion(const Building& building) {
    const ChipModel& model = *building.model_;
    // Models with no build time stand at once and are not announced as completed.
    if (model.buildTime_ > 0) {
        app::AddPopupMessage(POPUP_CHARA, Language::LT("<co=60,100,200><0></co>が完成しました", building.GetName()));
    }
    if (model.id_ == app::CHIP_PUBLICITY) ExecEventOnce(EVENT_BUILD_PUBLICITY, model.name_);
    // The history gets its entry while the model's build count is 1, so later copies add none.
    if (model.buildCount_ == 1) App().history_->Build(model);
}

bool IsMainWindowOnTop() {
    const Ref<FormBase> top = FormManagerBase::GetInstance()->GetTopForm();
    return top && top->CheckMainWindow();
}

void FindSponsorsOfLevel(int level) {
    for (const Ref<SponsorData>& sponsor : app::Records(App().sponsorData_)) {
        // Levels are compared for equality. That suffices because an upgrade raises the level by
        // exactly one and calls this each time, so no level is passed over.
        if (sponsor->state_ == SponsorData::STATE_UNFINDED && sponsor->officeLevel_ == level) sponsor->Find();
    }
}

void FindTechnologiesInReach() {
    for (const Ref<TechnologyData>& technology : App().technologyData_) {
        if (technology->state_ == TechnologyData::STATE_UNFINDED && technology->GetLevelLimit(nullptr) > 0) {
            technology->Find();
        }
    }
}

/// A carpenter who is out on a job finishes it; one who is not goes with his office.
void DismissCarpenter(const Building& office) {
    // The loop variable is a copy, which keeps the carpenter alive while he is taken out of the
    // game. Returning right after the removal also means that the loop never steps on through a
    // list that may have changed.
    for (const Ref<Human> carpenter : App().humans_[Human::TYPE_CARPENTER]) {
        if (carpenter->carpenterOffice_ != &office) continue;
        carpenter->carpenterOffice_ = nullptr;
        if (!carpenter->GetConstructionSite()) App().frmGame_->RemoveHuman(carpenter);
        return;
    }
}

/// With `keep` the offices stay assigned, and their carpenters will walk to the site's new place.
void CallCarpentersOff(const Building& site, bool keep) {
    // An office knows its site, but the site does not know its offices, so all offices on the map
    // are searched. The scripts are cleared in both cases, because they still lead to the old
    // place.
    for (const Ref<Building>& office : site.map_->modelBuildings_[app::CHIP_CARPENTER_OFFICE]) {
        if (office->constructionSite_ != &site) continue;
        if (!keep) office->constructionSite_ = nullptr;
        for (const Ref<Human>& carpenter : App().humans_[Human::TYPE_CARPENTER]) {
            if (carpenter->carpenterOffice_ == office) carpenter->ClearScript();
        }
    }
}

void LeaveLists(Map& map, const Ref<Building>& building) {
    map.buildings_.RemoveElement(building);
    map.updateBuildings_.RemoveElement(building);
    if (map.loading_) return;
    const ChipModel& model = *building->model_;
    map.modelBuildings_[model.id_].RemoveElement(building);
    // A type of -1 means that the model belongs to no type list, and it must not be used as an
    // index.
    if (model.type_ != -1) map.modelTypeBuildings_[model.type_].RemoveElement(building);
    map.ClearCache();
}

}  // namespace

void Building::StartBuild() {
    isConstruct_ = true;
    // The builders' tick adds the time since this stamp to the progress. Started at 1000 ms and
    // ticked at 1250 ms, the work has advanced by 250 ms if it was counted.
    lastConstructTime_ = app::GetTimeMillis();
    progressConstructTime_ = 0;
}

void Building::BuildEnd(bool skip) {
    stock_ = 0;
    count_ = 0;
    isConstruct_ = false;
    // Production is reckoned from this stamp, so the time spent under construction yields nothing.
    lastUpdateTime_ = app::GetTimeMillis();

    const int id = model_->id_;
    if (id == app::CHIP_HENHOUSE) hen_ = Make<HenParam>();
    if (id == app::CHIP_FUEL_PUMP) ExecEventOnce(EVENT_FUEL_PUMP_FIN);
    if (id == app::CHIP_LABORATORY) ExecEventOnce(EVENT_TECHLABO_COMPLETE);
    // A sponsor chosen earlier is kept; the search runs just for a sign that has none.
    if (id == app::CHIP_PUBLICITY && sponsor_ == -1) sponsor_ = FindSponsorWithoutSign();

    app::EndConstruction(Self(this));
    ForEachCellFromAnchor(*this, [&](int xi, int yi, const Ref<MapChipF>& chip) {
        if (chip) {
            chip->BuildEnd(skip);
        } else {
            // A cell without a top chip is filled with an empty one here, whereas a move skips
            // such cells.
            map_->Build(app::CHIP_EMPTY, xi, yi, nullptr, true);
        }
    });
    SettleIn(Self(this));
    AnnounceCompletion(*this);
}

void Building::StartUpgrade() {
    isUpgrade_ = true;
    lastUpgradeTime_ = app::GetTimeMillis();
    progressUpgradeTime_ = 0;
    // Uncollected stock is lost when the upgrade starts, and none builds up until it ends, because
    // the crop update treats an upgrading facility as idle.
    if (IsProduct()) stock_ = 0;
    app::StartConstruction(Self(this));
}

void Building::UpgradeEnd() {
    if (IsMainWindowOnTop()) ShowCompletionBubble(*this);
    isUpgrade_ = false;
    // The level rises before the searches below, which must see the new one: going from 2 to 3
    // finds the sponsors of level 3.
    level_++;
    if (speedUp_) speedUpLastTime_ = app::GetTimeMillis();

    const auto window = Make<SubForm>(TYPE_UPGRADE_FINISH);
    window->building_ = Self(this);
    app::Push(window);
    app::EndConstruction(Self(this));

    if (model_->id_ == app::CHIP_PUBLICITY) FindSponsorsOfLevel(level_);
    if (model_->id_ == app::CHIP_LABORATORY) FindTechnologiesInReach();
    app::UpdateLaboEffect();
    for (const auto& row : mapchips_) {
        for (const Ref<MapChipF>& chip : row) {
            chip->UpdateAroundInfluence();
        }
    }
}

// Completes a move. Level, stock, hen and sponsor stay as they were, and nothing is announced;
// just the production clock restarts, so the time in transit yields nothing.
void Building::ReplaceEnd() {
    lastUpdateTime_ = app::GetTimeMillis();
    ForEachCellFromAnchor(*this, [](int, int, const Ref<MapChipF>& chip) {
        if (chip) chip->BuildEnd(true);
    });
    SettleIn(Self(this));
}

// With `keep` the facility is only lifted off the map: it loses its chips and its place in the
// lists but is not disposed of, so that it can be set down elsewhere.
void Building::DestructEnd(bool keep) {
    // Leaving the lists may drop the last other references, so this one keeps the object alive
    // until the method returns.
    const Ref<Building> self = Self(this);
    const Ref<Map> map = map_;
    if (model_->id_ == app::CHIP_LABORATORY && !keep && laboTask_->type_ == LaboTask::TYPE_TECHNOLOGY) {
        laboTask_->Cancel();
    }
    // This happens on a move too. The office's next tick takes on a carpenter without an office,
    // or creates one.
    if (model_->id_ == app::CHIP_CARPENTER_OFFICE) DismissCarpenter(*this);
    CallCarpentersOff(*this, keep);

    // The chips that are still linked read the footprint while the others go, so it is dropped only afterwards.
    for (const auto& row : mapchips_) {
        for (const Ref<MapChipF>& chip : row) {
            chip->DestructEnd();
        }
    }
    mapchip_ = nullptr;
    mapchips_ = nullptr;
    // Must follow the calls above, which still look up offices through the map's lists.
    LeaveLists(*map, self);
    if (keep) return;

    if (!map->loading_ && map->update_) Map::ChangeMapChip();
    Dispose();
    app::UpdateLaboEffect();
}

}  // namespace game
