/*
 * Runs the program headless under a script, from a start that goes straight to the main screen.
 * PlayMainScreen sets the surroundings of one run, writes the script to a file and hands
 * ApplicationManager a MainScreenGame. That game starts a loading thread, which sends the work on
 * saves, title resources and forms to the UI thread in a fixed order; OnUpdate later runs the
 * test's setUp once. ExpectMainScreenPlay does the same in a child process and judges it by its
 * exit code.
 */
#include "support/drawn_game.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "framework/app/application_manager.h"
#include "framework/app/canvas.h"
#include "framework/base/config.h"
#include "framework/platform/plugin_services.h"
#include "framework/render/graphics.h"
#include "framework/text/language.h"
#include "game/core/app_data.h"
#include "game/core/form_stack.h"
#include "game/core/game_save.h"
#include "game/core/main.h"
#include "game/core/save_recovery.h"
#include "game/lifecycle/boot_loading.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_form.h"
#include "host/escaped_errors.h"
#include "host/files.h"
#include "host/options.h"
#include "runtime/thread.h"
#include "support/config_scope.h"
#include "support/game_scope.h"
#include "support/gl_test.h"
#include "support/race_harness.h"
#include "support/scratch_folders.h"

namespace test {

using namespace game;

namespace {

constexpr int VIEWPORT_WIDTH = 240;
constexpr int VIEWPORT_HEIGHT = 280;

/// Stands in for the title while the packages load.
struct Backdrop : FormBase {
    Backdrop() : FormBase(0) {}
};

/// The game's own frame, over a start that skips the title.
class MainScreenGame : public Main {
public:
    MainScreenGame(std::function<void()> setUp, bool continues) : setUp_(std::move(setUp)), continues_(continues) {}

    /// As the game's own, but without the title.
    void OnCreate() override {
        AppPlugin::Init(Language::Get(), Config::PRINT);
        SetViewport(VIEWPORT_WIDTH, VIEWPORT_HEIGHT);
        AppData::GetInstance();
        Canvas& canvas = Canvas::GetInstance();
        canvas.SetBackground(Graphics::GetColorOfRGB(0, 0, 0));
        canvas.SetDisplayCurrent(*this);
        FormManager::GetInstance().ChangeCurrentForm(Make<Backdrop>(), false);
        Language::LoadTranslateTable();
    }

    void OnStart() override {
        // Loading has a thread of its own because it hands work to the UI thread and goes on when
        // that is done; run on the UI thread itself, it would hold up the frames.
        Make<JThread>([this] { host::RunGuarded("the loading", [this] { LoadAndOpen(continues_); }); })->Start();
    }

    void OnResume() override {}

    void OnUpdate() override {
        Main::OnUpdate();
        // The exchange empties setUp_ before the call, so it runs once even if the main screen
        // later comes back on top.
        if (setUp_ && IsMainScreenUp()) std::exchange(setUp_, nullptr)();
    }

private:
    static void LoadAndOpen(bool continues) {
        int loaded = 0;
        int toLoad = 0;
        RunOnUiThread(
            [] {
                bool firstBoot = false;
                LoadOrRepairSystemSave([] {}, firstBoot);
            },
            true);
        RunOnUiThread(LoadTitleResources, true);
        LoadGameResources(loaded, toLoad);
        RunOnUiThread(
            [continues] {
                if (continues) {
                    LoadGameOrMirror([](const Bytes& data) { app::LoadGame(data); });
                } else {
                    BeginNewGame();
                }
                // Stored in App() as well as shown, because IsMainScreenUp looks for the screen
                // there.
                App().frmGame_ = Make<GameForm>();
                FormManager::GetInstance().ChangeCurrentForm(App().frmGame_, true);
            },
            true);
    }

    static bool IsMainScreenUp() {
        // Null until the loading has made the form, so this test comes first. A window on top or
        // another state of the form also delays setUp.
        const Ref<GameForm>& screen = App().frmGame_;
        return screen && app::IsTopForm(*screen) && screen->state_ == GameForm::STATE_MAIN;
    }

    std::function<void()> setUp_;
    bool continues_;
};

}  // namespace

int PlayMainScreen(const std::function<void()>& setUp, const std::string& script, const Visit& visit) {
    // Locals end in reverse order: the game is forgotten first, the settings come back last.
    const ConfigScope config;
    const ScratchFolders folders;
    host::SetPackageFolder("");
    CloseTestScreen();
    const GameScope fresh;

    host::Options options{.dataDir = visit.saveFolder.empty() ? folders.Path("") : visit.saveFolder,
                          .language = "en",
                          .headless = true,
                          .now = visit.now};
    options.script = folders.Path("script.txt");
    host::WriteFile(options.script, std::vector<uint8_t>(script.begin(), script.end()));
    const int code = ApplicationManager::Run(options, [&] { return Make<MainScreenGame>(setUp, visit.continues); });
    Thread::ResetAbortForTests();
    return code;
}

void ExpectMainScreenPlay(const std::function<void()>& setUp, const std::string& script, const Visit& visit) {
    const auto play = [&] {
        // Emptied in the child, not by the test body: the child for a second, continuing play
        // passes over the first call, so the save made there survives.
        if (!visit.continues && !visit.saveFolder.empty()) {
            std::filesystem::remove_all(visit.saveFolder);
            std::filesystem::create_directories(visit.saveFolder);
        }
        const int code = PlayMainScreen(setUp, script, visit);
        // Leaves at once, as the program itself would end, without the test's own clean-up.
        std::fflush(nullptr);
        // _Exit does not flush the C streams, hence the fflush before it.
        std::_Exit(code);
    };
    // This style starts the test binary anew instead of only forking, so the child inherits no
    // threads or window.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(play(), testing::ExitedWithCode(0), "");
}

}  // namespace test
