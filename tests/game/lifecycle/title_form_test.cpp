#include "game/screen/title_form.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "framework/app/canvas.h"
#include "framework/app/touch_component.h"
#include "framework/app/touch_event.h"
#include "framework/base/data_error.h"
#include "framework/base/exceptions.h"
#include "framework/base/jsystem.h"
#include "framework/base/jthread.h"
#include "framework/io/asset_reader.h"
#include "framework/io/http.h"
#include "framework/io/record_store.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_fixture.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/game_save.h"
#include "game/core/game_tables.h"
#include "game/core/human.h"
#include "game/core/save_defaults.h"
#include "game/core/save_recovery.h"
#include "game/core/save_slots.h"
#include "game/core/system_save.h"
#include "game/lifecycle/boot_loading.h"
#include "game/online/lineup_form.h"
#include "game/online/quorvel_service.h"
#include "game/screen/car_drawing.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_view.h"
#include "game/screen/sp_form.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "host/files.h"
#include "host/settings.h"
#include "runtime/clock.h"
#include "support/config_scope.h"
#include "support/game_state.h"
#include "support/played_window.h"
#include "support/race_harness.h"
#include "support/scratch_folders.h"
#include "support/window_stack.h"

namespace game {

/// Shows the title's menu, its loading done, with the lineup open over it.
struct TitleFormProbe {
    static constexpr int RANDOM_FRIEND = TitleForm::TOUCH_RANDOM_FRIEND;
    static constexpr int FAILURE = TitleForm::THSTATE_FAILURE;
    static constexpr int SUCCEED = TitleForm::THSTATE_SUCCEED;
    static constexpr int STEP_RESOURCES = static_cast<int>(TitleForm::LoadStep::Resources);
    static constexpr int STEP_SERVICE = static_cast<int>(TitleForm::LoadStep::Service);
    static constexpr int STEP_FRIENDS = static_cast<int>(TitleForm::LoadStep::Friends);
    static constexpr int STEP_SAVED_GAME = static_cast<int>(TitleForm::LoadStep::SavedGame);
    static void ShowMenuUnderLineup(TitleForm& title) {
        title.state_ = TitleForm::STATE_MENU;
        title.loadTaskProgress_ = TitleForm::LoadStep::Done;
        title.lineupForm_ = Make<LineupForm>(LineupForm::TYPE_MAIN);
        title.lineupForm_->open_ = true;
    }
    static void ShowMenu(TitleForm& title) {
        title.state_ = TitleForm::STATE_MENU;
        title.loadTaskProgress_ = TitleForm::LoadStep::Done;
    }
    static Ref<LineupForm> Lineup(const TitleForm& title) { return title.lineupForm_; }
    /// The loading screen with the loader's worker running, or with none.
    static void ShowLoading(TitleForm& title, bool running) {
        title.state_ = TitleForm::STATE_LOAD;
        title.thMode_ = TitleForm::THMODE_LOAD;
        title.thState_ = running ? TitleForm::THSTATE_RUN : TitleForm::THSTATE_NONE;
    }
    static int State(const TitleForm& title) { return title.state_; }
    /// The state and the text that the title's worker ends with when loader step `step` fails with `error`, the
    /// player having pressed start or not.
    static std::pair<int, String> Failure(TitleForm& title, int step, bool started, const Exception& error) {
        title.loadTaskProgress_ = static_cast<TitleForm::LoadStep>(step);
        title.startGame_ = started;
        const TitleForm::Outcome outcome = title.DescribeLoadFailure(error);
        return {outcome.state, outcome.error};
    }
    /// The loader ends well after the player pressed start on the menu.
    static void EndLoadingAfterStart(TitleForm& title) {
        title.state_ = TitleForm::STATE_LOAD;
        title.loadTaskProgress_ = TitleForm::LoadStep::Done;
        title.startGame_ = true;
        title.OnLoaderEnded({});
    }
    /// Runs the loader on this thread from step `step` on, and hands its end to the title as the title's update
    /// does; the state and the text that the worker ended with.
    static std::pair<int, String> LoadFrom(TitleForm& title, int step) {
        title.state_ = TitleForm::STATE_LOAD;
        title.loadTaskProgress_ = static_cast<TitleForm::LoadStep>(step);
        const TitleForm::Outcome outcome = title.RunLoader();
        title.OnLoaderEnded(outcome);
        return {outcome.state, outcome.error};
    }
    static void SelectMenu(TitleForm& title, int menu) { title.selMenu_ = menu; }
    static constexpr int MENU_MIGRATION = TitleForm::MENU_MIGRATION;
    static Ref<SubForm> Dialog(const TitleForm& title) { return title.dialog_; }
    static void Continue(TitleForm& title) { title.ContinueGame(true); }
    /// The player answers the title's question with the button `result`, and the title's update takes it.
    static void Answer(TitleForm& title, int result) {
        const Ref<SubForm> dialog = std::exchange(title.dialog_, nullptr);
        dialog->result_ = result;
        title.TakeDialogResult(*dialog);
    }
    static void LoadGame(TitleForm& title, const Bytes& save) { title.LoadGame(save); }
    /// The rank and the places gained that the menu's rank box shows after the loading; nothing without a box.
    static std::optional<std::pair<String, String>> RankLine(TitleForm& title) {
        title.UpdatePlayRank();
        title.BuildRankLine();
        if (!title.rankLine_) return std::nullopt;
        return std::pair{title.rankLine_->rank, title.rankLine_->rise};
    }
    static std::pair<String, String> Shown(const TitleForm& title) {
        return {title.rankLine_->rank, title.rankLine_->rise};
    }
    /// As the ranking window has the title count the places again.
    static int RankingUp(TitleForm& title) {
        title.UpdatePlayRank();
        return title.rankingUp_;
    }
    /// Puts a backup in `thread_` that first sleeps `millis` whatever interrupts it, as a slow request would.
    static Ref<JThread> StartSlowBackup(TitleForm& title, int millis) {
        title.thMode_ = TitleForm::THMODE_BACKUP;
        title.thState_ = TitleForm::THSTATE_RUN;
        title.thread_ = Make<JThread>(quorvel::ThreadStart([form = RefOf(title), millis] {
            {
                const Thread::Uninterruptible hold;
                JThread::Sleep(millis);
            }
            form->Run(TitleForm::THMODE_BACKUP, nullptr);
        }));
        title.thread_->Start();
        return title.thread_;
    }
    /// Resumes the loader, as start does, at the first step after the saved game, the resources counted; the bar's
    /// counts when it has ended, and the count that its last step began at.
    static std::tuple<int, int, int> ResumeAfterTheSavedGame(TitleForm& title) {
        title.loadTaskProgress_ = TitleForm::LoadStep::PauseBeforeInvitations;
        title.loadTaskBackup_ = RESOURCE_LOAD_STEPS;
        title.loadMax_ = 53;
        title.thMode_ = TitleForm::THMODE_LOAD;
        title.thState_ = TitleForm::THSTATE_RUN;
        title.thread_ =
            Make<JThread>(quorvel::ThreadStart([form = RefOf(title)] { form->Run(TitleForm::THMODE_LOAD, nullptr); }));
        const Ref<JThread> worker = title.thread_;
        worker->Start();
        while (worker->IsAlive())
            JThread::Sleep(10);
        return {title.loadCnt_, title.loadMax_, title.loadTaskBackup_};
    }
    /// What the loader's first step prepares to show at its end: 0 nothing, 1 an advert, 2 the lineup.
    static int PrepareAdvert(TitleForm& title, bool changedLanguage, bool firstBoot) {
        title.changedLangaugePack_ = changedLanguage;
        title.firstBoot_ = firstBoot;
        title.interstitial_ = nullptr;
        title.PrepareAdvert();
        const bool advert = title.interstitial_ != nullptr;
        if (advert != (title.adType_ == TitleForm::AdType::Interstitial)) ADD_FAILURE() << "an advert not kept";
        return static_cast<int>(title.adType_);
    }
    static void Interrupt(TitleForm& title) { title.ThreadInterrupt(); }
    static Ref<JThread> Worker(const TitleForm& title) { return title.thread_; }
    static bool IsRunning(const TitleForm& title) { return title.thState_ == TitleForm::THSTATE_RUN; }
    /// The job that starts a migration ends well with `code`.
    static void EndMigrationStart(TitleForm& title, const String& code) {
        title.thMode_ = TitleForm::THMODE_MIG_START;
        title.OnTransferEnded({.result = code});
    }
    /// A cancel of the migration that is running, with no worker behind it, or that has been taken and ended.
    static void RunCancel(TitleForm& title, bool running) {
        title.thMode_ = TitleForm::THMODE_MIG_CANCEL;
        title.thState_ = running ? TitleForm::THSTATE_RUN : TitleForm::THSTATE_NONE;
    }
    static void SetLastStateCheck(TitleForm& title, int64_t millis) { title.migrationCheckTime_ = millis; }
    static bool ChecksState(const TitleForm& title) {
        return title.thMode_ == TitleForm::THMODE_MIG_STATE && title.thState_ != TitleForm::THSTATE_NONE;
    }
    /// Whether the title's screen draws the connecting indicator in `state` with the job `mode` in `thState`.
    static bool DrawsConnecting(TitleForm& title, int state, int mode, int thState) {
        const auto kept = std::tuple(title.state_, title.thMode_, title.thState_);
        title.state_ = state;
        title.thMode_ = static_cast<TitleForm::ThreadMode>(mode);
        title.thState_ = static_cast<TitleForm::ThreadState>(thState);
        const int before = App().connectFrame_;
        Graphics g;
        title.DrawScreen(g);
        std::tie(title.state_, title.thMode_, title.thState_) = kept;
        return App().connectFrame_ != before;
    }
    static constexpr int JOB_LOAD = TitleForm::THMODE_LOAD;
    static constexpr int JOB_MIG_START = TitleForm::THMODE_MIG_START;
    static constexpr int JOB_MIG_READ = TitleForm::THMODE_MIG_READ;
    static constexpr int JOB_MIG_CANCEL = TitleForm::THMODE_MIG_CANCEL;
    static constexpr int JOB_MIG_STATE = TitleForm::THMODE_MIG_STATE;
    static constexpr int JOB_BACKUP = TitleForm::THMODE_BACKUP;
    static constexpr int RUN = TitleForm::THSTATE_RUN;
    static constexpr int NONE = TitleForm::THSTATE_NONE;
    /// Receives the saves sent under `code` as the title's worker does; whether that failed.
    static bool ReceiveFails(const String& code) {
        return TitleForm::RunTransfer(TitleForm::THMODE_MIG_READ, code).state == TitleForm::THSTATE_FAILURE;
    }
    static bool BackUpFails() {
        return TitleForm::RunTransfer(TitleForm::THMODE_BACKUP, nullptr).state == TitleForm::THSTATE_FAILURE;
    }
};

namespace {

class TitleScreen : public test::GameState {
protected:
    /// One step of the title with the select key pressed.
    static void PressSelect(TitleForm& title) {
        Canvas& canvas = Canvas::GetInstance();
        canvas.KeyClick(Canvas::KEY_SELECT);
        canvas.DecideKeyState();
        title.Update();
        canvas.DecideKeyState();
    }

