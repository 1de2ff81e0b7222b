/*
 * Drives SaveRecorder with a fake shell and a small game, where the test's thread plays the frame
 * loop and an automatic save works on a thread of its own. SaveGame leads to OnSaveGame, which
 * hands the record, a pack method and a store callback back to the recorder. The callback loads
 * the finished bytes and notes their values as text. RunFrame sets the pace: a step under the
 * game's lock, then a late update that wakes a waiting worker, then a pause for it to work in.
 */
#include "framework/io/save_recorder.h"

#include <stdexcept>

#include "framework/io/io_fixture.h"

namespace quorvel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The pause after each frame. Tests also use it as the time one pack takes, so that a pass over
// three blobs spans several frames.
constexpr int FRAME_MILLIS = 50;

/// A frame loop that the test drives.
struct FakeShell : SaveShell {
    bool IsTerminating() override { return terminating; }

    void Wait(const std::function<bool()>& done) override {
        // While the frame loop stands here no late update can come. The flag lets WaitLateUpdate
        // give up instead of both threads waiting for each other.
        waiting = true;
        while (!done()) {
            Thread::Sleep(1);
        }
        waiting = false;
    }

    bool WaitLateUpdate() override {
        // Returns true once the count differs from the one found on entry, so a frame that ended
        // before the call does not count.
        for (const int64_t frame = lateUpdates; lateUpdates == frame; Thread::Sleep(1)) {
            if (waiting) return false;
        }
        return true;
    }

    // Holding does not stop the test's thread: RunFrame leaves out the step but still counts the
    // late update.
    void LockUpdate() override { held = true; }

    // The fixed 1 is the time held that the recorder reports, which makes the lock figures in the
    // toast predictable.
    int64_t UnlockUpdate() override {
        held = false;
        return 1;
    }

    // A count of steps serves as the time, so it changes exactly when a new step begins.
    int64_t GetUpdateStartTime() override { return steps; }
    int GetFormsNum() override { return static_cast<int>(forms.size()); }
    Ref<Object> GetTopForm() override { return forms.back(); }
    std::vector<Ref<Object>> GetRunningForms() override { return forms; }
    void OnSaveGameBegin() override { events += "begin "; }
    void OnSaveGameEnd() override { events += "end "; }
    void StartAsyncConnectThread() override { events += "connect "; }
    void ShowToast(const String& text) override { toasts.push_back(text.Utf8()); }

    bool terminating = false;
    bool waiting = false;
    bool held = false;
    int64_t steps = 0;
    int64_t lateUpdates = 0;
    std::vector<Ref<Object>> forms = {Make<Object>()};
    std::string events;
    std::vector<std::string> toasts;
};

/// Its counter is saved three times, in an int and in blobs 1 and 2, so that a torn save shows. Blob 0 never changes.
struct Game : SaveRecorder {
    explicit Game(SaveShell& shell) : SaveRecorder(true, shell) {}

    void OnSaveGame(bool automatic) override {
        const auto store = [this](const Bytes& bytes) {
            // Runs before the save is noted, so a hook that throws leaves the list as it was.
            if (duringWrite) duringWrite();
            Property save;
            save.Load(bytes);
            saves.push_back(std::to_string(save.ints[0]) + " " + ToText(save.bins[1]) + " " + ToText(save.bins[2]));
        };
        SaveGame(
            automatic, record, [this](int id) { return Pack(id); }, nullptr, store, nullptr, postPack, true);
    }

    void OnSaveSystem() override {}
    void PreSaveGame() override { preSaves++; }

    Bytes Pack(int id) {
        packs++;
        // The pause comes before the counter is read, so steps in the meantime change what the
        // blob holds.
        if (packMillis > 0) Thread::Sleep(packMillis);
        if (id == 1 && brokenPacks > 0) {
            brokenPacks--;
            throw std::out_of_range("blob 1");
        }
        // A null result stands for a blob that could not be made. The default -1 matches no id.
        if (id == missingBlob) return nullptr;
        return FromText(id == 0 ? "constant" : std::to_string(Counter()));
    }

