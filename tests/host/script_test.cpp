/*
 * Runs short text scripts against a toy application through host::Run, then checks the exit code,
 * the captured stderr and the state the application ends in. Script::Play writes the script to a
 * scratch folder, resets the Menu and runs it headless with a fixed seed and start time. Within
 * the Menu, ShowRow draws a text and reports its rectangle to the probe, OnGui turns a lifted
 * finger back into a row number, and a later Update acts on that row, mostly by changing the
 * status line that scripts wait for.
 */
#include <gmock/gmock.h>

#include <csignal>

#include "host/files.h"
#include "host/fonts.h"
#include "host/frame_loop.h"
#include "host/input.h"
#include "host/overlay.h"
#include "host/renderer.h"
#include "host/script_probe.h"
#include "runtime/clock.h"
#include "runtime/thread.h"
#include "support/gl_test.h"
#include "support/scratch_folders.h"

namespace host {
namespace {

using namespace quorvel;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr float ROW_HEIGHT = 30.0f;

// Rows start 30 apart and are 20 high, so row 3 spans 90 to 110, and a tap on its middle gives 100
// / 30, row 3 again, in Menu::OnGui. The reported rectangle has to match the drawn text for that
// to hold.
void ShowRow(const String& text, int row) {
    const TextStyle style{.fontSize = 20, .textColor = COLOR_WHITE};
    const float y = static_cast<float>(row) * ROW_HEIGHT;
    DrawLabel(text, 10, y, style);
    probe::ReportText(text, {10, y, MeasureText(text, style).x, 20});
}

/// Asks for a name, and closes on a click.
struct NameDialog : Overlay {
    void OnInput(const InputEvent& event) override {
        if (event.type == InputEvent::Type::Text) name += event.text;
        // Or-ing keeps the flag set when more events arrive before the overlay loop tests it; a
        // plain assignment would let a following text event clear it.
        done |= event.type == InputEvent::Type::PointerUp;
    }

    void Draw() override {
        FillGuiRect({0, 0, 5, 5}, {1, 0, 0, 0.5f});
        ShowRow("Done", 20);
    }

    String name = "";
    bool done = false;
};

/// A column of buttons, and a status line below them.
struct Menu : Behaviour {
    // A label's index is its row. "Race" also begins "Race  results", and "Buy" stands twice,
    // which gives the scripts an exact, a partial and an ambiguous match to try.
    static constexpr std::array BUTTONS{"Race",    "Race  results", "Buy",   "Buy",  "Name",   "Null",
                                        "Picture", "Kana",          "Throw", "Load", "Signal", "Exit"};

    void Update() override {
        frames++;
        if (GetKeyDown(key::ESCAPE)) status = "Back";
        if (GetMouseWheel() < 0.0f) status = "Scrolled";
        // The row is taken out before Act runs, so a button that throws or opens the dialog's
        // nested loop leaves no tap behind to be acted on again.
        if (tapped) Act(*std::exchange(tapped, std::nullopt));
    }

    void OnGui(GuiEvent event) override {
        if (event == GuiEvent::Repaint) return Paint();
        const Touch& touch = GetTouches()[0];
        if (touch.phase == TouchPhase::Began) {
            EXPECT_TRUE(AcceptsTouches());
            // A finger put down at the left edge is refused until it is lifted, as a finger is that was down when a
            // window opened.
            grabbed = touch.position.x < 5;
        }
        if (grabbed) {
            // The lifting event ends the refusal but still returns, so a refused finger neither
            // adds to dragged nor taps a row.
            grabbed = touch.phase != TouchPhase::Ended;
            return;
        }
        if (touch.phase == TouchPhase::Moved) dragged += touch.deltaPosition.x;
        // Touch positions count up from the bottom and rows count down from the top, hence the
        // subtraction: a tap 70 below the top gives 70 / 30, row 2. The end of a drag sets a row
        // too.
        if (touch.phase == TouchPhase::Ended) tapped = ToInt((DEFAULT_SCREEN_HEIGHT - touch.position.y) / ROW_HEIGHT);
    }

