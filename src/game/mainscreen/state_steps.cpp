// The opening sequence, and normal play.
#include "game/mainscreen/state_steps.h"

#include <algorithm>

#include "framework/render/seb.h"
#include "game/base/rooms.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/event_ids.h"
#include "game/core/form_stack.h"
#include "game/core/game_object.h"
#include "game/core/game_services.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/rank_points.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/technology_data.h"
#include "game/core/resources/sound.h"
#include "game/core/sounds.h"
#include "game/mainscreen/scripts.h"
#include "game/mainscreen/tick_steps.h"
#include "game/online/collaborations.h"
#include "game/online/free_medals.h"
#include "game/online/league.h"
#include "game/screen/fukidashi.h"
#include "game/screen/game_form.h"
#include "game/screen/time_text.h"
#include "game/staff/team_rank.h"
#include "game/subwindow/get_item_kinds.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

// The updates of the opening sequence.
constexpr int OPENING_NEWS = 3;
constexpr int OPENING_MATCHES = 4;
constexpr int OPENING_NEW_DAY = 5;
constexpr int OPENING_FRAMES = 6;
/// `errFunc_` while the opening waits for its frames.
constexpr int WAITING = -1;
/// The ticks after the opening in which facilities raise no events.
constexpr int OPENING_EVENT_WAIT = 10;

constexpr int RANK_POINTS_DELAY = 16;
/// The updates in which the rank gauge fills from empty.
constexpr int RANK_GAUGE_STEPS = 30;
// Six hours in milliseconds: 6 x 3,600,000.
constexpr int64_t UPGRADE_HINT_INTERVAL = 21'600'000;

/// Once a day, but not on the very first.
void ShowLoginNews(GameForm& form) {
    const int64_t now = app::GetTimeMillis();
    if (form.loginNewsDate_ != 0 && GetDayStart(form.loginNewsDate_) == GetDayStart(now)) return;
    // Stored before the count is looked at, so the first day counts as seen too and later calls on
    // that day return above.
    form.loginNewsDate_ = now;
    // The count is raised after it is compared: on the first day it is 0 and no window opens, on
    // the next it is 1 and the news shows.
    if (SaveInt(SAVEI_LOGIN_NEWS_COUNT)++ < 1) return;
    const Ref<SubForm> news = Make<SubForm>(TYPE_LOGIN_NEWS);
    news->list1_ = app::GetCalendar(now);
    form.Push(news);
}

/// True when the screen waits for the job.
bool SynchroniseMatches(GameForm& form) {
    if (SaveInt(SAVEI_MATCH_INITIAL_SEND) != 1) return false;
    app::UpdateMatchLog();
    // With nothing to send, the job still runs as long as `initialMatchUpdate_` is unset.
    if (!app::IsSendMatch() && form.initialMatchUpdate_) return false;
    form.ThreadStart(GameForm::THMODE_MATCH);
    return true;
}

// Each debt is a save value. The gift and the medals are marked as settled right after their
// event, or the next opening would hand them out again.
void HandOutWhatIsOwed(GameForm& form) {
    if (SaveInt(SAVEI_CHINDON_COMPENSATE) == 1) form.AppearChindon();
    if (SaveInt(SAVEI_REVIEW_GIFT) == 1) {
        app::ExecEvent(EVENT_GP_REVIEW_OK);
        SaveInt(SAVEI_REVIEW_GIFT) = 2;
    }
    if (const int medals = SaveInt(SAVEI_VER130_MEDAL); medals > 0) {
        app::ExecEvent(EVENT_UPDATE_MEDALS, String::Of(medals), {medals});
        SaveInt(SAVEI_VER130_MEDAL) = 0;
    }
}

