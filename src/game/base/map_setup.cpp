// Applying a stage: from the raw grid of a map file to a map that can be played on.
#include <algorithm>
#include <span>
#include <unordered_set>

#include "game/base/bsp_map.h"
#include "game/base/course.h"
#include "game/base/map_snow.h"
#include "game/base/stage.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/entry_data.h"
#include "game/core/resources/race.h"

namespace game {
namespace {

// Turns one layout of a map into playing state. Setup reads the race conditions first, because
// both the snow in ApplyStage and the ripples depend on the weather. ApplyStage then fills the
// grid, builds the walls, drops the chips that play no part and, if asked, reverses the course.
// Only after that does Setup derive the neighbour data, tables, site, view and spatial index,
// since these describe the finished grid. The helpers pass nothing between them but the map
// itself, apart from the set of useless chips.
constexpr int DEFAULT_TEMPERATURE = 24;
constexpr int FACILITY_LISTS = 1024;
constexpr int TYPE_LISTS = 255;
constexpr int WALL_INDEX_CELL = 120;
constexpr int ROAD_NOT_LAID = -1;
// Counts only as the first element of a frame list, where it stands for whatever frame a chip has.
constexpr int EVERY_FRAME = -1;

using ChipSet = std::unordered_set<Ref<MapChip>>;

// The model names only a slot; the map decides which road fills it. The same chip can therefore
// have another surface on another map, or be a road that is not laid.
int RoadGeology(const Map& map, const ChipModel& road) {
    return At(Map::ROAD_GEOLOGY, map.GetRoad(road.GetRoadSlot()));
}

template <class Predicate>
void RemoveChipsIf(Map& map, int xi, int yi, Predicate remove) {
    // Runs from the last layer to the first, so that a removal cannot shift a layer that is still
    // to be tested.
    for (int layer = map.mapchips_[yi][xi].Length() - 1; layer >= 0; layer--) {
        if (remove(map.mapchips_[yi][xi][layer])) map.RemoveChip(layer, xi, yi);
    }
}

void TakeRaceConditions(Map& map) {
    const Ref<EntryData>& entry = map.entry_;
    map.weather_ = entry ? entry->GetWeather(EntryData::NEXT_ROUND) : EntryData::WEATHER_FINE;
    map.temperature_ = entry ? entry->GetTemperature(EntryData::NEXT_ROUND) : DEFAULT_TEMPERATURE;
    map.temperatureLevel_ = EntryData::GetTemperaturesLevel(map.temperature_);
}

void PlaceStageChips(Map& map, const Stage& stage) {
    for (const Stage::Chip& cell : stage.chipList_) {
        // Emptying the cell makes the stage's layers replace the old stack; cells that the stage
        // does not list keep theirs. The layers lie in pairs, so layer 1 reads elements 2 and 3.
        map.SetChips(cell.xi_, cell.yi_, ChipStack(0));
        for (int layer = 0; layer < cell.GetLayerCount(); layer++) {
            map.InsertChip(layer, cell.xi_, cell.yi_, cell.layers_[2 * layer], cell.layers_[2 * layer + 1]);
        }
    }
}

/// The chips that have no model, that nobody can see, or that are roads which this stage does not lay.
ChipSet FindUselessChips(const Map& map) {
    // Each stack is walked from the top. A useless chip does not cover what lies below it: under
    // an unlaid road the ground stays, and only what that ground hides is dropped. The set holds
    // chips, not layer numbers, so it remains usable if the stack changes before the removal.
    ChipSet useless;
    map.ForEachCell([&](int xi, int yi) {
        bool covered = false;
        for (const Ref<MapChip>& chip : map.mapchips_[yi][xi]) {
            const Ref<ChipModel> model = chip->GetModel();
            if (!model || covered ||
                (model->Check(ChipModel::FLAG_ROAD) && RoadGeology(map, *model) == ROAD_NOT_LAID)) {
                useless.insert(chip);
            } else {
                covered = !chip->CheckSpace();
            }
        }
    });
    return useless;
}

void RemoveChips(Map& map, const ChipSet& chips) {
    map.ForEachCell([&](int xi, int yi) {
        RemoveChipsIf(map, xi, yi, [&](const Ref<MapChip>& chip) { return chips.contains(chip); });
    });
}

void CreateWalls(Map& map, const Stage& stage) {
    map.wallBspMap_ = Make<BspMap<WallObject>>(WALL_INDEX_CELL, WALL_INDEX_CELL);
    for (int side : {Map::WALL_INSIDE, Map::WALL_OUTSIDE}) {
        const Array<Ref<WallObject>> walls(stage.wallLines_[side].Length());
        for (int index = 0; index < walls.Length(); index++) {
            const auto [x1, y1, x2, y2] = stage.wallLines_[side][index];
            const auto [nx, ny] = stage.wallNorms_[side][index];
            // Line and normal share an index, and the same wall object goes into both the spatial
            // index and the list of its side.
            walls[index] = Make<WallObject>(x1, y1, x2, y2, nx, ny);
            map.wallBspMap_->Add(walls[index]);
        }
        map.wallObjects_[side] = walls;
    }
}

/// Moves the starting grid to the other side of the start line and turns its marks around.
void MirrorStartingGrid(Map& map) {
    const Ref<MapChip> startLine = map.FindChip(app::CHIP_STARTLINE);
    const auto isMark = [](const Ref<MapChip>& chip) { return chip->GetModelId() == app::CHIP_GRID; };

    // The first mark found lends its frame to all the new ones, so it has to be picked before its
    // cell is cleared.
    Ref<MapChip> mark;
    for (const auto& [xi, yi] : map.grids_) {
        for (const Ref<MapChip>& chip : map.mapchips_[yi][xi]) {
            if (!mark && isMark(chip)) mark = chip;
        }
        RemoveChipsIf(map, xi, yi, isMark);
    }

    const bool runsAlongColumns = map.courseDirection_ % 2 == 1;
    // A separate pass, so that a new mark cannot be removed again when its cell also belonged to
    // the old grid. The cells in `grids_` are changed in place: with the start line in column 10,
    // column 12 becomes 2 * 10 - 12 = 8.
    for (auto& [xi, yi] : map.grids_) {
        if (runsAlongColumns) {
            xi = 2 * startLine->GetXi() - xi;
        } else {
            yi = 2 * startLine->GetYi() - yi;
        }
        map.InsertChip(0, xi, yi, app::CHIP_GRID, OppositeSide(mark->GetFrame()));
    }
}

/// The first straight stays the first: the line starts with its old points 1 and 0.
Array<Int2> ReverseLine(const Array<Int2>& line) {
    const int count = line.Length();
    const Array<Int2> reversed(count);
    for (int index = 0; index < count; index++) {
        // With four points the old indices come out as 1, 0, 3, 2; the added `count` keeps the
        // dividend positive.
        reversed[index] = line[(count + 1 - index) % count];
    }
    return reversed;
}

void ReverseCourse(Map& map) {
    MirrorStartingGrid(map);
    map.courseDirection_ = OppositeSide(map.courseDirection_);
    for (Array<Int2>& line : map.courseLines_) {
        line = ReverseLine(line);
    }
}

void CollectUpdateBuildings(Map& map) {
    map.updateBuildings_ = Vector<Ref<Building>>();
    for (const Ref<Building>& building : map.buildings_) {
        if (building->IsUpdatePossible()) map.updateBuildings_.Add(building);
    }
}

/// Counts every facility's environment, without the bubbles that would announce the change.
void SettleEnvironment(Map& map) {
    for (const Ref<Building>& building : map.buildings_) {
        building->UpdateAroundInfluence(true);
        building->fukidashiNo_ = -1;
        building->drawFukidashiNo_ = -1;
    }
}

bool ListsFrame(std::span<const int> frames, int frame) {
    // The test for empty comes first because `frames[0]` needs an element; an empty list matches
    // no frame.
    return !frames.empty() && (frames[0] == EVERY_FRAME || std::ranges::find(frames, frame) != frames.end());
}

bool ShowsRipples(const Map& map, const MapChip& chip) {
    const Ref<ChipModel> model = chip.GetModel();
    // In rain, a road with the ordinary road surface uses the list shared by all such roads
    // instead of its model's own. The model is read without a null check, which relies on
    // ApplyStage having removed chips without one.
    if (model->Check(ChipModel::FLAG_ROAD)) {
        const int geology = RoadGeology(map, *model);
        if (geology == ROAD_NOT_LAID) return false;
        if (geology == ChipModel::GEOLOGY_ROAD && map.weather_ == EntryData::WEATHER_RAIN) {
            return ListsFrame(Map::ROADRIPPLES, chip.GetFrame());
        }
    }
    return ListsFrame(model->ripples_.Span(), chip.GetFrame());
}

void CreateRipple(Map& map, int xi, int yi) {
    const Ref<MapChip> top = map.GetTopChip(xi, yi);
    // Magma on top ripples in any weather, and keeps its own ripple even in rain.
    const bool isMagma = top && top->GetModelId() == app::CHIP_MAGMA;
    if (!isMagma && map.weather_ != EntryData::WEATHER_RAIN) return;

    for (const Ref<MapChip>& chip : map.mapchips_[yi][xi]) {
        // The first chip from the top that lists its frame supplies the cell's only ripple.
        if (!ShowsRipples(map, *chip)) continue;
        const Array<int> ripple(Map::RIPPLE_END);
        ripple[Map::RIPPLE_SMALL] = ListsFrame(chip->GetModel()->ripplesS_.Span(), chip->GetFrame()) ? 1 : 0;
        ripple[Map::RIPPLE_SEB] = isMagma ? RESRACE_MAGMA_RIPPLE : RESRACE_RAIN_RIPPLE;
        map.rippleMap_[yi][xi] = ripple;
        map.ResetRipple(xi, yi);
        return;
    }
}

}  // namespace

void Map::ApplyStage(int stage, bool reverse) {
    stageNo_ = stage;
    const Stage& layout = *stages_[stage];
    courseLines_ = layout.courseLines_;
    PlaceStageChips(*this, layout);
    CreateWalls(*this, layout);

    // Water that lies hidden still keeps the snow off its cell, so the useless chips go only afterwards.
    const ChipSet useless = FindUselessChips(*this);
    if (!isFactory_ && (weather_ == EntryData::WEATHER_SNOW || weather_ == EntryData::WEATHER_SNOW2)) {
        CoverWithSnow(*this);
    }
    RemoveChips(*this, useless);
    // Comes last because it looks for the start line and the marks among the placed chips, and the
    // marks it inserts are not in `useless`.
    if (reverse) ReverseCourse(*this);
}

void Map::Setup(int stage, bool reverse) {
    TakeRaceConditions(*this);
    invalidBuildings_ = Vector<Ref<Building>>();
    modelBuildings_ = Array<Vector<Ref<Building>>>(FACILITY_LISTS);
    modelTypeBuildings_ = Array<Vector<Ref<Building>>>(TYPE_LISTS);
    ApplyStage(stage, reverse);

    UpdateNeighborRouteCost();
    UpdateNeighborChips();
    // Has to precede UpdateLot, which also measures the view, and CreateViewFactor, which picks
    // the scenery by the counts in this table.
    UpdateModelTable();
    CollectUpdateBuildings(*this);
    UpdateLot();
    MergeEveryCell();
    UpdateViewRange();
    invalidViewInfo_ = true;
    CreateBspList();
    CreateCource();
    CreateCheckPoints();

    SettleEnvironment(*this);
    UpdateLinkGate();
    if (!isFactory_) {
        rippleMap_ = MakeGrid<Array<int>>(GetHeightNum(), GetWidthNum());
        ForEachCell([&](int xi, int yi) { CreateRipple(*this, xi, yi); });
    }
    CreateViewFactor();
    RedrawScreen();
}

}  // namespace game
