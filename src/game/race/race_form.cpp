// The race form's states and modes, and how it is left.
#include "game/screen/race_form.h"

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/render/offscreen.h"
#include "framework/render/resource_manager.h"
#include "game/base/actors.h"
#include "game/core/car.h"
#include "game/core/data_lists.h"
#include "game/core/form_stack.h"
#include "game/core/map.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/resources/sound.h"
#include "game/core/save_slots.h"
#include "game/core/soft_labels.h"
#include "game/mainscreen/scripts.h"
#include "game/race/race_flow.h"
#include "game/screen/form_manager.h"
#include "game/screen/form_text.h"
#include "game/screen/game_form.h"
#include "game/screen/game_view.h"
#include "game/staff/group.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

/// How far beyond the right edge the restart banner waits.
constexpr int RESTART_BANNER_MARGIN = 30;

// Disposes first and then nulls the slot itself, so a second call finds nothing to do. Code such
// as `_celemonyDraw` tests `mapRace_` for null to learn whether the circuit is still loaded.
template <class T>
void Release(Ref<T>& resource) {
    if (resource) resource->Dispose();
    resource = nullptr;
}

void ReleaseCircuit() {
    constexpr int CIRCUIT_CHIPS = 1;
    constexpr int ROAD_CHIPS = 2;
    AppData& game = App();
    Release(game.mapRace_);
    std::ranges::for_each(game.resChip_[CIRCUIT_CHIPS], Release<ResourceManager>);
    Release(game.resChip_[ROAD_CHIPS][0]);
    Release(game.mapImage_);
    Release(game.resCeremony_);
    Release(game.resPrize_);
    Release(game.resRace_);
    std::ranges::for_each(game.imgCarLamp_, Release<Image>);
    std::ranges::for_each(game.imgBreakeLamp_, Release<Image>);
}

// Repair work is reset before the save, so the game is saved after that work has ended.
// `backRace_` is set before the form changes, so it already holds when the game form becomes
// current.
void ReturnToBase() {
    for (const Ref<Group>& crew : App().groups_) {
        if (crew && crew->mecWork_ == Group::MECWORK_REPAIR) crew->ResetWork(true);
    }
    App().SaveGame(false, true);
    App().frmGame_->backRace_ = true;
    FormManager::GetInstance().ChangeCurrentForm(App().frmGame_, true);
}

}  // namespace

bool race::IsSelectPressed() {
    return App().canvas_->CheckKeyPulse(Canvas::KEY_SELECT);
}

String race::NameInEvent(const String& name) {
    return LT(name);
}

String race::GetRaceName(const EntryData& entry) {
    return NameInEvent(entry.GetName());
}

bool race::IsLastRound(const EntryData& entry) {
    // `nextCircuit_` counts from zero: with four circuits, index 3 gives 3 + 1 >= 4 and is the
    // last round. An index past the end counts as last too.
    return entry.nextCircuit_ + 1 >= entry.circuits_.Length();
}

void race::StartSequence(RaceForm& form, std::initializer_list<int> modes) {
    // The old queue is dropped, not extended, and the first mode's entry work runs inside this
    // call. An empty list leaves the current mode running, since NextMode then returns at once.
    form.modeStack_ = Vector<int>::From(modes);
    form.NextMode();
}

void race::StartClosingSequence(RaceForm& form) {
    StartSequence(form, {RaceForm::MODE_FIN, RaceForm::MODE_FADE_OUT, RaceForm::MODE_SCENE_CHANGE});
}

void RaceForm::NextMode() {
    if (modeStack_.IsEmpty()) return;
    mode_ = modeStack_[0];
    // Taken off before the entry work below, so that a sequence started by that work keeps its own
    // first mode.
    modeStack_.RemoveElementAt(0);
    modeFrame_ = 0;

    switch (mode_) {
        case MODE_OPENWINDOW:
            if (state_ == STATE_PRELIMINARY) PlaySe(RESSOUND_FANFARE1 + entry_->GetCeremony(), nullptr);
            break;
        case MODE_RESULT_TEAM_POINT:
            race::EnterTeamPoints(*this);
            break;
        case MODE_RESULT_SPONSOR:
            race::EnterPublicity(*this);
            break;
        case MODE_RESULT_EXP:
            race::EnterExperience(*this);
            break;
        case MODE_GRID_READY:
            race::EnterGrid(*this);
            break;
        case MODE_SIGNAL:
            ChangeState(STATE_SIGNAL);
            // The mode only triggers the change of state. Clearing it after ChangeState overrides
            // any mode set meanwhile, and the rest of the queue waits for another NextMode.
            mode_ = MODE_NONE;
            break;
        case MODE_CELEMONY:
            ChangeState(STATE_CELEMONY);
            mode_ = MODE_NONE;
            break;
        case MODE_WCHAMPCELEMONY:
            race::OpenTitleCeremony(*this);
            break;
        case MODE_FIN:
            race::FinishResults(*this);
            break;
        case MODE_SCENE_CHANGE:
            ReturnToBase();
            break;
        default:
            break;
    }
}

