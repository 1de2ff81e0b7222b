// One frame of a race: keys, the answers of its windows, its steps, and the paid retry.
#include "framework/app/canvas.h"
#include "framework/base/config.h"
#include "framework/base/jsystem.h"
#include "game/base/crop_effects.h"
#include "game/base/particles.h"
#include "game/core/car.h"
#include "game/core/event_ids.h"
#include "game/core/form_stack.h"
#include "game/core/game_save.h"
#include "game/core/game_services.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/save_slots.h"
#include "game/core/sounds.h"
#include "game/mainscreen/scripts.h"
#include "game/online/my_coin.h"
#include "game/race/casket_box.h"
#include "game/race/race_car.h"
#include "game/race/race_flow.h"
#include "game/screen/form_manager.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/touch_effect.h"
#include "game/staff/economy.h"
#include "game/subwindow/debug_form.h"
#include "game/subwindow/store_links.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

using namespace race;

constexpr int ERRFUNC_NONE = -1;
constexpr int ERRFUNC_UPDATE = 1;
constexpr int DOUBLE_SPEED = 1;
constexpr int TAB_SWITCH_CAR = 0;
constexpr int TAB_MENU = 1;
constexpr int ANSWER_YES = 0;
/// Steps between the goal and its results.
constexpr int GOAL_PAUSE = 40;

// Covers the start signal and the race itself, the two states that fast forward and switching cars
// apply to.
bool IsUnderWay(const RaceForm& form) {
    return form.state_ == RaceForm::STATE_SIGNAL || form.state_ == RaceForm::STATE_RACE;
}

void GiveUpRetry(RaceForm& form) {
    // With the retry mode cleared, _update goes back to stepping modes; otherwise the fade out
    // queued below would not advance.
    form.retryMode_ = RETRY_NONE;
    form.retryFrame_ = 0;
    EntryData& entry = *form.entry_;
    if (entry.IsGrandPrix()) {
        app::ExecEvent(EVENT_RETIRE_GPEND, GetRaceName(entry));
    } else {
        app::ExecEvent(EVENT_RETIRE_END, LT(form.circuit_->name_));
    }
    entry.Retire();
    // Set before the autosave so that the flag is stored along with the retirement.
    if (entry.IsGrandPrix()) SaveInt(SAVEI_ALL_RETIRE) = 1;
    app::AutoSave();
    StartSequence(form, {RaceForm::MODE_FADE_OUT, RaceForm::MODE_SCENE_CHANGE});
}

void AnswerReviewRequest(RaceForm& form, bool accepted) {
    if (accepted) {
        OpenOwnStorePage();
        SaveInt(SAVEI_REVIEW_GIFT) = 1;
    }
    // Tells the ceremony which answer was given. Both answers are saved at once, and the gift flag
    // is set beforehand and only on acceptance.
    form.celemonyProcess_ = accepted ? PROCESS_REVIEW_ACCEPTED : PROCESS_REVIEW_DECLINED;
    App().SaveGame(false, true);
}

/// Any other window stays in `dialog_` for the mode that opened it.
void TakeDialogResult(RaceForm& form) {
    // This reference keeps the window alive, since form.dialog_ is cleared before result_ is read.
    // Clearing it also ensures that an answer is acted on only once.
    const Ref<SubForm> dialog = form.dialog_;
    if (!dialog) return;
    if (dialog->dialogId_ == DLGID_RETRY) {
        form.dialog_ = nullptr;
        if (dialog->result_ != ANSWER_YES) return;
        form.retryMode_ = RETRY_PAYING;
        form.retryFrame_ = 0;
        form.PlaySe(RESSOUND_CUT, nullptr);
    } else if (dialog->type_ == TYPE_RACE_READY_RETRY) {
        constexpr int GIVEN_UP = 0;
        form.dialog_ = nullptr;
        // With another answer nothing happens here: the retry mode stays as it is and StepRetry
        // carries on to the restart.
        if (dialog->result_ == GIVEN_UP) GiveUpRetry(form);
    } else if (dialog->dialogId_ == DLGID_REVIEW) {
        form.dialog_ = nullptr;
        AnswerReviewRequest(form, dialog->result_ == ANSWER_YES);
    }
}

