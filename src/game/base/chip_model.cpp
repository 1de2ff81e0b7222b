// A chip model in play: what the player has of it, its levels and prices, and its save record.
#include "game/core/records/chip_model.h"

#include <algorithm>

#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/core/chip_ids.h"
#include "game/core/game_flags.h"
#include "game/core/game_services.h"
#include "game/core/map.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/skill_script.h"
#include "game/core/resources/game.h"
#include "game/core/util.h"
#include "game/staff/staff.h"

namespace game {
namespace {

constexpr int64_t SECOND = 1000;
constexpr int64_t MINUTE = 60 * SECOND;
constexpr int UPGRADE_COST_STEP = 50;

/// Mend: the save record counts the stock in one byte, so at most this many are written: the count of a larger stock
/// would wrap and the stock read back would not match what the record holds, spoiling the whole save.
constexpr int MAX_SAVED_STOCK = 255;

// The first save versions that hold these fields.
constexpr int VERSION_STOCK_NAME = 12;
constexpr int VERSION_STOCK_DATE = 29;
constexpr int VERSION_LEVEL_GAIN = 33;

/// The championship whose winning cars the statues show.
constexpr int STATUE_ENTRY = 9;

/// The curve that prices, times and effects follow from level to level.
int Grow(int64_t init, float add, float mul, int level) {
    // Level 1 has zero steps, so it yields the initial value. With init 100, add 5 and mul 2,
    // level 14 has 13 steps and x = 10, which gives 100 + 65 + 200 = 365. The extra 0.1 keeps a
    // sum that float rounding left just under a whole number from losing one.
    const float steps = static_cast<float>(level - 1);
    const float x = steps * 10.0f / 13.0f;
    return ToInt(add * steps + static_cast<float>(init) + x * x * mul + 0.1f);
}

/// Quarters below an hour, half hours below two, and whole hours from there.
int RoundMinutes(int minutes) {
    // 50 minutes become 55 / 15 * 15 = 45, and 55 become 60.
    if (minutes < 60) return (minutes + 5) / 15 * 15;
    // 100 minutes become 110 / 30 * 30 = 90, and 110 become 120.
    if (minutes < 120) return (minutes + 10) / 30 * 30;
    // From two hours the rest is dropped, so 179 minutes become 120.
    return minutes / 60 * 60;
}

// The order of the reads is the order in which Serialize writes a stock. A save older than a field
// does not contain it, so the field keeps its default and nothing is consumed from the stream.
Ref<ChipModel::Stock> ReadStock(InputStream& stream, int version) {
    const auto stock = Make<ChipModel::Stock>();
    stock->Level = StreamUtil::ReadInt(stream);
    if (version >= VERSION_STOCK_NAME) stock->Name = StreamUtil::ReadString(stream);
    if (version >= VERSION_STOCK_DATE) stock->Date = StreamUtil::ReadLong(stream);
    return stock;
}

}  // namespace

void ChipModel::NewGame() {
    ClearStock();
    for (int count = 0; count < firstHaveNum_; count++) {
        stocks_.Add(Make<Stock>());
    }
    levelMaxGain_ = 0;
    new_ = false;
    buildCount_ = 0;
    // A model that the player starts with counts as found even without the flag.
    state_ = Check(FLAG_INIT) || firstHaveNum_ > 0 ? STATE_FINDED : STATE_UNFINDED;
    // FindChipSeb gives null when the sheet isn't loaded, where GetChipSeb would throw; the frame
    // tables then stay as they are.
    if (const Ref<Seb> seb = FindChipSeb(seb_)) BuildFrameTables(*seb);
}

// Deserialize has to read the same fields in the same order and under the same flags. The record
// has no field marks or lengths, so a change on one side alone shifts whatever follows. A new
// field needs a version constant of its own, as levelMaxGain_ has.
void ChipModel::Serialize(OutputStream& os) {
    StreamUtil::WriteInt(os, state_);
    StreamUtil::WriteBoolean(os, new_);
    if (Check(FLAG_UNIQUE)) {
        const int count = std::min(GetStockNum(), MAX_SAVED_STOCK);
        StreamUtil::WriteByte(os, count);
        for (int index = 0; index < count; index++) {
            const Stock& stock = *stocks_[index];
            StreamUtil::WriteInt(os, stock.Level);
            StreamUtil::WriteString(os, stock.Name);
            StreamUtil::WriteLong(os, stock.Date);
        }
    }
    if (Check(FLAG_BUILD_ENABLE)) StreamUtil::WriteBoolean(os, new_);
    StreamUtil::WriteInt(os, levelMaxGain_);
}

void ChipModel::Deserialize(InputStream& stream) {
    // The version comes from the save's integers, so these must already hold the loaded values
    // when the models are read.
    const int version = SaveInt(SAVEI_SAVEDATA_VERSION);
    state_ = StreamUtil::ReadInt(stream);
    new_ = StreamUtil::ReadBoolean(stream);
    if (Check(FLAG_UNIQUE)) {
        ClearStock();
        // Unsigned: read as a signed byte, a stock of 128 or more would count as none, and its records would be
        // taken for the fields that follow them.
        for (int count = StreamUtil::ReadUnsignedByte(stream); count > 0; count--) {
            const Ref<Stock> stock = ReadStock(stream, version);
            // Levels count from 1 for a model that has them: the value and time tables are indexed
            // with level - 1, and a 0 would reach before their start.
            if (HasLevel()) stock->Level = std::max(stock->Level, 1);
            stocks_.Add(stock);
        }
    }
    // The same flag stands in the record a second time for buildable models. It has to be read
    // even though the value is known, or the next field would start one value too early.
    if (Check(FLAG_BUILD_ENABLE)) new_ = StreamUtil::ReadBoolean(stream);
    if (version >= VERSION_LEVEL_GAIN) levelMaxGain_ = StreamUtil::ReadInt(stream);
}

void ChipModel::ChangeState(int state) {
    // Only the step into the found state raises the mark. Setting that state again leaves a mark
    // already cleared alone.
    if (state == STATE_FINDED && state_ != STATE_FINDED) new_ = true;
    state_ = state;
}

// Takes the front entry, which is the one with the highest level as long as stocks come in through
// PushStock. An empty stock gives null.
Ref<ChipModel::Stock> ChipModel::PopStock() {
    const Ref<Stock> stock = stocks_.FirstElement();
    if (stock) stocks_.RemoveElementAt(0);
    return stock;
}

// Keeps the stock sorted from the highest level down, with a newcomer behind its equals: pushing
// level 3 onto 5, 3, 1 gives 5, 3, 3, 1 with the new one third. A date of 0 stands for the present
// moment.
void ChipModel::PushStock(int level, int64_t date, const String& name) {
    int index = 0;
    while (index < stocks_.Size() && stocks_[index]->Level >= level) {
        index++;
    }
    stocks_.InsertElementAt(Make<Stock>(Stock{level, date == 0 ? app::GetTimeMillis() : date, name}), index);
    if (id_ == app::CHIP_HENHOUSE && !app::Check(app::FLAG_GRAIN)) app::On(app::FLAG_GRAIN);
}

// A value table from the chip file takes precedence over the growth curve and is used unrounded.
// The level must then lie between 1 and the table's length.
int ChipModel::GetValue(int level) const {
    if (productValueTable_.Length() > 0) return productValueTable_[level - 1];
    return Util::GetRoundValue(Grow(upgradeEffectInit_, upgradeEffectAdd_, upgradeEffectMul_, level));
}

int64_t ChipModel::GetProductTime(int level) const {
    // A model that starts this short keeps its exact minutes at every level.
    constexpr int MAX_EXACT_MINUTES = 10;
    // Table entries are seconds, whereas the curve below works in minutes; both end up as
    // milliseconds.
    if (productTimeTable_.Length() > 0) return productTimeTable_[level - 1] * SECOND;
    const int minutes = Grow(upgradeProductInit_, upgradeProductAdd_, upgradeProductMul_, level);
    return (upgradeProductInit_ <= MAX_EXACT_MINUTES ? minutes : RoundMinutes(minutes)) * MINUTE;
}

int ChipModel::GetUpgradeCost(int level) const {
    // Integer division rounds the price down to a multiple of 50: 365 becomes 350, and anything
    // below 50 becomes 0.
    return Grow(upgradeCostInit_, upgradeCostAdd_, upgradeCostMul_, level) / UPGRADE_COST_STEP * UPGRADE_COST_STEP;
}

int64_t ChipModel::GetBuildTime() const {
    if (buildTime_ < 1) return 0;
    // The skill value is a percentage of the time saved. With 150,000 ms and 10 percent, 135,000
    // ms remain, which the next line cuts to two full minutes, 120,000 ms. A saving above 100
    // percent ends at 0 instead of a negative time.
    const int64_t saved = buildTime_ * app::GetSkillValue(SkillScript::Build) / 100;
    return std::max<int64_t>(buildTime_ - saved, 0) / MINUTE * MINUTE;
}

int ChipModel::GetFacilEnvironment(int level) const {
    constexpr int PERCENT_PER_LEVEL = 3;
    if (!Check(FLAG_ENVIRONMENT)) return environment_;
    const int gained = level - 1;
    // Each level above the first adds one point and 3 percent of the base. Base 10 at level 5
    // gives 10 + 4 + 10 * 4 * 3 / 100 = 15, the 1.2 being cut to 1. Dividing last keeps small
    // bases from losing their percentage altogether.
    return environment_ + gained + environment_ * gained * PERCENT_PER_LEVEL / 100;
}

bool ChipModel::CheckDestruction() const {
    return Check(FLAG_DESTRUCT_ENABLE);
}

Ref<Seb> ChipModel::GetSeb() const {
    return GetChipSeb(seb_);
}

Ref<ResourceManager> ChipModel::GetResource() const {
    return GetChipResource(seb_);
}

// A size without a scaffold of its own, 1x1 included, gets the general one.
int ChipModel::GetBuildSebId() const {
    if (sizeWidth_ == 1 && sizeHeight_ == 2) return RESGAME_SCAFFOLD_1X2;
    if (sizeWidth_ == 2 && sizeHeight_ == 1) return RESGAME_SCAFFOLD_2X1;
    if (sizeWidth_ == 2 && sizeHeight_ == 2) return RESGAME_SCAFFOLD_2X2;
    return RESGAME_SCAFFOLD;
}

// The cases run parallel to those in GetCropItem, so a new product type needs an entry in both. A
// model without a crop gives -1 here and null there.
int ChipModel::GetCropSebId() const {
    switch (productType_) {
        case PRODUCT_MONEY:
            return RESGAME_CROP_MONEY;
        case PRODUCT_DATA:
            return RESGAME_CROP_DATA;
        case PRODUCT_FUEL:
            return RESGAME_CROP_FUEL;
        case PRODUCT_NITRO:
            return RESGAME_CROP_NITRO;
        default:
            return -1;
    }
}

int ChipModel::GetLoopAnimation() const {
    switch (id_) {
        case app::CHIP_FOUNTAIN:
            return 2;
        case app::CHIP_CRISTMASTREE:
            return 10;
        default:
            return 0;
    }
}

Ref<ItemData> ChipModel::GetCropItem() const {
    switch (productType_) {
        case PRODUCT_MONEY:
            return App().itemData_[ItemData::ID_MONEY];
        case PRODUCT_DATA:
            return App().itemData_[ItemData::ID_POINT];
        case PRODUCT_FUEL:
            return App().itemData_[ItemData::ID_FUEL];
        case PRODUCT_NITRO:
            return App().itemData_[ItemData::ID_NITRO];
        default:
            return nullptr;
    }
}

Ref<ItemData> ChipModel::GetStockItem() const {
    switch (id_) {
        case app::CHIP_FUEL_TANK:
            return App().itemData_[ItemData::ID_FUEL];
        case app::CHIP_NITRO_TANK:
            return App().itemData_[ItemData::ID_NITRO];
        case app::CHIP_GRAIN_TANK:
            return App().itemData_[ItemData::ID_GRAIN];
        default:
            return nullptr;
    }
}

int ChipModel::GetRoadSlot() const {
    return seb_ % CHIP_SHEETS_PER_ROW;
}

int ChipModel::GetGeology(int weather) const {
    // Rain matters only for road chips while a race map exists; in other cases the model's own
    // geology holds.
    if (weather != EntryData::WEATHER_RAIN || !Check(FLAG_ROAD) || !App().mapRace_) return geology_;
    // The ground comes from the road laid in this slot of the race map, not from geology_. Plain
    // road turns wet, and other surfaces stay as they are in rain.
    const int geology = At(Map::ROAD_GEOLOGY, App().mapRace_->GetRoad(GetRoadSlot()));
    return geology == GEOLOGY_ROAD ? GEOLOGY_WET : geology;
}

Ref<CarRecord> ChipModel::GetWinningRecord() const {
    constexpr std::array STATUES_BY_LEVEL{ID_QUORVEL_STATUE, ID_TOLLEN_STATUE, ID_MARVIK_STATUE};
    // The position in the array is the place asked for: the first statue takes record 0, the third
    // record 2.
    const auto statue = std::ranges::find(STATUES_BY_LEVEL, id_);
    if (statue == STATUES_BY_LEVEL.end()) return nullptr;

    const EntryData& entry = *App().entryData_[STATUE_ENTRY];
    const Ref<CarRecord> record = entry.GetWinningRecord(static_cast<int>(statue - STATUES_BY_LEVEL.begin()));
    // A place without a record shows the first record instead, which may itself be null.
    return record ? record : entry.GetWinningRecord(0);
}

}  // namespace game
