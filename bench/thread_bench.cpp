// A worker's task run on the UI thread and answered, as a packaged file or a sound's state is asked for: the world lock
// passes to the UI thread and back. Each iteration is one such round trip; the UI thread waits for the worker's end,
// running its tasks meanwhile, as it does for a loading thread.
#include <benchmark/benchmark.h>

#include "runtime/ref.h"
#include "runtime/thread.h"

namespace quorvel {
namespace {

void UiTaskRoundTrip(benchmark::State& state) {
    constexpr int CALLS = 1000;
    int answered = 0;
    const int64_t handOvers = Thread::GetHandOverCount();
    for (auto _ : state) {
        const Ref<Thread> worker = Make<Thread>([&] {
            for (int call = 0; call < CALLS; call++) {
                answered += ui::Call([] { return 1; });
            }
        });
        worker->Start();
        worker->Join();
    }
    state.SetItemsProcessed(state.iterations() * CALLS);
    state.counters["hand-overs a call"] =
        static_cast<double>(Thread::GetHandOverCount() - handOvers) / static_cast<double>(state.iterations() * CALLS);
    benchmark::DoNotOptimize(answered);
}
BENCHMARK(UiTaskRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace quorvel