    test::WindowStack windows{{TYPE_MAKE_TEAM}};
};

/// With no game there is nothing to back up, and the player is not told that a backup was made.
TEST_F(TitleScreen, ABackupWithoutAGameIsAFailure) {
    App().save_ = nullptr;
    QuorvelService::GetInstance().SetBackupMethod([] { return App().save_ ? Bytes{1} : nullptr; });
    EXPECT_TRUE(TitleFormProbe::BackUpFails());
    QuorvelService::GetInstance().SetBackupMethod(nullptr);
}

/// A started migration keeps its data code in the system save, even where the save already told of a migration.
TEST_F(TitleScreen, AStartedMigrationStoresItsCode) {
    const test::ScratchFolders folders;
    RecordStore::Setup();
    SysSaveInt(SYSSAVEI_MIGRATION_STATE) = QuorvelBase::MIGRATION_START;
    App().SaveSystem();
    const auto title = Make<TitleForm>();
    TitleFormProbe::EndMigrationStart(*title, "A1B2C3D4E5F6");
    SysSaveString(SYSSAVES_MIGRATION_CODE) = "";
    app::LoadSystem(nullptr);
    EXPECT_EQ(SysSaveString(SYSSAVES_MIGRATION_CODE), "A1B2C3D4E5F6");
    EXPECT_EQ(SysSaveInt(SYSSAVEI_MIGRATION_STATE), QuorvelBase::MIGRATION_START);
}

/// A game save that fails to load while there is no backup offers to go back once; going back keeps it as its own
/// backup, so its next failure only says so.
TEST_F(TitleScreen, GoingBackWithNoBackupIsOfferedOnce) {
    const test::ScratchFolders folders;
    RecordStore::Setup();
    RecordStore::WriteRecord(RS_SYSTEM, RSSYS_SAVE, Bytes{1, 2, 3});
    SysSaveInt(SYSSAVEI_SAVE_DATE) = 0;
    const auto title = Make<TitleForm>();
    FormManager& forms = FormManager::GetInstance();
    forms.Push(title);
    const auto shown = [&forms] {
        std::vector<std::string> texts;
        for (int index = 0; index < forms.GetFormsNum(); index++) {
            if (const Ref<SubForm> dialog = As<SubForm>(forms.GetForm(index))) texts.push_back(dialog->text_.Utf8());
        }
        return texts;
    };
    const std::string question = LT("ロードに失敗しました\n１つ前のデータへ戻しますか？").Utf8();
    TitleFormProbe::Continue(*title);
    ASSERT_TRUE(TitleFormProbe::Dialog(*title));
    EXPECT_EQ(TitleFormProbe::Dialog(*title)->dialogId_, DLGID_SAVE_RESTORE);

    TitleFormProbe::Answer(*title, 0);
    EXPECT_EQ(shown(), (std::vector<std::string>{question, LT("ロードに失敗しました").Utf8()}));
    EXPECT_TRUE(RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SAVE_BACKUP).SameElements(Bytes{1, 2, 3}));
    forms.RemoveAllForms();
}

/// While the saves wait for the other device, their state is asked for 10 s after the last update that saw a job
/// running, a cancel of the migration included.
TEST_F(TitleScreen, TheStateCheckWaitsItsFullIntervalAfterACancel) {
    SysSaveInt(SYSSAVEI_MIGRATION_STATE) = QuorvelBase::MIGRATION_START;
    const auto title = Make<TitleForm>();
    TitleFormProbe::SetLastStateCheck(*title, JSystem::CurrentTimeMillis());
    quorvel::Clock::Advance(9'000);
    TitleFormProbe::RunCancel(*title, true);
    title->Update();
    TitleFormProbe::RunCancel(*title, false);
    quorvel::Clock::Advance(9'900);
    title->Update();
    EXPECT_FALSE(TitleFormProbe::ChecksState(*title)) << "19.9 s after the last check, 9.9 s after the cancel";
    quorvel::Clock::Advance(200);
    title->Update();
    EXPECT_TRUE(TitleFormProbe::ChecksState(*title));
    TitleFormProbe::Interrupt(*title);
}

/// The title waits a second for a worker that it stops; one that ends later, after the next has begun, leaves the
/// next one's place and state alone.
TEST_F(TitleScreen, AWorkerThatEndsAfterTheNextBeganLeavesItAlone) {
    App().save_ = nullptr;
    QuorvelService::GetInstance().SetBackupMethod([] { return App().save_ ? Bytes{1} : nullptr; });
    const auto title = Make<TitleForm>();
    const Ref<JThread> late = TitleFormProbe::StartSlowBackup(*title, 3000);
    TitleFormProbe::Interrupt(*title);
    EXPECT_EQ(TitleFormProbe::Worker(*title), late) << "it had not ended within the second";
    const Ref<JThread> next = TitleFormProbe::StartSlowBackup(*title, 5000);
    JThread::Sleep(3000);
    EXPECT_FALSE(late->IsAlive());
    EXPECT_EQ(TitleFormProbe::Worker(*title), next);
    EXPECT_TRUE(TitleFormProbe::IsRunning(*title));
    while (next->IsAlive())
        JThread::Sleep(100);
    EXPECT_FALSE(TitleFormProbe::Worker(*title)) << "the next worker clears its own place";
    QuorvelService::GetInstance().SetBackupMethod(nullptr);
}

/// The steps after the saved game count seven, so that a whole loading fills the bar: 46 and 7 of 53. Each of them
/// begins once its own count is made, so the last began at 52.
TEST_F(TitleScreen, TheLateStepsFillTheBar) {
    App().save_ = nullptr;
    const auto title = Make<TitleForm>();
    EXPECT_EQ(TitleFormProbe::ResumeAfterTheSavedGame(*title), std::tuple(53, 53, 52));
}

/// A language change, a first start or a waiting migration shows nothing; a device without adverts is offered the
/// lineup; until an advert has been shown one is always prepared, and after that the lineup one time in three.
TEST_F(TitleScreen, TheLoadingChoosesWhatItShowsAtItsEnd) {
    constexpr int NOTHING = 0;
    constexpr int ADVERT = 1;
    constexpr int LINEUP = 2;
    struct Case {
        bool changedLanguage;
        bool firstBoot;
        int migration;
        const char* model;
        int shownBefore;
        int expected;
    };
    const int noMigration = QuorvelBase::MIGRATION_START + 1;
    const Case cases[] = {
        {true, false, noMigration, "Desktop", 0, NOTHING},
        {false, true, noMigration, "Desktop", 0, NOTHING},
        {false, false, QuorvelBase::MIGRATION_START, "Desktop", 0, NOTHING},
        {false, false, noMigration, "SC-51A", 0, LINEUP},
        {false, false, noMigration, "SC-51A", 1, LINEUP},
        {false, false, noMigration, "Desktop", 0, ADVERT},
    };
    // The device's model is asked of the phone.
    const test::ConfigScope config;
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    const Finally restore([] { host::settings::Parse(""); });
    const auto title = Make<TitleForm>();
    for (const Case& c : cases) {
        host::settings::Parse(Concat("device.model = '", c.model, "'").Utf8());
        SysSaveInt(SYSSAVEI_MIGRATION_STATE) = c.migration;
        SysSaveInt(SYSSAVEI_INTERSTITIAL) = c.shownBefore;
        for (int run = 0; run < 12; run++) {
            EXPECT_EQ(TitleFormProbe::PrepareAdvert(*title, c.changedLanguage, c.firstBoot), c.expected)
                << c.model << " " << c.migration << " " << c.shownBefore;
        }
    }

    // Once an advert was shown, about one run in three offers the lineup instead.
    host::settings::Parse("device.model = 'Desktop'");
    SysSaveInt(SYSSAVEI_MIGRATION_STATE) = noMigration;
    SysSaveInt(SYSSAVEI_INTERSTITIAL) = 1;
    int lineups = 0;
    constexpr int RUNS = 300;
    for (int run = 0; run < RUNS; run++) {
        lineups += TitleFormProbe::PrepareAdvert(*title, false, false) == LINEUP ? 1 : 0;
    }
    EXPECT_GT(lineups, RUNS / 5);
    EXPECT_LT(lineups, RUNS / 2);
}

/// The box shows the standing's rank as it is written, and the places gained since the old standing.
TEST_F(TitleScreen, TheRankBoxShowsAnyStandingThatIsKnown) {
    struct Case {
        const char* standing;
        const char* old;
        std::optional<std::pair<String, String>> shown;
    };
    const Case cases[] = {
        {"", "12/40", std::nullopt},
        {"12/40", "", std::pair{String("12位"), String("")}},
        {"12/40", "15/40", std::pair{String("12位"), String("+3")}},
        {"12/40", "9/40", std::pair{String("12位"), String("")}},
        {"0/0", "", std::pair{String("0位"), String("")}},
        {"12/40", "?/40", std::pair{String("12位"), String("")}},
    };
    const auto title = Make<TitleForm>();
    for (const Case& c : cases) {
        SysSaveString(SYSSAVES_RANK_PLAYSCORE) = c.standing;
        SysSaveString(SYSSAVES_RANK_PLAYSCORE_OLD) = c.old;
        EXPECT_EQ(TitleFormProbe::RankLine(*title), c.shown) << c.standing << " after " << c.old;
    }

    // A new standing from the ranking window counts the places again; the texts stay as the loading made them.
    SysSaveString(SYSSAVES_RANK_PLAYSCORE) = "12/40";
    SysSaveString(SYSSAVES_RANK_PLAYSCORE_OLD) = "15/40";
    ASSERT_TRUE(TitleFormProbe::RankLine(*title));
    SysSaveString(SYSSAVES_RANK_PLAYSCORE) = "7/40";
    EXPECT_EQ(TitleFormProbe::RankingUp(*title), 8);
    EXPECT_EQ(TitleFormProbe::Shown(*title), std::pair(String("12位"), String("+3")));
    SysSaveString(SYSSAVES_RANK_PLAYSCORE_OLD) = "";
    EXPECT_EQ(TitleFormProbe::RankingUp(*title), 0);
}

TEST_F(TitleScreen, APressThatTheLineupTakesDoesNotStartTheGameBeneathIt) {
    const auto title = Make<TitleForm>();
    TitleFormProbe::ShowMenuUnderLineup(*title);
    PressSelect(*title);
    EXPECT_FALSE(TitleFormProbe::Dialog(*title)) << "the new team's window opened under the open lineup";

    // The step in which the lineup closes still belongs to it; the next press reaches the menu.
    TitleFormProbe::Lineup(*title)->open_ = false;
    PressSelect(*title);
    EXPECT_FALSE(TitleFormProbe::Lineup(*title));
    EXPECT_FALSE(TitleFormProbe::Dialog(*title));
    PressSelect(*title);
    const Ref<SubForm> dialog = TitleFormProbe::Dialog(*title);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->type_, TYPE_MAKE_TEAM);
}

/// Each of the menu's keys is read in every step, whatever another did in it.
TEST_F(TitleScreen, KeysPressedTogetherAllAct) {
    const auto title = Make<TitleForm>();
    TitleFormProbe::ShowMenu(*title);
    TitleFormProbe::SelectMenu(*title, TitleFormProbe::MENU_MIGRATION);
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyClick(Canvas::KEY_SELECT);
    canvas.KeyClick(Canvas::KEY_USER1);
    canvas.DecideKeyState();
    title->Update();
    canvas.DecideKeyState();
    const Ref<SubForm> dialog = TitleFormProbe::Dialog(*title);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->type_, TYPE_MAKE_TEAM);
    EXPECT_EQ(TitleFormProbe::State(*title), TitleForm::STATE_MIGRATION);
}

/// The loading rate is asked for only by a step whose logic is not held up by the running loader.
TEST_F(TitleScreen, TheLoadingRateIsNotAskedForWhileTheLoaderRuns) {
    constexpr int GAME_RATE = 20;
    constexpr int LOADING_RATE = 120;
    const auto title = Make<TitleForm>();
    FormManager& forms = FormManager::GetInstance();
    forms.SetTargetFps(GAME_RATE);
    TitleFormProbe::ShowLoading(*title, true);
    title->Update();
    EXPECT_EQ(forms.GetTargetFps(), GAME_RATE);
    TitleFormProbe::ShowLoading(*title, false);
    title->Update();
    EXPECT_EQ(forms.GetTargetFps(), LOADING_RATE);
}

/// A loading that ends after the player pressed start opens the new team's window over the menu, not over a
/// loading screen that nothing would leave once the window is closed.
TEST_F(TitleScreen, AStartPressedDuringTheLoadingLeavesTheMenuUnderTheNewTeam) {
    const auto title = Make<TitleForm>();
    TitleFormProbe::EndLoadingAfterStart(*title);
    const Ref<SubForm> dialog = TitleFormProbe::Dialog(*title);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->type_, TYPE_MAKE_TEAM);
    EXPECT_EQ(TitleFormProbe::State(*title), TitleForm::STATE_MENU);
}

