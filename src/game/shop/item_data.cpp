// An item's table line, its state in a game and its save record.
#include "game/core/records/item_data.h"

#include "framework/base/config.h"
#include "framework/base/graph.h"
#include "framework/io/stream_util.h"
#include "game/cars/catalogue.h"
#include "game/cars/element_code.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/game_services.h"
#include "game/core/records/car_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/training_data.h"
#include "game/core/script_codes.h"
#include "game/core/table_row.h"
#include "game/core/util.h"
#include "game/screen/time_text.h"
#include "game/staff/time_manager.h"

namespace game {

namespace {

using TimeManager::DAY;
using TimeManager::HOUR;
using TimeManager::MINUTE;

// The first save formats that hold the later fields.
constexpr int STORE_NEW_VERSION = 5;
constexpr int RANK_BONUS_SALES_VERSION = 14;
constexpr int LIMITED_SALE_VERSION = 23;
constexpr int SALE_PERIOD_VERSION = 26;

constexpr int PLATFORM_ALL = -1;
constexpr int PLATFORM_ANDROID = 0;
constexpr int PLATFORM_IPHONE = 1;

// A platform value other than these three matches no build.
bool IsThisPlatform(int platform) {
    return platform == PLATFORM_ALL ||
           (platform == PLATFORM_ANDROID && Config::APPLI_TYPE == Config::APPLITYPE_ANDROID) ||
           (platform == PLATFORM_IPHONE && Config::APPLI_TYPE == Config::APPLITYPE_IPHONE);
}

// ---- What a line leaves to be derived

/// -1 when no technology is needed.
int GetValueOfTechnology(const Array<int8_t>& levels) {
    // Starting from 0 lets an empty list, or one without a positive level, end as "no technology
    // needed".
    int highest = 0;
    for (const int level : levels) {
        highest = std::max(highest, level);
    }
    return highest > 0 ? Graph::Easing(0, 10, 7, highest, 0) : -1;
}

int GetResearchPoints(int value, int percent) {
    constexpr int POINTS_MAX = 999;
    // Values up to 10 and those above have a curve each. The second counts from 10, so a value of
    // 12 enters it as 2.
    const int curve = value <= 10 ? Graph::Easing(15, 300, 10, value, -50) : Graph::Easing(300, 500, 8, value - 10, 0);
    const int points = curve * percent / 100;
    const int step = points <= 30 ? 5 : 10;
    // Rounds up to a multiple of the step, after the percentage has been applied: 23 becomes 25 in
    // steps of 5, and 41 becomes 50 in steps of 10. The cap comes last, so 995 is rounded to 1000
    // and then cut to 999.
    return std::min((points + step - 1) / step * step, POINTS_MAX);
}

/// Cut to the largest round unit that fits.
int64_t GetResearchTime(int value, int percent) {
    // The percentage is applied first, so that the result is what ends up round.
    const int64_t time = TimeManager::GetTime(TimeManager::Type::Research, value) * percent / 100;
    for (const int64_t unit : {DAY, HOUR, 30 * MINUTE, 15 * MINUTE, 5 * MINUTE}) {
        // The units go from large to small and the first that fits decides: 29 minutes become 15,
        // 14 minutes become 10, and less than 5 minutes falls through to 0.
        if (time >= unit) return time / unit * unit;
    }
    return 0;
}

void DeriveFromLine(ItemData& item) {
    item.isAppearTerm_ = catalogue::HasAppearTerm(item.appearRank_, item.appearTechnology_);
    // Has to come before the research points and time, which are computed from value_.
    if (item.value_ == -1) item.value_ = GetValueOfTechnology(item.appearTechnology_);
    if (item.category_ == ItemData::CATEGORY_RESEARCH) {
        // A 0 in the table asks for a derived figure, here and for the time; any other number is
        // kept as written.
        if (item.devPoint_ == 0) item.devPoint_ = GetResearchPoints(item.value_, item.devPointRatio_);
        if (item.devTime_ == 0) item.devTime_ = GetResearchTime(item.value_, item.devTimeRatio_);
    }
    // The item stays in the table, so that its id can still be looked up, but without isShop_ the
    // regular shop sale passes it by.
    if (!IsThisPlatform(item.platform_)) item.isShop_ = false;
}

// ---- What needs the other tables

void SpreadCompatibility(ItemData& item) {
    // Turns the rows into direct lookups: {-1, 1} sets the car's value to 1, and {3, 1} that of
    // parts type 3. When a partner is listed twice, the later row counts. It needs the parts types
    // loaded, which is why NewGame calls it and not Load.
    item.composeCompatibleCar_ = 0;
    item.composeCompatibleParts_ = Array<int>(App().partsTypeData_.Length());
    for (const Array<int>& row : item.composeCompatible_) {
        const int partsType = row[0];
        (partsType == -1 ? item.composeCompatibleCar_ : item.composeCompatibleParts_[partsType]) = row[1];
    }
}

/// The icon of the last training or part that the script gives, or else `icon`.
int GetIconOfScript(const Script& script, int icon) {
    // The loop does not stop at a match, so a later row replaces the icon of an earlier one. A
    // training is given by its index, a part by a packed code.
    for (const Array<int>& row : script) {
        if (row[0] == SCR_TRAINING) icon = App().trainingData_[row[1]]->icon_;
        if (row[0] == SCR_PARTS) icon = app::UnpackElements(row[1])->Get<PartsData>()->GetTypeIcon();
    }
    return icon;
}

Ref<DataPack> GetGivenElement(const Script& script) {
    Ref<DataPack> given;
    for (const Array<int>& row : script) {
        // Here too the last part or car counts, and a script that gives neither leaves null.
        if (row[0] == SCR_PARTS || row[0] == SCR_CAR) given = app::UnpackElements(row[1]);
    }
    return given;
}

/// The chip model that the item's script begins by giving, or -1.
int GetGivenFacility(const ItemData& item) {
    const Script& script = item.execsScript_;
    return script.Length() > 0 && script[0][0] == SCR_BUILD ? script[0][1] : -1;
}

/// A kit is not sold until its facility has been researched.
void LockUntilResearched(ItemData& kit) {
    const int facility = GetGivenFacility(kit);
    // Without this return, a kit that gives no facility would match the first research subject
    // that gives none either, as both yield -1, and would be locked.
    if (facility == -1) return;
    for (const Ref<ItemData>& subject : App().itemData_) {
        if (subject && subject->category_ == ItemData::CATEGORY_RESEARCH && GetGivenFacility(*subject) == facility) {
            // The lock keeps StartShopSale from putting the kit on sale, and the subject remembers
            // which kit it holds back. Only the first subject with this facility is linked.
            kit.saleLock_ = true;
            subject->saleLockTo_ = RefOf(kit);
            return;
        }
    }
}

}  // namespace

ItemData::ItemData(int id) {
    id_ = id;
    sort_ = id;

    // A load makes this for a saved record whose table line is gone. Bare, it would be sold in the car shop when the
    // save had it on sale, and its null texts and scripts would fail the passes over the table; so it has nothing to
    // show, sell, use or run, and the passes take it like any other.
    name_ = analytics_ = unit_ = useText_ = explain_ = explainArg_ = "";
    saleShop_ = saleStart_ = appearRank_ = useType_ = useAfter_ = productId_ = -1;
    useTime_ = -1;
    appearTechnology_ = Array<int8_t>(0);
    saleTerms_ = useScript_ = termsScript_ = findsScript_ = execsScript_ = Script(0);
    composeCompatible_ = data_ = Array<Array<int>>(0);
}

// The argument only sets the sorting place; id_ comes from the line itself.
ItemData::ItemData(int id, const String& line) : sort_(id) {
    Load(line);
}

void ItemData::Load(const String& line) {
    // Each read takes the next cell, so the order of the statements below is the column order of
    // the table. A new column has to be read at its own place, or all fields after it shift.
    TableRow cells(line, TableRow::LEADING_CELLS);
    id_ = cells.Int();
    name_ = cells.Text();
    category_ = cells.Int();
    saleShop_ = cells.Int();
    platform_ = cells.Int();
    analytics_ = cells.Text();
    // Flags are true only for the exact text "1"; an empty cell counts as false.
    isShop_ = cells.Text() == "1";
    isLottery_ = cells.Text() == "1";
    saleTerms_ = cells.Script();
    firstSaleNum_ = cells.Int();
    appearRank_ = cells.Int();
    appearTechnology_ = Util::GetSByteArray(cells.Text());
    gymLevel_ = cells.Int();
    value_ = cells.Int();
    rare_ = cells.Int();
    icon_ = cells.Int();
    firstStock_ = cells.Int();
    saleStart_ = cells.Int();
    saleLast_ = cells.Int();
    firstPrice_ = cells.Int();
    firstResearchData_ = cells.Int();
    medal_ = cells.Int();
    unit_ = cells.Text();
    raiseBuyCount_ = cells.Int();
    raiseRatio_ = cells.Int();
    useType_ = cells.Int();
    isUseScript_ = cells.Text() == "1";
    useScript_ = cells.Rows();
    useText_ = cells.Text();
    useTime_ = cells.Long();
    useAfter_ = cells.Int();
    devLevel_ = cells.Int();
    devPoint_ = cells.Int();
    devTime_ = cells.Long();
    devPointRatio_ = cells.Int();
    devTimeRatio_ = cells.Int();
    composeExperience_ = cells.Int();
    composeCompatible_ = cells.Rows();
    productId_ = cells.Int();
    data_ = cells.Rows();
    timing_ = cells.Int();
    termsScript_ = cells.Script();
    findsScript_ = cells.Script();
    execsScript_ = cells.Script();
    explain_ = cells.Text();
    explainArg_ = cells.Text();
    flag_ = cells.Int();
    // Comes last, because it reads cells from all over the line and fills in those that were left
    // open.
    DeriveFromLine(*this);
}

// `saleLockTo_` stays: it follows from the table alone, and a kit with a lower id has set it already.
void ItemData::NewGame() {
    // Set directly and before the ChangeState below, which marks an item as new and tries its shop
    // sale only when it leaves this state.
    state_ = STATE_UNFINDED;
    stock_ = firstStock_;
    researchData_ = firstResearchData_;
    price_ = firstPrice_;
    // Goods that arrive at random start with none for sale, whatever the table says.
    saleNum_ = Check(FLAG_RANDOM_ARRIVAL) ? 0 : firstSaleNum_;
    buyNum_ = 0;
    useNum_ = 0;
    rankBonusSales_ = 0;
    new_ = false;
    shopSale_ = false;
    shopNew_ = false;
    storeNew_ = false;
    // Cleared before LockUntilResearched at the end, which may set it again.
    saleLock_ = false;

    SpreadCompatibility(*this);
    // Only a table icon of -1 is looked up. The use script is asked second, so its icon wins over
    // that of the other script, and 0 remains when neither has one. Once found, the icon is no
    // longer -1 and later games keep it.
    if (icon_ == -1) {
        icon_ = GetIconOfScript(execsScript_, 0);
        if (isUseScript_) icon_ = GetIconOfScript(useScript_, icon_);
    }
    // The dates have to be known before ChangeState, since UpdateShopSale leaves an item with a
    // start date alone.
    app::GetTimePeriod(saleStart_, saleLast_, saleStartDate_, saleLastDate_);
    // Known from the start are items already in stock, those flagged so, and those that need no
    // development, with a level of at most 1 and no points.
    if (stock_ > 0 || Check(FLAG_INIT_FIND) || (devLevel_ <= 1 && devPoint_ < 1)) ChangeState(STATE_FINDED);
    // The part and car getters of the item read this pack, so they return null for an item whose
    // script gives neither.
    datapack_ = GetGivenElement(execsScript_);
    // Searches the whole item table, so all of its lines have to be loaded before a new game is
    // set up.
    if (category_ == CATEGORY_BUILD) LockUntilResearched(*this);
}

// The order and width of these writes are the save format, and Deserialize has to read them alike.
// A field added later belongs at the end, with a version of its own on the reading side.
void ItemData::Serialize(OutputStream& stream) {
    StreamUtil::WriteLong(stream, price_);
    StreamUtil::WriteInt(stream, researchData_);
    StreamUtil::WriteInt(stream, saleNum_);
    StreamUtil::WriteInt(stream, buyNum_);
    StreamUtil::WriteInt(stream, useNum_);
    StreamUtil::WriteByte(stream, state_);
    StreamUtil::WriteBoolean(stream, new_);
    StreamUtil::WriteBoolean(stream, shopSale_);
    StreamUtil::WriteBoolean(stream, shopNew_);
    StreamUtil::WriteBoolean(stream, acquired_);
    StreamUtil::WriteBoolean(stream, saleLock_);
    StreamUtil::WriteInt(stream, stock_);
    StreamUtil::WriteBoolean(stream, storeNew_);
    StreamUtil::WriteInt(stream, rankBonusSales_);
    StreamUtil::WriteLong(stream, limitedSaleReset_);
    StreamUtil::WriteLong(stream, saleStartDate_);
    StreamUtil::WriteLong(stream, saleLastDate_);
}

void ItemData::Deserialize(InputStream& stream) {
    price_ = StreamUtil::ReadLong(stream);
    researchData_ = StreamUtil::ReadInt(stream);
    saleNum_ = StreamUtil::ReadInt(stream);
    buyNum_ = StreamUtil::ReadInt(stream);
    useNum_ = StreamUtil::ReadInt(stream);
    // Assigned directly and not through ChangeState, so that a load neither runs the item's
    // scripts again nor announces it.
    state_ = StreamUtil::ReadByte(stream);
    new_ = StreamUtil::ReadBoolean(stream);
    shopSale_ = StreamUtil::ReadBoolean(stream);
    shopNew_ = StreamUtil::ReadBoolean(stream);
    acquired_ = StreamUtil::ReadBoolean(stream);
    saleLock_ = StreamUtil::ReadBoolean(stream);
    stock_ = StreamUtil::ReadInt(stream);

    const int version = catalogue::GetSaveVersion();
    // Fields were appended over time, so the checks go in ascending order. A save of version 14
    // holds storeNew_ and rankBonusSales_ but nothing below them; the fields it lacks keep the
    // values they had before the load.
    if (version >= STORE_NEW_VERSION) storeNew_ = StreamUtil::ReadBoolean(stream);
    if (version >= RANK_BONUS_SALES_VERSION) rankBonusSales_ = StreamUtil::ReadInt(stream);
    if (version >= LIMITED_SALE_VERSION) limitedSaleReset_ = StreamUtil::ReadLong(stream);
    if (version >= SALE_PERIOD_VERSION) {
        saleStartDate_ = StreamUtil::ReadLong(stream);
        saleLastDate_ = StreamUtil::ReadLong(stream);
    }
    // An arrival good with a product id has at most one piece on sale after a load: 3 becomes 1,
    // while 0 stays 0.
    if (productId_ != -1 && Check(FLAG_ARRIVAL)) saleNum_ = std::min(saleNum_, 1);
}

bool ItemData::CheckSalesPeriod() const {
    // An item without a period, or meant for another platform, is never within one.
    if (saleStartDate_ == -1 || !IsThisPlatform(platform_)) return false;
    const int64_t now = app::GetTimeMillis();
    // The start belongs to the period and the end does not: from 1000 to 2000, the time 1000
    // counts and 2000 no longer does.
    return saleStartDate_ <= now && now < saleLastDate_;
}

}  // namespace game