// `state_` is written last, so InitCelemony and PrepareSignal still see the old state, though the
// soft labels and `frame_` already belong to the new one. A dialog that either of them leaves in
// `dialog_` is dropped.
void RaceForm::ChangeState(int state) {
    SetStateSoftLabel(state);
    frame_ = 0;
    if (state == STATE_CELEMONY && state_ != STATE_CELEMONY) {
        // Noted as the ceremony begins; a window never turns, so nothing reads it back.
        [[maybe_unused]] const int orientation =
            IApplication::instance_ ? IApplication::instance_->GetOrientation() : IApplication::ORIENTATION_PORTRAIT;
        IApplication::SetRotateCheck(false);
        // Rotation checks come back at the end of this block, even if InitCelemony throws.
        const Finally allowRotation([] { IApplication::SetRotateCheck(true); });
        InitCelemony();
    }
    if (state == STATE_SIGNAL) race::PrepareSignal(*this);
    dialog_ = nullptr;
    state_ = state;
}

void RaceForm::SetStateSoftLabel(int state) {
    const std::array<int, 2>& labels = At(softLabels_, state);
    SetSoftLabel(At(app::softLabels_, labels[0]), At(app::softLabels_, labels[1]));
}

void RaceForm::SetSkipMode(bool skip) {
    skipMode_ = skip;
    if (!skip) return;
    for (const Vector<Array<int>>& smoke : skipSmokes_) {
        smoke.Clear();
    }
}

void RaceForm::SetRestartMode(int mode) {
    restartMode_ = mode;
    restartFrame_ = 0;
    if (mode == RESTARTMODE_IN) {
        restartX_ = static_cast<float>(GameView::GetInstance().GetGameWidth() + RESTART_BANNER_MARGIN);
    }
}

bool RaceForm::Finish() {
    MyFormBase::Finish();
    race::RestoreSoundVolumes();
    ReleaseCircuit();
    app::RemoveAllHumans(false);
    // -1 means that no value was put aside, so the save slot is left as it is.
    if (backupOpenRace_ != -1) SaveInt(SAVEI_OPEN_RACE) = backupOpenRace_;
    championshipCelemony_ = false;
    for (const Ref<Car>& car : App().garage_) {
        car->driveBonus_.Fill(0);
    }
    race::StopSoundEffects();
    for (const Ref<CircuitData>& circuit : app::Records(App().circuitData_)) {
        circuit->DisposeChart();
    }
    Release(offScreen_);
    return true;
}

String RaceForm::ToString() const {
    return String("RaceForm:") + state_ + "," + errFunc_ + "," + errLine_;
}

bool RaceForm::isSharing() const {
    return app::IsContainsForm(TYPE_SHARE);
}

// Gives null when there are no players or the index is out of range, such as -1, so callers must
// test the result.
Ref<Human> RaceForm::GetFocusCar() const {
    return players_ && focusIndex_ >= 0 && focusIndex_ < players_.Length() ? players_[focusIndex_] : nullptr;
}

void RaceForm::AddCommandWait(int wait) {
    script_.Add({SCR_WAIT, wait});
}

void RaceForm::AddCommandEvent(int evtId) {
    script_.Add({SCR_EVENT, evtId});
}

void RaceForm::AddCommandScene(int on) {
    script_.Add({SCR_SCENE, on});
}

void RaceForm::AddCommandSpecial(const Array<int>& arg) {
    // The code comes first and its arguments follow, as in the other commands; a null `arg` leaves
    // the code alone.
    std::vector command{SCR_SPECIAL};
    if (arg) command.insert(command.end(), arg.begin(), arg.end());
    script_.Add(Array<int>::From(command));
}

// Runs scene commands straight through and stops after the first command of another kind. With
// scene, scene, wait, event queued, one call does both scenes and the wait, and the next call does
// the event. A special command has no effect here but still ends the call. An unknown code stays
// at the front and holds back those behind it.
void RaceForm::Script() {
    while (const Array<int> command = GetFirstScript()) {
        switch (command[0]) {
            case SCR_SCENE:
                sceneMode_ = command[1] == 1;
                break;
            case SCR_EVENT:
                app::ExecEvent(command[1], SaveString(SAVES_NAME));
                break;
            case SCR_WAIT:
                Push(SubForm::MakeWait(command[1]));
                break;
            case SCR_SPECIAL:
                break;
            default:
                return;
        }
        script_.RemoveElementAt(0);
        if (command[0] != SCR_SCENE) return;
    }
}

}  // namespace game