// Double speed counts only in the race state; the signal, results and ceremony run one step a
// frame. The debug keys override both.
int CountSteps(const RaceForm& form) {
    constexpr int DEBUG_FAST = 20;
    constexpr int DEBUG_FASTER = 400;
    Canvas& canvas = *App().canvas_;
    if (Config::DEBUG && canvas.CheckKeyState(Canvas::KEY_4)) {
        return canvas.CheckKeyState(Canvas::KEY_5) ? DEBUG_FASTER : DEBUG_FAST;
    }
    return form.state_ == RaceForm::STATE_RACE && SaveInt(SAVEI_GAME_SPEED) == DOUBLE_SPEED ? 2 : 1;
}

void FollowNextCar(RaceForm& form) {
    const int cars = form.players_.Length();
    // Searches onwards from the focused car and wraps round: with 3 cars and focus 2 it tries 0,
    // then 1. Retired cars marked destroy_ are passed over, and if no other is left the focus
    // stays.
    for (int ahead = 1; ahead < cars; ahead++) {
        const int index = (form.focusIndex_ + ahead) % cars;
        if (form.players_[index]->destroy_) continue;
        form.focusIndex_ = index;
        GameView::GetInstance().AddEffect(TouchEffect::ID_HUMAN, 0, 0, -1, nullptr)->arg_ = form.players_[index];
        return;
    }
}

void OpenMenu(RaceForm& form) {
    for (const Ref<Human>& car : RaceCars()) {
        car->showRankWait_ = Human::SHOW_RANK_FRAMES;
    }
    form.Push(form.menu_);
}

/// As many steps as fit into most of a frame.
void FastForward(RaceForm& form) {
    constexpr int MIN_STEPS = 3;
    constexpr int MAX_STEPS = 10;
    constexpr int64_t BUDGET_MS = 40;
    // Pressing select ends the skipping from the next frame on; the batch below still runs.
    if (IsSelectPressed()) form.skipMode_ = false;
    const int64_t start = JSystem::CurrentTimeMillis();
    for (int step = 0; step < MAX_STEPS && form.state_ != RaceForm::STATE_RESULT; step++) {
        // At least 3 steps run even on a slow device, and 10 at most. At 15 ms a step it stops
        // after 3 steps, at 6 ms after 7, as 36 ms is still within the budget and 42 is not.
        if (step >= MIN_STEPS && JSystem::CurrentTimeMillis() - start >= BUDGET_MS) break;
        // The step number is passed on so that work done once per frame happens at step 0 only. If
        // a step opens a window, _update turns the later ones away itself.
        form._update(step);
    }
}

void RunSteps(RaceForm& form, int steps) {
    // A step may open a window, so the top form is tested again before each one and the remaining
    // steps are dropped.
    for (int step = 0; step < steps && app::IsTopForm(form); step++) {
        if (form.state_ == RaceForm::STATE_CELEMONY) {
            form._celemonyUpdate(step);
        } else if (form.skipMode_ && IsUnderWay(form)) {
            FastForward(form);
            // A fast-forward batch replaces the remaining steps of the frame, so double speed does
            // not multiply it.
            return;
        } else {
            form._update(step);
        }
    }
}

void RunFrame(RaceForm& form) {
    // Holds the start time for now; the end of the function turns it into the duration of the
    // frame.
    form.proTime_ = JSystem::CurrentTimeMillis();
    form.MyFormBase::Update();
    app::UpdatePlayTime();
    if (FormManager::GetInstance().IsFrameSkipped()) form.frameSkips_++;
    if (form.lastUpdateTime_ == 0) form.lastUpdateTime_ = JSystem::CurrentTimeMillis();
    if (IsUnderWay(form) || form.state_ == RaceForm::STATE_RESULT) UpdateMurmur(form);
    SaveLong(SAVEL_LAST_WORK_TIME) = app::GetTimeMillis();
    if (form.state_ >= RaceForm::STATE_RACE) UpdateEngineSounds(form);
    if (Config::DEBUG && form.debugProStop_) return;
    // Comes before the steps so that an answer already takes effect in this frame.
    TakeDialogResult(form);

    Canvas& canvas = *App().canvas_;
    if (Config::DEBUG && !Config::PTW && canvas.CheckKeyPulse(Canvas::KEY_0)) {
        form.Push(MakeDebugForm());
        return;
    }
    // The speed key works only once high speed has been unlocked in the system save.
    if (canvas.CheckKeyPulse(Canvas::KEY_2) && SysSaveInt(SYSSAVEI_OPEN_HIGHSPEED) == 1) {
        SaveInt(SAVEI_GAME_SPEED) = SaveInt(SAVEI_GAME_SPEED) == DOUBLE_SPEED ? 0 : DOUBLE_SPEED;
    }
    const int steps = CountSteps(form);
    form.errFunc_ = ERRFUNC_UPDATE;
    RaceForm::errLine_ = 0;
    if (canvas.CheckKeyPulse(Canvas::KEY_USER1)) {
        if (form.selMenu_ == TAB_SWITCH_CAR) FollowNextCar(form);
        // Opening the menu ends the frame without a step, whereas switching cars lets the race go
        // on.
        if (form.selMenu_ == TAB_MENU) return OpenMenu(form);
    }
    RunSteps(form, steps);

    form.errFunc_ = ERRFUNC_NONE;
    form.loopCounter_ = NextCount(form.loopCounter_);
    form.lastUpdateTime_ = JSystem::CurrentTimeMillis();
    form.proTime_ = form.lastUpdateTime_ - form.proTime_;
}