/// A packaged file that would not load fails the loading like any other error: the title tells of it and goes back
/// to its menu.
TEST_F(TitleScreen, ADamagedPackageFailsTheLoadingBackToTheMenu) {
    const test::ScratchFolders folders;
    AssetReader::SetSecurity(nullptr, false);
    RecordStore::SetResourceFiles(Array<String>::From(app::RSFILENAMESS));
    App().resCom_ = Make<ResourceManager>();
    App().resCom_->loaded_ = true;
    const Finally release([] { App().resCom_ = nullptr; });
    const auto title = Make<TitleForm>();
    std::pair<int, String> ended;
    ASSERT_NO_THROW(ended = TitleFormProbe::LoadFrom(*title, TitleFormProbe::STEP_RESOURCES));
    EXPECT_EQ(ended.first, TitleFormProbe::FAILURE);
    EXPECT_TRUE(ended.second.StartsWith("読み込みに失敗しました。")) << ended.second;
    EXPECT_EQ(TitleFormProbe::State(*title), TitleForm::STATE_MENU);
}

/// A game package that loads but has lost all its pictures fails the loading as a damaged one, and not only later, as
/// a blank game. (The vehicles' package is the first that the loading reads.)
TEST_F(TitleScreen, AGamePackageThatLostAllItsPicturesFailsTheLoading) {
    const test::ScratchFolders folders;
    const test::ConfigScope config;
    Config::DEBUG = true;
    AssetReader::SetSecurity(nullptr, false);
    RecordStore::SetResourceFiles(Array<String>::From(app::RSFILENAMESS));
    folders.Package("vehicle.dat", test::ArchiveOf({{"img.txt", test::TextFile("bad.png\nabsent.png")},
                                                    {"seb.txt", test::TextFile("")},
                                                    {"snd.txt", test::TextFile("")},
                                                    {"fig.txt", test::TextFile("")},
                                                    {"bad.png", test::TextFile("no picture")}}));
    App().resCom_ = Make<ResourceManager>();
    App().resCom_->loaded_ = true;
    const Finally release([] { App().resCom_ = nullptr; });
    const auto title = Make<TitleForm>();
    std::pair<int, String> ended;
    ASSERT_NO_THROW(ended = TitleFormProbe::LoadFrom(*title, TitleFormProbe::STEP_RESOURCES));
    EXPECT_EQ(ended.first, TitleFormProbe::FAILURE);
    EXPECT_TRUE(ended.second.Contains("vehicle/")) << ended.second;
    EXPECT_TRUE(ended.second.Contains("none of its 2 pictures")) << ended.second;
}

