/*
 * Reads limited lotteries from table lines, follows the period in which one is on show, and saves
 * that state. A line is cut into cells in a fixed order, and its banner cell is cut again into
 * elements and their fields. NewGame clears the dates, and the next UpdateLimitedLottery asks for
 * a period and switches the shown and new marks by the clock. The same call renews the Friday
 * treasure values in the save data when the calendar day has changed.
 */
#include "game/core/records/limited_lottery_data.h"

#include "framework/base/boxed.h"
#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/core/game_services.h"
#include "game/core/records/car_data.h"
#include "game/core/records/item_data.h"
#include "game/core/string_array_stream.h"
#include "game/core/table_row.h"
#include "game/screen/time_text.h"

namespace game {

namespace {

using Banner = LimitedLotteryData::Banner;

/// The fields are read as they stand, untrimmed (the integer parse itself allows white space around a number).
Banner ReadBannerElement(const String& source) {
    // The calls below must stay in this order, as a read moves the stream on by one field. The
    // second field is a number for a car or an item and a text for another type, but it takes one
    // place either way.
    StringArrayStream fields(source, ",");
    const auto number = [&] { return JInteger::ParseInt(fields.GetString()); };
    Banner element;
    element.type_ = number();
    if (element.type_ == Banner::TYPE_CAR || element.type_ == Banner::TYPE_ITEM) {
        element.contents_ = number();
    } else {
        element.contentsText_ = fields.GetString();
    }
    element.chara_ = number();
    element.x_ = number();
    element.y_ = number();
    element.scale_ = number();
    return element;
}

Array<Banner> ReadBanner(const String& cell) {
    if (cell.IsNullOrEmpty()) return Array<Banner>(0);
    const Array<String> sources = cell.Split(u'&');
    const Array<Banner> banner(sources.Length());
    std::ranges::transform(sources, banner.begin(), ReadBannerElement);
    return banner;
}

void NameAfterFirstPrize(LimitedLotteryData& lottery) {
    // The first prize's id is looked up in the car or the item table, chosen by the type of the
    // first banner element, so those tables must be filled before NewGame runs. Another type
    // leaves the name as it is.
    if (lottery.contents_.Length() == 0 || lottery.banner_.Length() == 0) return;
    const int prize = lottery.contents_[0][LimitedLotteryData::CONTENT_ID];
    const int type = lottery.banner_[0].type_;
    if (type == Banner::TYPE_CAR) lottery.name_ = App().carData_[prize]->GetName(0);
    if (type == Banner::TYPE_ITEM) lottery.name_ = App().itemData_[prize]->name_;
}

void UpdatePeriod(LimitedLotteryData& lottery, int64_t now) {
    if (!lottery.IsEnable()) {
        lottery.shown_ = false;
        return;
    }
    // An end date of -1 stands for no period yet, which can't be over. After a finished period
    // both marks go off and a new period is asked for; if that one is already running, the last
    // test turns them on again in the same call.
    const bool over = lottery.lastDate_ != -1 && lottery.lastDate_ < now;
    if (over) {
        lottery.shown_ = false;
        lottery.new_ = false;
    }
    if (over || lottery.startDate_ == -1) {
        app::GetTimePeriod(lottery.startDay_, lottery.lastDay_, lottery.startDate_, lottery.lastDate_);
    }
    if (!lottery.shown_ && lottery.startDate_ <= now && now < lottery.lastDate_) {
        lottery.shown_ = true;
        lottery.new_ = true;
    }
}

void UpdateFridayTreasure(int64_t now) {
    using namespace app;
    constexpr int FRIDAY = 5;
    // Calendar days are compared, not hours passed: 23:59 and 00:01 are two days. Within one day
    // nothing is written, so the read mark holds until the date changes.
    const Array<int> today = GetCalendar(now);
    const Array<int> noted = GetCalendar(SaveLong(SAVEL_FRIDAY_TREASURE_LOT_TIME));
    const auto agrees = [&](int field) { return today[field] == noted[field]; };
    if (agrees(CAL_YEAR) && agrees(CAL_MONTH) && agrees(CAL_DAY)) return;

    SaveLong(SAVEL_FRIDAY_TREASURE_LOT_TIME) = now;
    SaveInt(SAVEI_FRIDAY_TREASURE_LOT_READ) = 0;
    SaveInt(SAVEI_FRIDAY_TREASURE_LOT) = today[CAL_WEEKDAY] == FRIDAY ? 1 : 0;
}

}  // namespace

LimitedLotteryData::LimitedLotteryData(int id) {
    id_ = id;
}

LimitedLotteryData::LimitedLotteryData(const String& line) {
    Load(line);
}

LimitedLotteryData::LimitedLotteryData(int id, const String& line) : LimitedLotteryData(id) {
    Load(line);
}

void LimitedLotteryData::Load(const String& line) {
    TableRow cells(line);
    // Replaces an id that was given to the constructor.
    id_ = cells.Int();
    name_ = cells.Text();
    startDay_ = cells.Int();
    lastDay_ = cells.Int();
    ratio_ = cells.Int();
    max_ = cells.Int();
    contents_ = cells.Rows();
    banner_ = ReadBanner(cells.Text());
    fukidashi_ = cells.Text();
    text_ = cells.Text();
    flag_ = cells.Int();
}

void LimitedLotteryData::NewGame() {
    shown_ = false;
    startDate_ = -1;
    lastDate_ = -1;
    if (name_.IsNullOrEmpty() && contents_) NameAfterFirstPrize(*this);
}

void LimitedLotteryData::Serialize(OutputStream& stream) {
    // Deserialize reads these four values in the same order and types; change both together.
    StreamUtil::WriteBoolean(stream, shown_);
    StreamUtil::WriteLong(stream, startDate_);
    StreamUtil::WriteLong(stream, lastDate_);
    StreamUtil::WriteBoolean(stream, new_);
}

void LimitedLotteryData::Deserialize(InputStream& stream) {
    shown_ = StreamUtil::ReadBoolean(stream);
    startDate_ = StreamUtil::ReadLong(stream);
    lastDate_ = StreamUtil::ReadLong(stream);
    new_ = StreamUtil::ReadBoolean(stream);
}

bool LimitedLotteryData::IsEnable() const {
    return !Check(FLAG_DISABLE) && contents_ && contents_.Length() > 0;
}

void app::UpdateLimitedLottery() {
    const int64_t now = GetTimeMillis();
    for (const Ref<LimitedLotteryData>& lottery : App().limitedLotData_) {
        if (lottery) UpdatePeriod(*lottery, now);
    }
    UpdateFridayTreasure(now);
}

}  // namespace game