void OpenReadyWindow(RaceForm& form, int type) {
    form.dialog_ = Make<SubForm>(type);
    // The window needs its entry, circuit and team before it is pushed. The team comes from the
    // first racer, so the entry must have at least one.
    form.dialog_->entry_ = form.entry_;
    form.dialog_->circuit_ = form.circuit_;
    form.dialog_->team_ = App().teamData_[form.entry_->racers_[0][EntryData::RACER_TEAM]];
    form.Push(form.dialog_);
}

void PayForRetry(RaceForm& form) {
    form.restore();
    // Or a restart from the save below would book the round that has just been annulled.
    SaveInt(SAVEI_RACE_INTERIM_RESULT) = -1;
    for (const Ref<Car>& car : form.playerCars_) {
        car->durability_ = car->GetDurabilityMax();
    }
    app::SubMedal(app::GetRetryCost(), app::TRACKEVENT_USEMEDAL_RACE_RETRY, MyCoin::LOGTYPE_GAME, Array<int>(0));
    // Saves only after the round is undone, the cars are repaired and the medals are taken, so
    // that a restart finds payment and retry together.
    app::AutoSave();
    app::ExecEvent(EVENT_RACE_RETRY);
    OpenReadyWindow(form, TYPE_RACE_READY_RETRY);
    form.showRetryButton_ = false;
}

/// True once the race has begun again, which ends the step.
bool StepRetry(RaceForm& form) {
    // The button first counts the price down.
    constexpr int COUNTED = app::GetRetryCost() / 10 * 2;
    // All times follow from the price. A cost of 30 gives 30 / 10 * 2 = 6 for the countdown, so
    // the chime sounds at 15, payment falls at 25 and the fade starts from 35.
    constexpr int CHIME = COUNTED + 9;
    constexpr int PAID = COUNTED + 19;
    constexpr int READY = COUNTED + 29;
    constexpr int FADED = 5;
    const int frame = ++form.retryFrame_;
    if (form.retryMode_ == RETRY_RESTARTING) {
        if (frame < FADED) return false;
        // Set before Init so that it is already in place while the race is being built up again.
        form.isRetry_ = true;
        form.Init();
        return true;
    }
    // Chime and payment are tested for equality, so each happens on one frame only although the
    // counter runs on.
    if (frame == CHIME) {
        form.PlaySe(RESSOUND_CHARAN, nullptr);
    } else if (frame == PAID) {
        PayForRetry(form);
    } else if (frame >= READY) {
        form.retryMode_ = RETRY_RESTARTING;
        form.retryFrame_ = 0;
    }
    return false;
}

void WaitInMode(RaceForm& form, int steps) {
    // Counts first, so a mode entered with modeFrame_ 0 ends on the call numbered steps: 40 calls
    // for GOAL_PAUSE.
    if (++form.modeFrame_ >= steps) form.NextMode();
}