/// (It leaves a connection behind, so it comes after the tests that need none.)
/// The service's start tells of the connection, or of a failed load when the connection has nothing to tell; every
/// other step tells of a failed load, though a request of its own failed, and adds the error's text only in a
/// developers' build. The friends' step and the saved game tell nothing until the player has pressed start.
TEST_F(TitleScreen, EachStepTellsItsFailureAsItsOwn) {
    constexpr const char* FAILED = "読み込みに失敗しました。";
    const test::ConfigScope config;
    const auto title = Make<TitleForm>();
    const Exception plain("no reply");
    const host::FileIOException full("no room", {"/saves/rs/0001", host::FileTrouble::DiskFull});
    const DataErrorException damaged("Data/cars.dat", "cut short");
    struct Case {
        int step;
        bool started;
        bool debug;
        const Exception* error;
        int state;
        String text;
    };
    const int FAILURE = TitleFormProbe::FAILURE;
    const auto withText = [&](const Exception& e) { return Concat(FAILED, "\n", e.ToString()); };
    const auto check = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            Config::DEBUG = c.debug;
            EXPECT_EQ(TitleFormProbe::Failure(*title, c.step, c.started, *c.error), std::pair(c.state, c.text))
                << "step " << c.step << " started " << c.started << " debug " << c.debug << " " << c.error->ToString();
        }
    };
    const int RESOURCES = TitleFormProbe::STEP_RESOURCES;
    const int SERVICE = TitleFormProbe::STEP_SERVICE;
    const int FRIENDS = TitleFormProbe::STEP_FRIENDS;
    const int SAVED_GAME = TitleFormProbe::STEP_SAVED_GAME;
    // Before any request the connection has no text to tell, and the service's start is told as a failed load.
    check({
        {SERVICE, false, false, &plain, FAILURE, FAILED},
        {RESOURCES, false, false, &full, FAILURE, FAILED},
        {RESOURCES, false, true, &full, FAILURE, withText(full)},
        {RESOURCES, false, false, &damaged, FAILURE, FAILED},
        {RESOURCES, false, true, &damaged, FAILURE, withText(damaged)},
        {FRIENDS, false, false, &plain, TitleFormProbe::SUCCEED, String()},
        {SAVED_GAME, false, false, &plain, TitleFormProbe::SUCCEED, String()},
    });
    // With the log on, every failure is logged but the service's start's, a deferred one too.
    Config::PRINT = true;
    for (const auto& [step, logged] :
         {std::pair{SERVICE, false}, {RESOURCES, true}, {FRIENDS, true}, {SAVED_GAME, true}}) {
        testing::internal::CaptureStderr();
        TitleFormProbe::Failure(*title, step, false, plain);
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("no reply") != std::string::npos, logged) << step;
    }
    Config::PRINT = false;

    EXPECT_THROW(Http::Connect("http://127.0.0.1:1/", nullptr, true), Exception);
    ASSERT_NE(Http::GetErrorCode(), Http::HTTP_OK);
    const String connection = Http::GetErrorText();
    ASSERT_FALSE(connection.IsNullOrEmpty());
    // Only the service's start tells of the failed request: a damaged package, or a friends' refresh or a saved game
    // that failed again once the player pressed start, is the loading's failure.
    check({
        {SERVICE, false, false, &plain, FAILURE, connection},
        {SERVICE, false, true, &plain, FAILURE, connection},
        {RESOURCES, false, false, &damaged, FAILURE, FAILED},
        {RESOURCES, false, true, &damaged, FAILURE, withText(damaged)},
        {FRIENDS, true, false, &plain, FAILURE, FAILED},
        {FRIENDS, true, true, &plain, FAILURE, withText(plain)},
        {SAVED_GAME, true, false, &plain, FAILURE, FAILED},
        {FRIENDS, false, false, &plain, TitleFormProbe::SUCCEED, String()},
    });
    Http::PopErrorCode();
    Http::PopErrorText();
    Http::PopErrorUrl();
}

