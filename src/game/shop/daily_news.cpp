/*
 * Turns what the shop can announce today into two results: the text of a notice board and a list
 * of weighted fliers. For the text, one lister per section returns finished lines, which are then
 * wrapped in headings and joined; a section without lines vanishes. For the fliers, lotteries,
 * goods and special offers are packed with a weight computed from newness, purchases and save
 * slots. Both results start from the same filters for lotteries and dated goods, so a change there
 * reaches both. Collecting fliers also writes a save slot, so an extra call changes later weights.
 */
#include "game/shop/daily_news.h"

#include "framework/base/config.h"
#include "framework/platform/plugin_services.h"
#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/game_flags.h"
#include "game/core/game_services.h"
#include "game/core/game_tables.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/limited_lottery_data.h"
#include "game/core/resources/com.h"
#include "game/core/save_slots.h"
#include "game/online/collaborations.h"
#include "game/online/my_coin.h"
#include "game/screen/form_text.h"
#include "game/screen/time_text.h"
#include "game/shop/flier.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/store_links.h"

namespace game {
namespace {

using Banner = LimitedLotteryData::Banner;
using Lines = std::vector<String>;

// Frames of RESCOM_ICON.
constexpr int ICON_EXPERIENCE = 62;
constexpr int ICON_ITEM_LOTTERY = 187;
constexpr int ICON_LOTTERY = 188;

// ---- What is on ----

Table<LimitedLotteryData> GetShownLotteries() {
    const bool open = app::Check(app::FLAG_LOTTEY);
    return app::SelectRecords(App().limitedLotData_,
                              [open](const LimitedLotteryData& lottery) { return open && lottery.shown_; });
}

// Tests for a missing and an empty banner before index 0, so callers may read banner_[0] after a
// true result.
bool LeadsWith(const LimitedLotteryData& lottery, int bannerType) {
    return lottery.banner_ && lottery.banner_.Length() > 0 && lottery.banner_[0].type_ == bannerType;
}

Table<ItemData> GetDatedGoods() {
    return app::SelectRecords(App().itemData_, [](const ItemData& item) {
        // A start date of -1 marks goods without a dated sale. Whether today lies in the period is
        // not tested here; ListLimitedOffers does that itself.
        return item.saleStartDate_ != -1 && item.shopSale_ && item.saleNum_ > 0;
    });
}

/// When the collaboration ends, if it is running.
std::optional<int64_t> GetRunningEnd(Collabos collabo) {
    int64_t begin = 0;
    int64_t end = 0;
    app::GetCollaboDate(collabo, begin, end);
    const int64_t now = app::GetTimeMillis();
    // The end is exclusive: with begin 1000 and end 2000, times 1000 to 1999 count as running and
    // 2000 does not.
    if (now < begin || now >= end) return std::nullopt;
    return end;
}

bool IsCompleted(Collabos collabo) {
    if (collabo == Collabos::Tovik) return app::CheckAlreadyEvent(EVENT_TOVIK_COMPLETE);
    if (collabo == Collabos::Brisel) return app::CheckAlreadyEvent(EVENT_BRISEL_COMPLETE);
    // The test ">= 0" would never show this label, and when it should show is left open: here until its race is won.
    return App().entryData_[EntryData::ID_HOLLIN]->championCount_ > 0;
}

// ---- The text ----

String WithIcon(int icon, const String& text) {
    return Concat("<pic=icon,", icon, ">", text);
}

String Until(const String& name, int64_t time) {
    const Array<int> date = app::GetCalendar(time);
    // Tabs separate the values for the numbered placeholders, so a tab inside the name would push
    // month and day out of place.
    return LT("<0> <1>/<2>まで", Concat(name, "\t", date[app::CAL_MONTH], "\t", date[app::CAL_DAY]));
}

/// The list of open entries, the last, has no line break of its own at its end.
/// `heading` comes with its line break and colour.
String MakeSection(const String& heading, const Lines& lines, bool closed = true) {
    // Without lines the heading is dropped too. Otherwise heading H with lines A and B gives H, A,
    // B on separate rows; the break that closes the section leaves a blank row before a next
    // heading that starts with its own break.
    if (lines.empty()) return "";
    String section = heading;
    for (const String& line : lines) {
        section += "\n" + line;
    }
    return closed ? section + "\n" : section;
}

/// An event stands apart, a blank line under its heading.
String MakeEventSection(const Lines& lines) {
    if (lines.empty()) return "";
    const String heading = LT("<br>～ イベント開催中！ ～\t<br>").Replace("\t", "");
    return Concat("<co=60,100,200>", heading, "</co>\n", lines.front(), "\n");
}

// Which section comes first depends on the day, and a heading may start with a break, so the
// joined text can open with one. Text made of breaks alone becomes empty.
String DropLeadingLineBreaks(const String& text) {
    int start = 0;
    while (start < text.Length() && text[start] == u'\n') {
        start++;
    }
    return text.Substring(start);
}

Lines ListLatest() {
    if (SaveInt(SAVEI_CHINDON_COMPENSATE) != 1) return {};
    return {LT("ﾁﾝﾄﾞﾝ屋の通信障害が復旧完了\n話しかけてﾎﾞｰﾅｽを受け取ってね")};
}

Lines ListCollaboration() {
    // Indexed by the value of the collaboration, so the order here must follow the enum.
    constexpr std::array LABELS = {"<pic=icon,210>トヴィクレルｺﾗﾎﾞ", "<pic=icon,212>ﾈﾌﾞﾘﾝｺﾗﾎﾞ",
                                   "<pic=icon,214>ﾎﾟﾙﾀﾝ郷ｺﾗﾎﾞ"};
    for (const Collabos collabo : app::CollaboList) {
        const std::optional<int64_t> end = GetRunningEnd(collabo);
        // The end is the first moment after the collaboration, so one millisecond is taken off: an
        // end at midnight on 1 May is shown as 30 April. Returning at the first hit keeps the list
        // to one line, and MakeEventSection prints just the first.
        if (end && !IsCompleted(collabo)) return {Until(LT(At(LABELS, static_cast<int>(collabo))), *end - 1)};
    }
    return {};
}

Lines ListLimitedOffers() {
    Lines lines;
    for (const Ref<LimitedLotteryData>& lottery : GetShownLotteries()) {
        const bool limitedItem = lottery->max_ != -1 && LeadsWith(*lottery, Banner::TYPE_ITEM);
        // Skips a capped lottery once the stock has reached the cap, for example 3 of 3.
        // limitedItem has already proved that banner_[0] exists.
        if (limitedItem && App().itemData_[lottery->banner_[0].contents_]->GetStock() >= lottery->max_) continue;
        lines.push_back(
            WithIcon(limitedItem ? ICON_ITEM_LOTTERY : ICON_LOTTERY, Until(lottery->name_, lottery->lastDate_)));
    }
    for (const Ref<ItemData>& item : GetDatedGoods()) {
        if (item->CheckSalesPeriod()) lines.push_back(WithIcon(item->icon_, Until(item->name_, item->saleLastDate_)));
    }
    return lines;
}

int GetEntryIcon(EntryData& entry) {
    if (entry.icon_ != -1) return entry.icon_;
    const Ref<DataPack> prize = entry.GetPrizeItemNum() > 0 ? entry.GetPrizeItem(0) : nullptr;
    return prize && prize->type_ == DataPack::TYPE_ITEM_DATA ? prize->Get<ItemData>()->icon_ : ICON_EXPERIENCE;
}

Lines ListOpenEntries() {
    constexpr int64_t SECOND = 1000;
    Lines lines;
    const Table<EntryData> entries = app::Records(App().entryData_);
    for (const Ref<EntryData>& entry : entries) {
        if (entry->entryStart_ == -1 || !entry->CheckEntryPeriod()) continue;
        lines.push_back(WithIcon(GetEntryIcon(*entry), Until(entry->GetName(), entry->entryLastDate_)));
    }
    for (const Ref<EntryData>& entry : entries) {
        if (entry->type_ != EntryData::TYPE_SPECIAL && entry->type_ != EntryData::TYPE_WEEK) continue;
        const int64_t left = entry->GetRemainingTime();
        // Less than a full second counts as over: 999 is left out, 1000 is listed.
        if (left < SECOND) continue;
        const String time = app::GetTimeTextUnit(left, true, 1, false, u' ');
        lines.push_back(WithIcon(GetEntryIcon(*entry), LT("<0> / <1>", entry->GetName() + "\t" + time)));
    }
    return lines;
}

// ---- The fliers ----

constexpr int WEIGHT_USUAL = 100;
constexpr int WEIGHT_NEW_ITEM = 100'000;
constexpr int WEIGHT_NEW = 1'000'000;
constexpr int WEIGHT_HEADLINE = 10'000'000;

int GetLotteryWeight(const LimitedLotteryData& lottery, const Table<LimitedLotteryData>& shown) {
    constexpr int ITEM_SHARE = 15;  // For all lotteries of items together, to each lottery of a car.
    constexpr int HEADLINE_CAR = 53;
    const auto count = [&](int type) {
        return static_cast<int>(
            std::ranges::count_if(shown, [type](const auto& other) { return LeadsWith(*other, type); }));
    };
    if (LeadsWith(lottery, Banner::TYPE_ITEM)) {
        if (lottery.new_) return WEIGHT_NEW_ITEM;
        const int cars = count(Banner::TYPE_CAR);
        // The cars' share is divided evenly: 2 car and 3 item lotteries give 2 * 15 / 3 = 10 for
        // each of the items. The divisor is at least 1 because the lottery itself is among those
        // shown. The division truncates, so 1 car and 16 items give 0.
        return cars == 0 ? ITEM_SHARE : cars * ITEM_SHARE / count(Banner::TYPE_ITEM);
    }
    if (!lottery.new_) return WEIGHT_USUAL;
    const bool headline = LeadsWith(lottery, Banner::TYPE_CAR) && lottery.banner_[0].contents_ == HEADLINE_CAR;
    // Priority multiplies by ten: a new lottery then reaches 10,000,000, level with a plain
    // headline, and a headline 100,000,000, still within int.
    return (headline ? WEIGHT_HEADLINE : WEIGHT_NEW) * (lottery.Check(LimitedLotteryData::FLAG_PRIORITY) ? 10 : 1);
}

int GetSaleWeight() {
    constexpr int WEIGHT_AFTER_PURCHASE = 30;
    const auto wasBought = [](const CoinSet& parcel) { return parcel.ItemId != CoinSet::FREE; };
    return std::ranges::any_of(MyCoin::GetInstance().GetCoinList(), wasBought) ? WEIGHT_AFTER_PURCHASE : WEIGHT_USUAL;
}

int GetStandWeight() {
    constexpr int WEIGHT_STAND = 9;
    constexpr std::array STANDS = {ItemData::ID_STAND_QUORVEL, ItemData::ID_STAND_MERROW, ItemData::ID_STAND_TANDLE};
    int bought = 0;
    for (const int id : STANDS) {
        bought += App().itemData_[id]->buyNum_;
    }
    // Purchases are summed over the three stands: 1 + 1 + 0 still gives 9, while a sum of 3 or
    // more gives 0.
    return bought < std::ssize(STANDS) ? WEIGHT_STAND : 0;
}

bool IsPartnerGameOnOffer() {
    return Config::APPLI_TYPE == Config::APPLITYPE_ANDROID && SaveInt(SAVEI_HOLLIN_INSTALL_BONUS) == 0 &&
           GetRunningEnd(Collabos::Hollin);
}

int GetPartnerGameWeight() {
    // One above the headline weight, so the banner that now leads to the bonus event outweighs an
    // unseen golden lottery. The caller has already checked that the bonus is unclaimed.
    if (QuorvelPlugin::IsInstalledApplication(GetPartnerPackage())) return WEIGHT_HEADLINE + 1;
    return SaveInt(SAVEI_HOLLIN_INSTALL_READ) != 0 ? WEIGHT_USUAL : WEIGHT_HEADLINE;
}

}  // namespace

String MakeDailyNews() {
    const String sections = Concat(
        MakeSection(LT("\n<co=60,100,200>〜 最新情報 〜</co>"), ListLatest()), MakeEventSection(ListCollaboration()),
        MakeSection(LT("\n<co=60,100,200>〜 今だけ登場！ 〜</co>"), ListLimitedOffers()),
        MakeSection(LT("\n<co=60,100,200>〜 ｴﾝﾄﾘｰ受付中 〜</co>"), ListOpenEntries(), false));
    const String text = DropLeadingLineBreaks(sections.Replace("<po=m>", "").Replace("</po>", ""));
    // Leaves before the closing row of dots is added, so a day without news stays an empty string.
    if (text == "") return text;
    return text + "\n" + LT("・・・・・・・・・・");
}

Vector<Ref<DataPack>> CollectFliers() {
    const Vector<Ref<DataPack>> fliers;
    // The pack takes its type from the subject (lottery, item or plain number), and DrawFlier
    // later branches on that type.
    const auto add = [&](const auto& subject, int weight) { fliers.Add(Make<DataPack>(subject)->SetOption(weight)); };

    const Table<LimitedLotteryData> lotteries = GetShownLotteries();
    for (const Ref<LimitedLotteryData>& lottery : lotteries) {
        add(lottery, GetLotteryWeight(*lottery, lotteries));
    }
    for (const Ref<ItemData>& item : GetDatedGoods()) {
        add(item, GetSaleWeight());
    }
    add(App().itemData_[ItemData::ID_STAND_QUORVEL], GetStandWeight());
    if (app::Check(app::FLAG_LOTTEY) && SaveInt(SAVEI_FRIDAY_TREASURE_LOT) == 1) {
        // Reads the old value and stores 1 in one step: the first call yields 10,000,000, later
        // ones 100 while the slot stays set.
        const bool seen = std::exchange(SaveInt(SAVEI_FRIDAY_TREASURE_LOT_READ), 1) != 0;
        add(FLIER_GOLDEN_LOTTERY, seen ? WEIGHT_USUAL : WEIGHT_HEADLINE);
    }
    if (IsPartnerGameOnOffer()) add(FLIER_PARTNER_GAME, GetPartnerGameWeight());
    return fliers;
}

}  // namespace game