void StepMode(RaceForm& form) {
    switch (form.mode_) {
        case RaceForm::MODE_FADE_IN:
        case RaceForm::MODE_FADE_OUT:
            return WaitInMode(form, FADE_STEPS);
        case RaceForm::MODE_PRE_CAMERA:
            return StepOpeningPan(form);
        case RaceForm::MODE_OPENWINDOW:
            return StepOpenWindow(form);
        case RaceForm::MODE_PRE_EXEC:
            return StepQualifying(form);
        case RaceForm::MODE_PRE_END:
            form.modeFrame_++;
            if (IsSelectPressed()) form.NextMode();
            return;
        case RaceForm::MODE_RESULT_RACE:
            return StepRaceResult(form);
        case RaceForm::MODE_RESULT_PRIZE:
            return StepPrize(form);
        case RaceForm::MODE_RESULT_TEAM_POINT:
            return StepTeamPoints(form);
        case RaceForm::MODE_RESULT_TEAM_RANK:
            return StepTeamRanks(form);
        case RaceForm::MODE_RESULT_SPONSOR:
            return StepPublicity(form);
        case RaceForm::MODE_RESULT_EXP:
            return StepExperience(form);
        case RaceForm::MODE_GRID_READY:
            return StepGrid(form);
        case RaceForm::MODE_FIN:
            return form.NextMode();
        case RaceForm::MODE_WAIT:
            return WaitInMode(form, GOAL_PAUSE);
        case RaceForm::MODE_RESULT_MATCH:
            return StepMatchResult(form);
        case RaceForm::MODE_RESULT_RIVAL:
            return StepRivalResult(form);
        case RaceForm::MODE_RETRY:
            // Moving on right after opening the window keeps it from being opened again with the
            // next step.
            OpenReadyWindow(form, TYPE_RACE_READY);
            return form.NextMode();
        case RaceForm::MODE_RESULT_LICENSE:
            return StepLicenseResult(form);
        // Modes not listed are left alone here; they neither count nor advance.
        default:
            return;
    }
}

// Runs at the start of each step, so that a script does not pick up arguments left by an earlier
// one.
void ClearScriptArguments() {
    App().scriptArgMapChip_ = nullptr;
    App().scriptArgCharacter_ = -1;
    App().scriptArgVisitMoney_ = -1;
    App().scriptArgVisitSatisfaction_ = -1;
}

}  // namespace

// The random seed and both saved entries, for the error log when a frame throws.
String race::DescribeRace(const RaceForm& form) {
    return String("sedd=") + form.randomSeed_ + "\nentry1=" + SaveInt(SAVEI_RACE_GROUP1) + "," +
           SaveInt(SAVEI_RACE_MACHINE1) + "\nentry2=" + SaveInt(SAVEI_RACE_GROUP2) + "," +
           SaveInt(SAVEI_RACE_MACHINE2) + "\n";
}

// Once error_ is set, frames do nothing. An exception is logged with the race's description and
// then passed on, not swallowed.
bool RaceForm::Update() {
    if (error_) return true;
    try {
        RunFrame(*this);
    } catch (const Exception&) {
        app::AddErrorLog(DescribeRace(*this));
        throw;
    }
    return true;
}

bool RaceForm::_update(int frameCount) {
    errLine_ = 1;
    ClearScriptArguments();
    if (state_ == STATE_RACE) app::PlayBgm(bgm_);
    frame_ = NextCount(frame_);
    errLine_ = 5;
    const bool firstOfFrame = frameCount == 0;
    // Ends the later steps of a frame once a window lies on top. The first step is exempt, so the
    // form still gets one step when it is updated beneath another.
    if (!firstOfFrame && FormManager::GetInstance().GetTopForm() != this) return false;

    if (state_ == STATE_SIGNAL || (state_ == STATE_RACE && firstOfFrame)) ProBottomBar();
    app::UpdateEffect();
    app::UpdateEffect3D();
    UpdateAttentionEffects(*this);
    if (signalMode_ != SIGNAL_HIDDEN) StepSignal(*this);
    for (const Ref<CasketBox>& casket : caskets_) {
        casket->Update();
    }
    if (IsUnderWay(*this)) {
        // Keys are read at the first step only; otherwise one press could switch cars several
        // times in a frame with many steps.
        if (firstOfFrame && barState_ == BAR_STATE_END) SwitchCarByKeys(*this);
        // Stops at the largest int, as counting further would overflow.
        if (carInfoFrame_ < std::numeric_limits<int>::max()) carInfoFrame_++;
    }
    UpdateOrbs(*this);

    if (state_ == STATE_RACE || state_ == STATE_RESULT) {
        RaceUpdate();
    } else if (state_ == STATE_SIGNAL) {
        CatchUpWithFocus(*this);
    }
    if (retryMode_ != RETRY_NONE) {
        // Init has just rebuilt the race, so the rest of this step must not run on it.
        if (StepRetry(*this)) return true;
    } else {
        StepMode(*this);
    }
    UpdateControlTower(*this);
    // Reads state_ again because the mode step above may have changed it.
    if (state_ == STATE_RACE) SetStateSoftLabel(STATE_RACE);
    return true;
}

}  // namespace game