TEST_F(TitleScreen, AFingerLiftedFromTheRandomFriendsBannerDoesNotStartTheGame) {
    const auto title = Make<TitleForm>();
    TitleFormProbe::ShowMenu(*title);
    FormManager::GetInstance().Push(title);
    const auto banner = Make<TouchComponent>();
    banner->id = GameView::ID_DLGCMD;
    banner->value = TitleFormProbe::RANDOM_FRIEND;
    for (const int type : {TouchEvent::TYPE_DOWN, TouchEvent::TYPE_UP}) {
        TouchEvent e(type, banner);
        GameView::GetInstance().OnTouchEvent(e);
    }
    Canvas::GetInstance().DecideKeyState();
    title->Update();
    EXPECT_FALSE(TitleFormProbe::Dialog(*title)) << "the new team's window opened from the friend's banner";
}

/// The connecting indicator shows over the title in every state but the loading while a job other than the silent
/// state check runs or waits to be taken: over the menu, the transfer screens and the migration's waiting panel.
TEST(TitleDrawing, TheConnectingIndicatorShowsWhileAJobOtherThanTheStateCheckIsBusy) {
    using P = TitleFormProbe;
    const test::PlayedWindow title{
        .open = [] { FormManager::GetInstance().ChangeCurrentForm(App().frmTitle_, false); },
        .script = "until \"Quit\"\nwait 10\n",
        .check =
            [] {
                struct Case {
                    int migration;
                    int state;
                    int mode;
                    int thState;
                    bool drawn;
                };
                const int none = QuorvelBase::MIGRATION_START - 1;
                const int waiting = QuorvelBase::MIGRATION_START;
                const Case cases[] = {
                    {none, TitleForm::STATE_LOAD, P::JOB_LOAD, P::RUN, false},
                    {none, TitleForm::STATE_MENU, P::JOB_BACKUP, P::RUN, true},
                    {none, TitleForm::STATE_MENU, P::JOB_BACKUP, P::SUCCEED, true},
                    {none, TitleForm::STATE_MIGRATION, P::JOB_MIG_START, P::RUN, true},
                    {none, TitleForm::STATE_MIGRATION, P::JOB_MIG_READ, P::FAILURE, true},
                    {none, TitleForm::STATE_MIGRATION, P::JOB_MIG_START, P::NONE, false},
                    {none, TitleForm::STATE_BACKUP, P::JOB_BACKUP, P::RUN, true},
                    {none, TitleForm::STATE_BACKUP, P::JOB_MIG_STATE, P::RUN, false},
                    {waiting, TitleForm::STATE_MENU, P::JOB_MIG_CANCEL, P::RUN, true},
                    {waiting, TitleForm::STATE_MENU, P::JOB_MIG_STATE, P::RUN, false},
                    {waiting, TitleForm::STATE_MENU, P::JOB_MIG_STATE, P::SUCCEED, false},
                };
                const Ref<TitleForm> form = App().frmTitle_;
                std::string failures;
                for (const Case& c : cases) {
                    SysSaveInt(SYSSAVEI_MIGRATION_STATE) = c.migration;
                    if (P::DrawsConnecting(*form, c.state, c.mode, c.thState) != c.drawn) {
                        failures += fmt::format("state {} job {} at {} with migration {}: drawn {}\n", c.state, c.mode,
                                                c.thState, c.migration, !c.drawn);
                    }
                }
                SysSaveInt(SYSSAVEI_MIGRATION_STATE) = none;
                return failures;
            },
    };
    EXPECT_EQ(test::PlayWindow(title), 0);
}