    // A reference into the record itself, so a step that changes the counter changes the int that
    // is saved.
    int& Counter() { return record->ints[0]; }

    Ref<Property> record = Make<Property>(nullptr, Array<int>(1), nullptr, nullptr, Array<Bytes>(3));
    PostPackMethod postPack;
    std::function<void()> duringWrite;
    int packMillis = 0;
    int missingBlob = -1;
    int brokenPacks = 0;  ///< How many packs of blob 1 still fail with a standard library's error.
    int packs = 0;
    int preSaves = 0;
    std::vector<std::string> saves;
};

class SaveRecorderTest : public IoTest {
protected:
    // The worker uses the shell and the game, so it has to end before the members are destroyed.
    ~SaveRecorderTest() override {
        game_->CancelAutoSave();
        Thread::JoinAll();
    }

    void RunFrame(const std::function<void()>& step) {
        if (!shell_.held) {
            shell_.steps++;
            game_->Lock();
            step();
            // Ends the step, and a save reserved during it runs here. Other calls of Unlock leave
            // the argument out.
            game_->Unlock(true);
        }
        shell_.lateUpdates++;
        Thread::Sleep(FRAME_MILLIS);
    }

    void RunFrames(int count, bool gameMoves = false) {
        for (int i = 0; i < count; i++) {
            RunFrame([&] { game_->Counter() += gameMoves ? 1 : 0; });
        }
    }

    void ExpectOneWholeSave() {
        ASSERT_EQ(game_->saves.size(), 1u);
        const std::string counter = game_->saves[0].substr(0, game_->saves[0].find(' '));
        // All three places must show the same counter: "3 3 3" passes, while "3 4 4" is a save
        // torn by a step in between.
        EXPECT_EQ(game_->saves[0], counter + " " + counter + " " + counter);
    }

    // Declared before game_, which is built with a reference to it, and so destroyed after it.
    FakeShell shell_;
    Ref<Game> game_ = Make<Game>(shell_);
};

TEST_F(SaveRecorderTest, AReservedSaveRunsOnceAtTheEndOfTheStep) {
    RunFrame([&] {
        game_->SaveGame(false, false);
        game_->SaveGame(false, false);
        game_->Lock();
        // The inner unlock must not set off the reserved save. It would store 0, as the counter
        // becomes 7 only afterwards.
        game_->Unlock();
        game_->Counter() = 7;
    });
    RunFrames(1);
    EXPECT_THAT(game_->saves, ElementsAre("7 7 7"));
    // The second request and the extra frame add nothing: one save, one begin and one end.
    EXPECT_EQ(shell_.events, "begin end connect ");
}

TEST_F(SaveRecorderTest, AReservedSaveThatFailsLetsTheNextOneRun) {
    bool broken = true;
    game_->postPack = [&](const Array<Bytes>&) {
        // The exchange makes only the first call throw, so one of the two reserved saves fails and
        // the other leaves the single entry.
        if (std::exchange(broken, false)) throw std::runtime_error("full");
    };
    RunFrame([&] {
        game_->SaveGame(false, false);
        game_->SaveGame(true, false);
    });
    RunFrames(3);
    EXPECT_THAT(game_->saves, ElementsAre("0 0 0"));
}

TEST_F(SaveRecorderTest, AFailedSaveLeavesTheRecordAndTheLockAsTheyWere) {
    game_->postPack = [](const Array<Bytes>&) { throw IOException(); };
    EXPECT_THROW(game_->SaveGame(false, true), IOException);
    // The blobs were packed before postPack threw, but they must not reach the record until the
    // save succeeds.
    EXPECT_TRUE(game_->record->bins[0].IsNull());
    EXPECT_EQ(shell_.events, "begin ");

    game_->postPack = nullptr;
    const Ref<Thread> other = Make<Thread>([&] { game_->Lock(); });
    other->Start();
    // Join returns true only if the other thread got the lock in time. A failed save that still
    // held it would leave that thread waiting.
    EXPECT_TRUE(other->Join(FRAME_MILLIS));
    game_->Unlock();
}

