// The settings window, updated by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/app/canvas.h"
#include "framework/text/language.h"
#include "game/core/app_data.h"
#include "game/core/save_slots.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_form.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_registry.h"
#include "game/subwindow/window_types.h"
#include "host/files.h"
#include "support/game_state.h"
#include "support/race_harness.h"
#include "support/window_stack.h"

namespace game {
namespace {

// Presses keys on the settings window and reads the saved settings back, then makes saving fail by
// putting a plain file where the data folder belongs. The failure is met on three ways into
// saving: the save window, the sleep event and the system menu's quit. Each of those tests puts
// the folder back at its end, as the saves of later tests need it.
class SettingsWindow : public test::GameState, public test::WindowStack {
protected:
    // The key state is decided before the update, so that the window sees the click, and again
    // after it, so that the click does not carry over into the next press.
    void Press(SubForm& window, int key) {
        Canvas::GetInstance().KeyClick(key);
        Canvas::GetInstance().DecideKeyState();
        Update(window);
        Canvas::GetInstance().DecideKeyState();
    }
};

TEST_F(SettingsWindow, TheArrowsStepAVolumeRoundAndASwitchBackAndForth) {
    const auto window = Make<SubForm>(TYPE_CONFIG);
    // The level runs from 0 to 5 and wraps at both ends, so starting at 5 lets one press each way
    // cross the seam: right to 0, left back to 5.
    SysSaveInt(SYSSAVEI_BGM_LEVEL) = 5;
    Press(*window, Canvas::KEY_DOWN);
    ASSERT_EQ(window->select_, 1);
    Press(*window, Canvas::KEY_RIGHT);
    EXPECT_EQ(SysSaveInt(SYSSAVEI_BGM_LEVEL), 0) << "from the loudest to silence";
    Press(*window, Canvas::KEY_LEFT);
    EXPECT_EQ(SysSaveInt(SYSSAVEI_BGM_LEVEL), 5);

    // From row 1 the first press reaches row 0 and the second wraps to row 3.
    Press(*window, Canvas::KEY_UP);
    Press(*window, Canvas::KEY_UP);
    ASSERT_EQ(window->select_, 3) << "round to the last";
    SysSaveInt(SYSSAVEI_VIBRATION) = 1;
    Press(*window, Canvas::KEY_RIGHT);
    EXPECT_EQ(SysSaveInt(SYSSAVEI_VIBRATION), 0);
    Press(*window, Canvas::KEY_RIGHT);
    EXPECT_EQ(SysSaveInt(SYSSAVEI_VIBRATION), 1);
}

/// A save that fails tells the step it reached and the error's own text, cut to 256 characters.
TEST(SaveWindow, ASaveThatFailsTellsItsStepAndTheErrorsText) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        // For a path that ends in a separator, parent_path only drops that separator, so the
        // folder itself is meant and not the one above it.
        const std::filesystem::path data = std::filesystem::path(host::GetDataFolder()).parent_path();
        std::filesystem::remove_all(data);
        // The temporary stream closes at the end of the statement, so the file is in place before
        // the save. Nothing can be created beneath a path that is a regular file.
        std::ofstream(data) << "not a folder";
        String error;
        try {
            // Saving directly first yields the error's text, which the window's own save must then
            // show.
            App().SaveGame(false, true);
        } catch (const Exception& e) {
            error = e.ToString();
        }
        ASSERT_FALSE(error.IsNull()) << "the data folder is a file";

        const auto window = Make<SubForm>(TYPE_SAVE);
        const WindowHooks& hooks = WindowRegistry::GetInstance().GetWindow(TYPE_SAVE).hooks;
        hooks.init(*window);
        // The window is ready to be read after init and two updates; with fewer, the state and
        // text checked below may not be set yet.
        hooks.update(*window);
        hooks.update(*window);
        EXPECT_EQ(window->saveState_, 2);
        // Read after the window's save, so it names the step that this save reached.
        const String failed = Language::LT("セーブに失敗しました【<0>】", App().saveLine_);
        // The smaller of the two lengths keeps Substring within a short text: one of 80 characters
        // is expected whole, one of 400 as its first 256.
        EXPECT_EQ(window->text_, Concat(failed, "\n", error.Substring(0, std::min(error.Length(), 256))));

        // The file has to go first, since a directory cannot be made where a file of that name
        // stands.
        std::filesystem::remove(data);
        std::filesystem::create_directories(data);
    }));
}

/// The save made as the game leaves the foreground: one that a file stops lets play go on, where it would end the game.
TEST(PauseSave, ASaveThatFailsLetsPlayGoOn) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        const std::filesystem::path data = std::filesystem::path(host::GetDataFolder()).parent_path();
        std::filesystem::remove_all(data);
        std::ofstream(data) << "not a folder";
        GameForm& screen = *App().frmGame_;
        screen.state_ = GameForm::STATE_MAIN;
        // Starts as false so that an exception, which would skip the assignment, cannot pass for
        // play going on.
        bool goesOn = false;
        EXPECT_NO_THROW(goesOn = screen.ProcessEvent(AppEvent{AppEventType::Sleep}));
        EXPECT_TRUE(goesOn);

        std::filesystem::remove(data);
        std::filesystem::create_directories(data);
    }));
}

/// Quitting from the menu saves first; a save that fails is told of, and the game ends only once that is read.
TEST(QuitFromTheMenu, ASaveThatFailsIsToldOfBeforeTheGameEnds) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        const std::filesystem::path data = std::filesystem::path(host::GetDataFolder()).parent_path();
        std::filesystem::remove_all(data);
        std::ofstream(data) << "not a folder";
        // This form lies on the form manager to make the end of the game visible: quitting turns
        // its mode to MODE_FINISH.
        const auto game = Make<SubForm>(TYPE_WAIT);
        FormManager::GetInstance().Push(game);

        const auto menu = Make<SubForm>(TYPE_SYSTEM_MENU);
        const WindowHooks& hooks = WindowRegistry::GetInstance().GetWindow(TYPE_SYSTEM_MENU).hooks;
        // The menu is put where the player has just answered its question, so the next update acts
        // on the answer: it tries to save and replaces the dialog with the failure message.
        menu->dialog_ = SubForm::MakeDialog("", SubForm::BUTTONSTR_HAI_IIE);
        menu->dialog_->result_ = 0;  // "はい"
        hooks.update(*menu);
        ASSERT_TRUE(menu->dialog_) << "the failure is told of";
        const String failed = Language::LT("セーブに失敗しました【<0>】", App().saveLine_);
        // Only the beginning is compared: the failure line, then the error's text, which opens
        // with the path that could not be used.
        EXPECT_TRUE(menu->dialog_->text_.StartsWith(Concat(failed, "\n", String(data.string()))))
            << menu->dialog_->text_;
        EXPECT_NE(game->GetProcessMode(), FormBase::MODE_FINISH) << "the game goes on while the message shows";

        menu->dialog_->result_ = 0;
        hooks.update(*menu);
        EXPECT_EQ(game->GetProcessMode(), FormBase::MODE_FINISH) << "the game ends once the message is read";

        std::filesystem::remove(data);
        std::filesystem::create_directories(data);
    }));
}

}  // namespace
}  // namespace game
