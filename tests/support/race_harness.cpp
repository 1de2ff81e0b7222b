/*
 * Plays a new game without its screens and drives races step by step. PlayNewGame runs an
 * UndrawnGame in the ApplicationManager: a thread loads the resources, begins the game and has the
 * test's play run on the UI thread, after which OnDraw reports the text that the script waits for.
 * Within play, a Race enters a car built to match a rival, and its Run functions call Step until
 * the form reaches a state, answering the setup window and pressing keys on the way.
 */
#include "support/race_harness.h"

#include <gtest/gtest.h>

#include "framework/app/application_manager.h"
#include "framework/app/canvas.h"
#include "framework/render/graphics.h"
#include "game/core/car.h"
#include "game/core/human.h"
#include "game/core/main.h"
#include "game/core/new_game.h"
#include "game/core/owner.h"
#include "game/core/records/entry_data.h"
#include "game/core/save_recovery.h"
#include "game/lifecycle/boot_loading.h"
#include "game/screen/car_drawing.h"
#include "game/screen/form_manager.h"
#include "game/subwindow/sub_form.h"
#include "host/escaped_errors.h"
#include "host/files.h"
#include "host/frame_loop.h"
#include "host/script_probe.h"
#include "runtime/clock.h"
#include "support/config_scope.h"
#include "support/game_scope.h"
#include "support/gl_test.h"
#include "support/scratch_folders.h"

namespace test {

using namespace game;

namespace {

// Filled anew by each run's loading and kept after it, so that TitleCarModels can still return the
// models once the game is gone.
Vector<Ref<Human>> titleCarModels;

constexpr const char* END_OF_PLAY = "End of play";
constexpr int PLAYER_BODY = 0;
/// Ten minutes of race time.
constexpr int MAX_STEPS = 12'000;

/// A program without any form ends.
struct Backdrop : FormBase {
    Backdrop() : FormBase(0) {}
};

class UndrawnGame : public Main {
public:
    explicit UndrawnGame(std::function<void()> play) : play_(std::move(play)) {}

    void OnCreate() override {
        SetViewport(240, 280);
        AppData::GetInstance();
        FormManager::GetInstance().ChangeCurrentForm(Make<Backdrop>(), false);
    }

    void OnStart() override {
        Make<JThread>([this] {
            host::RunGuarded("the game", [this] { LoadAndPlay(); });
            ended_ = true;
        })->Start();
    }

    void OnResume() override {}
    // Frames advance nothing, so the game moves just by what play calls.
    void OnUpdate() override {}

    void OnDraw() override {
        if (ended_) host::probe::ReportText(END_OF_PLAY, {});
    }

private:
    void LoadAndPlay() {
        RunOnUiThread(
            [] {
                bool firstBoot = false;
                LoadOrRepairSystemSave([] {}, firstBoot);
            },
            true);
        RunOnUiThread(LoadTitleResources, true);
        const Vector<Ref<Human>> carModels = LoadGameResources(loaded_, toLoad_);
        titleCarModels = carModels;
        // The title's loading bar fills only as far as the loader counts what it announces.
        if (loaded_ != RESOURCE_LOAD_STEPS) ADD_FAILURE() << "The loader counted " << loaded_ << " steps";
        // The title shows its cars, for the new team's colour, before any crew exists.
        RunOnUiThread(
            [&carModels] {
                // The lambda refers to a local of LoadAndPlay, so this call has to wait for the UI
                // thread.
                Graphics g;
                for (const Ref<Human>& model : carModels) {
                    app::DrawCar(g, 120, 120, *model, Human::DIR_DOWN, 0);
                }
            },
            true);
        RunOnUiThread(BeginNewGame, true);
        // Where the program would show its base, and so end its start.
        host::EndOfStart();
        // The whole play is one call on the UI thread, so no frame of the program falls between
        // its steps.
        RunOnUiThread(play_, true);
    }