TEST_F(SaveRecorderTest, ARecordWithoutBlobsNeedsNoPackMethod) {
    const Ref<Property> empty = Make<Property>(nullptr, Array<int>(1), nullptr, nullptr, Array<Bytes>(0));
    int saved = 0;
    game_->SaveGame(
        false, empty, nullptr, nullptr, [&](const Bytes&) { saved++; }, nullptr, nullptr, false);
    EXPECT_EQ(saved, 1);
    // This record has three blobs, so the missing pack method is needed and the call throws.
    EXPECT_THROW(game_->SaveGame(false, game_->record, nullptr, nullptr, nullptr, nullptr, nullptr, false),
                 NullReferenceException);
}

TEST_F(SaveRecorderTest, AnUndisturbedAutoSavePacksOnce) {
    game_->SaveGame(true, true);
    // Gives the worker time to start and wait for a late update before the first frame runs.
    Thread::Sleep(1);
    EXPECT_TRUE(game_->IsAutoSaving());
    RunFrames(3, true);
    EXPECT_FALSE(game_->IsAutoSaving());
    // The first step makes the counter 1, and packing follows at once. Three packs for three blobs
    // mean a single pass, and the later frames at 2 and 3 do not show.
    EXPECT_THAT(game_->saves, ElementsAre("1 1 1"));
    EXPECT_EQ(game_->packs, 3);
}

TEST_F(SaveRecorderTest, BlobsThatKeepChangingArePackedWithTheFrameLoopHeld) {
    // Each pack takes as long as a frame, so the counter moves between blobs 1 and 2 and the first
    // try cannot fit together. The second holds the frame loop. The toast lists 1 and 2 as missed,
    // since blob 0 stays constant.
    game_->packMillis = FRAME_MILLIS;
    game_->SaveGame(true, true);
    RunFrames(30, true);
    ExpectOneWholeSave();
    EXPECT_THAT(shell_.toasts, ElementsAre(AllOf(HasSubstr("try : 2"), HasSubstr("miss : 1,2\nlock : 1 / 1 ms"))));
}

TEST_F(SaveRecorderTest, ABlobFilledAfterThePassDoesNotCostTheSave) {
    game_->packMillis = FRAME_MILLIS;
    // Blob 0 no longer equals what Pack gives for it, and differs after each pass. The recorder
    // must not take that for a change made by the game.
    game_->postPack = [&](const Array<Bytes>& blobs) { blobs[0] = FromText(std::to_string(game_->packs)); };
    game_->SaveGame(true, true);
    RunFrames(60, true);
    ExpectOneWholeSave();
}

TEST_F(SaveRecorderTest, AMissingBlobFailsAfterFiveAttempts) {
    game_->packMillis = FRAME_MILLIS;
    game_->missingBlob = 0;
    game_->SaveGame(true, true);
    // Five passes of three packs at 50 ms take about 750 ms, well within these frames. Afterwards
    // the frame loop must be free again.
    RunFrames(60);
    EXPECT_THAT(game_->saves, IsEmpty());
    EXPECT_THAT(shell_.toasts, ElementsAre(HasSubstr("serialize failure (full syncro)")));
    EXPECT_FALSE(shell_.held);
}

TEST_F(SaveRecorderTest, AStandardLibraryErrorEndsTheAutoSaveAsAnyOther) {
    // One failing pack costs an attempt but not the save, which still comes out whole.
    game_->brokenPacks = 1;
    game_->SaveGame(true, true);
    RunFrames(3);
    EXPECT_THAT(game_->saves, ElementsAre("0 0 0"));

    // An error while writing ends this save instead: nothing is added to the list, and the toast
    // carries the error's text.
    game_->duringWrite = [] { throw std::runtime_error("disk full"); };
    game_->SaveGame(true, true);
    RunFrames(3);
    EXPECT_FALSE(game_->IsAutoSaving());
    EXPECT_THAT(game_->saves, ElementsAre("0 0 0"));
    EXPECT_THAT(shell_.toasts.back(), HasSubstr("disk full"));
}

