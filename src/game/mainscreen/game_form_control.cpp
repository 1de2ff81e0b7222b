// The control loop, which runs once in each update, and the main screen's states with their soft keys.
#include <algorithm>

#include "framework/app/canvas.h"
#include "framework/base/config.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/form_stack.h"
#include "game/core/game_flags.h"
#include "game/core/game_save.h"
#include "game/core/game_services.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/my_config.h"
#include "game/core/rank_points.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/soft_labels.h"
#include "game/core/store.h"
#include "game/mainscreen/dialog_results.h"
#include "game/mainscreen/scripts.h"
#include "game/mainscreen/state_steps.h"
#include "game/screen/fukidashi.h"
#include "game/screen/game_form.h"
#include "game/screen/popup_messages.h"
#include "game/screen/popup_panel.h"
#include "game/screen/shop_panel.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/team_rank.h"
#include "game/staff/timed_items.h"
#include "game/subwindow/debug_form.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

/// `errFunc_` once a pass has finished, or waits for the next update; a pass that is cut short leaves its 1.
constexpr int BETWEEN_PASSES = -1;
constexpr int FADEIN_FRAMES = 6;
/// A longer time between two passes is a gap, in which the crews went on working.
constexpr int64_t GAP_MILLIS = 60'000;
// Counted in passes of the control loop, not in game ticks, so double speed does not shorten it.
constexpr int WAY_CHECK_INTERVAL = 200;
/// The fuel warning comes when the stock lasts for no more than this many races.
constexpr int LOW_FUEL_RACES = 3;
/// `Group::carFrame_` of a car that has long been on its stand.
constexpr int CAR_AT_REST = 100;

bool IsBuildState(int state) {
    return state == GameForm::STATE_BUILD || state == GameForm::STATE_BUILD_ROAD || state == GameForm::STATE_DESTRUCT ||
           state == GameForm::STATE_REPLACE;
}

/// True while the job runs.
bool AwaitJob(GameForm& form) {
    // The outcome is taken and reset in one step, so a finished job is handled once, even if its
    // exception is thrown on. A failed THMODE_INIT job must have set thExp_, since rethrowing
    // needs a real exception.
    if (form.thState_ == GameForm::THSTATE_RUN) return true;
    if (form.thState_ == GameForm::THSTATE_OK && form.thMode_ == GameForm::THMODE_MATCH) app::AutoSave();
    const int outcome = std::exchange(form.thState_, GameForm::THSTATE_NONE);
    form.thResult_ = nullptr;
    if (outcome == GameForm::THSTATE_NG && form.thMode_ == GameForm::THMODE_INIT) std::rethrow_exception(form.thExp_);
    return false;
}

/// True while it lasts.
bool StepFadeIn(GameForm& form) {
    // ChangeState starts frame_ at 0, so five updates wait here. The sixth switches to the main
    // state and returns false, and the pass goes on in that state.
    if (++form.frame_ < FADEIN_FRAMES) {
        form.errFunc_ = BETWEEN_PASSES;
        return true;
    }
    form.ChangeState(GameForm::STATE_MAIN);
    return false;
}

void KeepWorkTime(GameForm& form) {
    // The stamp at the end of this method is missed by passes that IsWaiting ends, so more than a
    // minute spent waiting counts as a gap too. Exactly 60,000 ms does not.
    if (app::GetTimeMillis() - SaveLong(SAVEL_LAST_WORK_TIME) > GAP_MILLIS) form.BackgroundRepair();
    // A requested save is held until the main state is reached. The request is cleared before
    // saving, so that it is no longer pending when the save is made.
    if (form.state_ == GameForm::STATE_MAIN && SaveInt(SAVEI_REQUEST_SAVE) == 1) {
        SaveInt(SAVEI_REQUEST_SAVE) = 0;
        app::AutoSave();
    }
    SaveLong(SAVEL_LAST_WORK_TIME) = app::GetTimeMillis();
}

