// What goes by the calendar: log-in days, sponsors' pay-days and the shop's deliveries.
#include <algorithm>
#include <vector>

#include "game/calendar/entries.h"
#include "game/core/app_data.h"
#include "game/core/event_ids.h"
#include "game/core/game_flags.h"
#include "game/core/game_services.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/limited_lottery_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/util.h"
#include "game/mainscreen/scripts.h"
#include "game/mainscreen/tick_steps.h"
#include "game/screen/form_text.h"
#include "game/screen/game_form.h"
#include "game/screen/popup_messages.h"
#include "game/screen/time_text.h"
#include "game/shop/shop_goods.h"
#include "game/staff/sponsors.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

constexpr int64_t HOUR = 3'600'000;
constexpr int64_t DAY = 24 * HOUR;
constexpr int64_t NEVER_BOOTED = -1;

constexpr int64_t MORNING_DELIVERY = 6 * HOUR;
constexpr int64_t EVENING_DELIVERY = 18 * HOUR;
/// From each of these ranks on, a delivery may hold one item more.
constexpr std::array DELIVERY_RANKS = {3, 6, 10, 20, 30, 40};
constexpr int CHARA_SHOPKEEPER = 7;
constexpr int POPUP_KEY_DELIVERY = 10005;

/// The start of the first pay-day after that moment's day.
int64_t GetNextPayDay(int64_t time) {
    int64_t day = GetDayStart(time) + DAY;
    while (std::ranges::count(SponsorData::SPONSOR_DAY, app::GetCalendar(day)[app::CAL_WEEKDAY] + 1) == 0) {
        day += DAY;
    }
    return day;
}

/// Announces, among all sponsors, those whose satisfaction has reached its target.
void AnnounceRaises() {
    std::vector<Ref<SponsorData>> happy;
    for (const Ref<SponsorData>& sponsor : App().sponsorData_) {
        if (sponsor && sponsor->satisfaction_ >= sponsor->GetSatisfactionMax()) happy.push_back(sponsor);
    }
    if (happy.size() == 1) {
        app::ExecEvent(EVENT_SPONSOR_UP1, Concat(LT(happy[0]->name_), "\t", YEN(happy[0]->feeUp_)));
    } else if (happy.size() == 2) {
        app::ExecEvent(EVENT_SPONSOR_UP2, Concat(LT(happy[0]->name_), "\t", LT(happy[1]->name_), "\t",
                                                 YEN(happy[0]->feeUp_), "\t", YEN(happy[1]->feeUp_)));
    } else if (happy.size() > 2) {
        app::ExecEvent(EVENT_SPONSOR_UP3, String::Of(static_cast<int>(happy.size())));
    }
}

void PaySponsorFees(GameForm& form, int64_t now) {
    if (SaveLong(SAVEL_LAST_SPONSOR_TIME) == 0) SaveLong(SAVEL_LAST_SPONSOR_TIME) = now;
    // The main screen's daily step pays once the pay day's start lies before now; the sponsors' own account pays on
    // or after it, so that an update at its first millisecond would pay a day sooner. This follows the daily step.
    if (GetNextPayDay(SaveLong(SAVEL_LAST_SPONSOR_TIME)) >= now) return;

    const Array<Ref<SponsorData>> sponsors = app::GetContractSponsors();
    if (sponsors.Length() > 0) {
        app::ExecEvent(EVENT_SPONSOR_PAY, String::Of(sponsors.Length()));
        AnnounceRaises();
        form.Push(Make<SubForm>(TYPE_SPONSOR_PAY));
    }
    SaveLong(SAVEL_LAST_SPONSOR_TIME) = now;
}

int64_t GetNextDelivery(int64_t time) {
    const int64_t day = GetDayStart(time);
    if (time < day + MORNING_DELIVERY) return day + MORNING_DELIVERY;
    if (time < day + EVENING_DELIVERY) return day + EVENING_DELIVERY;
    return day + DAY + MORNING_DELIVERY;
}

int DrawDeliverySize() {
    const auto reached = [](int rank) { return SaveInt(SAVEI_RANK) >= rank; };
    const int most = 1 + static_cast<int>(std::ranges::count_if(DELIVERY_RANKS, reached));
    const int least = std::max(most / 2, 1);
    return most > least ? least + Util::Random(most - least + 1) : least;
}

}  // namespace

int64_t GetDayStart(int64_t time) {
    const Array<int> date = app::GetCalendar(time);
    return app::GetCalendarTime(date[app::CAL_YEAR], date[app::CAL_MONTH], date[app::CAL_DAY], 0, 0, 0, 0);
}

void UpdateLimitedOffers() {
    app::UpdateLimitedItems();
    app::UpdateLimitedLottery();
    app::UpdateLimitedEntry();
}

bool GameForm::UpdateBootDays() {
    const int64_t now = app::GetTimeMillis();
    if (SaveLong(SAVEL_LAST_BOOT_TIME) == NEVER_BOOTED) {
        SaveLong(SAVEL_LAST_BOOT_TIME) = now;
        SaveInt(SAVEI_BOOT_DAYS_TOTAL) = 1;
        SaveInt(SAVEI_BOOT_DAYS_CONTINUE) = 1;
        return false;
    }
    const int64_t nextDay = GetDayStart(SaveLong(SAVEL_LAST_BOOT_TIME)) + DAY;
    if (now < nextDay) return false;

    const bool inARow = now < nextDay + DAY;
    SaveInt(SAVEI_BOOT_DAYS_TOTAL)++;
    SaveInt(SAVEI_BOOT_DAYS_CONTINUE) = inARow ? SaveInt(SAVEI_BOOT_DAYS_CONTINUE) + 1 : 1;
    UpdateLimitedOffers();
    SaveInt(SAVEI_COLLABO_RACE_COUNT) = 0;
    if (SaveInt(SAVEI_BOOT_DAYS_CONTINUE) >= 2) Push(Make<SubForm>(TYPE_LOGIN_BONUS));
    PaySponsorFees(*this, now);
    for (const Ref<EntryData>& race : App().entryData_) {
        if (race) race->ResetWeather();
    }
    SaveLong(SAVEL_LAST_BOOT_TIME) = now;
    return true;
}

void GameForm::UpdateArrivalItem() {
    const int64_t now = app::GetTimeMillis();
    const int64_t last = SaveLong(SAVEL_LAST_ARRIVAL_TIME);
    if (last > 0 && now < GetNextDelivery(last)) return;

    Vector<Ref<ItemData>> goods;
    for (const Ref<ItemData>& item : App().itemData_) {
        if (!item || !item->Check(ItemData::FLAG_RANDOM_ARRIVAL) || !item->shopSale_) continue;
        item->saleNum_ = 0;
        goods.Add(item);
    }
    const int count = std::min(DrawDeliverySize(), goods.Size());
    for (int i = 0; i < count; i++) {
        goods[Util::Random(goods.Size())]->saleNum_++;
    }

    SaveLong(SAVEL_LAST_ARRIVAL_TIME) = now;
    if (count == 0 || !app::Check(app::FLAG_ITEMSHOP)) return;
    app::RemovePopupMessages(POPUP_KEY_DELIVERY);
    app::AddPopupScriptBuffer(Array<int>(0), POPUP_CHARA, "商品を入荷しました", App().characters_[CHARA_SHOPKEEPER],
                              POPUP_KEY_DELIVERY, POPUP_LENGTH, 0);
}

}  // namespace game
