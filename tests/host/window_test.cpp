// A real window on a virtual X display, driven from outside by xdotool.

#include <gmock/gmock.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "host/frame_loop.h"
#include "host/input.h"
#include "host/overlay.h"
#include "host/renderer.h"
#include "runtime/thread.h"
#include "support/gl_test.h"
#include "support/paths.h"
#include "support/scratch_folders.h"

// The desktop bus library, which SDL opens for input methods, never frees one buffer of its own.
extern "C" [[gnu::used]] const char* __lsan_default_suppressions() {
    return "leak:libdbus-1\n";
}

namespace host {
namespace {

using namespace quorvel;

/// Runs Xvfb on a free display number, and points DISPLAY at it.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int ends[2];
        if (pipe(ends) != 0) return;
        const std::string descriptor = std::to_string(ends[1]);
        const char* argv[] = {"Xvfb", "-displayfd",   descriptor.c_str(), "-screen",
                              "0",    "1024x1024x24", "-noreset",         nullptr};
        posix_spawnp(&server_, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ);
        close(ends[1]);
        char number[16] = {};
        for (char* next = number; read(ends[0], next, 1) == 1 && *next != '\n';) {
            next++;
        }
        close(ends[0]);
        if (number[0] != 0) name_ = ":" + std::to_string(std::atoi(number));
        setenv("DISPLAY", name_.c_str(), 1);
    }

    ~VirtualDisplay() { Stop(); }

    void Stop() {
        if (server_ == 0) return;
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
        server_ = 0;
    }

    bool IsUp() const { return !name_.empty(); }

private:
    pid_t server_ = 0;
    std::string name_;
};

void Xdotool(const std::string& commands) {
    EXPECT_EQ(std::system(("xdotool search --name '^Torvane$' " + commands).c_str()), 0) << commands;
}

struct TextField : Overlay {
    void OnInput(const InputEvent& event) override {
        if (event.type == InputEvent::Type::Text) text += event.text;
    }
    void Draw() override {}

    String text = "";
};

/// Does each thing as soon as the one before it has arrived.
struct Player : Behaviour {
    void Update() override {
        constexpr int PATIENCE_FRAMES = 600;
        if (++frames == PATIENCE_FRAMES) Quit();
        if (frames == 1) Xdotool("windowfocus --sync mousemove --window %1 100 50 click 1");
        if (GetKeyDown(key::LEFT)) {
            AddOverlay(field);
            SetTextInputArea(PixelRect{0, 0, 100, 20});
            Xdotool("windowfocus --sync");
            EXPECT_EQ(std::system("xdotool type Ace"), 0);
        }
        if (field->text == "Ace" && !std::exchange(resizing, true)) Xdotool("windowsize %1 640 360");
        if (GetScreenWidth() == 640 && !std::exchange(closing, true)) raise(SIGINT);
    }

    void OnGui(GuiEvent event) override {
        if (event == GuiEvent::Repaint) Clear(STATE_CLEAR_COLOR, COLOR_WHITE);
        if (event != GuiEvent::PointerUp) return;
        click = GetTouches()[0].position;
        EXPECT_EQ(std::system("xdotool key Left"), 0);
    }

    void OnApplicationPause(bool pause) override { paused = pause; }

    int frames = 0;
    Vector2 click;
    Ref<TextField> field = Make<TextField>();
    bool resizing = false;
    bool closing = false;
    bool paused = false;
};