void SwitchSpeed() {
    // Works once high speed has been unlocked, and flips the setting between 0 and 1.
    if (Canvas::GetInstance().CheckKeyPulse(Canvas::KEY_2) && SysSaveInt(SYSSAVEI_OPEN_HIGHSPEED) == 1) {
        SaveInt(SAVEI_GAME_SPEED) = (SaveInt(SAVEI_GAME_SPEED) + 1) % 2;
    }
}

int CountTicks(const GameForm& form) {
    Canvas& keys = Canvas::GetInstance();
    if (Config::DEBUG && keys.CheckKeyState(Canvas::KEY_4)) return keys.CheckKeyState(Canvas::KEY_5) ? 400 : 20;
    // Double speed applies in the main state alone; building and the other states run one tick per
    // pass.
    return form.state_ == GameForm::STATE_MAIN && SaveInt(SAVEI_GAME_SPEED) == 1 ? 2 : 1;
}

bool HasRaced() {
    return std::ranges::any_of(App().entryData_, [](const auto& entry) { return entry && entry->entryCount_ != 0; });
}

bool IsReady(const Ref<Car>& car) {
    return car->state_ == Car::STATE_NORMAL;
}

void OpenRaces(GameForm& form) {
    // The empty garage must be tested first: none_of is true for an empty list, so the second
    // check would report a busy car where there is none. Both checks stop applying once an entry
    // has been counted.
    if (!HasRaced() && App().garage_.IsEmpty()) {
        app::ExecEvent(EVENT_RACE_KEY_NO_CAR);
        app::RemoveAllMenuForms();
        return;
    }
    if (!HasRaced() && std::ranges::none_of(App().garage_.List(), IsReady)) {
        app::ExecEvent(EVENT_RACE_KEY_CAR_BUSY);
        return;
    }

    // -1 means that no race has been entered, so the list of entries opens; otherwise the
    // programme of the entered race is shown.
    if (SaveInt(SAVEI_ENTRY_GRASSRACE) == -1) {
        form.Push(Make<SubForm>(TYPE_ENTRY_LIST));
    } else {
        form.ProgramMode();
    }
    app::AutoSave();
}

/// True when a key ends the pass.
bool HandleSoftKeys(GameForm& form) {
    if (app::IsPushSoftLabel(SOFT_MENU)) {
        form.shopPanel_->Open(false);
        form.popupPanel_->Close(false);
        // The pass ends early from here, so it is marked as finished by hand; RunPass does not
        // reach its own last lines.
        form.errFunc_ = BETWEEN_PASSES;
        return form.Push(form.menu_);
    }
    if (app::IsPushSoftLabel(SOFT_MODORU)) {
        // The state must be looked at before ChangeState below replaces it.
        if (IsBuildState(form.state_)) app::RemovePopupMessages(GameForm::POPUP_KEY_BUILD);
        form.errLine_ = 2018;
        form.DisposeChart();
        form.ChangeState(GameForm::STATE_MAIN);
        form.errLine_ = 2019;
    } else if (app::IsPushSoftLabel(SOFT_CLOSE)) {
        form.shopPanel_->Close(false);
        form.popupPanel_->Close(false);
    } else if (app::IsPushSoftLabel(SOFT_RACE)) {
        OpenRaces(form);
        return true;
    }
    return false;
}

void AnnounceFirstGift() {
    if (App().audienceGifts_.IsEmpty() || app::CheckAlreadyEvent(EVENT_PRESENT_NOTICE)) return;
    const int giver = App().audienceGifts_[0].character;
    // The giver of the first gift is stored before the event starts, so that it is in place when
    // the event runs.
    SaveInt(SAVEI_TALK_CHARA) = giver;
    app::ExecEvent(EVENT_PRESENT_NOTICE, App().characters_[giver]->name_);
}

