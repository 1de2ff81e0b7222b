// What the tick does for the content scripts: waiting notices, delayed scripts and the scan of conditions.
#include <algorithm>

#include "game/core/app_data.h"
#include "game/core/map.h"
#include "game/core/records/item_data.h"
#include "game/core/util.h"
#include "game/mainscreen/scripts.h"
#include "game/mainscreen/tick_steps.h"
#include "game/online/my_coin.h"
#include "game/screen/popup_messages.h"
#include "game/staff/delay_event.h"
#include "game/staff/delayed_scripts.h"
#include "game/staff/economy.h"
#include "game/staff/touch_guides.h"

namespace game {
namespace {

constexpr int TICKS_PER_HOUR = 3600;
constexpr int ANY_HOUR = -1;
/// The ticks for which a touch guide may hold the delayed scripts back.
constexpr int GUIDE_PATIENCE = 200;
constexpr int EXTENTION_REFUND = 250;
constexpr int SCAN_REST = 40;

struct ScanPeriod {
    int timing;
    int ticks;
    int waitSlot;
};

constexpr std::array<ScanPeriod, 4> SCAN_PERIODS = {{
    {TIMING_DAY, 20, SAVEI_SCRIPT_DAY_WAIT},
    {TIMING_WEEK, 100, SAVEI_SCRIPT_WEEK_WAIT},
    {TIMING_MONTH, 200, SAVEI_SCRIPT_MONTH_WAIT},
    {TIMING_RANKUP, 600, SAVEI_SCRIPT_RANKUP_WAIT},
}};
/// From the end of a period to the restart of its scan.
constexpr int SCAN_DELAY = 20;

bool IsAnyGuideVisible() {
    for (int guide = 0; guide < TGUIDE_END; guide++) {
        if (app::IsTouchGuideVisible(guide)) return true;
    }
    return false;
}

bool IsHeldByGuide() {
    const auto isAboutToFire = [](const Ref<DelayEvent>& delayed) { return delayed->wait_ < 2; };
    if (std::ranges::none_of(App().delayEvents_.List(), isAboutToFire) || !IsAnyGuideVisible()) return false;
    return ++SaveInt(SAVEI_TGUIDE_DELAY) < GUIDE_PATIENCE;
}

/// True when it is due.
bool CountDown(DelayEvent& delayed) {
    if (delayed.hour_ != ANY_HOUR && delayed.hour_ != SaveInt(SAVEI_TIME) / TICKS_PER_HOUR) return false;
    delayed.hour_ = ANY_HOUR;
    return delayed.wait_-- <= 1;
}

/// An extension that was bought for a plot which already reaches the map's edge is paid back.
void RefundImpossibleExtention(const DelayEvent& delayed) {
    const Ref<ItemData> item = app::GetDelayScriptItem(delayed.delayId_);
    if (item && item->id_ == ItemData::ID_EXTENTION2 && App().mapFactory_->lot_[1] <= 1) {
        app::AddMedal(EXTENTION_REFUND, MyCoin::LOGTYPE_ETC);
    }
}

void Fire(const DelayEvent& delayed) {
    RefundImpossibleExtention(delayed);
    for (const Ref<DelayEvent>& other : App().delayEvents_) {
        if (other->interval_ > 0) other->wait_ = std::max(other->wait_, other->interval_);
    }
    SaveInt(SAVEI_TALK_CHARA) = delayed.rideChara_;
    app::ExecuteScript(app::GetDelayScript(delayed.delayId_), true, delayed.args_, delayed.argi_, delayed.line_);
}

/// True when a record was found. The scan stays at it, since it is not asked again.
bool Scan(int timing) {
    const Table<BaseData> records = App().checkScriptData_[timing];
    const Array<int> positions = App().checkScriptIndex_;
    for (int& index = positions[timing]; index < records.Length(); index++) {
        if (records[index]->CheckNotFind() && records[index]->CheckTerm()) return true;
    }
    return false;
}

}  // namespace

void ShowNextNotice() {
    const Vector<Ref<PopupScript>> waiting = App().popupScriptBuffer_;
    if (waiting.IsEmpty() || !App().popupMessages_.IsEmpty()) return;
    const Ref<PopupScript> notice =
        *std::ranges::max_element(waiting.List(), {}, [](const Ref<PopupScript>& each) { return each->priority; });
    waiting.RemoveElement(notice);

    const bool silent = notice->message.IsNullOrEmpty();
    app::ExecuteScript(notice->script, silent, nullptr, nullptr, nullptr);
    if (silent) return;
    const Ref<Character> speaker = notice->character == -1 ? nullptr : App().characters_[notice->character];
    app::AddPopupMessage(notice->id, app::GetNoticeText(notice->message), speaker, notice->key, nullptr,
                         notice->length);
}

void RunDelayedScripts() {
    const Vector<Ref<DelayEvent>> queue = App().delayEvents_;
    if (queue.IsEmpty() || IsHeldByGuide()) return;
    // Over a copy, since a firing script may drop queued ones, and a walk by index would then skip one or run off
    // the end. What it queues waits for the next tick.
    for (const Ref<DelayEvent>& delayed : queue.ToArray()) {
        if (!queue.Contains(delayed) || !CountDown(*delayed)) continue;
        queue.RemoveElement(delayed);
        Fire(*delayed);
    }
}

void ScanConditions() {
    App().checkScriptIndex_[TIMING_FRAME] = 0;
    if (App().checkScriptWait_ > 0) {
        App().checkScriptWait_--;
        return;
    }
    for (int timing = TIMING_FRAME; timing < App().checkScriptData_.Length(); timing++) {
        if (!Scan(timing)) continue;
        App().checkScriptWait_ = SCAN_REST + Util::Random(SCAN_REST);
        return;
    }
}

void RearmConditionScans() {
    for (const ScanPeriod& period : SCAN_PERIODS) {
        int& wait = SaveInt(period.waitSlot);
        if (SaveInt(SAVEI_TIME) % period.ticks == period.ticks - 1) wait = SCAN_DELAY;
        if (wait > 0 && --wait == 0) App().checkScriptIndex_[period.timing] = 0;
    }
}

}  // namespace game
