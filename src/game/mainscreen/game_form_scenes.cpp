// The states in which the world stands still: the race programme, the journey, the relocation, the plot's growth and
// the cursor's glide.
#include "framework/app/canvas.h"
#include "framework/base/graph.h"
#include "game/base/site_fence.h"
#include "game/core/app_data.h"
#include "game/core/chip_ids.h"
#include "game/core/event_ids.h"
#include "game/core/game_save.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/circuit_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/resources/sound.h"
#include "game/core/sounds.h"
#include "game/mainscreen/scripts.h"
#include "game/mainscreen/state_steps.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_form.h"
#include "game/screen/game_front.h"
#include "game/screen/race_form.h"
#include "game/staff/history.h"

namespace game {
namespace {

// In ticks.
constexpr int JOURNEY_SOUND = 30;
// At twenty ticks a second the journey lasts seven and a half seconds, unless the player cuts it
// short.
constexpr int JOURNEY_LENGTH = 150;
// Both the length of the fade and the wait for it, so that the race form does not take over before
// the screen is dark.
constexpr int JOURNEY_FADE = 5;
// Serves both halves of the relocation, before leaving and after arriving.
constexpr int MOVING_WAIT = 10;
constexpr int CATCH_LENGTH = 5;

// The ticks of a plot's growth. Those from CLEAR to SITE repeat for each row.
constexpr int GROWTH_GLIDE = 8;
// Has to stay above `GROWTH_GLIDE`. The glide is run in ticks 0 to 9 and reaches the fence at 8;
// with a smaller value it would stop on the way.
constexpr int GROWTH_LOOK = 10;
constexpr int GROWTH_CLEAR = 20;
constexpr int GROWTH_FENCE = 23;
constexpr int GROWTH_SITE = 28;
// Leaves twelve ticks after the last row's `GROWTH_SITE` in which the finished plot is seen.
constexpr int GROWTH_END = 40;

// A grand prix goes before a grass race, which is looked at only when the former is -1. One of the
// two must be entered, since the number is used as an index.
EntryData& GetEnteredRace() {
    const int series = SaveInt(SAVEI_ENTRY_GRANDPRIX);
    return *App().entryData_[series != -1 ? series : SaveInt(SAVEI_ENTRY_GRASSRACE)];
}

EntryData& GetOpenRace() {
    return *App().entryData_[SaveInt(SAVEI_OPEN_RACE)];
}

/// Moves the cursor along the glide that `catchFrame_` times.
void Glide(GameForm& form, int x, int y, int length) {
    // Each axis runs from the start that was stored when the glide began. This only reads
    // `catchFrame_`; the step that calls it has to count it up.
    form.SetCursor(Graph::Easing(form.catchStartCursorX_, x, length, form.catchFrame_, 0),
                   Graph::Easing(form.catchStartCursorY_, y, length, form.catchFrame_, 0));
    // Renewed in each tick of the glide, so the cursor is not hidden on its way.
    form.cursorHideWait_ = GameForm::CURSOR_HIDE_WAIT;
}

/// The plot with its fence: x, y, width and height in cells.
Array<int> GetFencedRange(const Map& map) {
    Int2 topLeft{};
    Int2 farCorner{};
    for (const Ref<MapChip>& fence : map.modelTable_[app::CHIP_SITE_WALL]) {
        if (fence->GetFrame() == FENCE_TOP_LEFT) topLeft = {fence->GetXi(), fence->GetYi()};
        // This corner supplies the last row as well as the last column.
        if (fence->GetFrame() == FENCE_TOP_RIGHT) farCorner = {fence->GetXi(), fence->GetYi()};
    }
    // The 1 counts both corner cells. Corners at (12, 30) and (17, 37) give {12, 30, 6, 8}.
    return {topLeft[0], topLeft[1], farCorner[0] - topLeft[0] + 1, farCorner[1] - topLeft[1] + 1};
}

void LookAtTopFence(GameForm& form) {
    const Array<int>& range = form.extentionRange_;
    // The middle of the first row: a range of {12, 30, 6, 8} leads to the cell (15, 30).
    const MapChip& fence = *App().mapFactory_->GetTopChip(range[0] + range[2] / 2, range[1]);
    Glide(form, fence.GetDrawX(), fence.GetDrawY(), GROWTH_GLIDE);
    // Stays set through the whole growth; `EndGrowth` lifts it.
    App().history_->stop_ = true;
}

// Undoes what `ExtentionMode` and `LookAtTopFence` set up: the form leaves the top of the stack
// and the history runs on. `stop_` is lifted last, so it still holds when the event is started.
void EndGrowth(GameForm& form) {
    App().mapFactory_->Extention(1, Map::EXTENTION_FINISH);
    form.ChangeState(GameForm::STATE_MAIN);
    app::ExecEvent(EVENT_LOT_EXTENDED);
    FormManager::GetInstance().MoveToDown(RefOf(form));
    App().history_->stop_ = false;
}

}  // namespace

void GameForm::ProgramMode() {
    EntryData& race = GetEnteredRace();
    _loadChart(race);
    ChangeState(STATE_PROGRAM);
    selectCircuit_ = race.nextCircuit_;
}

void StepProgram(GameForm& form) {
    Canvas& keys = Canvas::GetInstance();
    const int rounds = GetEnteredRace().circuits_.Length();
    const int was = form.selectCircuit_;
    if (keys.CheckKeyRepeat(Canvas::KEY_UP) || keys.CheckKeyRepeat(Canvas::KEY_LEFT)) {
        // `rounds` is added first so that the number never falls below zero: with five rounds, a
        // step back from 0 is (0 + 5 - 1) mod 5, which is 4.
        form.selectCircuit_ = Mod(form.selectCircuit_ + rounds - 1, rounds);
    }
    if (keys.CheckKeyRepeat(Canvas::KEY_DOWN) || keys.CheckKeyRepeat(Canvas::KEY_RIGHT)) {
        form.selectCircuit_ = Mod(form.selectCircuit_ + rounds + 1, rounds);
    }
    // Another circuit is viewed from the start. If the selection ends where it was, as with a
    // single round or with both directions pressed, the view is left alone.
    if (form.selectCircuit_ != was) form.mapViewX_ = form.mapViewY_ = form.mapViewFrame_ = form.mapViewMode_ = 0;
}

void GameForm::TransportMode() {
    EntryData& race = GetOpenRace();
    _loadChart(race);
    ChangeState(STATE_TRANSPORT);
    // Both counters must start at zero, since the form lives on after a journey and still has the
    // last one's values.
    transportFrame_ = 0;
    transportFade_ = 0;
    selectCircuit_ = race.nextCircuit_;
}

void StepTransport(GameForm& form) {
    // The count passes this value once in a journey, so the sound is played once.
    if (form.transportFrame_ == JOURNEY_SOUND) {
        const int sound = GetOpenRace().GetCircuit(form.selectCircuit_)->entrySE_;
        // A negative number means that the circuit has no sound.
        if (sound >= 0) app::PlaySe(sound);
    }
    form.transportFrame_++;

    // `transportFade_` is 0 on the way and counts the fade's ticks after that. It is set to 1 when
    // the fade starts and goes over `JOURNEY_FADE` five ticks later, at 6, when the race form
    // takes over. The select key is read only before the fade, so a second press does not start it
    // again.
    if (form.transportFade_ <= 0) {
        const bool skipped = Canvas::GetInstance().CheckKeyPulse(Canvas::KEY_SELECT);
        const bool arrived = form.transportFrame_ >= JOURNEY_LENGTH || skipped;
        form.transportFade_ = arrived ? 1 : 0;
        if (arrived) GameFront::GetInstance().SetFade(GameFront::Fade::Out, JOURNEY_FADE);
    } else if (++form.transportFade_ > JOURNEY_FADE) {
        form.DisposeChart();
        FormManager::GetInstance().ChangeCurrentForm(App().frmRace_, true);
    }
}

// Disposes of the images one by one before dropping the references to them. Rows and images that
// were never loaded are passed over, and a second call returns at once.
void GameForm::DisposeChart() {
    if (!imgCircuits_) return;
    for (int row = imgCircuits_.Length() - 1; row >= 0; row--) {
        // A reference, so that the null below is written into the table and not into a copy.
        Array<Ref<Image>>& stages = imgCircuits_[row];
        if (!stages) continue;
        for (int index = stages.Length() - 1; index >= 0; index--) {
            if (stages[index]) stages[index]->Dispose();
            stages[index] = nullptr;
        }
        stages = nullptr;
    }
    imgCircuits_ = nullptr;
}

void GameForm::MovingMode() {
    ChangeState(STATE_MOVING);
    movingMode_ = MOVING_LEAVE;
    movingFrame_ = 0;
}

void StepMoving(GameForm& form) {
    // Nine ticks pass with nothing done; the tenth acts.
    if (++form.movingFrame_ < MOVING_WAIT) return;
    if (form.movingMode_ == GameForm::MOVING_LEAVE) {
        // `Init` makes the move, behind the loading screen.
        FormManager::GetInstance().ChangeCurrentForm(RefOf(form), true);
        return;
    }
    // The move has been made by now, so the save names the new room: 1 after the first relocation.
    app::ExecEvent(SaveInt(SAVEI_ROOM) == 1 ? EVENT_MOVING1_ARRIVE : EVENT_MOVING2_ARRIVE);
    form.PlayBGM();
    app::AutoSave();
    form.ChangeState(GameForm::STATE_MAIN);
}

void GameForm::ExtentionMode(int lines) {
    // The glide leads the cursor from here on, so it must not go on following a focus.
    focus_ = nullptr;
    trackingFocus_ = false;
    catchFrame_ = 0;
    catchStartCursorX_ = SaveInt(SAVEI_CURSOR_X);
    catchStartCursorY_ = SaveInt(SAVEI_CURSOR_Y);
    ChangeState(STATE_EXTENTION);
    // Measured once, before the map starts to change. `LookAtTopFence` goes by this stored range.
    extentionRange_ = GetFencedRange(*App().mapFactory_);
    extentionLines_ = lines;
    App().mapFactory_->UpdateLot();
    // `_update` drops the further updates of a form that is not on top.
    FormManager::GetInstance().MoveToTop(Self(this));
}

// One tick of the growth. A single row takes the ticks 0 to 40, with pauses where no branch
// applies. Each further row repeats 20 to 28 and so adds nine ticks: two rows take 50 in all.
void StepExtention(GameForm& form) {
    Map& map = *App().mapFactory_;
    if (form.catchFrame_ < GROWTH_LOOK) {
        LookAtTopFence(form);
    } else if (form.catchFrame_ == GROWTH_CLEAR) {
        map.Extention(1, Map::EXTENTION_CLEAR);
        app::PlaySe(RESSOUND_HIT);
        form.ResetOffscreen();
    } else if (form.catchFrame_ == GROWTH_FENCE) {
        map.Extention(1, Map::EXTENTION_FENCE);
        form.ResetOffscreen();
    } else if (form.catchFrame_ == GROWTH_SITE) {
        map.Extention(1, Map::EXTENTION_SITE);
        // Counted down before the test: with two rows the first pass leaves 1 and goes back, the
        // second leaves 0 and goes on to the end.
        if (--form.extentionLines_ > 0) {
            form.catchFrame_ = GROWTH_CLEAR;
            // Leaves before the count goes up. Otherwise the next tick would be past
            // `GROWTH_CLEAR`, which is tested for equality, and the row would not be cleared.
            return;
        }
    } else if (form.catchFrame_ >= GROWTH_END) {
        EndGrowth(form);
    }
    form.catchFrame_++;
}

// Serves two glides: that of `STATE_CATCH`, and the one marked by `isBuildTrack_` within another
// state. `catchMapChip_` must be set before either starts.
void StepCatch(GameForm& form) {
    const MapChip& target = *form.catchMapChip_;
    Glide(form, target.GetDrawX() + Map::STEP_X, target.GetDrawY() + Map::STEP_Y, CATCH_LENGTH);
    // The glide is drawn before the count goes up, so it runs for the counts 0 to 5 and the cursor
    // has arrived when it ends.
    if (++form.catchFrame_ <= CATCH_LENGTH) return;
    if (form.state_ == GameForm::STATE_CATCH) {
        form.ChangeState(GameForm::STATE_MAIN);
    } else {
        // Only the mark is cleared here, so the player stays in the state from which the glide was
        // started.
        form.isBuildTrack_ = false;
    }
}

}  // namespace game