/// A second copy of the first champion's statue becomes the next statue.
void ExchangeSpareStatue(GameForm& form) {
    Map& map = *App().mapFactory_;
    ChipModel& first = *App().chipModels_[ChipModel::ID_QUORVEL_STATUE];
    const Vector<Ref<Building>> built = map.modelBuildings_[first.id_];
    // Counts the standing and the stored copies together: one of each makes 2 and goes on, a
    // single one stays. A call exchanges one copy, so three copies become two.
    if (built.Size() + first.GetStockNum() <= 1) return;
    // A stored copy goes first, so the map is only touched when all copies stand on it. In that
    // case at least two are built, and `LastElement` has something to return.
    if (first.GetStockNum() > 0) {
        first.stocks_.RemoveElementAt(first.GetStockNum() - 1);
    } else {
        map.Destruct(built.LastElement()->mapchip_, true, true, false);
    }

    ChipModel& next = *App().chipModels_[ChipModel::ID_TOLLEN_STATUE];
    next.PushStock(1, 0, "");
    next.ChangeState(ChipModel::STATE_FINDED);
    const Ref<SubForm> notice = Make<SubForm>(TYPE_GETITEM);
    notice->list1_ = {GETITEM_FACILITY, ChipModel::ID_TOLLEN_STATUE};
    form.Push(notice);
}

// `playChime_` remembers whether a transporter was there on the last pass. The sound therefore
// plays once on arrival, and again only after a pass without one.
void RingTransporter(GameForm& form) {
    const bool arrived = form.ExistRoomObject(GameObject::TYPE_TRANSPORTER);
    if (arrived && !form.playChime_) app::PlaySe(RESSOUND_TRANSPORTER);
    form.playChime_ = arrived;
}

/// A step may take more than is waiting; the next points earned make up for it.
void PourRankPoints() {
    int& points = SaveInt(SAVEI_RANKPOINT);
    int& waiting = SaveInt(SAVEI_RANKPOINT_ADD);
    if (waiting <= 0) return;
    const int needed = app::GetNextRankPoint(-1);
    // There is no further rank to fill the gauge for, so neither the points nor the waiting ones
    // are kept.
    if (needed == -1) {
        points = 0;
        waiting = 0;
        return;
    }
    // With 300 needed a step is 10, so thirty fill the gauge; at 295 points it is cut to 5 and
    // lands exactly on 300. With 20 needed the division gives 0, and the lower bound of 1 keeps
    // the gauge moving.
    const int step = std::max(1, std::min(needed / RANK_GAUGE_STEPS, needed - points));
    points += step;
    waiting -= step;
}

/// Spends the points on as many ranks as they reach. True when the team rose.
bool RiseInRank() {
    int& points = SaveInt(SAVEI_RANKPOINT);
    int gain = 0;
    while (true) {
        // The saved rank does not change inside the loop, so `gain` is added to ask for the rank
        // after those already won. With 250 points and needs of 100 and 120, the team gains two
        // ranks and keeps 30 points.
        const int needed = app::GetNextRankPoint(SaveInt(SAVEI_RANK) + gain);
        if (needed == -1 || points < needed) break;
        points -= needed;
        gain++;
    }
    if (gain > 0) app::RankUp(gain);
    return gain > 0;
}

void WatchRankAndTechnology(GameForm& form) {
    const Table<TechnologyData>& technologies = App().technologyData_;
    if (!form.lastCheckTechnology_) form.lastCheckTechnology_ = Array<int>(technologies.Length());
    // `std::exchange` stores the present value and returns the one from the last pass, so one
    // expression both compares and remembers.
    bool changed = std::exchange(form.lastCheckRank_, SaveInt(SAVEI_RANK)) != SaveInt(SAVEI_RANK);
    for (int i = 0; i < technologies.Length(); i++) {
        // `|=` evaluates its right side even when a change was already found. A short-circuiting
        // `||` would leave later levels unstored, and they would count as changes on the next
        // pass.
        changed |= std::exchange(form.lastCheckTechnology_[i], technologies[i]->level_) != technologies[i]->level_;
    }
    if (changed) app::StartUpdateRankOrTechnology();
    app::UpdateRankOrTechnology(true);
}

void AnnounceGuestRace() {
    const int event = app::GetCollaboRaceEvent();
    if (event != -1 && !app::CheckAlreadyEvent(event)) app::ExecEvent(event);
}

