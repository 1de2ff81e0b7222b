// From the opening pan to the green light: the qualifying list, the grid and the start signal.
#include <vector>

#include "framework/app/canvas.h"
#include "framework/base/graph.h"
#include "game/base/isometric.h"
#include "game/core/analytics.h"
#include "game/core/car.h"
#include "game/core/event_ids.h"
#include "game/core/game_save.h"
#include "game/core/map.h"
#include "game/core/my_config.h"
#include "game/core/records/entry_data.h"
#include "game/core/resources/sound.h"
#include "game/core/save_slots.h"
#include "game/mainscreen/scripts.h"
#include "game/race/race_car.h"
#include "game/race/race_flow.h"
#include "game/subwindow/sub_form.h"

namespace game::race {
namespace {

// Carries a race from the first camera pan to the moment the cars may go. The phases before the
// signal each have a step function, which calls form.NextMode() when its phase is done.
// StepQualifying moves the racers one by one from racerInfo_ into prelimRacers_ and sorts them,
// and EnterGrid turns that order into grid places. PrepareSignal then resets the signal and shares
// out the dash ratios, and StepSignal counts until StartRace switches to STATE_RACE.
// CatchUpWithFocus and SwitchCarByKeys bring the camera to the focused car.
constexpr int OPENING_TARGET = 1;
constexpr int GRID_TARGET = 2;

// The steps for which one racer stands in the qualifying list.
constexpr int SETUP_STEP = 9;
// Has to come after SETUP_STEP: the window opened there yields the time by which the rows are
// sorted here.
constexpr int TIMED_STEP = 10;
constexpr int LISTED_STEPS = 20;

constexpr int SIGNAL_TICK_MS = 40;
constexpr int SECOND_MS = 1000;

Int2 GetCursor() {
    return {SaveInt(SAVEI_CURSOR_X), SaveInt(SAVEI_CURSOR_Y)};
}

/// True once the cursor is there, or as near as the edge of the map lets it come: a target beyond the edge would
/// otherwise hold the presentation for ever.
bool PanTo(RaceForm& form, Int2 target) {
    constexpr int SPEED = 2;
    const Int2 from = GetCursor();
    const int dx = std::clamp(target[0] - from[0], -SPEED, SPEED);
    const int dy = std::clamp(target[1] - from[1], -SPEED, SPEED);
    if (dx != 0 || dy != 0) form.SetCursor(from[0] + dx, from[1] + dy);
    // Compares the cursor with its old place, not with the target. From (10, 10) to (15, 11) the
    // calls lead to (12, 11), (14, 11) and (15, 11), and the fourth, which moves nothing, returns
    // true.
    return GetCursor() == from;
}

void OpenSetupWindow(RaceForm& form) {
    const Vector<Array<int>>& listed = form.prelimRacers_;
    form.dialog_ = Make<SubForm>(TYPE_SETUP);
    form.dialog_->entry_ = form.entry_;
    form.dialog_->circuit_ = form.circuit_;
    form.dialog_->human_ = App().allHumans_[listed.LastElement()[RaceForm::RACERINFO_HUMAN_INDEX]];
    // The earlier rows are already sorted, so row 0 holds the time to compare with. The player's
    // own row still stands last and has no result yet; if it is alone, -1 says that there is no
    // such time.
    form.dialog_->arg3_ = listed.Size() == 1 ? -1 : listed[0][RaceForm::RACERINFO_PRE_TIME];
    form.Push(form.dialog_);
}

/// False when the list has to wait for a window, or is complete.
bool AdvanceQualifying(RaceForm& form) {
    const Vector<Array<int>>& listed = form.prelimRacers_;
    // The checks below see the raised counter, so the call that adds a racer counts as step 1.
    if (form.modeFrame_++ == 0) {
        // Racers are taken in the order of racerInfo_, so the number already listed is the index
        // of the next one.
        listed.Add(form.racerInfo_[listed.Size()]);
        listed.LastElement()[RaceForm::RACERINFO_MEASURE] = 1;
    }
    if (form.modeFrame_ == SETUP_STEP && IsPlayerRow(listed.LastElement())) {
        OpenSetupWindow(form);
        return false;
    }
    if (form.modeFrame_ == TIMED_STEP) {
        listed.LastElement()[RaceForm::RACERINFO_MEASURE] = 0;
        // From here on the last row need not be the newest racer, so whatever relies on
        // LastElement() must be done before.
        SortRows(listed.List(), RaceForm::RACERINFO_PRE_TIME);
        if (listed.Size() == form.racerInfo_.Length()) {
            form.NextMode();
            return false;
        }
    }
    // The steps after the sorting only leave the list on show; at 0 the next call adds another
    // racer.
    if (form.modeFrame_ == LISTED_STEPS) form.modeFrame_ = 0;
    return true;
}

Vec2 GetGridCenter(int grid) {
    const auto [xi, yi] = RaceMap().grids_[grid];
    return app::GetCellCenter(xi, yi);
}

// Only asks for the slide. RaceForm::ProBottomBar finds BAR_STATE_START and does the moving.
void SlideBar(RaceForm& form, int direction) {
    form.barState_ = RaceForm::BAR_STATE_START;
    form.barMoveDir_ = direction;
}

/// Slows down as it nears the cell; on the spot the speed stays as it is.
void RollToward(float& speed, float offset, float slowest, float fastest) {
    if (offset == 0) return;
    const float distance = std::abs(offset);
    // The inner limits keep the pace, the outer one keeps the car from passing its cell. With
    // limits 1 and 2.5, an offset of -20 gives -2.5, one of 3 gives 1, and one of 0.4 gives just
    // 0.4.
    speed = std::copysign(std::min(std::clamp(distance / 5, slowest, fastest), distance), offset);
}

// Starts at most one event per call, in the order of the chain; one that also applied waits for a
// later race.
void OfferTutorial(const RaceForm& form) {
    const auto isNew = [](int event) { return !app::CheckAlreadyEvent(event); };
    const bool hasNitro =
        std::ranges::any_of(form.players_, [](const Ref<Human>& car) { return car->car_->nitro_ >= 1; });
    if (isNew(EVENT_FIRST_RACE)) {
        app::ExecEvent(EVENT_FIRST_RACE);
    } else if (form.players_.Length() == 2 && isNew(EVENT_FIRST_TWO_CAR_RACE)) {
        app::ExecEvent(EVENT_FIRST_TWO_CAR_RACE);
    } else if (hasNitro && isNew(EVENT_FIRST_NITRO_RACE)) {
        app::ExecEvent(EVENT_FIRST_NITRO_RACE, form.players_[0]->car_->name_);
    } else if (MyConfig::RACESKIP_ENABLE && form.entry_->highRank_ == 0 && isNew(EVENT_FAST_FORWARD_EXPL)) {
        app::ExecEvent(EVENT_FAST_FORWARD_EXPL, form.entry_->GetName());
    }
}

void StartRace(RaceForm& form) {
    form.signalMode_ = SIGNAL_STARTED;
    form.signalFrame_ = 0;
    form.ChangeState(RaceForm::STATE_RACE);
    for (const Ref<Human>& car : RaceCars()) {
        car->measureTime_ = true;
    }
    form.PlaySe(RESSOUND_SIGNAL_START, nullptr);
    const EntryData& entry = *form.entry_;
    if (entry.type_ == EntryData::TYPE_COLLABO_RACE && entry.entryCount_ == 1) {
        analytics::AnalyticsTracker::TrackPageView(true, {entry.name_ + " entry"});
    }
    app::AutoSave();
}

void CountDown(RaceForm& form) {
    constexpr int START_MS = 4000;
    // Comparing whole seconds before and after the tick sounds the beep once per second: at 1000,
    // 2000 and 3000. At 4000 the start takes the place of a fourth beep.
    const int before = form.signalTime_;
    form.signalTime_ += SIGNAL_TICK_MS;
    // The time begins at one tick and grows by ticks of 40, so it meets 960 exactly, one tick
    // before the first beep. A tick that does not divide 1000 would miss this test.
    if (form.signalTime_ == SECOND_MS - SIGNAL_TICK_MS) OfferTutorial(form);
    if (form.signalTime_ >= START_MS) {
        StartRace(form);
    } else if (form.signalTime_ / SECOND_MS != before / SECOND_MS) {
        form.PlaySe(RESSOUND_SIGNAL_BEEP, nullptr);
    }
}

}  // namespace

void StepOpeningPan(RaceForm& form) {
    constexpr int MIN_FRAMES = 5;
    form.modeFrame_++;
    if (PanTo(form, form.camParam_[OPENING_TARGET]) && ++form.modeFrame_ >= MIN_FRAMES) form.NextMode();
}

void StepOpenWindow(RaceForm& form) {
    const int steps = 2 * form.windowSize_ + 25;
    // One short of the end, so that the increment below closes the phase in this same call.
    if (IsSelectPressed()) form.modeFrame_ = steps - 1;
    if (++form.modeFrame_ >= steps) form.NextMode();
}

void StepQualifying(RaceForm& form) {
    if (form.dialog_) {
        // Must precede AdvanceQualifying, which sorts by this time and may move the row away from
        // the end.
        form.prelimRacers_.LastElement()[RaceForm::RACERINFO_PRE_TIME] = form.dialog_->result_;
        form.dialog_ = nullptr;
    }
    const bool hurried = IsSelectPressed();
    // Without a press this is a single step. With one it runs on until a setup window opens or the
    // list is complete.
    while (AdvanceQualifying(form) && hurried) {
    }
}

void EnterGrid(RaceForm& form) {
    constexpr float RUN_UP = 80;
    const int direction = RaceMap().courseDirection_;
    for (int grid = 0; grid < form.prelimRacers_.Size(); grid++) {
        Human& car = GetActor(form.prelimRacers_[grid]);
        // The cars are placed RUN_UP short of their cells along the course, and StepGrid rolls
        // them in.
        const Vec2 start = GetGridCenter(grid) - Heading(2 * direction) * RUN_UP;
        car.grid_ = grid;
        car.SetPosition(start.x, start.y, direction);
        car.rotate_ = static_cast<float>(90 * direction);
        car.rank_ = grid;
        car.ChangeState(Human::STATE_NORMAL);
    }
    // The focus goes to the player's car that stands furthest forward, so this has to follow the
    // loop that sets grid_.
    const auto leader = std::ranges::min_element(form.players_, {}, [](const Ref<Human>& car) { return car->grid_; });
    form.focusIndex_ = static_cast<int>(leader - form.players_.begin());

    // Leaves a bar that is still sliding alone, and one that has nothing to switch between.
    if (form.players_.Length() != 2 || form.barState_ != RaceForm::BAR_STATE_END) return;
    const int side = form.focusIndex_ == 1 ? RaceForm::BAR_DIR_LEFT : RaceForm::BAR_DIR_RIGHT;
    if (form.barMoveDir_ != side) SlideBar(form, side);
}

void StepGrid(RaceForm& form) {
    if (PanTo(form, form.camParam_[GRID_TARGET])) {
        // The point from which CatchUpWithFocus eases the camera to the focused car.
        form.catchStartX_ = SaveInt(SAVEI_CURSOR_X);
        form.catchStartY_ = SaveInt(SAVEI_CURSOR_Y);
        form.catchFrame_ = 0;
        form.NextMode();
    }
    for (const Ref<Human>& car : RaceCars()) {
        const Vec2 offset = GetGridCenter(car->grid_) - GetPosition(*car);
        RollToward(car->vx_, offset.x, 1.0f, 2.5f);
        RollToward(car->vy_, offset.y, 0.5f, 1.25f);
        car->Move(1.0f);
        car->Update(0);
        car->RecordPosition();
    }
}

/// The stronger a rival, the better its start; the second car of a row gives a little way.
void PrepareSignal(RaceForm& form) {
    form.signalTime_ = 0;
    form.signalMode_ = SIGNAL_WAITING;
    form.signalFrame_ = 0;
    form.carInfoFrame_ = 0;

    // The extra row keeps the count above 0 on a map without NPC entries.
    const auto rows = static_cast<float>(RaceMap().GetNPCEntries() + 1);
    const auto dashOf = [rows](int row) { return Graph::Easing(100.0f, 0.0f, rows, static_cast<float>(row), 0.0f); };
    // The two cars of a grid row side by side, a free slot between rows.
    std::vector<Human*> slots(2 * App().allHumans_.Size(), nullptr);
    for (const Ref<Human>& car : App().allHumans_) {
        // Grids 0, 1, 2, 3, 4 go to slots 0, 1, 3, 4, 6. The empty slots 2 and 5 keep the last car
        // of one row from counting as the neighbour of the next row's first.
        const int slot = car->grid_ + car->grid_ / 2;
        if (slot >= 0 && slot < std::ssize(slots)) slots[slot] = &*car;
        if (car->dataRank_ != -1) car->gridDashRatio_ = dashOf(car->dataRank_);
    }
    // Written with s + 1, because size() - 1 would wrap around for an empty list.
    for (std::size_t s = 0; s + 1 < slots.size(); s++) {
        Human* beside = slots[s + 1];
        // Takes off half the step between ranks 0 and 1: were dashOf(1) 90, it would be 5. The
        // ratios must all be set before this loop.
        if (slots[s] && beside && beside->dataRank_ != -1) beside->gridDashRatio_ -= (100 - dashOf(1)) * 0.5f;
    }
}

void StepSignal(RaceForm& form) {
    constexpr int WAIT_STEPS = 5;
    constexpr int SHOWN_STEPS = 20;
    if (form.signalMode_ == SIGNAL_WAITING) {
        if (++form.signalFrame_ < WAIT_STEPS) return;
        form.signalTime_ = SIGNAL_TICK_MS;
        form.signalMode_ = SIGNAL_COUNTING;
        form.signalFrame_ = 0;
        return;
    }
    if (form.signalMode_ == SIGNAL_COUNTING) CountDown(form);
    // Not an else: the call that starts the race already counts as the first of the 20 shown
    // steps. Hiding the signal depends on further calls after the change to STATE_RACE.
    if (form.signalMode_ == SIGNAL_STARTED && ++form.signalFrame_ >= SHOWN_STEPS) form.signalMode_ = SIGNAL_HIDDEN;
}

void CatchUpWithFocus(RaceForm& form) {
    constexpr int STEPS = 20;
    constexpr int EDGING = 80;
    const Human& focus = *form.GetFocusCar();
    form.catchFrame_++;
    // The start stays fixed while the target is read anew in each call, so the easing follows a
    // car that is moving.
    form.SetCursor(Graph::Easing(form.catchStartX_, ToInt(focus.x_), STEPS, form.catchFrame_, EDGING),
                   Graph::Easing(form.catchStartY_, ToInt(focus.y_), STEPS, form.catchFrame_, EDGING));
    for (const Ref<Human>& car : App().allHumans_) {
        if (car->GetCarData()->Check(CarData::FLAG_WING)) car->UpdateWing();
    }
}

void SwitchCarByKeys(RaceForm& form) {
    Canvas& canvas = *App().canvas_;
    const int cars = form.players_.Length();
    const int before = form.focusIndex_;
    if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) {
        // Adding the count before subtracting keeps the value from going below 0: with three cars,
        // left from 0 gives 2. With a single car both keys lead back to it, and nothing below
        // runs.
        form.focusIndex_ = Mod(before + cars - 1, cars);
    } else if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) {
        form.focusIndex_ = Mod(before + 1, cars);
    }
    if (form.focusIndex_ == before) return;

    Human& car = *form.GetFocusCar();
    if (car.goal_) {
        car.goalCamX_ = RaceMap().startLinePoint_.x_;
        car.goalCamY_ = RaceMap().startLinePoint_.z_;
    }
    const Point target = form.GetCameraPos();
    form.SetCursor(target.X, target.Y);
    form.focusGoal_ = false;
    form.focusGoalWait_ = 0;
    if (cars != 2) return;
    // With two cars each switch changes sides, so turning the direction round keeps to the pairing
    // in EnterGrid, where index 1 goes with BAR_DIR_LEFT.
    SlideBar(form, form.barMoveDir_ == RaceForm::BAR_DIR_LEFT ? RaceForm::BAR_DIR_RIGHT : RaceForm::BAR_DIR_LEFT);
}

}  // namespace game::race
