// The game's resident memory above that of an empty OpenGL window opened by the same host layer, and whether it stays
// flat over fifty races and fifty loads of the save that they leave. Everything is drawn and rasterised, so textures
// and cached texts count. The budget is 100 MiB above the empty window, and no growth from the first ten races (or
// loads) to the last ten.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "framework/app/canvas.h"
#include "framework/io/record_store.h"
#include "game/core/app_data.h"
#include "game/core/game_save.h"
#include "game/core/save_slots.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_form.h"
#include "game/subwindow/sub_form.h"
#include "host/camera.h"
#include "host/fonts.h"
#include "host/screen.h"
#include "host/script_probe.h"
#include "runtime/clock.h"
#include "support/gl_test.h"
#include "support/race_harness.h"

namespace game {
namespace {

constexpr int RACES = 50;
constexpr int LOADS = 50;
/// The trend compares the mean of the first ten samples with that of the last ten.
constexpr int TREND_SAMPLES = 10;
/// A race is drawn every so many steps, which keeps fifty of them within minutes and still draws every scene.
constexpr int DRAW_EVERY_STEPS = 10;
/// Frames of the main screen drawn after each load.
constexpr int BASE_FRAMES = 30;
constexpr int64_t FRAME_MILLIS = 50;
constexpr double MIB = 1024.0 * 1024.0;

/// This process's resident set, in bytes.
int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0;
    int64_t resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

/// The highest resident set this process has had, in bytes.
int64_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(line.find_first_not_of(" \t", 6))) * 1024;
    }
    return 0;
}

/// The resident set of a copy of this process that opens the host's window, clears it and shows it, before anything
/// of the game is loaded. -1 when the copy fails.
int64_t EmptyWindowBytes() {
    int channel[2];
    if (pipe(channel) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        test::OpenTestScreen(host::DEFAULT_SCREEN_WIDTH, host::DEFAULT_SCREEN_HEIGHT);
        glFinish();
        const int64_t bytes = ResidentBytes();
        const bool sent = write(channel[1], &bytes, sizeof bytes) == sizeof bytes;
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    int64_t bytes = -1;
    if (child < 0 || read(channel[0], &bytes, sizeof bytes) != sizeof bytes) bytes = -1;
    close(channel[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    return bytes;
}

/// What the program's frame does after the update: the cameras, then `draw` over an empty list of the texts drawn,
/// then OpenGL until it has finished, and the ageing of the cached labels.
void DrawFrame(const std::function<void()>& draw) {
    host::LateUpdateCameras();
    host::RenderCameras();
    host::probe::SetTexts({});
    draw();
    glFinish();
    host::ExpireLabels();
}

/// The race form's drawing, in the paint bracket that the program's frame opens for it.
void PaintRace(RaceForm& form) {
    if (const Ref<Graphics> g = Canvas::BeginPaint()) {
        form.Draw(*g);
        Canvas::EndPaint();
    }
}

/// A race of the first event from its set-up to where the base takes over, drawn as it goes.
bool RunDrawnRace(int seed) {
    test::Race race(test::RacePlan{.seed = seed});
    int step = 0;
    const bool ended = race.RunUntil([&] {
        if (++step % DRAW_EVERY_STEPS == 0) DrawFrame([&] { PaintRace(race.form); });
        return race.form.mode_ == RaceForm::MODE_FIN || race.form.state_ == RaceForm::STATE_CELEMONY;
    });
    return ended && race.RunToEnd();
}

/// The main screen after a load, updated and drawn for a while, with any talk or notice over it closed.
void ShowTheBase() {
    FormManager& forms = FormManager::GetInstance();
    forms.ChangeCurrentForm(App().frmGame_, false);
    for (int frame = 0; frame < BASE_FRAMES; frame++) {
        if (const Ref<SubForm> window = As<SubForm>(forms.GetTopForm())) window->Pop();
        Clock::Advance(FRAME_MILLIS);
        forms.Execute();
        DrawFrame([&] { forms.OnDraw(); });
    }
}

double Mean(std::vector<int64_t>::const_iterator first, std::vector<int64_t>::const_iterator last) {
    return static_cast<double>(std::accumulate(first, last, int64_t{0})) / static_cast<double>(last - first);
}

/// Counters for one series of samples: its first ten and last ten, in MiB above the empty window.
void ReportTrend(benchmark::State& state, const std::string& name, const std::vector<int64_t>& samples,
                 int64_t window) {
    if (samples.size() < 2 * TREND_SAMPLES) return;
    const double first = Mean(samples.begin(), samples.begin() + TREND_SAMPLES);
    const double last = Mean(samples.end() - TREND_SAMPLES, samples.end());
    state.counters[name + "_first_ten_MiB"] = (first - static_cast<double>(window)) / MIB;
    state.counters[name + "_last_ten_MiB"] = (last - static_cast<double>(window)) / MIB;
}

void MemoryOverFiftyRacesAndLoads(benchmark::State& state) {
    const int64_t window = EmptyWindowBytes();
    if (window < 0) return state.SkipWithError("The empty window did not open");
    std::vector<int64_t> afterRaces;
    std::vector<int64_t> afterLoads;
    int64_t saveBytes = 0;
    int64_t loaded = 0;
    bool raced = true;
    const bool played = test::PlayNewGame(
        [&] {
            loaded = ResidentBytes();
            for ([[maybe_unused]] auto iteration : state) {
                for (int seed = 1; seed <= RACES && raced; seed++) {
                    raced = RunDrawnRace(seed);
                    afterRaces.push_back(ResidentBytes());
                }
                App().SaveGame(false, true);
                const Bytes save = RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SAVE);
                saveBytes = save.Length();
                for (int load = 0; load < LOADS; load++) {
                    app::LoadGame(save);
                    ShowTheBase();
                    afterLoads.push_back(ResidentBytes());
                }
            }
        },
        true);
    if (!played) return state.SkipWithError("The game did not run");
    if (!raced) return state.SkipWithError("A race did not end");
    state.counters["empty_window_MiB"] = static_cast<double>(window) / MIB;
    state.counters["loaded_above_window_MiB"] = static_cast<double>(loaded - window) / MIB;
    state.counters["peak_above_window_MiB"] = static_cast<double>(PeakResidentBytes() - window) / MIB;
    state.counters["save_bytes"] = static_cast<double>(saveBytes);
    ReportTrend(state, "races", afterRaces, window);
    ReportTrend(state, "loads", afterLoads, window);
}

// The game is loaded only once in a process, so there is one run.
BENCHMARK(MemoryOverFiftyRacesAndLoads)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace game