/// Whether a balloon above the facility would be in view.
bool IsRoofInView(const GameForm& form, const Building& building) {
    constexpr int MARGIN = 20;
    const Rect box = building.GetSeb(-1)->GetBRect(building.frame_);
    // Map units relative to the camera. The limits below are converted the other way, from view
    // pixels to map units: at scale 200 the view spans half as many units as at 100.
    const int left = building.mapchip_->GetDrawX() + box.X + GameForm::VIEW_X - form.camX_;
    const int top = building.mapchip_->GetDrawY() + box.Y + GameForm::VIEW_Y - form.camY_ - MARGIN;
    const int right = Div(GameForm::VIEW_W * 100, form.scale_);
    const int bottom = Div(GameForm::VIEW_H * 100, form.scale_) - Div(3000, form.scale_);
    // Sideways, more than 20 units of the sprite must be inside the view. Vertically only the top
    // counts, so a facility whose foot is cut off still passes.
    return left + MARGIN > 0 && left + box.Width - MARGIN < right && top > 0 && top < bottom;
}

void SuggestLaboratoryUpgrade(GameForm& form) {
    const Ref<Building> laboratory = App().mapFactory_->modelBuildings_[app::CHIP_LABORATORY].FirstElement();
    // There may be no laboratory yet, and one under construction or being upgraded gets no hint.
    if (!laboratory || laboratory->isConstruct_ || laboratory->isUpgrade_) return;
    const int64_t now = app::GetTimeMillis();
    if (now - form.lastLaboUpgradePopup_ <= UPGRADE_HINT_INTERVAL) return;
    if (app::GetIdleCarpenters() < 1 || !laboratory->IsUpgradePossible() || !IsRoofInView(form, *laboratory)) return;
    laboratory->SetFukidashi(app::FUKIDASHI_UPGRADE_OK, 60);
    // Stored only once the balloon is up, so a hint that failed a check above is tried again on
    // the next call instead of six hours later.
    form.lastLaboUpgradePopup_ = now;
}

}  // namespace

// The counter goes up before anything else and the steps test it for equality, so each runs on one
// pass only. When a window or the job ends the pass early, the next call carries on with the
// following step.
bool StepOpening(GameForm& form) {
    form.frame_++;
    if (form.frame_ == OPENING_NEWS) {
        ShowLoginNews(form);
        if (!app::IsTopForm(form)) return true;
    }
    if (form.frame_ == OPENING_MATCHES && SynchroniseMatches(form)) return true;
    if (form.frame_ == OPENING_NEW_DAY) {
        form.UpdateBootDays();
        if (!app::IsTopForm(form)) return true;
    }
    // `startFrame_` is not raised here, so `frame_` may run well past 6 while this waits.
    if (form.frame_ < OPENING_FRAMES || form.startFrame_ < OPENING_FRAMES) {
        form.errFunc_ = WAITING;
        return true;
    }

    SaveInt(SAVEI_FRIENDRANK_BONUSNOTICE) = 1;
    form.eventWait_ = OPENING_EVENT_WAIT;
    // Reached only on the pass that leaves the opening, so the handouts run once for each opening,
    // after the news and the matches.
    HandOutWhatIsOwed(form);
    ExchangeSpareStatue(form);
    form.ChangeState(GameForm::STATE_MAIN);
    return false;
}

bool StepMain(GameForm& form) {
    if (AcquireBalance()) return true;
    RingTransporter(form);
    if (form.frame_ >= RANK_POINTS_DELAY) {
        PourRankPoints();
        // Tested right after the pouring, so a gauge that has just filled is spent on the same
        // pass. A rise ends the pass, and the check below notices the new rank on the next one.
        if (RiseInRank()) return true;
    }
    WatchRankAndTechnology(form);
    // Frames 90, 150, 210 and so on. The laboratory check below falls on 15, 35, 55, so the two
    // never share a pass.
    if (form.frame_ > 60 && form.frame_ % 60 == 30) AnnounceGuestRace();
    form.MoveCursor(true);
    if (form.frame_ % 20 == 15) SuggestLaboratoryUpgrade(form);
    return false;
}

}  // namespace game
