// One step of a race of twelve cars. The budget is 100 microseconds, which is 500 times real time.
#include <benchmark/benchmark.h>

#include <optional>

#include "game/calendar/entry_data.h"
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

void StepOfTwelveCars(benchmark::State& state) {
    const bool played = test::PlayNewGame([&state] {
        std::optional<test::Race> race;
        for ([[maybe_unused]] auto iteration : state) {
            if (!race || race->form.state_ != RaceForm::STATE_RACE) {
                state.PauseTiming();
                race.reset();
                test::BeginNewGame();
                FillField(*App().entryData_[EntryData::ID_MASTER_GP]);
                race.emplace(test::RacePlan{.entry = EntryData::ID_MASTER_GP});
                race->RunToStart();
                state.ResumeTiming();
            }
            race->form._update(0);
        }
    });
    if (!played) state.SkipWithError("The game did not run");
}
// The game is loaded anew for each run, so there is only one.
BENCHMARK(StepOfTwelveCars)->Iterations(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace game