void ComplainOfMissingWays(GameForm& form) {
    // The buildings are gone through on one pass in 200. A building that needs a road complains
    // when it has no linked gate.
    form.wayCheckTime_ = NextCount(form.wayCheckTime_);
    if (form.wayCheckTime_ % WAY_CHECK_INTERVAL != 0) return;
    for (const Ref<Building>& building : App().mapFactory_->buildings_) {
        if (building->Check(ChipModel::FLAG_NEED_WAY) && !building->linkedGate_) {
            building->SetFukidashi(app::FUKIDASHI_MICHIGANAI, 40);
        }
    }
}

// Runs after the soft keys, so a return to the main state in this pass already leads to StepMain.
// States without a case take no input here.
bool StepState(GameForm& form) {
    switch (form.state_) {
        case GameForm::STATE_MAIN:
            return StepMain(form);
        case GameForm::STATE_BUILD:
            return StepBuild(form);
        case GameForm::STATE_BUILD_ROAD:
            return StepBuildRoad(form);
        case GameForm::STATE_DESTRUCT:
            return StepDestruct(form);
        case GameForm::STATE_REPLACE:
            return StepReplace(form);
        default:
            return false;
    }
}

/// The pieces of a chassis appear one after another; each counts the frames since it did.
void GrowChassis(const Group& crew) {
    // The reference is const, but the elements are still counted up in the crew's own array.
    const Array<int>& pieces = crew.devCarParts_;
    const int count = pieces.Length();
    // Progress decides how many pieces have begun: with 10 pieces and 30 of 100 done, last is 3,
    // so pieces 0 to 3 count. Without a maximum time it is -1, which avoids a division by zero and
    // starts no new piece; those already begun keep counting.
    const int last = crew.mecMaxTime_ > 0 ? count * crew.mecTime_ / crew.mecMaxTime_ : -1;
    for (int piece = 0; piece < count; piece++) {
        if (pieces[piece] != 0 || piece <= last) pieces[piece]++;
    }
}

bool IsLowOnFuel() {
    // The dearest car that is ready sets the measure. At a cost of 20 a race, the warning comes at
    // 60 units of fuel but not at 61. With no car ready the cost stays 0, so it takes an empty
    // tank.
    int cost = 0;
    for (const Ref<Car>& car : App().garage_) {
        if (IsReady(car)) cost = std::max(cost, car->GetFuelCost(true));
    }
    // -1 means there is no further rank. Points still waiting to be added count as well, and the
    // warning is held back while they are enough for the next rank.
    const int nextRank = app::GetNextRankPoint(-1);
    const bool aboutToRankUp = nextRank != -1 && SaveInt(SAVEI_RANKPOINT) + SaveInt(SAVEI_RANKPOINT_ADD) >= nextRank;
    return LOW_FUEL_RACES * cost >= app::GetFuel() && !aboutToRankUp;
}

bool IsPart(const Ref<DataPack>& pack) {
    return pack->type_ == DataPack::TYPE_PARTS;
}

bool IsMaterial(const Ref<DataPack>& pack) {
    // The type is tested first, as only a pack of this type is to be read as ItemData.
    return pack->type_ == DataPack::TYPE_ITEM_DATA && pack->Get<ItemData>()->Check(ItemData::FLAG_COMPOSE);
}

void RunFirstTimeHints(GameForm& form) {
    const auto& stock = Store::GetInstance().stock_.List();
    if (!app::CheckAlreadyEvent(EVENT_FIRST_GET_PARTS) && std::ranges::any_of(stock, IsPart)) {
        app::ExecEvent(EVENT_FIRST_GET_PARTS);
    }
    if (!app::CheckAlreadyEvent(EVENT_FIRST_COMPOSE_ITEM) && std::ranges::any_of(stock, IsMaterial)) {
        app::ExecEvent(EVENT_FIRST_COMPOSE_ITEM);
    }
    // The two cheap tests come first, so the garage is not searched for a fuel cost on most
    // passes.
    if (!app::CheckAlreadyEvent(EVENT_LOW_FUEL) && form.frame_ % 20 == 5 && IsLowOnFuel()) {
        app::ExecEvent(EVENT_LOW_FUEL);
    }
    form.errLine_ = 2024;
    // Bit 1 of the team's flags, counting from bit 0, is the value 2: FLAG_SPONSOR, the sponsors' opening.
    if (!app::CheckAlreadyEvent(EVENT_SPONSORS_OPENED) && app::Check(app::FLAG_SPONSOR)) {
        app::ExecEvent(EVENT_SPONSORS_OPENED);
    }
}

