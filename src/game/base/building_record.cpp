// A facility's save record.
#include "framework/base/exceptions.h"
#include "framework/io/stream_util.h"
#include "game/base/hen_param.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/labo_task.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"

namespace game {
namespace {

using namespace StreamUtil;

// The first save versions that hold these fields.
constexpr int VERSION_SPEED_UP = 19;
constexpr int VERSION_DATE = 29;

// A reference cannot be saved, so the site is stored as its anchor cell. Without a site, the
// record holds the flag alone.
void WriteSite(OutputStream& os, const Ref<Building>& site) {
    WriteBoolean(os, site != nullptr);
    if (!site) return;
    WriteInt(os, site->mapchip_->GetXi());
    WriteInt(os, site->mapchip_->GetYi());
}

/// The fields that only some models have, up to the lab task.
void WriteModelState(OutputStream& os, const Building& building) {
    // Nothing in the stream marks which fields are present. The reader repeats these conditions in
    // the same order, and a change to one side alone would shift everything that follows.
    if (building.IsPowerUpLabo()) {
        WriteBoolean(os, building.isToggle_);
        WriteLong(os, building.toggleProgTime_);
        WriteLong(os, building.toggleLastTime_);
    }
    const int id = building.model_->id_;
    if (id == app::CHIP_CARPENTER_OFFICE) WriteSite(os, building.constructionSite_);
    if (id == app::CHIP_HENHOUSE) building.hen_->Serialize(os);
    if (id == app::CHIP_PUBLICITY) WriteInt(os, building.sponsor_);
}

void ReadModelState(InputStream& stream, Building& building) {
    if (building.IsPowerUpLabo()) {
        building.isToggle_ = ReadBoolean(stream);
        building.toggleProgTime_ = ReadLong(stream);
        building.toggleLastTime_ = ReadLong(stream);
    }
    const int id = building.model_->id_;
    // The flag is read for carpenter offices only, as the writer does. The site itself may not be
    // loaded yet, so its cell waits in `deserialize_` until the final pass.
    if (id == app::CHIP_CARPENTER_OFFICE && ReadBoolean(stream)) {
        const int xi = ReadInt(stream);
        const int yi = ReadInt(stream);
        building.deserialize_ = Int2{xi, yi};
    }
    if (id == app::CHIP_HENHOUSE) {
        building.hen_ = Make<HenParam>();
        building.hen_->Deserialize(stream);
    }
    if (id == app::CHIP_PUBLICITY) building.sponsor_ = ReadInt(stream);
}

void ReadFootprint(InputStream& stream, const Ref<Building>& building) {
    const int left = ReadShort(stream);
    const int top = ReadShort(stream);
    // The record holds just the top left cell; the size comes from the model, which must therefore
    // be set before this runs.
    const int width = building->GetWidthNum();
    const int height = building->GetHeightNum();
    building->mapchips_ = MakeGrid<Ref<MapChipF>>(height, width);
    ForEachCellOf({left, top, width, height}, [&](int xi, int yi) {
        const Ref<MapChipF> chip = building->map_->GetTopChipF(xi, yi);
        // A damaged record is refused rather than read: two facilities sharing a cell would corrupt the base, and a
        // cell without a base chip (beyond the map, or on a circuit) has nothing to carry the facility.
        if (!chip || chip->GetBuilding()) throw IllegalFileException(Concat("A saved facility claims ", xi, ",", yi));
        // Claiming the cell at once lets the check above catch a later facility that wants it too.
        chip->SetBuilding(building);
        // Rows come first. With left 4, top 6, width 2 and height 3, cell (5,8) goes to `[2][1]`,
        // which is also the anchor.
        building->mapchips_[yi - top][xi - left] = chip;
    });
    building->mapchip_ = building->mapchips_[height - 1][width - 1];
}

}  // namespace

// The order of these writes is the save format, and `Deserialize` must read in the same order. The
// footprint must be linked, since its first cell is read without a check.
void Building::Serialize(OutputStream& os) const {
    constexpr int NO_MODEL = -1;
    const int id = model_ ? model_->id_ : NO_MODEL;
    WriteShort(os, id);
    WriteByte(os, frame_);
    WriteBoolean(os, isConstruct_);
    WriteLong(os, lastConstructTime_);
    WriteLong(os, progressConstructTime_);
    WriteString(os, name_);
    WriteShort(os, mapchips_[0][0]->GetXi());
    WriteShort(os, mapchips_[0][0]->GetYi());
    WriteInt(os, stock_);
    WriteInt(os, count_);
    WriteLong(os, lastUpdateTime_);
    WriteBoolean(os, isUpgrade_);
    WriteLong(os, lastUpgradeTime_);
    WriteLong(os, progressUpgradeTime_);
    WriteInt(os, level_);
    WriteArray(os, param_);
    WriteInt(os, coolTime_);
    WriteBoolean(os, speedUp_);
    WriteLong(os, speedUpTime_);
    WriteLong(os, speedUpLastTime_);
    if (model_) WriteModelState(os, *this);
    laboTask_->Serialize(os);
    // The car is saved as its position in the garage, with -1 for an empty space.
    if (id == app::CHIP_PARKING) WriteInt(os, car_ ? app::SearchGarage(car_) : -1);
    WriteLong(os, date_);
}

void Building::Deserialize(InputStream& stream) {
    // The save's version must already be loaded here, since it decides which fields the record
    // has.
    const int version = SaveInt(SAVEI_SAVEDATA_VERSION);
    const int id = ReadShort(stream);
    // The frame takes one byte and is read unsigned, so 200 comes back as 200 and not as -56.
    const int frame = ReadUnsignedByte(stream);
    // Set while the name is still empty, so that the model counts this facility among those it has numbered.
    SetModelId(id, frame);
    isConstruct_ = ReadBoolean(stream);
    lastConstructTime_ = ReadLong(stream);
    progressConstructTime_ = ReadLong(stream);
    name_ = ReadString(stream);
    if (name_.IsNull()) name_ = "";
    ReadFootprint(stream, Self(this));
    stock_ = ReadInt(stream);
    count_ = ReadInt(stream);
    lastUpdateTime_ = ReadLong(stream);
    isUpgrade_ = ReadBoolean(stream);
    lastUpgradeTime_ = ReadLong(stream);
    progressUpgradeTime_ = ReadLong(stream);
    level_ = ReadInt(stream);
    param_ = ReadArray<Array<int>>(stream);
    coolTime_ = ReadInt(stream);
    // In an older save nothing is read here, so the stream stays aligned and the fields keep the
    // values they had.
    if (version >= VERSION_SPEED_UP) {
        speedUp_ = ReadBoolean(stream);
        speedUpTime_ = ReadLong(stream);
        speedUpLastTime_ = ReadLong(stream);
    }
    ReadModelState(stream, *this);
    laboTask_ = Make<LaboTask>();
    laboTask_->Deserialize(stream);
    // The garage index shares `deserialize_` with the office's cell. They cannot collide, as a
    // facility has one model, and the type held tells the final pass which one it is.
    if (id == app::CHIP_PARKING) deserialize_ = ReadInt(stream);
    if (version >= VERSION_DATE) date_ = ReadLong(stream);
    // A model with levels starts at 1, so a saved 0 is raised.
    if (model_->HasLevel() && level_ < 1) level_ = 1;
}

// Turns the saved cell or index into a reference. It has to run once the facilities and the garage
// are loaded, because either may come later in the save than this record.
void Building::DeserializeFinal() {
    if (const Int2* cell = std::get_if<Int2>(&deserialize_)) {
        const Ref<MapChipF> chip = map_->GetTopChipF((*cell)[0], (*cell)[1]);
        const Ref<Building> site = chip ? chip->GetBuilding() : nullptr;
        // A site that is no longer being built or upgraded is dropped, which leaves the office
        // free for other work.
        constructionSite_ = site && (site->isConstruct_ || site->isUpgrade_) ? site : nullptr;
    }
    if (const int* index = std::get_if<int>(&deserialize_)) car_ = *index == -1 ? nullptr : App().garage_[*index];
    deserialize_ = {};
}

}  // namespace game