    std::function<void()> play_;
    int loaded_ = 0;
    int toLoad_ = 0;
    bool ended_ = false;
};

// Takes three specks from the entry's first racer, scaled by strength in percent and rounded down:
// 155 at a strength of 90 gives 139. The entry needs at least one racer.
Ref<Car> BuildCar(const EntryData& entry, int strength) {
    const auto car = Make<Car>(race::PLAYER_TEAM, App().garage_.Size(), PLAYER_BODY);
    // Fills all the specks first; called later, it would overwrite the three set below.
    car->ResetSpeck(true);
    const Array<int>& rival = entry.racers_[0];
    car->speck_[CarData::SPECK_SPEED] = rival[EntryData::RACER_SPEED] * strength / 100;
    car->speck_[CarData::SPECK_ACCEL] = rival[EntryData::RACER_ACCEL] * strength / 100;
    car->speck_[CarData::SPECK_CURVE] = rival[EntryData::RACER_CURVE] * strength / 100;
    car->durability_ = car->GetDurabilityMax();
    App().garage_.Add(car);
    return car;
}

// The key state is worked out even when nothing is pressed, so that a press from the step before
// does not linger.
void PressSelect(bool down) {
    Canvas& canvas = *App().canvas_;
    if (down) canvas.KeyClick(Canvas::KEY_SELECT);
    canvas.DecideKeyState();
}

}  // namespace

const Vector<Ref<Human>>& TitleCarModels() {
    return titleCarModels;
}

bool PlayNewGame(const std::function<void()>& play, bool rasterise) {
    const ConfigScope config;
    const ScratchFolders folders;
    host::SetPackageFolder("");
    CloseTestScreen();
    const GameScope fresh;

    host::Options options{.dataDir = folders.Path(""), .language = "ja", .headless = true, .noRaster = !rasterise};
    options.script = folders.Path("script.txt");
    const std::string script = std::string("until \"") + END_OF_PLAY + "\" 5000\n";
    host::WriteFile(options.script, std::vector<uint8_t>(script.begin(), script.end()));
    const int code = ApplicationManager::Run(options, [&play] { return Make<UndrawnGame>(play); });
    Thread::ResetAbortForTests();
    return code == host::EXIT_OK;
}

// Needs the loaded game resources, and both callers run it on the UI thread.
void BeginNewGame() {
    app::NewGame("Testers", 0);
    App().owner_ = Make<Owner>();
    App().owner_->NewGame();
}

Race::Race(const RacePlan& plan) : form(*App().frmRace_), shown_(plan.shown) {
    EntryData& entry = *App().entryData_[plan.entry];
    Clock::SetSeed(plan.seed ^ Clock::NowMillis());
    // A grand prix that has passed its first circuit goes on: with nextCircuit_ at 2 the entry is
    // left as it is, while at 0 it is entered anew.
    const bool seriesUnderWay = entry.IsGrandPrix() && entry.nextCircuit_ > 0;
    if (!seriesUnderWay) entry.Entry();
    // The rivals that set the car's level can come from another entry; -1 means the entry being
    // raced.
    const Ref<Car> car = BuildCar(plan.rivalsOf == -1 ? entry : *App().entryData_[plan.rivalsOf], plan.strength);
    SaveInt(SAVEI_OPEN_RACE) = plan.entry;
    SaveInt(SAVEI_RACE_GROUP1) = 0;
    SaveInt(SAVEI_RACE_MACHINE1) = car->id_;
    // One car takes part, so the second group and machine are -1.
    SaveInt(SAVEI_RACE_GROUP2) = -1;
    SaveInt(SAVEI_RACE_MACHINE2) = -1;
    // Runs before the form's Init, so a test can still change what Init will find.
    if (plan.entered) plan.entered();
    if (!shown_) {
        form.Init();
        return;
    }
    FormManager& forms = FormManager::GetInstance();
    forms.ChangeCurrentForm(App().frmRace_, false);
    // Carries out the change of form at once, since play holds the UI thread and no frame comes to
    // do it.
    forms.ExecuteInitAndFinish();
}

Race::~Race() {
    if (!shown_) {
        form.Finish();
        return;
    }
    FormManager& forms = FormManager::GetInstance();
    // The backdrop takes the race's place, so that the program is not left without a form.
    forms.ChangeCurrentForm(Make<Backdrop>(), false);
    forms.ExecuteInitAndFinish();
}

/// As the window does for a setup that adds nothing to the car.
void Race::AnswerSetup() {
    Human& car = *form.dialog_->human_;
    car.ResetCornerSpeed();
    car.SetTargetSection(1);
    // The result is the time of the last racer in prelimRacers_, so the list must not be empty.
    form.dialog_->result_ = form.prelimRacers_.LastElement()[RaceForm::RACERINFO_PRE_TIME];
}

/// The windows that the race opened are answered here rather than by their own steps, so they close unopened, as a
/// player closes them, and leave the race on top of the stack.
void Race::CloseWindows() {
    FormManager& forms = FormManager::GetInstance();
    // Goes from the top down, so that a pop does not shift the forms still to be visited.
    for (int index = forms.GetFormsNum() - 1; index >= 0; index--) {
        const Ref<FormBase> window = forms.GetForm(index);
        if (window != App().frmRace_ && FormManager::CheckUsable(window)) forms.Pop(window);
    }
    forms.ExecuteInitAndFinish();
}

void Race::Step() {
    // Answered before the update, which then finds the result already in the window.
    if (form.dialog_ && form.dialog_->type_ == TYPE_SETUP) AnswerSetup();
    const bool reading = form.state_ == RaceForm::STATE_PRELIMINARY || form.state_ == RaceForm::STATE_RESULT;
    // Down on even frames and up on odd ones, so that the form sees separate presses: frame 10
    // presses, frame 11 lets go.
    PressSelect(reading && form.frame_ % 2 == 0);
    form._update(0);
    if (shown_) CloseWindows();
}

// Tests before each step, so a condition that already holds costs none. False means that MAX_STEPS
// passed without it.
bool Race::RunUntil(const std::function<bool()>& done) {
    for (int step = 0; step < MAX_STEPS && !done(); step++) {
        Step();
    }
    return done();
}

bool Race::RunToStart() {
    return RunUntil([this] { return form.state_ == RaceForm::STATE_RACE; });
}

bool Race::RunToGoal() {
    return RunUntil([this] { return form.state_ == RaceForm::STATE_RESULT; });
}

// Stops at the end or at STATE_CELEMONY, whichever comes first. From the latter it starts the
// closing sequence directly instead of stepping on, so true does not promise MODE_FIN.
bool Race::RunToEnd() {
    const auto isOver = [this] { return form.mode_ == RaceForm::MODE_FIN; };
    if (!RunUntil([&] { return isOver() || form.state_ == RaceForm::STATE_CELEMONY; })) return false;
    if (!isOver()) race::StartClosingSequence(form);
    return true;
}

}  // namespace test