/// Saves that arrive by a code are checked before their receipt is confirmed, as the server forgets them then: what is
/// not two saves fails the receiving, and the code still waits for another device.
TEST(TitleTransfer, ReceivedSavesAreCheckedBeforeTheirReceiptIsConfirmed) {
    const test::PlayedWindow game{
        .open = [] {},
        .check =
            [] {
                QuorvelService& service = QuorvelService::GetInstance();
                const SaveBundle saves = SaveBundle::ReadRecords();
                std::string failures;
                for (const Bytes& sent : {Bytes{1, 2, 3}, SaveBundle{saves.system, Bytes{1, 2, 3}}.ToByteArray(),
                                          SaveBundle{Bytes{1, 2, 3}, saves.game}.ToByteArray()}) {
                    const String code = service.ConnectMigrationStart(sent);
                    if (!TitleFormProbe::ReceiveFails(code))
                        failures += fmt::format("{} bytes received\n", sent.Length());
                    if (service.ConnectMigrationState(code) != QuorvelBase::MIGRATION_START) {
                        failures += fmt::format("the receipt of {} bytes confirmed\n", sent.Length());
                    }
                }
                const String code = service.ConnectMigrationStart(saves.ToByteArray());
                if (TitleFormProbe::ReceiveFails(code)) failures += "whole saves refused\n";
                if (service.ConnectMigrationState(code) != QuorvelBase::MIGRATION_COMPLETE) {
                    failures += "the receipt of whole saves not confirmed\n";
                }
                return failures;
            },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

/// The make-team window shows the title's cars, one in each team colour, before any crew has been made.
TEST(TitleLoad, TheCarsOfTheNewTeamDrawBeforeAnyCrewExists) {
    EXPECT_TRUE(test::PlayNewGame([] {
        const Array<Ref<Group>> crews = std::exchange(App().groups_, Array<Ref<Group>>());
        ASSERT_EQ(test::TitleCarModels().Size(), TEAMCOLOR_END);
        Graphics g;
        for (const Ref<Human>& model : test::TitleCarModels()) {
            EXPECT_NO_THROW(app::DrawCar(g, 120, 120, *model, Human::DIR_DOWN, 0)) << model->color_;
        }
        App().groups_ = crews;
    }));
}

Bytes SaveAndRead() {
    App().SaveGame(false, true);
    return RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SAVE);
}

/// The title keeps a game that it has loaded rather than load the same bytes again, but never one whose load failed:
/// after a damaged save, the good one loads again whole, whether the half-built game was dropped or not.
TEST(TitleLoad, AGoodSaveLoadsAgainAfterADamagedOneFailed) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        App().SaveGame(false, true);
        app::LoadGame(RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SAVE));
        const Bytes good = SaveAndRead();
        const Ref<Property> damaged = MakeDefaultSave();
        damaged->Load(good);
        damaged->bins[SAVEB_DELAY_EVENTS] = Bytes(0);
        const int room = SaveInt(SAVEI_ROOM);

        for (const bool dropped : {false, true}) {
            const auto title = Make<TitleForm>();
            TitleFormProbe::LoadGame(*title, good);
            const int finds = SaveInt(SAVEI_AUDIENCE_FINDS);
            SaveInt(SAVEI_AUDIENCE_FINDS) = finds + 1;
            TitleFormProbe::LoadGame(*title, good);
            EXPECT_EQ(SaveInt(SAVEI_AUDIENCE_FINDS), finds + 1) << "the game in play was loaded again";
            SaveInt(SAVEI_AUDIENCE_FINDS) = finds;

            EXPECT_THROW(TitleFormProbe::LoadGame(*title, damaged->ToByteArray()), EOFException);
            if (dropped) App().save_ = nullptr;
            TitleFormProbe::LoadGame(*title, good);
            ASSERT_TRUE(App().save_) << dropped;
            EXPECT_EQ(SaveInt(SAVEI_ROOM), room) << dropped;
            EXPECT_TRUE(SaveAndRead().SameElements(good))
                << "the good save did not load again whole; dropped " << dropped;
        }

        // A game dropped after it loaded, as a continue that fails drops it, loads again from the same bytes.
        const auto title = Make<TitleForm>();
        TitleFormProbe::LoadGame(*title, good);
        App().save_ = nullptr;
        TitleFormProbe::LoadGame(*title, good);
        EXPECT_TRUE(App().save_) << "the bytes of a dropped game were taken as loaded";
    }));
}

