/*
 * Raises the team's rank, hands out medals on the way, and looks for records whose terms have come
 * to hold. RankUp opens the gift and rank windows before it stores the new rank and passes it to
 * the history. The scan keeps its stage and its wait in save integers: StartUpdateRankOrTechnology
 * sets both, and each later UpdateRankOrTechnology call counts down or, once the wait is over,
 * scans.
 */
#include "game/staff/team_rank.h"

#include "framework/base/log.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/rank_points.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/rank_bonus_data.h"
#include "game/staff/history.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"

namespace game::app {

namespace {

// Every so many ranks bring so many medals.
constexpr int MEDAL_RANK_INTERVAL = 10;
constexpr int MEDALS_PER_MILESTONE = 50;

// The stages of the scan, and the steps that it waits before the first.
constexpr int SCAN_BODIES = 0;
constexpr int SCAN_PARTS = 1;
constexpr int SCAN_ITEMS = 2;
constexpr int SCAN_WAIT = 20;

/// One record that fails does not keep the others from being found.
template <class Record>
void FindAppeared(const Table<Record>& table, bool popup) {
    for (const Ref<Record>& record : table) {
        if (!record || record->state_ != Record::STATE_UNFINDED || !record->isAppearTerm_) continue;
        try {
            if (record->CheckAppearTerm()) record->Find(popup);
        } catch (const Exception& error) {
            Log::Info(error);
        }
    }
}

}  // namespace

void AddRankPoint(int value) {
    SaveInt(SAVEI_RANKPOINT_ADD) += value;
    // A zero or negative value still goes into the sum, but leaves the last notice as it was.
    if (value <= 0) return;
    SaveInt(SAVEI_RANKPOINT_NOTICE_VALUE) = value;
    SaveInt(SAVEI_RANKPOINT_NOTICE_FRAME) = 1;
}

void RankUp(int up) {
    const int oldRank = SaveInt(SAVEI_RANK);
    const int newRank = oldRank + up;
    // Counts the multiples of 10 that the rise reaches: from 8 to 21 it is 2 - 0, so 100 medals,
    // and from 10 to 19 it is 0.
    const int milestones = newRank / MEDAL_RANK_INTERVAL - oldRank / MEDAL_RANK_INTERVAL;
    if (milestones > 0) {
        PresentRankGift(ItemData::ID_MEDAL, milestones * MEDALS_PER_MILESTONE);
        ExecEvent(EVENT_RANKBONUS_ACQUIRE);
    }
    if (!CheckAlreadyEvent(EVENT_RANKUP_FIRST1)) ExecEvent(EVENT_RANKUP_FIRST1);

    const Ref<SubForm> window = Make<SubForm>(TYPE_RANKUP);
    window->value1_ = oldRank;
    window->value2_ = newRank;
    Push(window);

    SaveInt(SAVEI_RANK) = newRank;
    App().checkScriptIndex_[TIMING_RANKUP] = 0;
    App().history_->RankUp(newRank);
}

void PresentRankGift(int itemId, int num) {
    const Ref<SubForm> window = Make<SubForm>(TYPE_GIFT);
    window->data_ = Make<DataPack>(App().itemData_[itemId])->SetOption(num);
    window->chara_ = App().characters_[App().charaNationalStaff_];
    Push(window);
}

void ExecuteRankupBonus(bool popup) {
    for (const Ref<RankBonusData>& bonus : App().rankBonusTable_) {
        if (bonus->state_ == RankBonusData::STATE_UNFINDED && bonus->CheckPass()) bonus->Execute(popup);
    }
}

void StartUpdateRankOrTechnology() {
    SaveInt(SAVEI_UPDATE_RANK_TECH) = SCAN_BODIES;
    SaveInt(SAVEI_UPDATE_RANK_TECH_WAIT) = SCAN_WAIT;
    // This call already takes the wait from 20 to 19, so 19 more calls count down and the one
    // after them scans.
    UpdateRankOrTechnology(true);
}

void UpdateRankOrTechnology(bool popup) {
    if (int& wait = SaveInt(SAVEI_UPDATE_RANK_TECH_WAIT); wait > 0) {
        wait--;
        return;
    }
    // Each stage moves the counter on before the next line tests it, so a single call runs bodies,
    // parts and items in turn. The counter then rests at 3, which matches no stage, and further
    // calls do nothing until a new start.
    const auto runStage = [popup](int stage, const auto& table) {
        if (SaveInt(SAVEI_UPDATE_RANK_TECH) != stage) return;
        FindAppeared(table, popup);
        SaveInt(SAVEI_UPDATE_RANK_TECH) = stage + 1;
    };
    runStage(SCAN_BODIES, App().carData_);
    runStage(SCAN_PARTS, App().partsData_);
    runStage(SCAN_ITEMS, App().itemData_);
}

}  // namespace game::app