/// The game itself in a window of its own, played by a script on its standard input that waits for what the real
/// pointer, moved by xdotool, does in between.
class PlayedProgram {
public:
    explicit PlayedProgram(const std::string& dataDir) {
        // A game that has ended on a failed step must fail the test, not end it.
        signal(SIGPIPE, SIG_IGN);
        int toGame[2];
        int fromGame[2];
        if (pipe(toGame) != 0 || pipe(fromGame) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toGame[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromGame[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, toGame[1]);
        posix_spawn_file_actions_addclose(&actions, fromGame[0]);
        // A sanitised game in a real window is not checked for leaks here, which the journeys do: at its exit the leak
        // checker's own tracer fails now and then on the threads that the display's libraries leave, and the desktop
        // bus library never frees one buffer of its own.
        setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
        const std::string program = test::BuildFolder() + "/torvane";
        const char* argv[] = {program.c_str(), "--data-dir", dataDir.c_str(),  "--now", "2026-06-01T09:00:00Z",
                              "--script",      "-",          "--window-input", nullptr};
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(toGame[0]);
        close(fromGame[1]);
        script_ = fdopen(toGame[1], "w");
        answers_ = fdopen(fromGame[0], "r");
    }

    ~PlayedProgram() { Finish(); }

    bool IsUp() const { return pid_ != 0 && script_ != nullptr && answers_ != nullptr; }

    /// Plays the lines, and waits until they have been played; false when the script failed or the game ended.
    bool Play(const std::string& lines) {
        const std::string done = "played " + std::to_string(++played_);
        std::fputs((lines + "echo \"" + done + "\"\n").c_str(), script_);
        std::fflush(script_);
        char line[4096];
        while (std::fgets(line, sizeof line, answers_) != nullptr) {
            if (std::string(line).starts_with(done)) return true;
        }
        return false;
    }

    /// Quits as a player would, and returns the exit code.
    int Finish() {
        if (pid_ == 0) return -1;
        std::fputs("quit\n", script_);
        std::fclose(script_);
        std::fclose(answers_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = 0;
    FILE* script_ = nullptr;
    FILE* answers_ = nullptr;
    int played_ = 0;
};

/// Takes the window away as soon as it is up, and notes how the game is ended.
struct Destroyer : Behaviour {
    static constexpr int PATIENCE_FRAMES = 200;

    explicit Destroyer(std::function<void()> destroy) : destroy(std::move(destroy)) {}

    void Update() override {
        if (++frames == 1) destroy();
        if (frames == PATIENCE_FRAMES) Quit();
    }

    bool EndedAsClosed() const { return frames < PATIENCE_FRAMES && paused && quitCalled; }

    void OnApplicationPause(bool pause) override { paused = pause; }
    void OnApplicationQuit() override { quitCalled = true; }

    std::function<void()> destroy;
    int frames = 0;
    bool paused = false;
    bool quitCalled = false;
};

struct RealWindow : testing::Test {
    RealWindow() {
        test::CloseTestScreen();
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}) {
            unsetenv(variable);
        }
        setenv("ALSOFT_DRIVERS", "null", 1);
        // The window asks the session bus for its input methods. With no bus address the bus library forks a
        // launcher to find one, and a fork of a threaded program under the address sanitiser can hang in the child
        // on a lock that another thread held; an address where no bus listens is refused at once.
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    }
    ~RealWindow() override { Thread::ResetAbortForTests(); }

    test::ScratchFolders folder;
    Player player;
};

TEST_F(RealWindow, TakesClicksKeysTextAndANewSize) {
    const VirtualDisplay display;
    ASSERT_TRUE(display.IsUp()) << "Xvfb did not start";
    EXPECT_EQ(host::Run({.dataDir = folder.Path("")}, player), EXIT_OK);
    EXPECT_EQ(player.click, (Vector2{100, DEFAULT_SCREEN_HEIGHT - 50}));
    EXPECT_EQ(player.field->text, "Ace");
    EXPECT_EQ(GetScreenHeight(), 360);
    EXPECT_TRUE(player.paused);
}

// The X library's own handler would end the program from inside the event poll, with the game's threads running.
TEST_F(RealWindow, EndsAsAClosedWindowDoesWhenAnotherProgramDestroysIt) {
    const VirtualDisplay display;
    ASSERT_TRUE(display.IsUp()) << "Xvfb did not start";
    Destroyer destroyer([] { Xdotool("windowclose"); });
    EXPECT_EQ(host::Run({.dataDir = folder.Path("")}, destroyer), EXIT_OK);
    EXPECT_TRUE(destroyer.EndedAsClosed());
}

// Without its display SDL cannot close its video, so the run is a process of its own, which must also end cleanly.
TEST_F(RealWindow, EndsAsAClosedWindowDoesWhenTheDisplayGoes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            VirtualDisplay display;
            Destroyer destroyer([&] { display.Stop(); });
            const bool ended = display.IsUp() && host::Run({.dataDir = folder.Path("")}, destroyer) == EXIT_OK;
            std::exit(ended && destroyer.EndedAsClosed() ? EXIT_SUCCESS : EXIT_FAILURE);
        },
        testing::ExitedWithCode(EXIT_SUCCESS), "");
}

// The arrows beside the owner's career, clicked with the mouse, focus the career and step it either way.
TEST_F(RealWindow, TheOwnersCareerStepsByClicksOnItsArrows) {
    const VirtualDisplay display;
    ASSERT_TRUE(display.IsUp()) << "Xvfb did not start";
    PlayedProgram game(folder.Path(""));
    ASSERT_TRUE(game.IsUp());
    ASSERT_TRUE(game.Play(R"(tap "Accept and start"
until "Quit"
wait 140
tap 240 400
tap "Team name"
type "Ryu"
tap "Confirm"
until "Ryu"
tap "Next"
until "Start the game"
until "Professor"
)"));
    Xdotool("windowfocus --sync mousemove --window %1 399 290 click 1");
    EXPECT_TRUE(game.Play("until \"Chef\" 100\n"));
    Xdotool("mousemove --window %1 146 290 click 1");
    EXPECT_TRUE(game.Play("until \"Professor\" 100\n"));
    EXPECT_EQ(game.Finish(), EXIT_OK);
}

TEST_F(RealWindow, SaysSoWhenThereIsNoDisplay) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(host::Run({.dataDir = folder.Path("")}, player), EXIT_FAILED);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("no display"));
    EXPECT_EQ(player.frames, 0);
}

}  // namespace
}  // namespace host
