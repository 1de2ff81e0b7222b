// One step of a race of twelve cars, alone and with the drawing code of its frame as the program draws it in its
// window of 480 x 800, with the surfaces laid out and the race as the current form, without OpenGL and then rasterised
// beside the same pixels handed straight to OpenGL in the same run. The budgets are 100 microseconds for the step,
// which is 500 times real time, and 2 milliseconds for the frame.
#include <benchmark/benchmark.h>

#include <optional>

#include "game/core/records/entry_data.h"
#include "game/screen/form_manager.h"
#include "host/camera.h"
#include "host/renderer.h"
#include "raw_quads.h"
#include "support/race_harness.h"

namespace game {
namespace {

constexpr int RIVALS = 11;

/// Repeats the event's rivals until the grid is full.
void FillField(EntryData& entry) {
    const Array<Array<int>> listed = entry.racers_;
    entry.racers_ = Array<Array<int>>(RIVALS);
    for (int row = 0; row < RIVALS; row++) {
        entry.racers_[row] = listed[row * listed.Length() / RIVALS].Clone();
    }
    entry.entries_ = RIVALS;
}

/// The drawing that the program's frame does while the race is its current form: the cameras' passes, and the form
/// stack drawn over the surfaces laid out for the window in the screen's frame. False when nothing was drawn.
bool DrawRace() {
    const int64_t drawsBefore = host::GetDrawCallCount();
    host::LateUpdateCameras();
    host::RenderCameras();
    host::BeginScreenFrame();
    FormManager::GetInstance().OnDraw();
    host::EndScreenFrame();
    return host::GetDrawCallCount() != drawsBefore;
}

/// Steps a race of twelve cars at the masters' event, starting it again whenever it leaves the racing itself.
void RunTwelveCars(benchmark::State& state, bool drawn, bool rasterised = false) {
    int drawnFrames = 0;
    bench::FrameTimer timer(state, rasterised);
    const bool played = test::PlayNewGame(
        [&] {
            std::optional<test::Race> race;
            for ([[maybe_unused]] auto iteration : state) {
                if (!race || race->form.state_ != RaceForm::STATE_RACE) {
                    state.PauseTiming();
                    race.reset();
                    test::BeginNewGame();
                    FillField(*App().entryData_[EntryData::ID_MASTER_GP]);
                    race.emplace(test::RacePlan{.entry = EntryData::ID_MASTER_GP, .shown = drawn});
                    race->RunToStart();
                    // In play the countdown's frames have drawn the race, and sent its pictures to OpenGL, before
                    // the racing begins.
                    if (rasterised) {
                        bench::TimeFrame(DrawRace);
                    } else if (drawn) {
                        DrawRace();
                    }
                    state.ResumeTiming();
                }
                timer.Time([&] {
                    race->form._update(0);
                    if (drawn && DrawRace()) drawnFrames++;
                });
            }
        },
        rasterised);
    if (!played) state.SkipWithError("The game did not run");
    if (drawn) state.counters["drawn_frames"] = drawnFrames;
    timer.Report();
}

void StepOfTwelveCars(benchmark::State& state) {
    RunTwelveCars(state, false);
}

void FrameOfTwelveCars(benchmark::State& state) {
    RunTwelveCars(state, true);
}

void RasterisedFrameOfTwelveCars(benchmark::State& state) {
    RunTwelveCars(state, true, true);
}

// The game is loaded anew for each run, so there is only one.
BENCHMARK(StepOfTwelveCars)->Iterations(10'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameOfTwelveCars)->Iterations(2'000)->Unit(benchmark::kMillisecond);
BENCHMARK(RasterisedFrameOfTwelveCars)->Iterations(1'000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