/// Work on a car cannot go on without a crew.
void ReleaseAbandonedCars() {
    for (const Ref<Car>& car : App().garage_) {
        // These are the kinds of work that need a crew; cars in other states are left alone even
        // without one.
        const bool inWork = car->IsDevelop() || car->state_ == Car::STATE_ANALYSIS || car->state_ == Car::STATE_PARTS;
        if (inWork && car->GetGroup() == -1) car->ChangeState(Car::STATE_NORMAL);
    }
}

/// True while something holds up the rest of the loop.
bool IsWaiting(GameForm& form) {
    if (Config::DEBUG && Canvas::GetInstance().CheckKeyPulse(Canvas::KEY_0)) {
        form.errFunc_ = BETWEEN_PASSES;
        return form.Push(MakeDebugForm());
    }
    // While this is set, the pass stops before dialogs, jobs and the work time are looked at.
    if (SaveInt(SAVEI_UPDATE_CUT) == 1) return true;

    // errLine_ marks how far the pass has come. Together with an errFunc_ of 1, it shows roughly
    // where a pass was cut short.
    form.errLine_ = 2000;
    // Only the top form is updated, so the dialog has closed. Its answer may lead to another.
    const Ref<SubForm> dialog = std::exchange(form.dialog_, nullptr);
    if (dialog && HandleDialogResult(form, *dialog)) return true;
    if (AwaitJob(form)) return true;

    form.errLine_ = 2001;
    if (form.state_ == GameForm::STATE_FADEIN) return StepFadeIn(form);
    return form.state_ == GameForm::STATE_START && StepOpening(form);
}

/// True when the player's input ends the pass.
bool HandlePlayer(GameForm& form) {
    if (UpdateReview(form)) return true;
    form.errLine_ = 2017;
    if (HandleSoftKeys(form)) return true;
    AnnounceFirstGift();
    form.UpdateFactoryObjects();
    form.errLine_ = 2020;
    ComplainOfMissingWays(form);
    return StepState(form);
}

// Runs once per pass, before the ticks, whatever the game speed. It is skipped when the player's
// input has ended the pass.
void WatchTeam(GameForm& form) {
    form.errLine_ = 2021;
    for (const Ref<Group>& crew : App().groups_) {
        if (crew->car_ && crew->car_->IsDevelop()) GrowChassis(*crew);
    }
    form.errLine_ = 2022;
    RunFirstTimeHints(form);
    form.errLine_ = 2025;
    ReleaseAbandonedCars();
    app::UpdateUsingItems(true);
}

void RunPass(GameForm& form) {
    if (IsWaiting(form)) return;
    KeepWorkTime(form);
    form.errLine_ = 2002;
    form.PlayBGM();
    form.errLine_ = 2004;
    SwitchSpeed();
    form.errLine_ = 2005;
    // Fixed before the input is handled, so a state change in this pass affects the number of
    // ticks from the next pass on.
    const int ticks = CountTicks(form);
    form.errLine_ = 2006;
    if (form.state_ != GameForm::STATE_TRANSPORT) form.RaceResult();
    if (HandlePlayer(form)) return;

    WatchTeam(form);
    // The top form is checked again before each tick, so the game stands still as soon as a hint
    // or an earlier tick has put another form on top.
    for (int tick = 0; tick < ticks && app::IsTopForm(form); tick++) {
        form._update(tick);
    }
    form.errFunc_ = BETWEEN_PASSES;
    form.loopCounter_ = NextCount(form.loopCounter_);
}

