// Picks the scenery that is typical of a circuit, for its side view.
#include <algorithm>

#include "game/core/app_data.h"
#include "game/core/chip_ids.h"
#include "game/core/game_tables.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"

namespace game {
namespace {

constexpr int NONE = -1;

ChipModel& Model(int id) {
    return *App().chipModels_[id];
}

/// Empty outside the grid.
ChipStack GetChips(const Map& map, const Int2& cell) {
    return map.CheckDataRange(cell[0], cell[1]) ? map.mapchips_[cell[1]][cell[0]] : ChipStack(0);
}

Int2 Step(const Int2& cell, int direction) {
    return {cell[0] + At(app::DIRECT1, direction)[0], cell[1] + At(app::DIRECT1, direction)[1]};
}

Int2 CellOf(const MapChip& chip) {
    return {chip.GetXi(), chip.GetYi()};
}

/// The placed model that passes `test` and has the highest count; the lowest id wins a tie.
template <class Test>
int FindCommonest(const Map& map, Test test) {
    int best = NONE;
    int most = 0;
    for (int id = 0; id < map.modelTable_.Length(); id++) {
        const int count = map.modelTable_[id].Size();
        if (count > most && test(Model(id))) {
            best = id;
            most = count;
        }
    }
    return best;
}

/// The cell beyond the end of the start line, if this chip of it is an end.
std::optional<Int2> GetCellPastStartLine(const Map& map, const MapChip& chip) {
    const auto isStartLine = [](const Ref<MapChip>& other) { return other->GetModelId() == app::CHIP_STARTLINE; };
    std::optional<Int2> beyond;
    for (int side = 0; side < SIDE_COUNT; side++) {
        if (std::ranges::none_of(GetChips(map, Step(CellOf(chip), side)), isStartLine)) continue;
        if (beyond) return std::nullopt;
        beyond = Step(CellOf(chip), OppositeSide(side));
    }
    return beyond;
}

int CountCoverAround(const Map& map, const Int2& cell, int modelId) {
    int count = 0;
    for (int side = 0; side < SIDE_COUNT; side++) {
        for (const Ref<MapChip>& chip : GetChips(map, Step(cell, side))) {
            if (!chip->CheckSpace() && chip->GetModelId() == modelId) count++;
        }
    }
    return count;
}

/// The ground beside the start line, unless that is road.
int FindVerge(const Map& map) {
    int best = NONE;
    int bestScore = 0;
    for (const Ref<MapChip>& chip : map.modelTable_[app::CHIP_STARTLINE]) {
        const std::optional<Int2> cell = GetCellPastStartLine(map, *chip);
        const Ref<MapChip> ground = cell ? map.GetGround((*cell)[0], (*cell)[1]) : nullptr;
        if (!ground) continue;
        if (const int score = CountCoverAround(map, *cell, ground->GetModelId()); score > bestScore) {
            best = ground->GetModelId();
            bestScore = score;
        }
    }
    return best != NONE && Model(best).Check(ChipModel::FLAG_ROAD) ? NONE : best;
}

int FindGroundUnderStartLine(const Map& map) {
    const Ref<MapChip> line = map.modelTable_[app::CHIP_STARTLINE].FirstElement();
    return line ? GetChips(map, CellOf(*line))[1]->GetModelId() : NONE;
}

/// The styles of rail around the control tower, or else a stand-in for one; null when there is neither.
Array<int> FindRails(const Map& map) {
    constexpr int FRAMES_OF_STYLES = 50;
    constexpr int EDIT_BARRIER = 1;
    Vector<int> frames;
    Array<int> standIn;
    ForEachCellOf({map.controlTower_[0] - 2, map.controlTower_[1] - 2, 5, 5}, [&](int xi, int yi) {
        for (const Ref<MapChip>& chip : GetChips(map, {xi, yi})) {
            const int frame = chip->GetFrame() % FRAMES_OF_STYLES;
            if (chip->GetModelId() == app::CHIP_GUARDRAIL && !frames.Contains(frame)) frames.Add(frame);
            if (!standIn && chip->GetModel()->edit_ == EDIT_BARRIER) standIn = {Map::RAIL_MODELS + chip->GetModelId()};
        }
    });
    return frames.IsEmpty() ? standIn : Array<int>::From(frames.List());
}

/// A tree that fills its cell is judged by the ground around it.
bool GrowsOn(const Map& map, const MapChip& tree, int groundId) {
    const auto matches = [&](const Int2& cell) {
        const Ref<MapChip> ground = map.GetGround(cell[0], cell[1]);
        return ground && ground->GetModelId() == groundId;
    };
    if (tree.CheckSpace()) return matches(CellOf(tree));
    for (int side = 0; side < SIDE_COUNT; side++) {
        if (matches(Step(CellOf(tree), side))) return true;
    }
    return false;
}

/// The tree that stands most often on the picked ground.
void PickTree(const Map& map, const Array<int>& scenery) {
    int64_t most = 0;
    for (int id = 0; id < map.modelTable_.Length(); id++) {
        const std::vector<Ref<MapChip>>& trees = map.modelTable_[id].List();
        if (trees.empty() || !Model(id).treeFrames_) continue;
        for (const int frame : Model(id).treeFrames_) {
            const int64_t count = std::ranges::count_if(trees, [&](const Ref<MapChip>& tree) {
                return tree->GetFrame() == frame && GrowsOn(map, *tree, scenery[Map::VFACTOR_GROUND]);
            });
            if (count <= most) continue;
            most = count;
            scenery[Map::VFACTOR_TREE_MODEL] = id;
            scenery[Map::VFACTOR_TREE_FRAME] = frame;
        }
    }
}

void PickLight(const Map& map, const Array<int>& scenery) {
    constexpr int TOWARD_TRACK = 3;
    const int light = FindCommonest(
        map, [](const ChipModel& model) { return model.lightPositions_ && model.lightPositions_.Length() > 0; });
    scenery[Map::VFACTOR_LIGHT_MODEL] = light;
    if (light != NONE) scenery[Map::VFACTOR_LIGHT_FRAME] = Model(light).lightDirections_[TOWARD_TRACK][0];
}

/// Without a verge the road is all the ground there is, and no lanes are laid on it.
void PickGround(const Map& map, const Array<int>& scenery) {
    int road = FindCommonest(map, [](const ChipModel& model) { return model.Check(ChipModel::FLAG_ROAD); });
    int ground = FindVerge(map);
    if (ground == NONE) ground = road != NONE ? std::exchange(road, NONE) : FindGroundUnderStartLine(map);
    scenery[Map::VFACTOR_ROAD] = road;
    scenery[Map::VFACTOR_GROUND] = ground;
}

}  // namespace

Ref<MapChip> Map::GetGround(int xi, int yi) const {
    for (const Ref<MapChip>& chip : GetChips(*this, {xi, yi})) {
        if (!chip->CheckSpace() && chip->Check(ChipModel::FLAG_GROUND)) return chip;
    }
    return nullptr;
}

void Map::CreateViewFactor() {
    if (isFactory_) return;
    viewFactor_ = Array<int>(VFACTOR_END);
    viewFactor_[VFACTOR_TREE_MODEL] = NONE;
    PickLight(*this, viewFactor_);
    PickGround(*this, viewFactor_);
    if (const Array<int> rails = FindRails(*this)) viewGuardrails_ = rails;
    PickTree(*this, viewFactor_);
}

}  // namespace game