    bool AcceptsTouches() override { return frames > 10 && !grabbed; }
    void OnApplicationPause(bool) override { calls.push_back("pause"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }

    void Paint() {
        Clear(STATE_CLEAR_COLOR, {0, 0, 1, 1});
        for (int row = 0; row < std::ssize(BUTTONS); row++) {
            ShowRow(BUTTONS[row], row);
        }
        // The texts below are reported as part of a form that lies behind, so a script can wait
        // for "Ready" but cannot tap it.
        const probe::FormScope behind("Base", false);
        ShowRow(status, 15);
        ShowRow(Concat("Hour ", Clock::NowMillis() / 3'600'000), 16);
    }

    void Act(int row) {
        status = Concat("Row ", row);
        // A row below the last label, such as 700 / 30 = 23 after a drag, gets an empty name that
        // matches no button.
        const String button = row < std::ssize(BUTTONS) ? BUTTONS[row] : "";
        if (button == "Name") AskName();
        if (button == "Null") SwallowNullError();
        if (button == "Picture") probe::ReportMissingPicture("car.png");
        if (button == "Kana") status = "ﾒﾆｭｰ";
        if (button == "Throw") throw IOException("The disk is full.");
        if (button == "Load") StartLoading();
        if (button == "Signal") std::raise(SIGTERM);
        if (button == "Exit") Quit();
    }

    void AskName() {
        const Ref<NameDialog> dialog = Make<NameDialog>();
        AddOverlay(dialog);
        SetTextInputArea(PixelRect{});
        // Blocks inside Update until a click sets done. The result is false when the run ends
        // first, as it does when the script fails with the dialog open.
        status = RunOverlayLoop([&] { return dialog->done; }) ? "Team " + dialog->name : "Abandoned";
        RemoveOverlay(*dialog);
    }

    // The exception is caught here, yet a script still fails on it unless it says "allow null".
    static void SwallowNullError() {
        try {
            Ref<Object>()->ToString();
        } catch (const Exception&) {
        }
    }

    void StartLoading() {
        Make<Thread>([this] {
            Thread::Sleep(2000);
            // With the frame count and the clock seed in the text, a worker that woke in another
            // frame on a second run would change the status.
            ui::Run([this] { status = Concat("Loaded in frame ", frames, " with seed ", ClockSeed()); });
            // Keeps the worker asleep past the end of the script, so the run has to finish without
            // waiting for it.
            Thread::Sleep(1'000'000'000);
        })->Start();
    }

    int frames = 0;
    bool grabbed = false;
    float dragged = 0.0f;
    std::optional<int> tapped;
    String status = "Ready";
    std::vector<std::string> calls;
};

struct Script : testing::Test {
    Script() { test::CloseTestScreen(); }

    void Write(const std::string& name, const std::string& text) {
        WriteFile(folder.Path(name), std::vector<uint8_t>(text.begin(), text.end()));
    }

    // Returns the host's exit code and leaves its stderr in errors. Pictures are rasterised only
    // on request, for a test that reads pixels.
    int Play(const std::string& script, bool raster = false) {
        Write("main.txt", script);
        // Without a new menu, a second Play in the same test would still see the calls, frames and
        // status of the first.
        menu = {};
        testing::internal::CaptureStderr();
        const int exitCode = host::Run({.dataDir = folder.Path(""),
                                        .script = folder.Path("main.txt"),
                                        .headless = true,
                                        .noRaster = !raster,
                                        .seed = 5,
                                        .now = 0},
                                       menu);
        Thread::ResetAbortForTests();
        errors = testing::internal::GetCapturedStderr();
        return exitCode;
    }

    test::ScratchFolders folder;
    Menu menu;
    std::string errors;
};

TEST_F(Script, EveryCommandReachesTheApplication) {
    Write("parts/shop.txt", "tap \"Buy\" 2\nuntil \"Row 3\" 0");
    // The second "Buy" is row 3, and 130 minutes from time 0 are 7,800,000 ms, which divide down
    // to hour 2. The last tap must never be played, as its exception would fail the run.
    EXPECT_EQ(Play(R"(
        tap "Race"            # the exact match wins
        until "Row 0" 0
        tap "e results"
        gone "Row 0"
        include parts/shop.txt
        tap 50 70
        until "Row 2" 0
        drag 10 700 110 700
        press 10 700
        press 30 700
        release
        wheel -1
        until "Scrolled" 0
        key Escape
        until "Back" 0
        advance 130m
        until "Hour 2" 0
        tap "Name"
        type "風"
        tap "Done"
        until "Team 風"
        quit
        tap "Throw")"),
              EXIT_OK)
        << errors;
    // The drag adds 100, and the second press moves the finger already down from 10 to 30, adding
    // 20.
    EXPECT_FLOAT_EQ(menu.dragged, 120.0f);
    EXPECT_THAT(menu.calls, ElementsAre("pause", "quit"));
}

TEST_F(Script, AFingerThatIsDownMovesAndLiftsAtOnceThoughTheApplicationRefusesIt) {
    EXPECT_EQ(Play(R"(
        press 2 700
        press 30 700
        press 60 700
        release
        tap "Race"
        until "Row 0" 0)"),
              EXIT_OK)
        << errors;
    EXPECT_FLOAT_EQ(menu.dragged, 0.0f);
}

TEST_F(Script, AFailureNamesItsLineAndTheVisibleTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"until \"Garage\" 3", "\"Garage\" did not appear within 3 frames"},
        {"gone \"Ready\" 3", "did not go away"},
        {"tap \"Buy\"", "matches 2 texts"},
        {"tap \"Ready\"", "could not be tapped"},
        {"tap 480 0", "off the screen"},
        {"tap \"Null\"", "NullReferenceException"},
        {"tap \"Picture\"", "car.png"},
        {"tap \"Kana\"", "Japanese text was drawn: ﾒﾆｭｰ"},
        {"tap \"Throw\"", "The disk is full."},
        {"jump", "no command jump"},
        {"wait soon", "expected a number of frames"},
        {"wait 1 2", "unexpected 2"},
        {"advance 5", "expected a time"},
        {"type \"open", "not closed"},
        {"allow everything", "not everything"},
        {"include main.txt", "nested too deeply"},
    };
    for (const auto& [line, complaint] : cases) {
        EXPECT_EQ(Play(std::string("wait 1\n") + line), EXIT_FAILED) << line;
        EXPECT_THAT(errors, HasSubstr(std::string("main.txt:2: ") + line));
        EXPECT_THAT(errors, HasSubstr(complaint));
        EXPECT_THAT(errors, HasSubstr("\"Hour 0\"  Base (behind)")) << line;
    }
}

TEST_F(Script, AllowedFaultsPassButNotOthers) {
    EXPECT_EQ(Play("allow null\nallow japanese\ntap \"Null\"\ntap \"Kana\""), EXIT_OK) << errors;
    EXPECT_EQ(Play("allow index\ntap \"Null\""), EXIT_FAILED);
}

TEST_F(Script, ADialogCoversTheApplicationAndYieldsToQuitting) {
    const std::string shot = folder.Path("dialog.png");
    EXPECT_EQ(Play("tap \"Name\"\nwait 5\nshot " + shot + "\ntap \"Race\"", true), EXIT_FAILED);
    EXPECT_THAT(errors, HasSubstr("\"Race\" could not be tapped"));
    EXPECT_EQ(menu.status, "Abandoned");

    // The veil lies once over the last picture, however many frames the dialog has drawn.
    const std::optional<Bitmap> picture = DecodeImage(*ReadFile(shot));
    // Half-transparent red over blue leaves 255 / 2, about 128, in both channels; a second layer
    // would lift red to about 191.
    EXPECT_NEAR(picture->pixels.front().r, 128, 1);
    EXPECT_NEAR(picture->pixels.front().b, 127, 1);
}

TEST_F(Script, RunsWithWorkersRepeatExactlyAndEndWhileTheySleep) {
    const std::string script = "tap \"Load\"\nuntil \"Loaded\"";
    ASSERT_EQ(Play(script), EXIT_OK) << errors;
    const String first = menu.status;
    ASSERT_EQ(Play(script), EXIT_OK) << errors;
    EXPECT_EQ(menu.status, first);
}

TEST_F(Script, ASignalPausesBeforeQuittingAndAnEarlyEndFails) {
    EXPECT_EQ(Play("tap \"Signal\"\nwait 100"), EXIT_OK) << errors;
    EXPECT_THAT(menu.calls, ElementsAre("pause", "quit"));

    // Quit called by the application itself brings no pause, and it fails the run because a
    // command is still waiting.
    EXPECT_EQ(Play("tap \"Exit\"\nuntil \"Garage\""), EXIT_FAILED);
    EXPECT_THAT(errors, HasSubstr("ended before the script did"));
    EXPECT_THAT(menu.calls, ElementsAre("quit"));
}

}  // namespace
}  // namespace host