class BootPackages : public test::GameState {};

/// A package that the game cannot start without, whose pictures all fail, is a damaged installation, though each
/// picture may fail alone.
TEST_F(BootPackages, ATitlePackageThatLostAllItsPicturesStopsTheStart) {
    const test::ScratchFolders folders;
    AssetReader::SetSecurity(nullptr, false);
    RecordStore::SetResourceFiles(Array<String>::From(app::RSFILENAMESS));
    const String file = RecordStore::GetFileName(RS_RESOURCE, RSRES_TITLE);
    folders.Package(file.Utf8(), test::ArchiveOf({{"img.inf", test::TextFile("bad.png\nabsent.png")},
                                                  {"seb.inf", test::TextFile("walk")},
                                                  {"snd.inf", test::TextFile("")},
                                                  {"fig.inf", test::TextFile("")},
                                                  {"bad.png", test::TextFile("no picture")},
                                                  {"walk", test::SebFile(1, {{{.w = 1}}})}}));
    try {
        LoadTitleResources();
        ADD_FAILURE() << "the start went on";
    } catch (const DataErrorException& e) {
        EXPECT_EQ(e.File(), file);
        EXPECT_TRUE(e.ToString().Contains("none of its")) << e.ToString().Utf8();
    }
}

/// A packaged file found damaged in play is an error like any other: the game asks whether it may send the error's
/// details. A yes logs them, the damaged file's name among them, and opens the support form; a no ends the game.
TEST(DamagedInstall, AFileFoundDamagedInPlayAsksToSendTheError) {
    class Damaged : public FormBase {
    public:
        Damaged() : FormBase(0) {}
        bool Update() override { throw DataErrorException("Data/cars.dat", "cut short"); }
    };
    const auto ended = [](bool yes) -> std::string {
        const FormManager& forms = FormManager::GetInstance();
        const String log = SysSaveString(SYSSAVES_ERROR);
        if (!yes) return forms.GetFormsNum() == 0 ? "" : "the game went on";
        if (forms.GetFormsNum() != 1 || !As<SpForm>(forms.GetTopForm())) return "the support form is not alone";
        for (const char* line : {"e:", "Data/cars.dat", "http_utl:", "http_err:"}) {
            if (!log.Contains(line)) return "the error log lacks " + std::string(line) + ": " + log.Utf8();
        }
        return "";
    };
    for (const bool yes : {true, false}) {
        const test::PlayedWindow game{
            .open = [] { FormManager::GetInstance().Push(Make<Damaged>()); },
            .script = std::string("until \"Something went wrong.\"\nuntil \"Error\"\n") +
                      (yes ? "tap \"Yes\"\nuntil \"Send the error report\"\n" : "tap \"No\"\n"),
            .check = [&] { return ended(yes); },
        };
        EXPECT_EQ(test::PlayWindow(game), 0) << (yes ? "yes" : "no");
    }
}

}  // namespace
}  // namespace game
