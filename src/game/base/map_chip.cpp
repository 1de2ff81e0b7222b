/*
 * Keeps what stands on a grid cell as one packed integer, model id above and frame below, and
 * derives drawing position, depth, picture bounds and costs from it. A chip of the base can also
 * be linked to a facility, and most questions are then answered by the facility instead of the
 * chip's own bits. Changes flow outward: a new model or facility link marks the map as changed,
 * and BuildEnd then merges the cell, reprices routes and queues nearby facilities for a recount.
 * While the map is loading, BuildEnd stops after the merge.
 */
#include "game/core/map_chip.h"

#include "framework/base/exceptions.h"
#include "framework/base/log.h"
#include "framework/io/stream_util.h"
#include "framework/render/seb.h"
#include "game/base/isometric.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/map.h"

namespace game {
namespace {

// GetOwnModel returns a reference, so the answer for "no model" has to outlive the call; a local
// would dangle.
constinit const Ref<ChipModel> NO_MODEL;

}  // namespace

MapChip::MapChip(int layer, int xi, int yi) {
    MapChip::Init(layer, xi, yi);
}

void MapChip::Init(int layer, int xi, int yi) {
    work_ = 0;
    SetLayer(layer);
    SetXi(xi);
    SetYi(yi);
    SetModelId(-1, 0);
}

// Unlike Init, this leaves the layer and work_ as they are and carries the current frame over.
void MapChip::Reset(int xi, int yi) {
    SetXi(xi);
    SetYi(yi);
    SetModelId(-1, GetFrame());
}

void MapChip::Dispose() {
    // Clears the frame and sets the bits above it, which GetOwnModel reads as id -1: no model at
    // all, as opposed to the empty model.
    chip_ = ~FRAME_MASK;
}

Ref<ChipModel> MapChip::GetModel() const {
    return GetOwnModel();
}

const Ref<ChipModel>& MapChip::GetOwnModel() const {
    const int id = chip_ >> MODEL_SHIFT;
    if (id == -1) return NO_MODEL;
    const Table<ChipModel>& models = App().chipModels_;
    // Logged before the lookup, so the id and the packed value are on record if the lookup fails.
    if (id < 0 || id >= models.Length()) Log::Info(Concat(id, "/", models.Length(), "/", chip_));
    return models[id];
}

// A facility's model takes precedence, even when it is null. The raw pointer holds no reference:
// it is good only while the facility or the model table keeps the model.
const ChipModel* MapChip::PeekModel() const {
    if (const MapChipF* const cell = AsBaseChip()) {
        if (const Ref<Building> building = cell->building_.Lock()) return building->model_.Get();
    }
    return GetOwnModel().Get();
}

int MapChip::GetModelId() const {
    const ChipModel* const model = PeekModel();
    return model ? model->id_ : -1;
}

int MapChip::GetModelType() const {
    const ChipModel* const model = PeekModel();
    return model ? model->type_ : -1;
}

// An id of -1 is stored as the empty model, so a chip set this way still has a model. The frame is
// ORed in unmasked and must fit below the id: a frame of -1 would set every bit and make the id
// read as -1.
void MapChip::SetModelId(int id, int frame) {
    chip_ = ((id == -1 ? app::CHIP_EMPTY : id) << MODEL_SHIFT) | frame;
}

void MapChip::SetFrame(int frame) {
    chip_ = (chip_ & ~FRAME_MASK) | (frame & FRAME_MASK);
}

bool MapChip::Check(int64_t flag) const {
    const ChipModel* const model = PeekModel();
    return model && model->Check(flag);
}

bool MapChip::CheckSpace() const {
    const ChipModel* const model = PeekModel();
    return model && model->CheckSpace(GetFrame());
}

int MapChip::GetSebId() const {
    return GetModel()->seb_;
}

Ref<ResourceManager> MapChip::GetResource() const {
    return GetChipResource(GetSebId());
}

Ref<Seb> MapChip::GetSeb() const {
    return GetChipSeb(GetSebId());
}

int MapChip::GetDrawX() const {
    return app::GetIsometricX(GetXi(), GetYi());
}

int MapChip::GetDrawY() const {
    return app::GetIsometricY(GetXi(), GetYi());
}

Int2 MapChip::GetCenter(int ofsX, int ofsY) const {
    return app::GetCellCenter(GetXi(), GetYi(), ofsX, ofsY);
}

int MapChip::GetDepth(int ofsY) const {
    // Layer 0 is the top of the stack, so subtracting the layer puts it ahead of the chips
    // beneath: at the same height, layer 2 sorts two units behind layer 0.
    return (GetDrawY() + ofsY) * DEPTH_PER_PIXEL - GetLayer();
}

// The rectangle is the picture's bounds moved to the cell's place on the screen; a chip under
// construction is measured by frame 0 of the scaffold. On false the rectangle is empty, whether
// the picture is missing or looking it up threw.
bool MapChip::GetBspRect(RectF& rect) {
    rect = {};
    try {
        const Ref<ChipModel> model = IsConstructing() ? App().chipModels_[app::CHIP_KOUZI] : GetModel();
        const Ref<Seb> seb = model ? FindChipSeb(model->seb_) : nullptr;
        if (!seb) return false;
        const auto [x, y, width, height] = seb->GetBoundingRect(IsConstructing() ? 0 : GetFrame());
        rect = Rect(x + GetDrawX(), y + GetDrawY(), width, height);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

MapChipF::MapChipF(const Ref<Map>& map, int layer, int xi, int yi) : MapChip(layer, xi, yi), map_(map) {
    // The base constructor ran only the base's Init; this call also sets up the neighbours and
    // route costs.
    MapChipF::Init(layer, xi, yi);
}

void MapChipF::Init(int layer, int xi, int yi) {
    MapChip::Init(layer, xi, yi);
    neighborChips_ = {};
    ForgetRouteCosts();
}

void MapChipF::Reset(int xi, int yi) {
    MapChip::Reset(xi, yi);
    ForgetRouteCosts();
}

// For a chip under a facility, true gives the facility's model and false the cell's own, which
// SetBuilding has made the empty one.
Ref<ChipModel> MapChipF::GetModel(bool building) const {
    if (building) {
        if (const Ref<Building> owner = building_.Lock()) return owner->model_;
    }
    return GetOwnModel();
}

int MapChipF::GetModelId(bool building) const {
    const ChipModel* const model = building ? PeekModel() : GetOwnModel().Get();
    return model ? model->id_ : -1;
}

int MapChipF::GetModelType(bool building) const {
    const ChipModel* const model = building ? PeekModel() : GetOwnModel().Get();
    return model ? model->type_ : -1;
}

int MapChipF::GetFrame(bool building) const {
    if (building) {
        if (const Ref<Building> owner = building_.Lock()) return owner->frame_;
    }
    return MapChip::GetFrame();
}

// Writes the cell's own bits even under a facility, whose model stays as it was.
void MapChipF::SetModelId(int id, int frame) {
    MapChip::SetModelId(id, frame);
    const Ref<Map> map = map_;
    if (map && !map->loading_ && map->update_) Map::ChangeMapChip();
}

void MapChipF::SetFrame(int frame) {
    if (building_) {
        building_->SetFrame(frame);
    } else {
        MapChip::SetFrame(frame);
    }
}

int MapChipF::GetSebId() const {
    return building_ ? building_->GetSebId(-1) : MapChip::GetSebId();
}

int MapChipF::GetDepth(int ofsY) const {
    // A facility's cells sort halfway between their own row and that of its front corner.
    const int towardFront = building_ ? (building_->mapchip_->GetDrawY() - GetDrawY()) / 2 : 0;
    // A cell drawn at 100 whose front corner is at 140 adds 20 and sorts as if it stood at 120.
    return MapChip::GetDepth(ofsY + towardFront);
}

bool MapChipF::IsEmptyChip() const {
    // The comparison also takes in -1, a chip without a model.
    return !building_ && GetModelId() <= app::CHIP_EMPTY;
}

bool MapChipF::IsConstructing() const {
    return building_ && building_->IsConstructing();
}

// Every cell of a facility answers with the whole facility's upkeep, so a sum over cells would
// count a 2x2 facility four times.
int MapChipF::GetUpkeep() const {
    if (const Ref<Building> building = building_.Lock()) return building->GetUpkeep();
    const Ref<ChipModel> model = GetOwnModel();
    return model ? model->upkeepCost_ : 0;
}

int MapChipF::GetDestructCost() const {
    if (const Ref<Building> building = building_.Lock()) return building->GetDestructCost();
    const Ref<ChipModel> model = GetOwnModel();
    return model ? model->removalCost_ : 0;
}

void MapChipF::SetBuilding(const Ref<Building>& building) {
    building_ = building;
    // Taking a facility off only clears the link, as the chip's own rules say; the map view's summary counts it among
    // the changes that redraw the map, which the model that the chip is given then makes.
    if (!building) return;
    // The base class's setter is named to skip the loading test in this class's own; the change is
    // then reported even during loading.
    MapChip::SetModelId(-1, 0);
    Map::ChangeMapChip();
}

// The facility's front corner stands for all its cells. OccupyCells sets it only after linking
// them all, so it can't be relied on before that.
Ref<MapChipF> MapChipF::GetParent() {
    return building_ ? building_->mapchip_ : Self(this);
}

bool MapChipF::CheckChild() const {
    return building_ && building_->mapchip_ != this;
}

void MapChipF::BuildEnd(bool /*skip*/) {
    if (!GetModel()) return;
    const Ref<Map> map = map_;
    map->MergeAround(GetXi(), GetYi());
    if (map->loading_) return;
    // A 1x1 area also reprices the four cells sharing an edge with it, since their costs depend on
    // this one.
    map->UpdateNeighborRouteCost(GetXi(), GetYi(), 1, 1);
    UpdateAroundInfluence();
    ChangeNeighborChips();
}

void MapChipF::DestructEnd() {
    // The link goes first: while it stands, the model questions that BuildEnd leads to would still
    // be answered by the facility.
    building_ = nullptr;
    SetModelId(app::CHIP_EMPTY, 0);
    BuildEnd();
}

void MapChipF::UpdateAroundInfluence() {
    constexpr int RANGE = Building::AROUND_RANGE;
    // Only the base recounts its facilities, so the cells around are read there, whichever map this chip is of.
    const Ref<Map> map = App().mapFactory_;
    // The square is centred on this chip: a range of 2 would give 5x5 cells. Cells off the map
    // yield no chip and are passed over.
    ForEachCellOf({GetXi() - RANGE, GetYi() - RANGE, 2 * RANGE + 1, 2 * RANGE + 1}, [&](int xi, int yi) {
        const Ref<MapChipF> chip = map->GetTopChipF(xi, yi);
        const Ref<Building> building = chip ? chip->GetBuilding() : nullptr;
        // The flag keeps a facility from being queued twice: one covering four cells of the square
        // is added at the first and skipped at the other three.
        if (!building || building->invalidAroundInfluence_) return;
        building->invalidAroundInfluence_ = true;
        map->invalidBuildings_.Add(building);
    });
}

// Position, layer and facility link are not written, so they must come from elsewhere on reading.
// Deserialize reads the two integers in this same order.
void MapChipF::Serialize(OutputStream& os) const {
    StreamUtil::WriteInt(os, chip_);
    StreamUtil::WriteInt(os, work_);
}

void MapChipF::Deserialize(InputStream& stream) {
    chip_ = StreamUtil::ReadInt(stream);
    work_ = StreamUtil::ReadInt(stream);
    const int model = chip_ >> MODEL_SHIFT;
    if (model == -1) return;
    // A model outside the table, or a frame beyond its model's tables, is damage, refused here as a bad file rather
    // than as an index error wherever the chip is first drawn or walked. The frame tables are known once the model's
    // pictures are.
    const Table<ChipModel>& models = App().chipModels_;
    if (model < 0 || model >= models.Length())
        throw IllegalFileException(Concat("A saved chip names the model ", model));
    const int frames = models[model] ? models[model]->moveMapTable_.Length() : 0;
    // With four tables, frames 0 to 3 pass and 4 is refused; a count of 0 leaves the frame
    // unchecked.
    if (frames > 0 && GetFrame() >= frames)
        throw IllegalFileException(Concat("A saved chip shows the frame ", GetFrame()));
}

}  // namespace game