TEST_F(SaveRecorderTest, NothingIsPackedInTheMiddleOfAStep) {
    game_->SaveGame(true, true);
    Thread::Sleep(1);
    // Wakes the worker just before a step begins. The step holds the game's lock while the counter
    // is -1, so the worker has to wait for the 1.
    shell_.lateUpdates++;
    RunFrame([&] {
        game_->Counter() = -1;
        Thread::Sleep(FRAME_MILLIS);
        game_->Counter() = 1;
    });
    EXPECT_THAT(game_->saves, ElementsAre("1 1 1"));
}

TEST_F(SaveRecorderTest, ALaterRequestSupersedesARunningAutoSave) {
    game_->packMillis = FRAME_MILLIS;
    for (const bool automatic : {true, false}) {
        game_->saves.clear();
        game_->Counter() = 0;
        game_->SaveGame(true, true);
        // Two frames are 100 ms and a pass takes 150, so the first save is still packing when the
        // new request comes. It must leave no save of its own.
        RunFrames(2);
        RunFrame([&] {
            game_->Counter() = 5;
            game_->SaveGame(automatic, true);
        });
        RunFrames(30);
        EXPECT_THAT(game_->saves, ElementsAre("5 5 5")) << automatic;
    }
}

TEST_F(SaveRecorderTest, AStopEndsTheWorkerThoughARequestWaits) {
    game_->packMillis = FRAME_MILLIS;
    game_->SaveGame(true, true);
    RunFrames(1);
    game_->SaveGame(true, true);
    // Counting starts anew after the second request, so a PreSaveGame call from here on would show
    // that the waiting request had begun.
    game_->preSaves = 0;
    game_->CancelAutoSave();
    EXPECT_EQ(game_->preSaves, 0);
    EXPECT_THAT(game_->saves, IsEmpty());
}

TEST_F(SaveRecorderTest, ARequestMadeAfterTheFormWasLeftBeginsItsAttemptBeforeAStop) {
    game_->packMillis = FRAME_MILLIS;
    game_->SaveGame(true, true);
    RunFrames(1);
    game_->SaveGame(true, true);
    // The one difference from the test before is a new form on top. The waiting request now gets
    // as far as PreSaveGame, yet still saves nothing.
    shell_.forms.push_back(Make<Object>());
    game_->preSaves = 0;
    game_->CancelAutoSave();
    EXPECT_EQ(game_->preSaves, 1);
    EXPECT_THAT(game_->saves, IsEmpty());
}

TEST_F(SaveRecorderTest, AnAbortLetsAStartedWriteEnd) {
    game_->duringWrite = [] {
        // The abort arrives inside the store callback, before the save is noted. The entry in the
        // list proves that the write went on to its end.
        Thread::AbortAll();
        Thread::Sleep(FRAME_MILLIS);
    };
    game_->SaveGame(true, true);
    RunFrames(5);
    ExpectOneWholeSave();
}

TEST_F(SaveRecorderTest, AnAutoSaveWaitsForItsFormAndGivesUpWhenThatIsGone) {
    game_->SaveGame(true, true);
    shell_.forms.push_back(Make<Object>());
    RunFrames(10);
    EXPECT_THAT(game_->saves, IsEmpty());
    // The form was only covered, not gone, so the save waited and runs once it is on top again.
    shell_.forms.pop_back();
    RunFrames(10);
    ExpectOneWholeSave();

    game_->SaveGame(true, true);
    // The old form is no longer among the running ones. The save gives up with a toast, and the
    // one entry is still that of the first save.
    shell_.forms = {Make<Object>()};
    RunFrames(10);
    ExpectOneWholeSave();
    EXPECT_THAT(shell_.toasts.back(), HasSubstr("serialize failure (changed form)"));
}

TEST_F(SaveRecorderTest, AnAutoSaveIsSynchronousWhileTheProgramEnds) {
    shell_.terminating = true;
    game_->SaveGame(true, true);
    // No frame has run, so the save was made within the call to SaveGame itself.
    ExpectOneWholeSave();
}

}  // namespace
}  // namespace quorvel