bool CanRotate(const GameForm& form, int state) {
    // The state is a parameter because ChangeState sets the labels while state_ still holds the
    // old one. A replacement can be turned once something is lifted, and a line until its start is
    // set. The buildNo_ test also keeps -1 from being used as an index below.
    const bool placing = state == GameForm::STATE_BUILD || (state == GameForm::STATE_REPLACE && form.buildNo_ != -1) ||
                         (state == GameForm::STATE_BUILD_ROAD && form.buildRoadStartX_ == -1);
    return placing && App().chipModels_[form.buildNo_]->CheckRotate();
}

int GetLeftLabel(const GameForm& form, int state) {
    if (CanRotate(form, state)) return SOFT_ROTATE;
    return GameForm::softLabels_[state][0];
}

int GetRightLabel(const GameForm& form, int state) {
    if (form.state_ == GameForm::STATE_BUILD_ROAD && form.buildRoadStartX_ != -1) return SOFT_CANCEL;
    // Either panel may be null here, so each is tested before it is asked.
    const bool panelOpen =
        (form.shopPanel_ && form.shopPanel_->IsOpen()) || (form.popupPanel_ && form.popupPanel_->IsOpen());
    if (form.state_ == GameForm::STATE_MAIN && panelOpen) return SOFT_CLOSE;
    return GameForm::softLabels_[state][1];
}

}  // namespace

// Indexed by state, with the left label first and the right one second. The rows must follow the
// order of the state constants, and a new state needs a row of its own.
const std::array<std::array<int, 2>, 12> GameForm::softLabels_ = {{
    {SOFT_NONE, SOFT_NONE},    // STATE_START
    {SOFT_RACE, SOFT_MENU},    // STATE_MAIN
    {SOFT_NONE, SOFT_MODORU},  // STATE_PROGRAM
    {SOFT_NONE, SOFT_NONE},    // STATE_TRANSPORT
    {SOFT_NONE, SOFT_NONE},    // STATE_MOVING
    {SOFT_NONE, SOFT_NONE},    // STATE_FADEIN
    {SOFT_NONE, SOFT_MODORU},  // STATE_BUILD
    {SOFT_NONE, SOFT_MODORU},  // STATE_BUILD_ROAD
    {SOFT_NONE, SOFT_MODORU},  // STATE_DESTRUCT
    {SOFT_NONE, SOFT_MODORU},  // STATE_REPLACE
    {SOFT_NONE, SOFT_NONE},    // STATE_CATCH
    {SOFT_NONE, SOFT_NONE},    // STATE_EXTENTION
}};

// Marks the pass as begun and lets RunPass mark its end. The result is true however the pass went.
bool GameForm::_update() {
    VIEW_H = MyConfig::GAMESCREEN_HEIGHT - VIEW_Y - BOTTOM_INFO_BAR;
    errFunc_ = 1;
    errLine_ = 0;
    RunPass(*this);
    return true;
}

// Starts a state afresh: its frame count returns to 0, and a dialog whose answer is still due is
// forgotten. The labels are set first, while state_ still names the state being left.
void GameForm::ChangeState(int state) {
    SetStateSoftLabel(state);
    frame_ = 0;
    dialog_ = nullptr;
    state_ = state;
    if (state == STATE_START) startFrame_ = 0;
    if (state == STATE_MAIN) {
        for (const Ref<Group>& crew : App().groups_) {
            // Back on the main screen the cars are shown already standing in place instead of
            // arriving again.
            crew->carFrame_ = CAR_AT_REST;
        }
    }
}

void GameForm::SetStateSoftLabel(int state) {
    // The range check protects the index into softLabels_; a state outside it leaves the labels as
    // they are.
    if (state < STATE_START || state > STATE_EXTENTION) return;
    SetSoftLabel(GetLeftLabel(*this, state), GetRightLabel(*this, state), NO_LABEL, NO_LABEL);
}

}  // namespace game
