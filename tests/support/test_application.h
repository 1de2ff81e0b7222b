// A small application on the real host and shell: one surface, and forms that a test puts together.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/app/application.h"
#include "framework/app/form_manager_base.h"
#include "support/config_scope.h"
#include "support/scratch_folders.h"

namespace test {

/// Shows its name, notes its hooks in a trace ("Menu.Init ") and runs the test's handler for each.
class TestForm : public quorvel::FormBase {
public:
    TestForm(std::string name, std::string& trace, bool mainWindow);

    bool Init() override { return Note("Init", onInit); }
    bool Finish() override { return Note("Finish", onFinish); }
    bool Resume() override { return Note("Resume", nullptr); }
    void Suspend() override { Note("Suspend", onSuspend); }
    /// Updates and draws are counted instead.
    bool Update() override;
    void Draw(quorvel::Graphics& g) override;
    bool ProcessEvent(const quorvel::AppEvent& evt) override;
    bool CheckMainWindow() override { return mainWindow_; }
    bool IsShowLowerForm() override { return showsLowerForms; }

    using Handler = std::function<bool()>;
    Handler onInit;
    Handler onUpdate;
    Handler onFinish;
    Handler onSuspend;
    Handler onExit;
    std::function<void(quorvel::Graphics&)> onDraw;
    bool showsLowerForms = false;
    int updates = 0;
    int draws = 0;

private:
    bool Note(const char* hook, const Handler& handler);

    std::string name_;
    std::string& trace_;
    bool mainWindow_;
};

/// Runs the application with `home` as its first form, at 20 frames a second, in scratch folders.
class ApplicationTest : public testing::Test {
protected:
    using Story = std::function<void()>;

    ApplicationTest();
    ~ApplicationTest() override;

    /// Plays a script on the virtual clock, and returns the exit code.
    int Play(const std::string& script, bool raster = false);

    /// Runs `story` on a worker, between the frames, once `home` is up; then closes the window as a player would.
    void Tell(const Story& story, bool raster = false);
    void TellInRealTime(const Story& story);
    /// `Tell`, where the program may meet faults of one kind (a name that a script's `allow` takes).
    void TellAllowing(const std::string& faultKind, const Story& story);

    /// For a story: lets whole frames pass.
    static void Frames(int count);
    static quorvel::IApplication& App() { return quorvel::IApplication::GetCurrentApp(); }

    quorvel::Ref<TestForm> Screen(const std::string& name) { return quorvel::Make<TestForm>(name, trace, true); }
    quorvel::Ref<TestForm> Window(const std::string& name) { return quorvel::Make<TestForm>(name, trace, false); }
    std::string TakeTrace() { return std::exchange(trace, ""); }

    ConfigScope config;
    ScratchFolders folders;
    std::string trace;
    quorvel::Ref<quorvel::FormManagerBase> forms;
    quorvel::Ref<TestForm> home = Screen("Home");

    /// The application's `OnSuspend`.
    std::function<void()> onSuspend;
    /// The player's answer to the question whether to end the game.
    bool agreesToQuit = true;
    /// The messages of the exceptions that left the step.
    std::string stepErrors;

private:
    class Main;
    class Forms;

    int Run(const std::string& script, bool raster);

    Story story_;
    bool storyEnded_ = false;
};

}  // namespace test
