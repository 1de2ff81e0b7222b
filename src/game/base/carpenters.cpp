// The carpenters' offices, each of which serves one construction site at a time.
#include <algorithm>
#include <cstdlib>

#include "game/base/rooms.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/game_services.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"

namespace game::app {
namespace {

// The list holds finished offices and those still being built alike, so callers filter it
// themselves where the difference matters.
const std::vector<Ref<Building>>& GetOffices(const Map& map) {
    return map.modelBuildings_[CHIP_CARPENTER_OFFICE].List();
}

// Counts steps along both axes, with no diagonals: cells (3, 4) and (5, 1) are 2 + 3 = 5 apart.
int GetCellDistance(const Building& a, const Building& b) {
    return std::abs(a.mapchip_->GetXi() - b.mapchip_->GetXi()) + std::abs(a.mapchip_->GetYi() - b.mapchip_->GetYi());
}

}  // namespace

int GetCarpenters() {
    const auto isFinished = [](const Ref<Building>& office) { return !office->isConstruct_; };
    return static_cast<int>(std::ranges::count_if(GetOffices(*App().mapFactory_), isFinished));
}

int GetIdleCarpenters() {
    const auto isIdle = [](const Ref<Building>& office) { return !office->isConstruct_ && !office->constructionSite_; };
    return static_cast<int>(std::ranges::count_if(GetOffices(*App().mapFactory_), isIdle));
}

// Without a free office nothing is recorded and the caller gets no sign of it. A null building is
// ignored.
void StartConstruction(const Ref<Building>& building) {
    if (!building) return;
    Ref<Building> nearest;
    for (const Ref<Building>& office : GetOffices(*building->map_)) {
        if (office->constructionSite_) continue;
        // The strict comparison keeps the office listed first when two are equally near.
        if (!nearest || GetCellDistance(*office, *building) < GetCellDistance(*nearest, *building)) nearest = office;
    }
    if (nearest) nearest->constructionSite_ = building;
}

// The building must not be null here, since its map is read at once.
void EndConstruction(const Ref<Building>& building) {
    for (const Ref<Building>& office : GetOffices(*building->map_)) {
        if (office->constructionSite_ == building) office->constructionSite_ = nullptr;
    }
    // Carpenters whose script still serves this site are released as well; those at other sites
    // keep theirs.
    for (const Ref<Human>& carpenter : App().humans_[Human::TYPE_CARPENTER]) {
        if (carpenter->GetConstructionSite() == building) carpenter->ClearScript();
    }
    if (building->speedUp_) building->speedUpLastTime_ = GetTimeMillis();
}

}  // namespace game::app
