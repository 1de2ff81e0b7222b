#include "support/played_window.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

#include "framework/app/application_manager.h"
#include "framework/text/language.h"
#include "game/core/main.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_form.h"
#include "host/endpoints.h"
#include "host/files.h"
#include "host/input.h"
#include "host/options.h"
#include "host/script_probe.h"
#include "server/http_server.h"
#include "server/service.h"
#include "service/client_hooks.h"
#include "support/config_scope.h"
#include "support/game_scope.h"
#include "support/gl_test.h"
#include "support/paths.h"
#include "support/scratch_folders.h"

namespace test {

using namespace game;

namespace {

constexpr int CHECK_FAILED = 3;
/// A key that the game does not read, which the script presses once it is at the base.
constexpr char OPEN_KEY = 'q';
/// Shown from the first frame that draws the window, for the script to wait for.
constexpr const char* OPENED = "The window is open";

class GameWithAWindow : public Main {
public:
    GameWithAWindow(std::function<void()> open, std::function<std::string()> check)
        : open_(std::move(open)), check_(std::move(check)) {}

    /// What the check found wrong.
    static inline std::string failure_;

    void OnUpdate() override {
        Main::OnUpdate();
        if (!open_ || !host::GetKey(OPEN_KEY)) return;
        std::exchange(open_, nullptr)();
        opened_ = true;
    }

    void OnDraw() override {
        Main::OnDraw();
        if (opened_) host::probe::ReportText(OPENED, {});
    }

    void OnDestroy() override {
        if (check_) failure_ = check_();
        Main::OnDestroy();
    }

private:
    std::function<void()> open_;
    std::function<std::string()> check_;
    bool opened_ = false;
};

std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The steps in the language of the run: those of the journeys are in English.
std::string StepsToTheBase(const std::string& language) {
    std::string steps = ReadText(SourceFolder() + "/tests/journeys/steps/new_team.txt");
    if (language != "ja") return steps;
    const std::pair<std::string, std::string> japanese[] = {{"Accept and start", "同意してスタート"},
                                                            {"Team name", "ﾁｰﾑ名"},
                                                            {"\"Next\"", "\"次へ\""},
                                                            {"Start the game", "ｹﾞｰﾑをｽﾀｰﾄする"},
                                                            {"Welcome to Ryu", "Ryuへようこそ"},
                                                            {"until \"Menu\"", "until \"メニュー\""}};
    for (const auto& [english, translation] : japanese) {
        const size_t at = steps.find(english);
        if (at != std::string::npos) steps.replace(at, english.size(), translation);
    }
    return steps;
}

int PlayHere(const PlayedWindow& game) {
    const ConfigScope config;
    const ScratchFolders folders;
    host::SetPackageFolder(BuildFolder());
    CloseTestScreen();
    // A test of the same program may have fixed the language in this process before it forked: the run chooses anew.
    quorvel::Language::InitStaticFields();
    const GameScope fresh;
    // Makes the folder of the script's shots.
    host::WriteFile(BuildFolder() + "/shots/.keep", std::vector<uint8_t>{});

    host::Options options{.dataDir = folders.Path(""), .language = game.language, .headless = true, .now = game.now};
    options.script = folders.Path("script.txt");
    const std::string script =
        Concat(StepsToTheBase(game.language), "\nkey ", OPEN_KEY, "\nuntil \"", OPENED, "\"\n", game.script, "\n")
            .Utf8();
    host::WriteFile(options.script, std::vector<uint8_t>(script.begin(), script.end()));

    quorvel::service::InstallHooks();
    server::Service service(folders.Path("server.db"));
    server::HttpServer http(service);
    host::endpoints::SetServerUrl(http.Url());
    const int code = ApplicationManager::Run(options, [&game] { return Make<GameWithAWindow>(game.open, game.check); });
    Thread::ResetAbortForTests();
    if (GameWithAWindow::failure_.empty()) return code;
    std::fprintf(stderr, "%s\n", GameWithAWindow::failure_.c_str());
    return CHECK_FAILED;
}

}  // namespace

int PlayWindow(const PlayedWindow& game) {
    // The program leaves its state behind, so that each game runs in a process of its own.
    const pid_t child = fork();
    if (child == 0) _exit(PlayHere(game));
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace test
