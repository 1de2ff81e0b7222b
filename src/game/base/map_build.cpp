// Placing chips and facilities on a map, and taking them off again.
#include <algorithm>

#include "framework/render/mesh_builder.h"
#include "game/base/particles.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/game_tables.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/util.h"

namespace game {
namespace {

/// The id that places a chip without a model.
constexpr int NO_MODEL = -1;

/// What is being put where. Without a model the placement is a blank chip of one cell: it has no space, carries no
/// facility and leaves the chip the empty model.
struct Placement {
    const ChipModel* model;
    int frame;
    int xi;
    int yi;

    int Id() const { return model ? model->id_ : NO_MODEL; }
    bool Check(int64_t flag) const { return model && model->Check(flag); }
    bool HasSpace() const { return model && model->CheckSpace(frame); }
    Int4 Cells() const { return FootprintRect(xi, yi, model ? model->sizeWidth_ : 1, model ? model->sizeHeight_ : 1); }
};

/// Null for no model; an id outside the table throws.
const ChipModel* ModelOf(int buildId) {
    return buildId == NO_MODEL ? nullptr : &*App().chipModels_[buildId];
}

/// The cells of the facility that covers a chip, or of the chip's own model.
Int4 CoveredCells(Ref<MapChip> chip) {
    if (const Ref<MapChipF> baseChip = As<MapChipF>(chip)) chip = baseChip->GetParent();
    const Ref<ChipModel> model = chip->GetModel();
    return FootprintRect(chip->GetXi(), chip->GetYi(), model ? model->sizeWidth_ : 1, model ? model->sizeHeight_ : 1);
}

template <class Visit>
void ForEachTopChip(const Map& map, const Int4& cells, Visit visit) {
    ForEachCellOf(cells, [&](int xi, int yi) {
        if (const Ref<MapChip> chip = map.GetTopChip(xi, yi)) visit(chip);
    });
}

bool KeepsIndex(const Map& map) {
    return !map.loading_ && map.update_;
}

void Unindex(Map& map, const Int4& cells) {
    if (!KeepsIndex(map)) return;
    ForEachTopChip(map, cells, [&](const Ref<MapChip>& chip) { map.UnregistBsp(chip); });
}

/// Each chip leaves the index before it may enter again: one that the index held before it became part of a facility
/// that the index does not hold (a finished static one) would otherwise stay in it.
void Reindex(Map& map, const Int4& cells) {
    if (!KeepsIndex(map)) return;
    ForEachTopChip(map, cells, [&](const Ref<MapChip>& chip) {
        map.UnregistBsp(chip);
        map.RegistBsp(chip);
    });
}

void RefreshRoutes(Map& map, const Int4& cells) {
    map.UpdateNeighborRouteCost(cells[RECT_X], cells[RECT_Y], cells[RECT_W], cells[RECT_H]);
}

/// The top chip of a cell, which gets a blank one if it has none.
Ref<MapChip> RequireTopChip(Map& map, int xi, int yi) {
    const ChipStack& chips = map.mapchips_[yi][xi];
    if (!chips || chips.Length() == 0) map.SetChips(xi, yi, {map.MakeChip(0, xi, yi)});
    return chips[0];
}

bool IsWay(const MapChip& chip) {
    const Ref<ChipModel> model = chip.GetModel();
    return model && model->edit_ == ChipModel::EDIT_WAY;
}

/// True when the facility can be entered at this cell of its footprint.
bool HasDoor(const Placement& placement, int xi, int yi) {
    const WayMap ways = placement.model->GetWayMap(placement.frame);
    const Int4 cells = placement.Cells();
    const int column = xi - cells[RECT_X] + 1;
    const int row = yi - cells[RECT_Y] + 1;
    return std::ranges::any_of(app::DIRECT1, [&](const Int2& step) { return ways[row + step[1]][column + step[0]]; });
}

/// A way leads to every door of a facility that is visited; other ways under it, and under a plant, give way.
void PrepareGround(Map& map, const Placement& placement, int xi, int yi) {
    const Ref<MapChip> top = map.GetTopChip(xi, yi);
    if (placement.Check(ChipModel::FLAG_ON_GRASS) && IsWay(*top)) {
        map.Destruct(top, true, false, false);
    } else if (placement.Check(ChipModel::FLAG_VISIT)) {
        if (HasDoor(placement, xi, yi)) {
            if (top->GetModelId() != app::CHIP_WAY) map.Build(app::CHIP_WAY, xi, yi, nullptr, true);
        } else if (IsWay(*top)) {
            map.Destruct(top, true, false, false);
        }
    }
}

bool StandsAtAnchor(const Map& map, const Placement& placement) {
    return std::ranges::any_of(map.mapchips_[placement.yi][placement.xi], [&](const Ref<MapChip>& chip) {
        return chip->GetModelId() == placement.Id() && chip->GetFrame() == placement.frame;
    });
}

/// A model through which the ground shows goes on a layer of its own.
void AddLayer(Map& map, const Placement& placement) {
    ForEachCellOf(placement.Cells(), [&](int xi, int yi) {
        if (map.isFactory_ && xi == placement.xi && yi == placement.yi && StandsAtAnchor(map, placement)) return;
        PrepareGround(map, placement, xi, yi);
        map.InsertChip(0, xi, yi, app::CHIP_EMPTY, 0);
    });
}

Ref<Building> MakeFacility(Map& map, const Placement& placement, const Ref<ChipModel::Stock>& stock) {
    const auto building = Make<Building>(RefOf(map), placement.xi, placement.yi);
    // The name comes first: setting the model would otherwise number the facility as a new one.
    if (stock) building->name_ = stock->Name;
    building->SetModelId(placement.model->id_, placement.frame);
    if (stock) {
        building->level_ = stock->Level;
        building->date_ = stock->Date;
    }
    return building;
}

void EnterInLists(Map& map, const ChipModel& model, const Ref<Building>& building) {
    map.buildings_.Add(building);
    map.UpdateBuildingList(building);
    if (map.loading_) return;
    map.modelBuildings_[model.id_].Add(building);
    if (model.type_ != -1) map.modelTypeBuildings_[model.type_].Add(building);
    map.ClearCache();
}

void OccupyCells(Map& map, const Int4& cells, const Ref<Building>& building) {
    building->mapchips_ = MakeGrid<Ref<MapChipF>>(cells[RECT_H], cells[RECT_W]);
    ForEachCellOf(cells, [&](int xi, int yi) {
        if (const Ref<MapChipF> obstacle = map.GetTopChipF(xi, yi); obstacle && obstacle->GetBuilding()) {
            map.Destruct(obstacle, false, true, false);
        }
        const Ref<MapChipF> top = Cast<MapChipF>(RequireTopChip(map, xi, yi));
        building->mapchips_[yi - cells[RECT_Y]][xi - cells[RECT_X]] = top;
        top->SetBuilding(building);
    });
    building->mapchip_ = building->mapchips_[cells[RECT_H] - 1][cells[RECT_W] - 1];
}

void PlaceNewFacility(Map& map, const Placement& placement, const Ref<ChipModel::Stock>& stock, bool skipConstruction) {
    const Ref<Building> building = MakeFacility(map, placement, stock);
    EnterInLists(map, *placement.model, building);
    OccupyCells(map, placement.Cells(), building);
    if (skipConstruction || placement.model->GetBuildTime() < 1) {
        building->BuildEnd(skipConstruction);
        return;
    }
    building->StartBuild();
    if (!map.loading_) RefreshRoutes(map, placement.Cells());
}

void PutDownFacility(Map& map, const Placement& placement, const Ref<Building>& building) {
    building->Move(RefOf(map), placement.xi, placement.yi);
    EnterInLists(map, *placement.model, building);
    OccupyCells(map, placement.Cells(), building);
    if (map.loading_) return;
    RefreshRoutes(map, placement.Cells());
    building->ReplaceEnd();
}

void PlacePlainChip(const Ref<MapChip>& chip, const Placement& placement) {
    chip->SetModelId(placement.Id(), placement.frame);
    if (const Ref<MapChipF> baseChip = As<MapChipF>(chip)) baseChip->BuildEnd(true);
}

/// Each of a ground's random frames is half as likely as the one before.
int DrawGroundFrame(const ChipModel& ground) {
    if (ground.randomFrames_.Length() == 0) return ground.frame_;
    const Array<int> weights(ground.randomFrames_.Length());
    int next = 100;
    for (int& weight : weights) {
        weight = next;
        next /= 2;
    }
    return ground.randomFrames_[Util::RandomChoice(weights)];
}

void RestoreGround(Map& map, const Int4& cells) {
    const Ref<ChipModel> ground = map.GetBaseGround();
    ForEachCellOf(cells, [&](int xi, int yi) {
        const Ref<MapChip> top = map.GetTopChip(xi, yi);
        if (!top || top->GetModel() != ground) map.Build(ground->id_, xi, yi, nullptr, true, DrawGroundFrame(*ground));
    });
}

void FillHoles(Map& map, const Int4& cells) {
    ForEachCellOf(cells, [&](int xi, int yi) {
        const Ref<MapChip> top = map.GetTopChip(xi, yi);
        if (!top || top->IsEmptyChip()) map.Build(map.GetBaseGround()->id_, xi, yi, nullptr, true);
    });
    RefreshRoutes(map, cells);
}

void DestructOnCircuit(Map& map, const Ref<MapChip>& chip, bool dust) {
    if (dust) app::AddEffectDestructSmoke(chip->GetDrawX(), chip->GetDrawY());
    if (chip->mesh_) chip->mesh_->Delete();
    map.UnregistBsp(chip);

    const auto others = Vector<Ref<MapChip>>::From(map.mapchips_[chip->GetYi()][chip->GetXi()]);
    others.RemoveElement(chip);
    if (others.IsEmpty()) {
        chip->SetModelId(app::CHIP_GROUND, 0);
        map.RegistBsp(chip);
        others.Add(chip);
    }
    map.SetChips(chip->GetXi(), chip->GetYi(), others.ToArray());
    map.RedrawScreen();
}

void DestructOnBase(Map& map, const Ref<MapChipF>& chip, bool notEmpty, bool dust, bool keep) {
    const Int4 cells = CoveredCells(chip);
    const bool hasSpace = chip->CheckSpace();
    const bool leavesGround = chip->Check(ChipModel::FLAG_DESTRUCT_ENABLE);

    if (dust && !chip->Check(ChipModel::FLAG_CONTINUE)) {
        ForEachTopChip(map, cells,
                       [](const Ref<MapChip>& top) { app::AddEffectDestructBuild(top->GetDrawX(), top->GetDrawY()); });
    }
    Unindex(map, cells);
    if (const Ref<Building> building = chip->GetBuilding()) {
        building->DestructEnd(keep);
    } else {
        chip->DestructEnd();
    }

    if (hasSpace || map.mapchips_[chip->GetYi()][chip->GetXi()].Length() > 1) {
        ForEachTopChip(map, cells, [&](const Ref<MapChip>& top) { map.RemoveChip(0, top->GetXi(), top->GetYi()); });
    }
    if (leavesGround) RestoreGround(map, cells);
    if (notEmpty) FillHoles(map, cells);
    Reindex(map, cells);
    if (!map.loading_) Map::ChangeMapChip();
}

}  // namespace

Ref<MapChip> Map::Build(int buildId, int xi, int yi, const Ref<ChipModel::Stock>& stock, bool skipConstruction,
                        int frame, Ref<Building> building) {
    const Placement placement{ModelOf(buildId), frame, xi, yi};
    ForEachCellOf(placement.Cells(), [&](int x, int y) { RequireTopChip(*this, x, y); });
    if (placement.HasSpace()) AddLayer(*this, placement);
    Unindex(*this, CoveredCells(GetTopChip(xi, yi)));

    if (!placement.Check(ChipModel::FLAG_BUILDING)) {
        PlacePlainChip(GetTopChip(xi, yi), placement);
    } else if (building) {
        PutDownFacility(*this, placement, building);
    } else {
        PlaceNewFacility(*this, placement, stock, skipConstruction);
    }

    // The new chips go into the index over the placement's own cells. Taken from the cell of the chip that covered
    // the anchor before, they would miss a facility put over a cell whose old facility had its anchor elsewhere.
    Reindex(*this, placement.Cells());
    const Ref<MapChip> anchor = GetTopChip(xi, yi);
    if (!loading_ && anchor->IsConstructing()) Cast<MapChipF>(anchor)->ChangeNeighborChips();
    ForEachCellOf(placement.Cells(), [&](int x, int y) { MergeAround(x, y); });
    return anchor;
}

Ref<MapChip> Map::Build(int buildId, int xi, int yi, const Ref<ChipModel::Stock>& stock, bool skipConstruction) {
    const ChipModel* const model = ModelOf(buildId);
    return Build(buildId, xi, yi, stock, skipConstruction, model ? model->frame_ : 0);
}

Ref<MapChip> Map::Build(Ref<Building> building, int xi, int yi) {
    return Build(building->model_->id_, xi, yi, nullptr, true, building->frame_, building);
}

void Map::Destruct(Ref<MapChip> mc, bool notEmpty, bool dust, bool keep) {
    if (const Ref<MapChipF> baseChip = As<MapChipF>(mc)) {
        DestructOnBase(*this, baseChip, notEmpty, dust, keep);
    } else if (mc) {
        DestructOnCircuit(*this, mc, dust);
    }
}

}  // namespace game
