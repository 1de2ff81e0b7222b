/*
 * Opens windows on the real form stack and steps them by hand, to check when a window waits, runs,
 * closes or shows a failure. A test opens a window with Open(), sets its state or starts a job on
 * it, calls Update() itself and then looks at the window or at the form on top. Jobs run on a
 * thread of their own, so a test first waits for the thread and then updates once more, since it
 * is the update that takes the result. The registry, the form manager, the canvas and the
 * application are shared by the whole process, and the fixture sets them up and puts them back
 * around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/app/application.h"
#include "framework/app/canvas.h"
#include "framework/base/config.h"
#include "framework/base/jthread.h"
#include "framework/io/http.h"
#include "framework/io/record_store.h"
#include "game/core/app_data.h"
#include "game/core/human.h"
#include "game/core/save_slots.h"
#include "game/online/match_log.h"
#include "game/screen/form_manager.h"
#include "game/subwindow/chindon_window.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"
#include "game/subwindow/window_tables.h"
#include "support/config_scope.h"
#include "support/game_state.h"
#include "support/scratch_folders.h"

namespace game {
namespace {

// The tests put their own update hook on this type, so what a window of it does is decided here
// and not by the game.
constexpr int TYPE_PROBE = TYPE_DUMMY;

// With both callbacks empty, nothing moves a window except the Update() calls in the tests.
class IdleApplication : public IApplication {
    void OnUpdate() override {}
    void OnDraw() override {}
};

/// Windows on a real stack, updated by hand. The probe window counts its updates in `frame_`.
class WindowLife : public test::GameState {
protected:
    WindowLife() {
        Config::PRINT = false;
        IApplication::Init(Make<IdleApplication>());
        // Talks and dialogs go without their hooks, which would need the packages.
        Windows().AddFamily(nullptr, {TYPE_TALK, TYPE_DIALOG});
        // A later Add() for the same type takes over from this hook, which the fast-forward test
        // uses to count in its own way.
        Windows().Add(TYPE_PROBE, {.update = [](SubForm& form) {
                          form.frame_++;
                          return true;
                      }});
    }

    ~WindowLife() override {
        // The null families, the probe's hook and the replaced jobs sit in the shared registry. It
        // is emptied and filled again, or later tests in the same process would find talks without
        // hooks and jobs that do nothing.
        Windows() = {};
        RegisterAllWindows(Windows());
        FormManager::DestroyInstance();
        // Keys that a test pressed go with the canvas and do not reach the next test.
        Canvas::instance_ = nullptr;
        IApplication::Init(nullptr);
    }

    static WindowRegistry& Windows() { return WindowRegistry::GetInstance(); }
    static FormManager& Forms() { return FormManager::GetInstance(); }

    // Pushing alone does not initialise a window; ExecuteInitAndFinish() does, so what the
    // initialise hook sets is there on return. The returned reference lets a test look at the
    // window after it has closed.
    static Ref<SubForm> Open(int type) {
        const auto window = Make<SubForm>(type);
        Forms().Push(window);
        Forms().ExecuteInitAndFinish();
        return window;
    }

    /// The probe takes the results of the jobs that the family of `type` registers.
    static void TakeResultsOf(int type) { Windows().GetWindow(type); }

    /// Replaces the game's job, which would call the server.
    static void UseJob(int mode, WindowRegistry::JobBody body) {
        // The null family stands where the one that registers the game's jobs would be, and the
        // body is then added by hand. One test calls this twice and runs both jobs, so a second
        // call has to leave the first body in place.
        Windows().AddJobFamily(nullptr);
        Windows().AddJob(mode, body);
    }

    // The job's thread is gone once `th_` is empty, but its result is still to be taken by the
    // next Update(). The loop has no limit, so the job must end by itself.
    static void AwaitJob(const SubForm& window) {
        while (window.th_) {
            JThread::Sleep(1);
        }
    }

    // A failure is told in a window pushed on top, so its text is read from there. The top form
    // has to be a SubForm.
    static String TopText() { return Cast<SubForm>(Forms().GetTopForm())->text_; }

    // Members are built before the constructor's body and destroyed after the destructor's, so
    // this scope spans the change to Config::PRINT as well as the tests' changes to Config::DEBUG.
    test::ConfigScope config_;
    test::ScratchFolders folders_;
};

// With a wait of 3, two updates pass without reaching the hook, and the third uses up the wait and
// runs the hook in the same call, so `frame_` goes from 0 to 1 there and not one update later.
TEST_F(WindowLife, AWaitingWindowStartsWithItsLastUpdateOfWaiting) {
    const Ref<SubForm> window = Open(TYPE_PROBE);
    window->wait_ = 3;
    window->Update();
    window->Update();
    EXPECT_EQ(window->frame_, 0);
    window->Update();
    EXPECT_EQ(window->frame_, 1);
    // Once it runs, the window offers "back" again; while a job holds a window this label is
    // empty.
    EXPECT_EQ(window->GetRightSoftLabel(), "戻る");

    // The test gives this window no wait, and its first update closes it.
    const Ref<SubForm> pause = Open(TYPE_WAIT);
    pause->Update();
    EXPECT_FALSE(pause->IsAlive());
}

/// A developers' build holding the fast-forward key runs the update many times a frame, but never again once the
/// window has closed itself, though it is still on top until it finishes.
TEST_F(WindowLife, TheFastForwardStopsOnceTheWindowHasClosedItself) {
    // The hook captures nothing, so its count has to be static, and it is set to 0 by hand because
    // a static keeps its value when the test is repeated in one process.
    static int updates;
    updates = 0;
    Windows().Add(TYPE_PROBE, {.update = [](SubForm& form) {
                      // The third run closes the window from inside the hook. Had the fast-forward
                      // gone on after that, the count would be above 3.
                      if (++updates == 3) form.Pop();
                      return true;
                  }});
    Config::DEBUG = true;
    const Ref<SubForm> window = Open(TYPE_PROBE);
    // KeyDown() only notes the key; DecideKeyState() makes it the state that the update reads, so
    // it has to come before Update().
    Canvas::GetInstance().KeyDown(Canvas::KEY_4, false);
    Canvas::GetInstance().DecideKeyState();
    window->Update();
    Canvas::GetInstance().KeyUp(Canvas::KEY_4);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(window->IsAlive());
}

TEST_F(WindowLife, TheBandsWindowRunsOnlyOnTheDelegatesThatItsInitialiseSets) {
    // The type has no draw hook in the registry, because what it draws with is set on the window
    // itself.
    EXPECT_FALSE(Windows().GetWindow(TYPE_CHINDON).hooks.draw);
    const Ref<SubForm> stalled = Open(TYPE_CHINDON);
    ASSERT_TRUE(stalled->process_);
    // Without the delegate the update has nothing to run: it still returns true, the window stays
    // open and its step stays at 0.
    stalled->process_.reset();
    EXPECT_TRUE(stalled->Update());
    EXPECT_TRUE(stalled->IsAlive());
    EXPECT_EQ(stalled->State<ChindonState>().processStep_, 0);

    // With no band on the base its update closes the window.
    App().humans_ = Array<Vector<Ref<Human>>>(Human::TYPE_END);
    const Ref<SubForm> band = Open(TYPE_CHINDON);
    band->Update();
    EXPECT_FALSE(band->IsAlive());
}

TEST_F(WindowLife, OnlyAChangeOfSpeakerPausesATalk) {
    const auto talk = [](int speaker) {
        const Ref<SubForm> window = Open(TYPE_TALK);
        // The speaker is set before PreUpdate(), which compares it with the talk remembered from
        // the step before and sets the wait.
        window->humanCharaIndex_ = speaker;
        Forms().PreUpdate();
        return window->wait_;
    };
    EXPECT_EQ(talk(1), 0);
    EXPECT_EQ(talk(1), 0);
    EXPECT_EQ(talk(2), 5);
    // A window of another kind comes between the talks and is the one remembered, so speaker 3
    // starts without a pause although the last talk was speaker 2's.
    Open(TYPE_PROBE);
    Forms().PreUpdate();
    EXPECT_EQ(talk(3), 0);
}

// A form change empties the stack for a while, and the steps that run meanwhile still settle the keys.
TEST_F(WindowLife, AStepOverAnEmptyStackHasNoTopFormToRemember) {
    ASSERT_EQ(Forms().GetFormsNum(), 0);
    EXPECT_NO_THROW(Forms().PreUpdate());
}

TEST_F(WindowLife, AJobHoldsItsWindowUntilItsResultIsTaken) {
    UseJob(SubForm::THMODE_MATCHRACE_RANKING, [](SubForm&) { JThread::Sleep(1); });
    // Asked for its side effect: the first request for a window makes its family register, and
    // with it the step that takes this job's result.
    TakeResultsOf(TYPE_MATCHRACE_LOG);
    const Ref<SubForm> window = Open(TYPE_PROBE);
    window->ThreadStart(SubForm::THMODE_MATCHRACE_RANKING);
    window->Update();
    EXPECT_EQ(window->frame_, 0);
    EXPECT_EQ(window->GetRightSoftLabel(), "");

    AwaitJob(*window);
    window->Update();
    // One update does three things: it takes the result, sets the state back to none and runs the
    // hook, so `frame_` is already 1.
    EXPECT_TRUE(window->State<Logs>().matchRankingSucceed_);
    EXPECT_EQ(window->thState_, SubForm::THSTATE_NONE);
    EXPECT_EQ(window->frame_, 1);
}

TEST_F(WindowLife, ANewJobStopsTheOldOneAndAFailureIsShown) {
    // An hour's sleep, 3,600,000 ms, cannot run out during the test, so the start of the next job
    // has to end it.
    UseJob(SubForm::THMODE_MATCHRACE_SEARCH, [](SubForm&) { JThread::Sleep(3'600'000); });
    UseJob(SubForm::THMODE_REGIST_SCORE, [](SubForm&) { throw SubForm::UserException("No score"); });
    const Ref<SubForm> window = Open(TYPE_PROBE);
    window->ThreadStart(SubForm::THMODE_MATCHRACE_SEARCH);
    window->Update();
    // Unlike the ranking job, a search does not hold its window: the hook runs while the job still
    // sleeps.
    EXPECT_EQ(window->frame_, 1);

    window->ThreadStart(SubForm::THMODE_REGIST_SCORE);
    AwaitJob(*window);
    window->Update();
    // The text of a UserException is shown as it is, in a window above the one that ran the job,
    // which stays open.
    EXPECT_EQ(TopText(), "No score");
    EXPECT_TRUE(window->IsAlive());
}

// A gift code's failure that is not the code's own error is told by the general rule, its code already cleared.
TEST_F(WindowLife, AGiftCodeLostOnTheWayIsToldAsAnError) {
    UseJob(SubForm::THMODE_COMPENSATION, [](SubForm&) { Http::Connect("", nullptr, false); });
    const Ref<SubForm> window = Open(TYPE_PROBE);
    window->ThreadStart(SubForm::THMODE_COMPENSATION);
    AwaitJob(*window);
    window->Update();
    EXPECT_EQ(TopText(), "エラーが発生しました");
}

TEST_F(WindowLife, ABadReplyToAShareClosesTheWindowAndStoresNothing) {
    UseJob(SubForm::THMODE_SHARE, [](SubForm& form) { form.thResult_ = Bytes::From(form.text_.Utf8()); });
    // A rank from before, which a bad reply must leave as it was.
    SysSaveString(SYSSAVES_RANK_PLAYSCORE) = "7/70";
    TakeResultsOf(TYPE_SHARE);
    // A good reply has a fourth pair, the all-time rank and its players. Here there are three
    // pairs only, or the fourth lacks its bar, or it has "-" where the rank should be a number.
    for (const char* reply : {"", "1|9,1|9,1|9", "1|9,1|9,1|9,4", "1|9,1|9,1|9,-|9"}) {
        const Ref<SubForm> window = Open(TYPE_PROBE);
        window->text_ = reply;
        window->ThreadStart(SubForm::THMODE_SHARE);
        AwaitJob(*window);
        window->Update();
        EXPECT_FALSE(window->IsAlive()) << reply;
        EXPECT_EQ(TopText(), "エラーが発生しました");
        EXPECT_EQ(SysSaveString(SYSSAVES_RANK_PLAYSCORE), "7/70");
    }
}

TEST_F(WindowLife, AShareReplyGivesTheAllTimeRankAndItsPlayers) {
    RecordStore::Setup();  // The rank is saved with the system save.
    UseJob(SubForm::THMODE_SHARE, [](SubForm& form) { form.thResult_ = Bytes::From(form.text_.Utf8()); });
    TakeResultsOf(TYPE_SHARE);
    const Ref<SubForm> window = Open(TYPE_PROBE);
    // The reply opens with a UTF-8 byte order mark, which must not spoil the reading. The fourth
    // pair of the first line, "4| 80", becomes "4/ 80" with its space kept, and the window gets
    // the 4 as a number.
    window->text_ =
        "\xEF\xBB\xBF"
        "1|9,2|19,3|29,4| 80\n5|50,6|60,7|70,8|90";
    window->ThreadStart(SubForm::THMODE_SHARE);
    AwaitJob(*window);
    window->Update();
    EXPECT_TRUE(window->IsAlive());
    EXPECT_EQ(SysSaveString(SYSSAVES_RANK_PLAYSCORE), "4/ 80") << "the numbers as the server sent them";
    EXPECT_EQ(window->value1_, 4);
}

/// Only a developers' build has the debug menu.
TEST_F(WindowLife, TheRaceMenuOpensTheDebugMenuOnZeroInADevelopersBuild) {
    const Ref<SubForm> menu = Open(TYPE_RACE_MENU);
    const auto pressZero = [&] {
        Canvas::GetInstance().KeyClick(Canvas::KEY_0);
        Canvas::GetInstance().DecideKeyState();
        menu->Update();
        // Settles the keys again, so that this click is over before the next press.
        Canvas::GetInstance().DecideKeyState();
        return Forms().GetTopForm()->GetId();
    };
    menu->Update();
    EXPECT_EQ(Forms().GetTopForm()->GetId(), FORMID_SUB);
    const bool developers = Config::DEBUG;
    // The build without the debug menu is tried first, since the other try leaves the debug form
    // on top.
    Config::DEBUG = false;
    EXPECT_EQ(pressZero(), FORMID_SUB);
    Config::DEBUG = true;
    EXPECT_EQ(pressZero(), FORMID_DEBUG);
    Config::DEBUG = developers;
}

/// The remarks and the balloons are shown a page each, and the keys turn round from either end.
TEST_F(WindowLife, TheRemarksAndBalloonsTurnRoundFromEitherEnd) {
    int remarks = 0;
    // The rows have gaps of null, so the pages are counted from the texts that are there.
    for (const auto& row : PHASE_STR) {
        remarks += static_cast<int>(std::ranges::count_if(row, [](const char* text) { return text != nullptr; }));
    }
    for (const auto& [type, pages] : {std::pair{TYPE_LT_003, remarks}, std::pair{TYPE_LT_004, 61}}) {
        const Ref<SubForm> viewer = Open(type);
        const auto press = [&](int key) {
            Canvas::GetInstance().KeyClick(key);
            Canvas::GetInstance().DecideKeyState();
            viewer->Update();
            Canvas::GetInstance().DecideKeyState();
            return viewer->page_;
        };
        // From page 0, left goes to the last page, 60 of the 61 balloons; right then turns round
        // to 0, and right again goes on to 1.
        EXPECT_EQ(press(Canvas::KEY_LEFT), pages - 1) << type;
        EXPECT_EQ(press(Canvas::KEY_RIGHT), 0) << type;
        EXPECT_EQ(press(Canvas::KEY_RIGHT), 1) << type;
        if (type == TYPE_LT_003) {
            EXPECT_EQ(viewer->textAry_.Length(), remarks);
        }
        // Takes the viewer off the stack and finishes it before the next one opens.
        viewer->Pop();
        Forms().ExecuteInitAndFinish();
    }
}

}  // namespace
}  // namespace game
