// From the start of the program to the end of its loading, with a saved game, on a warm disk. Each run is a new
// process. The run that quits at once gives the part that loading does not explain: the program's own start and end,
// and with a display the creation of the OpenGL context.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/paths.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// A team founded and saved, in a folder that is gone again at the end.
class SavedGame {
public:
    SavedGame() {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Write("found.txt", "include " + test::SourceFolder() + "/tests/journeys/steps/new_team.txt\n" +
                               "tap \"Menu\"\ntap \"Save\"\nuntil \"Game saved.\"\ntap \"OK\"\nuntil \"Menu\"\n");
        Write("quit.txt", "quit\n");
        // The first frame is drawn once loading has ended; the texts on it tell the benchmark so.
        Write("load.txt", "wait 1\ntexts\n");
        if (Run("--no-raster", "found.txt", false).count() < 0) throw std::runtime_error("no team");
    }
    ~SavedGame() { fs::remove_all(folder_); }

    /// Until the first line that the program prints, or its end when `untilOutput` is false.
    Clock::duration Run(const std::string& display, const std::string& script, bool untilOutput) const {
        const std::string program = test::BuildFolder() + "/torvane";
        const std::string save = (folder_ / "save").string();
        const std::string file = (folder_ / script).string();
        std::vector<std::string> words = {program, display, "--data-dir",           save,       "--language",
                                          "en",    "--now", "2026-06-01T10:00:00Z", "--script", file};
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);

        int output[2];
        if (pipe(output) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);

        const Clock::time_point start = Clock::now();
        pid_t child = 0;
        const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(output[1]);
        if (failed != 0) throw std::runtime_error("cannot start " + program);

        Clock::time_point end = start;
        char byte = 0;
        bool printed = false;
        while (read(output[0], &byte, 1) == 1) {
            if (untilOutput && byte == '\n' && !printed) end = Clock::now();
            printed = printed || byte == '\n';
        }
        close(output[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!untilOutput) end = Clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the program failed");
        return end - start;
    }

private:
    void Write(const std::string& name, const std::string& text) const { std::ofstream(folder_ / name) << text; }

    fs::path folder_ = fs::temp_directory_path() / ("torvane_boot_bench_" + std::to_string(getpid()));
};

const SavedGame& TheSavedGame() {
    static const SavedGame game;
    return game;
}

void Measure(benchmark::State& state, const std::string& display, const std::string& script, bool untilOutput) {
    const SavedGame& game = TheSavedGame();
    game.Run(display, script, untilOutput);  // Warms the disk cache.
    for (auto _ : state) {
        const Clock::duration took = game.Run(display, script, untilOutput);
        state.SetIterationTime(std::chrono::duration<double>(took).count());
    }
}

void StartToEndOfLoading(benchmark::State& state, const std::string& display) {
    Measure(state, display, "load.txt", true);
}

void StartAndQuit(benchmark::State& state, const std::string& display) {
    Measure(state, display, "quit.txt", false);
}

}  // namespace

BENCHMARK_CAPTURE(StartToEndOfLoading, Display, std::string("--headless"))
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartToEndOfLoading, NoDisplay, std::string("--no-raster"))
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartAndQuit, Display, std::string("--headless"))
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartAndQuit, NoDisplay, std::string("--no-raster"))
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
