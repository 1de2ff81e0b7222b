/*
 * Runs the real application loop and checks what reaches forms, threads, dialogs, saves and hosted
 * modules. Hooks on the `home` form, such as `onUpdate`, run inside the loop. Play feeds the loop
 * a script of waits, keys and taps, while Tell and TellInRealTime run a body beside it, which
 * moves on by Frames and enters the UI thread through ui::Run. Forms write their life cycle to
 * `trace`, so the order of calls can be compared as one string. Configuration, the installed
 * device and the registered modules are global, so what a test changes there can reach the tests
 * after it.
 */
#include <gmock/gmock.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <thread>

#include "framework/app/application_manager.h"
#include "framework/app/canvas.h"
#include "framework/app/common_control.h"
#include "framework/app/handler.h"
#include "framework/app/service_hooks.h"
#include "framework/app/steam_input_manager.h"
#include "framework/base/config_editor.h"
#include "framework/base/jsystem.h"
#include "framework/base/rect.h"
#include "framework/base/reflection_util.h"
#include "framework/io/http.h"
#include "framework/io/player_prefs.h"
#include "framework/io/property.h"
#include "framework/io/record_store.h"
#include "framework/io/save_recorder.h"
#include "framework/platform/dialog.h"
#include "framework/platform/quorvellib.h"
#include "framework/render/image.h"
#include "framework/render/offscreen.h"
#include "host/device/device.h"
#include "host/files.h"
#include "host/input.h"
#include "host/input_feed.h"
#include "host/options.h"
#include "host/screen.h"
#include "runtime/clock.h"
#include "support/config_scope.h"
#include "support/paths.h"
#include "support/scratch_folders.h"
#include "support/test_application.h"

namespace quorvel {
namespace {

using Application = test::ApplicationTest;
using testing::ElementsAre;

/// Takes connections and never answers.
class SilentServer {
public:
    SilentServer() {
        // The port stays 0, which lets the system pick a free one; getsockname reads it back for
        // the url.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        EXPECT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&address), length), 0);
        // From here on the system completes connections by itself. A client therefore connects and
        // sends, then waits for a reply, without accept being called.
        listen(socket_, 4);
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        url = Concat("http://127.0.0.1:", int{ntohs(address.sin_port)}, "/");
    }
    ~SilentServer() { close(socket_); }

    /// Waits for a request whose text holds `expected`, and answers it.
    void Answer(const std::string& expected, const std::string& body) const {
        // accept and read block. The world lock is given up meanwhile, or the loop that has to
        // send the request could not run.
        const WorldUnlock unlock;
        const int connection = accept(socket_, nullptr, nullptr);
        std::string request;
        // Reads byte by byte and stops as soon as `expected` is complete. Waiting for the end of
        // the stream would hang, because the client keeps its side open for the reply.
        for (char next = 0; request.find(expected) == request.npos && read(connection, &next, 1) == 1;) {
            request += next;
        }
        // The reply states no length; closing the connection marks the end of the body.
        const std::string reply = "HTTP/1.0 200 OK\r\n\r\n" + body;
        EXPECT_EQ(write(connection, reply.data(), reply.size()), std::ssize(reply));
        close(connection);
    }

    String url;

private:
    int socket_ = socket(AF_INET, SOCK_STREAM, 0);
};

/// Money moves between two accounts, each of which is a blob of its own: in a torn save they do not add up to 0.
struct Ledger : SaveRecorder {
    Ledger() : SaveRecorder(true) {}

    void OnSaveGame(bool automatic) override {
        const auto pack = [this](int id) {
            // On a worker, 60 ms pass before each account is read, which gives the loop time for
            // transfers between the two. If the save did not keep them out, the blobs would come
            // from different moments.
            if (!ui::IsUiThread()) Thread::Sleep(60);
            return Bytes{static_cast<uint8_t>(At(accounts, id))};
        };
        const auto store = [this](const Bytes& bytes) {
            Property save;
            save.Load(bytes);
            // Balances wrap in a byte: after one transfer they are 255 and 1, and 256 cut to a
            // byte is 0 again.
            totals.push_back(static_cast<uint8_t>(save.bins[0][0] + save.bins[1][0]));
        };
        SaveGame(automatic, record, pack, nullptr, store, nullptr, nullptr, false);
    }
    void OnSaveSystem() override {}

    /// Gives the world lock up half way, as a step with a dialog or a file write does.
    bool Transfer() {
        accounts[0]--;
        Thread::Sleep(5);
        accounts[1]++;
        return true;
    }

    std::array<int, 2> accounts{};
    std::vector<int> totals;
    // One empty slot for each account's blob.
    Ref<Property> record = Make<Property>(nullptr, nullptr, nullptr, nullptr, Array<Bytes>(2));
};

TEST_F(Application, ABackgroundSaveIsConsistentWhileTheLoopRuns) {
    const Ref<Ledger> ledger = Make<Ledger>();
    home->onUpdate = [&] { return ledger->Transfer(); };
    TellInRealTime([&] {
        ui::Run([&] { ledger->SaveGame(true, false); });
        IApplication::Wait([&] { return !ledger->totals.empty(); }, 10, 30'000);
    });
    EXPECT_THAT(ledger->totals, ElementsAre(0));
    // A save that simply stopped the loop would also be consistent, so the loop must have gone on
    // updating meanwhile.
    EXPECT_GT(home->updates, 4);
}

TEST_F(Application, ClosingInMidRequestSavesAndEndsTheWorker) {
    const SilentServer server;
    const Ref<Ledger> ledger = Make<Ledger>();
    // Closing suspends the forms, which asks for a save while the automatic one has only just
    // begun. One consistent total must come out of both.
    onSuspend = [&] { ledger->SaveGame(false, true); };
    bool requestReturned = false;
    const Ref<JThread> worker = Make<JThread>([&] {
        Http::Connect(server.url, nullptr, false);
        // Reached only if Connect returns. The server stays silent, so the closing must end the
        // worker inside the request, and this line must not run.
        requestReturned = true;
    });
    TellInRealTime([&] {
        forms->Push(Window("Top"));
        worker->Start();
        Frames(3);
        ui::Run([&] { ledger->SaveGame(true, false); });
        EXPECT_TRUE(worker->IsAlive());
    });
    EXPECT_EQ(trace, "Top.Init Top.Suspend Home.Suspend Top.Exit Home.Exit ");
    EXPECT_THAT(ledger->totals, ElementsAre(0));
    EXPECT_FALSE(worker->IsAlive());
    EXPECT_FALSE(requestReturned);
}

TEST_F(Application, AnIdleLoopSleepsBetweenItsFrames) {
    TellInRealTime([] {
        const std::clock_t cpuBefore = std::clock();
        const int64_t before = Clock::SteadyMillis();
        const int framesBefore = IApplication::TotalFrames();
        JThread::Sleep(500);
        // Shares, not durations: a busy machine only makes both smaller.
        const int64_t elapsed = Clock::SteadyMillis() - before;
        // std::clock counts the processor time of the process. For a sleep of 500 ms the loop may
        // use less than 250 ms of it, and draw at most 20 frames.
        EXPECT_LT((std::clock() - cpuBefore) * 1000 / CLOCKS_PER_SEC, elapsed / 2);
        EXPECT_LE(IApplication::TotalFrames() - framesBefore, elapsed / 25);
    });
}

TEST_F(Application, TheBackKeyAsksBeforeItSavesAndQuits) {
    const Ref<Ledger> ledger = Make<Ledger>();
    home->onExit = [&] {
        ledger->SaveGame(false, false);
        return true;
    };
    agreesToQuit = false;
    home->onUpdate = [&] {
        // Agreement comes only after the first question has been refused. The first escape thus
        // asks and changes nothing, and the second asks again and quits, which gives "Quit? Quit?
        // " in the trace.
        agreesToQuit = trace.ends_with("Quit? ");
        return true;
    };
    Play("until \"Home\"\nkey escape\nwait 5\nkey escape\nwait 5\n");
    EXPECT_EQ(trace, "Home.Init Quit? Quit? Home.Exit Home.Finish ");
    EXPECT_THAT(ledger->totals, ElementsAre(0));
}

TEST_F(Application, TerminatingSavesNothingEvenWhenTheWindowThenCloses) {
    onSuspend = [&] { trace += "Saved "; };
    home->onUpdate = [&] {
        App().Terminate();
        // A closing window also reports a pause, which would normally suspend and save. After
        // Terminate it must do neither.
        App().OnApplicationPause(true);
        return true;
    };
    Play("wait 5\n");
    EXPECT_THAT(trace, testing::Not(testing::ContainsRegex("Exit|Suspend|Saved")));
    EXPECT_EQ(home->updates, 1);
}

TEST_F(Application, WorkerThreadsSubscribeToTheUpdateTogether) {
    constexpr int THREADS = 4;
    constexpr int EACH = 300;
    std::atomic<int> calls = 0;
    std::vector<int> kept;
    int frame = 0;
    home->onUpdate = [&] {
        if (++frame == 2) {
            // `kept` still holds the ids that the threads removed themselves, so removing an id a
            // second time has to be harmless.
            for (const int id : kept)
                App().RemoveUpdated(id);
        }
        if (frame != 1) return true;
        // A list for each thread, so that the threads share nothing but the application's own
        // subscriptions.
        std::vector<std::vector<int>> ids(THREADS);
        std::vector<std::thread> workers;
        for (int t = 0; t < THREADS; t++) {
            workers.emplace_back([&, t] {
                for (int i = 0; i < EACH; i++)
                    ids[t].push_back(App().AddUpdated([&] { calls++; }));
                // Every other one goes again, while the other threads still subscribe.
                for (int i = 0; i < EACH; i += 2)
                    App().RemoveUpdated(ids[t][i]);
            });
        }
        for (std::thread& worker : workers)
            worker.join();
        for (const std::vector<int>& list : ids)
            kept.insert(kept.end(), list.begin(), list.end());
        // Set once the threads are joined, so the count starts with the update that follows: 4 *
        // 300 subscriptions, half of them removed, leave 600 calls.
        calls = 0;
        return true;
    };
    EXPECT_EQ(Play("wait 5\n"), host::EXIT_OK);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(std::unique(kept.begin(), kept.end()), kept.end()) << "each subscription has a number of its own";
    ASSERT_EQ(kept.size(), size_t{THREADS * EACH});
    // The first frame called each subscription left once; the second came after all were gone.
    EXPECT_EQ(calls.load(), THREADS * EACH / 2);
}

TEST_F(Application, AnEndThatOpensABrowserWaitsThreeFramesWithoutUpdates) {
    int updated = 0;
    int framesAtEnd = -1;
    home->onUpdate = [&] {
        if (framesAtEnd >= 0) return true;
        // Every subscription is called, a repeated one as often as it was made.
        const auto count = [&] { updated++; };
        App().AddUpdated(count);
        App().AddUpdated(count);
        framesAtEnd = App().GetTotalFrames();
        // Pretends that a browser was opened in this very frame, which is what makes the end wait
        // instead of coming at once.
        Canvas::lastOpenBrowserFrame_ = framesAtEnd;
        EXPECT_TRUE(App().TerminateCheck(true));
        return true;
    };
    EXPECT_EQ(Play("wait 20\n"), host::EXIT_OK);
    // The two subscriptions heard the frame that ended the game; no frame after it updated.
    EXPECT_EQ(updated, 2);
    EXPECT_EQ(home->updates, 1);
}

TEST_F(Application, TheFrameLimiterLetsATargetOfNoFramesASecondPass) {
    Config::FAST_LOADER = true;
    forms->SetTargetFps(0);
    EXPECT_EQ(Play("wait 5\n"), host::EXIT_OK);
    EXPECT_GE(home->updates, 5);
}

// The error dialog shows the error's full text, whose message names the file and says to reinstall.
TEST_F(Application, ADamagedFrameworkPackageStopsTheStartAndShowsItsError) {
    // Four bytes that are no package take the place of the framework's own data, so the start
    // fails before the home form gets an update.
    folders.Package("quorvellib", Bytes::From(std::vector<uint8_t>{1, 2, 3, 4}));
    testing::internal::CaptureStdout();
    // The `texts` command prints what the screen shows, which is why standard output is captured.
    EXPECT_EQ(Play("wait 100\ntexts\n"), host::EXIT_OK);
    const std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_EQ(home->updates, 0);
    EXPECT_THAT(shown, testing::HasSubstr("ｴﾗｰ"));
    EXPECT_THAT(shown, testing::HasSubstr("DataErrorException: The data file quorvellib"));
    EXPECT_THAT(shown, testing::HasSubstr("reinstall the game"));
    EXPECT_THAT(shown, testing::Not(testing::HasSubstr("起動できません")));
}

TEST_F(Application, TheDisplayStaysAwakeWhileTheGameRuns) {
    Tell([] { EXPECT_TRUE(IApplication::RunOnUiThread([] { return host::IsScreenKeptAwake(); }, true)); },
         /*raster=*/true);
}

TEST_F(Application, APauseReachesEveryFormEvenPastOneThatThrows) {
    Tell([&] {
        const auto top = Window("Top");
        // The form traces its Suspend before this hook throws, so both names appear. Home's
        // Suspend shows that the exception did not end the round.
        top->onSuspend = []() -> bool { throw Exception("no"); };
        forms->Push(top);
        Frames(1);
        ui::Run([&] {
            App().OnApplicationPause(true);
            App().OnApplicationPause(false);
        });
        EXPECT_EQ(trace, "Top.Init Top.Suspend Home.Suspend Top.Resume Home.Resume ");
    });
}

TEST_F(Application, TasksRunOnTheUiThreadWhenTheyAreDue) {
    Tell([&] {
        EXPECT_TRUE(IApplication::RunOnUiThread([] { return IApplication::CheckUiThread(); }, true));
        // A caller that waits gets the task's exception thrown at itself; one that does not wait,
        // as in the next statement, hears nothing of it.
        EXPECT_THROW(IApplication::RunOnUiThread([] { throw FormatException(); }, true), FormatException);
        IApplication::RunOnUiThread([] { throw FormatException(); }, false);

        const auto note = [&](const char* text) { return [&, text] { trace += ui::IsUiThread() ? text : "?"; }; };
        App().GetHandler().PostDelayed(note("late "), 300);
        App().GetHandler().PostDelayed(note("soon "), 120);
        App().GetHandler().PostAtTime(note("past "), JSystem::CurrentTimeMillis() - 1000);
        // Asked from this thread, the call answers false; asked from inside an update, it answers
        // true.
        EXPECT_FALSE(App().RunOnUpdate([&] { EXPECT_TRUE(App().RunOnUpdate(note("update "))); }));
        // Three frames take the clock past 120 ms but not past 300, so "late" needs the further
        // frames. The task whose time had already gone by runs first.
        Frames(3);
        EXPECT_EQ(TakeTrace(), "past update soon ");
        Frames(10);
        EXPECT_EQ(TakeTrace(), "late ");
        // The timer thread ends a second after the last post, and the next post starts another. The lowest time and
        // delay lie in the past, however far the clock is from them.
        Frames(30);
        App().GetHandler().PostDelayed(note("again "), 0);
        // Subtracting the clock from the lowest int64_t would overflow. Such a time must count as
        // long due, not wrap round into the far future.
        App().GetHandler().PostAtTime(note("earliest "), std::numeric_limits<int64_t>::min());
        App().GetHandler().PostDelayed(note("overdue "), std::numeric_limits<int64_t>::min());
        Frames(1);
        EXPECT_EQ(TakeTrace(), "again earliest overdue ");

        App().RunOnUpdate([] { throw FormatException(); });
        App().RunOnUpdate(note("behind "));
        // The exception leaves the queue at the first task. The one behind it stays queued, and
        // the next call runs just that one, hence 1.
        EXPECT_THROW(App().ExecuteUpdateMethods(), FormatException);
        EXPECT_EQ(App().ExecuteUpdateMethods(), 1);
    });
}

TEST_F(Application, AFailedCallIsLoggedUnlessAPlainOneRanAtOnce) {
    Tell([] {
        Config::PRINT = true;
        testing::internal::CaptureStderr();
        // The outer call puts the inner two on the UI thread, where they run at once. Of these,
        // the one without a result fails unlogged and the one with a result is logged. The third,
        // queued from outside, is logged by the queue.
        IApplication::RunOnUiThread(
            [] {
                IApplication::RunOnUiThread([] { throw FormatException("plain at once"); }, false);
                IApplication::RunOnUiThread([]() -> int { throw FormatException("value at once"); }, false);
            },
            true);
        IApplication::RunOnUiThread([] { throw FormatException("plain queued"); }, false);
        Frames(1);
        const std::string log = testing::internal::GetCapturedStderr();
        Config::PRINT = false;
        EXPECT_THAT(log, testing::Not(testing::HasSubstr("plain at once")));
        EXPECT_THAT(log, testing::HasSubstr("RunOnUiThread:"));
        EXPECT_THAT(log, testing::HasSubstr("value at once"));
        EXPECT_THAT(log, testing::HasSubstr("ExecuteUIMethods:"));
        EXPECT_THAT(log, testing::HasSubstr("plain queued"));
    });
}

/// Refuses the browser's event, as a form whose handler fails would.
struct NoBrowserForm : test::TestForm {
    using TestForm::TestForm;
    bool ProcessEvent(const AppEvent& evt) override {
        if (evt.Type == AppEventType::Browser) throw FormatException("no browser here");
        return TestForm::ProcessEvent(evt);
    }
};

TEST_F(Application, ABrowserThatFailsForAWorkerIsLoggedOnTheUiThreadAndAnswersFalse) {
    // The form has to be exchanged before Tell starts the loop with it.
    home = Make<NoBrowserForm>("Home", trace, true);
    Tell([] {
        Config::PRINT = true;
        testing::internal::CaptureStderr();
        const bool opened = Canvas::OpenBrowser("http://a/b");
        const std::string log = testing::internal::GetCapturedStderr();
        Config::PRINT = false;
        // The failure happens on the UI thread while the caller waits on another. The caller gets
        // false rather than the exception, and the log names both the queue and the address.
        EXPECT_FALSE(opened);
        EXPECT_THAT(log, testing::HasSubstr("ExecuteUIMethods:"));
        EXPECT_THAT(log, testing::HasSubstr("no browser here"));
        EXPECT_THAT(log, testing::HasSubstr("ブラウザの起動に失敗しました。http://a/b"));
    });
}

TEST(ApplicationSleep, EndsAWorkerThatTheEndAborts) {
    int steps = 0;
    const auto worker = Make<Thread>([&] {
        while (true) {
            IApplication::Sleep(120);
            steps++;
        }
    });
    worker->Start();
    // Long enough for at least one sleep of 120 ms to end, so that the abort meets a worker which
    // is already going round its loop.
    Thread::Sleep(300);
    Thread::AbortAll();
    EXPECT_TRUE(worker->Join(2000));
    EXPECT_TRUE(Thread::JoinAll(2000));
    // The abort holds for the whole process, so threads of later tests would be ended as well.
    Thread::ResetAbortForTests();
    EXPECT_GT(steps, 0);
}

TEST(ApplicationTasks, TheEndOrAnInterruptionStopsAWorkerThatWaitsForTheUiThread) {
    for (const bool interrupt : {false, true}) {
        int ran = 0;
        bool answered = false;
        bool interrupted = false;
        const auto worker = Make<Thread>([&] {
            try {
                // No loop runs in this test, so nobody takes the task and the worker waits until
                // it is stopped.
                IApplication::RunOnUiThread([&] { ran++; }, true);
                answered = true;
            } catch (const InterruptedException&) {
                interrupted = true;
            }
        });
        worker->Start();
        // An interruption arrives as an InterruptedException that the worker can catch. The abort
        // ends it without passing through that handler, so `interrupted` stays false.
        interrupt ? worker->Interrupt() : Thread::AbortAll();
        EXPECT_TRUE(worker->Join(2000));
        EXPECT_TRUE(Thread::JoinAll(2000));
        Thread::ResetAbortForTests();
        EXPECT_FALSE(answered) << interrupt;
        EXPECT_EQ(interrupted, interrupt);
        // The task, which refers to the worker's own variables, is not run once the worker has gone.
        Thread::Sleep(5);
        EXPECT_EQ(ran, 0) << interrupt;
    }
}

TEST_F(Application, AFailedSendStillSavesTheServiceAndFreesTheWorker) {
    struct Client : ServiceHooks {
        bool HasAsyncConnects() override { return true; }
        // The game's own error first, then one of the standard library's.
        void ExecuteAsyncConnects() override {
            // `saves` is 0 in the first round and 1 in the second, so each round fails with a
            // different kind of exception.
            if (saves == 0) throw IOException("offline");
            throw std::runtime_error("no memory");
        }
        void Save() override { saves++; }
        int saves = 0;
    } client;
    ServiceHooks::Install(&client);
    Tell([&] {
        for (int round = 1; round <= 2; round++) {
            App().StartAsyncConnectThread();
            // A second start while the first is under way must not send twice: each round adds one
            // save. That round 2 adds one at all shows that the failure of round 1 left the worker
            // free.
            App().StartAsyncConnectThread();
            Frames(1);
            EXPECT_EQ(client.saves, round);
        }
    });
}

TEST_F(Application, AnEventTakesThePairsWhoseKeyIsGiven) {
    struct Control : CommonControl {
        void OnEvent(const Id& evtId, int value, const Parameters& param) override {
            std::vector<String> keys;
            for (const auto& entry : param) {
                keys.push_back(entry.first);
            }
            events.push_back({evtId.Value, value, keys});
        }
        std::vector<std::tuple<int, int, std::vector<String>>> events;
    };
    const auto control = Make<Control>();
    home->onUpdate = [&] {
        App().SetCommonControl(control);
        CommonControl::DoEvent(CommonControl::EVT_SLEEP(), 7, nullptr, 1, nullptr, 2, nullptr, 3);
        CommonControl::DoEvent(CommonControl::EVT_EXIT(), 8, "a", 1, nullptr, 2, "c", 3);
        CommonControl::DoEvent(CommonControl::EVT_RESUME(), 9, "c", 1, "b", 2, "a", 3);
        // Takes the recorder out before the end, so that events of the shutdown do not join the
        // three under test.
        App().SetCommonControl(Make<CommonControl>());
        App().Terminate();
        return true;
    };
    Play("wait 2\n");
    using Keys = std::vector<String>;
    // A pair with a null key is dropped, together with its value. The others keep the order in
    // which they were given: c, b, a is not sorted.
    EXPECT_THAT(control->events, testing::ElementsAre(std::tuple(2, 7, Keys{}), std::tuple(4, 8, Keys{"a", "c"}),
                                                      std::tuple(5, 9, Keys{"c", "b", "a"})));
}

TEST_F(Application, ASecondTerminateDoesNothing) {
    struct Client : ServiceHooks {
        void Finish() override { finishes++; }
        int finishes = 0;
    } client;
    ServiceHooks::Install(&client);
    home->onUpdate = [&] {
        App().Terminate();
        App().Terminate();
        EXPECT_TRUE(App().IsTermination());
        return true;
    };
    EXPECT_EQ(Play("wait 5\n"), host::EXIT_OK);
    // Both calls fall into the same update, yet the service is told of the end once.
    EXPECT_EQ(client.finishes, 1);
}

TEST_F(Application, APermissionAnswerSettlesTheOldestRequestAndARefusalForGoodAsksNoMore) {
    struct Phone : host::Device {
        bool HasPermission(const String&) override { return false; }
        bool CheckPermissionConfirmAfter(const String&) override { return refusedForGood; }
        void RequestPermission(const String&) override { asks++; }
        bool refusedForGood = false;
        int asks = 0;
    };
    const auto phone = Make<Phone>();
    host::Device::Install(phone);
    Tell([&] {
        ui::Run([&] {
            const String name = IApplication::GetPermissionName(IApplication::Permissions::WRITE_EXTERNAL_STORAGE);
            std::string answers;
            const auto note = [&](const char* asker) {
                return [&answers, asker](bool granted) {
                    answers += std::string(asker) + (granted ? "+ " : "- ");
                    return false;
                };
            };
            App().RequestPermission(name, nullptr, false, note("a"));
            EXPECT_EQ(PlayerPrefs::GetInt("REQUEST_WRITE_EXTERNAL_STORAGE", 0), 2);
            App().RequestPermission(name, nullptr, false, note("b"));
            // Answers carry only the permission's name, so they go to requests in the order of
            // asking: the refusal settles a, the first grant settles b, and the second grant finds
            // nobody waiting.
            App().OnNotPermit(name);
            App().OnPermit(name);
            App().OnPermit(name);
            EXPECT_EQ(App().GetLastPermitPermissionName(), name);
            // From here on the device would not show its question again. Request c is refused
            // without asking, so `asks` stays at 2.
            phone->refusedForGood = true;
            App().RequestPermission(name, nullptr, false, note("c"));
            EXPECT_EQ(answers, "a- b+ c- ");
            EXPECT_EQ(phone->asks, 2);
            EXPECT_EQ(PlayerPrefs::GetInt("REQUEST_WRITE_EXTERNAL_STORAGE", 0), 4);
        });
    });
    // The device is global; later tests must not ask this one.
    host::Device::Install(nullptr);
}

/// Makes the editor's platform the one that a project in the working folder names.
void UseEditorPlatform(const std::string& folder, const char* symbol) {
    // The project is looked for in the working folder, which is changed only for the detection and
    // put back at once.
    const std::filesystem::path here = std::filesystem::current_path();
    host::WriteFile(folder + "/game.project", Bytes::From(std::string("symbols = ") + symbol).Span());
    std::filesystem::current_path(folder);
    Config::DetectEditorPlatform();
    std::filesystem::current_path(here);
}

TEST_F(Application, TheSettingsButtonShowsOnlyOnTheDesktopWhereItsTouchAreaLies) {
    folders.Package("quorvellib", Bytes::From(*host::ReadFile(test::BuildFolder() + "/Data/quorvellib")));
    // The package comes from this test's folder, so the resource loaded from it must not outlive
    // the test.
    const Finally forget([] { Quorvellib::resource = nullptr; });
    Config::TESSEL_EDITOR = true;
    UseEditorPlatform(folders.Path("desktop"), "TESSEL_STANDALONE");
    // Runs when the test ends and makes the editor's platform a phone again, whatever the checks
    // before it did.
    const Finally phone([&] { UseEditorPlatform(folders.Path("phone"), "TESSEL_ANDROID"); });
    std::optional<Rect> area;
    const Ref<Image> picture = Image::CreateImage(480, 480, Image::Format::ARGB32);
    bool phoneDrewIt = false;
    home->onDraw = [&](Graphics& screen) {
        // One drawing is enough; later frames leave the picture and the area alone.
        if (area) return;
        Config::TESSEL_EDITOR = false;  // a phone
        SteamInputManager::DrawButton(screen, 200, 150, 5, [&](auto&&...) { phoneDrewIt = true; });
        Config::TESSEL_EDITOR = true;
        Offscreen::Render(picture, [&](Graphics& g, Offscreen& target) {
            // Starts from full transparency, so that each pixel with some alpha afterwards belongs
            // to the button.
            target.Clear(0, 0, 0, 0);
            SteamInputManager::DrawButton(
                g, 200, 150, 5, [&](Graphics&, int, int x, int y, int width, int height, int, Ref<TouchOption>) {
                    area = Rect(x, y, width, height);
                });
            return true;
        });
    };
    Tell([&] { Frames(3); }, /*raster=*/true);
    EXPECT_FALSE(phoneDrewIt);
    ASSERT_TRUE(area);
    const Array<int> pixels = picture->GetARGBPixels(0, 0, 480, 480);
    // An empty box, turned inside out: the first visible pixel sets all four sides. If none is
    // found, `right` stays -1 and the assertion after the loops stops the test.
    int left = 480, top = 480, right = -1, bottom = -1;
    for (int y = 0; y < 480; y++) {
        for (int x = 0; x < 480; x++) {
            // The top byte is the alpha. The cast comes first because shifting a negative int
            // would keep its sign.
            if ((static_cast<uint32_t>(pixels[y * 480 + x]) >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, 0);
    // The picture lies within its touch area, give or take its edge.
    EXPECT_GE(left, area->X - 2);
    EXPECT_GE(top, area->Y - 2);
    EXPECT_LE(right, area->X + area->Width + 2);
    EXPECT_LE(bottom, area->Y + area->Height + 2);
}

TEST_F(Application, AServerScriptThatTimesOutLeavesNoStaleReply) {
    const SilentServer server;
    TellInRealTime([&] {
        bool ended = false;
        const auto start = [&] {
            ended = false;
            App().StartRoutine(App().DoProcOnSrv(server.url, {"a&", "c"}), [&] { ended = true; });
        };
        ui::Run(start);
        // Each byte is sent percent-encoded, so "a&" arrives as %61%26 and its ampersand cannot
        // split the form field.
        server.Answer("keyword1=%61%26&keyword2=%63", "hello");
        IApplication::Wait([&] { return ended; }, 10, 0);
        EXPECT_EQ(IApplication::GetRetOfSrvProc(), "hello");

        // The time-out reaches the console even in a build that prints nothing else.
        const test::ConfigScope released;
        testing::internal::CaptureStderr();
        // Nobody answers this time. The result must then be empty and not the "hello" of the first
        // call.
        ui::Run(start);
        IApplication::Wait([&] { return ended; }, 10, 0);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("TimeOut"), std::string::npos);
        EXPECT_EQ(IApplication::GetRetOfSrvProc(), "");
    });
}

TEST_F(Application, ALowerResolutionKeepsTheFullSizeKnown) {
    Tell([&] {
        EXPECT_FLOAT_EQ(App().GetHalfResolutionScaleRatio(), 50);
        App().SetResolutionScaleRatio(50);
        Frames(12);
        // Half of the 480 pixels are drawn, while GetWidth2 still gives the full width.
        EXPECT_EQ(host::GetScreenWidth(), 240);
        EXPECT_EQ(App().GetWidth2(), 480);
        App().SetScaleRatio(200);
        // The ratio is cut by the resolution as well: 200 at 50 percent gives 100.
        EXPECT_FLOAT_EQ(App().GetScaleRatio(false), 100);
    });
}

TEST_F(Application, OnTheDeviceItsScaleRatioFollowsALowerResolution) {
    struct Phone : host::Device {
        float GetScaleRatio(int, int, int) override { return 300; }
    };
    const test::ConfigScope config;
    host::Device::Install(Make<Phone>());
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    Config::TESSEL_EDITOR = false;
    Tell([&] {
        EXPECT_FLOAT_EQ(App().GetScaleRatio(true), 300);
        App().SetResolutionScaleRatio(50);
        Frames(12);
        // The device still says 300, and half the resolution makes that 150.
        EXPECT_FLOAT_EQ(App().GetScaleRatio(true), 150);
    });
    host::Device::Install(nullptr);
}

TEST_F(Application, TheFallbackDialogAndInputTakeKeysTapsAndText) {
    Config::GUI_INPUTPANEL = true;
    std::vector<String> answers;
    home->onUpdate = [&] {
        // The number of answers is the step reached. The first is whatever stood there before a
        // dialog was opened; the next two belong to the dialog and the input, each read once it
        // has closed.
        if (App().IsGUIOpen() || answers.size() > 2) return true;
        answers.push_back(Concat(App().GetGUI_Result(), " ", App().GetGUI_InputText()));
        if (answers.size() == 1) App().StartGUI_Dialog(3, "Sure?", "Sell", nullptr);
        if (answers.size() == 2) App().StartGUI_Input("Name", "Team x", 0, "OK", "Cancel");
        return true;
    };
    // Right moves to the second button and enter takes it, which is the 8. In the input, backspace
    // turns "Team x" into "Team ", and typing then makes it "Team Ace" before the tap confirms.
    EXPECT_EQ(Play("until \"Sure?\"\nwait 20\nkey right\nkey enter\nuntil \"Name\"\nkey backspace\ntype \"Ace\"\n"
                   "tap 350 480\ngone \"Name\"\nwait 2\n"),
              0);
    EXPECT_THAT(answers, ElementsAre(testing::_, "8 Sell", "1 Team Ace"));
}

TEST_F(Application, AFallbackDialogsThreeButtonsAreEachEightyPixelsWide) {
    Config::GUI_INPUTPANEL = true;
    int answer = -1;
    home->onUpdate = [&] {
        if (answer == -1) App().StartGUI_Dialog(Dialog::DIALOG_YESNOCANCEL, "Sure?", "Sell", nullptr);
        if (answer == -1) answer = 0;
        if (answer == 0 && !App().IsGUIOpen()) answer = App().GetGUI_Result();
        return true;
    };
    // At scale 2 on the 480-wide screen the box spans -4 to 484: the buttons stand at -4, 160 and 324, each 160 wide
    // and 4 apart, so the middle one begins at 160.
    EXPECT_EQ(Play("until \"Sure?\"\nwait 20\ntap 161 520\ngone \"Sure?\"\nwait 2\n"), 0);
    EXPECT_EQ(answer, Dialog::BUTTON_NO);
}

TEST_F(Application, AFallbackDialogsMessageKeepsItsSpaceAboveTheButtons) {
    Config::GUI_INPUTPANEL = true;
    bool opened = false;
    home->onUpdate = [&] {
        // Exchange opens the dialog in the first update and never again. The room for text is 248
        // - 100 - 8 = 140 pixels: five lines take 120, a sixth would need 144.
        if (!std::exchange(opened, true)) App().StartGUI_Dialog(0, "Sure?", "L1\nL2\nL3\nL4\nL5\nL6\nL7", nullptr);
        return true;
    };
    // At scale 2 the message starts 100 below the box's top and the buttons 248: with 8 kept free above the
    // buttons, five of its 24-high lines fit and the sixth is left for the wheel.
    EXPECT_EQ(Play("until \"L5\"\nwait 2\ngone \"L6\" 1\n"), 0);
}

TEST_F(Application, AFallbackDialogsButtonsAnswerByItsType) {
    struct Case {
        int type;
        const char* cmds;
        int rightPresses;
        int result;
    };
    // Right presses move the choice and stop at the last button. A type 6 dialog answers with the
    // index into its commands, so five presses on A,B,C give 2; without commands it has the one
    // button OK.
    const std::vector<Case> cases = {
        {0, nullptr, 1, Dialog::BUTTON_OK},
        {2, "A,B", 1, Dialog::BUTTON_OK},  // one result code, so one button shown
        {4, nullptr, 1, Dialog::BUTTON_NO},
        {4, nullptr, 5, Dialog::BUTTON_CANCEL},  // not past the last button
        {6, "A,B,C", 5, 2},
        {6, "A,B,C", 0, 0},
        {6, nullptr, 1, Dialog::BUTTON_OK},
    };
    Tell([&] {
        for (const Case& test : cases) {
            Frames(3);  // past the input guard of the last answer
            ui::Run([&] {
                App().StartGUI_Dialog(test.type, "t", "m", test.cmds);
                for (int press = 0; press < test.rightPresses; press++) {
                    Canvas::GetInstance().KeyClick(Canvas::KEY_RIGHT);
                    // The click becomes the key state here, UpdateGUI acts on it, and the second
                    // call clears it. Without that, the next press would not count as a new one.
                    Canvas::GetInstance().DecideKeyState();
                    App().UpdateGUI();
                    Canvas::GetInstance().DecideKeyState();
                }
                // Closes the dialog with the result of the button chosen at that moment, so the
                // presses alone decide each case.
                App().CancelGUI_Dialog();
                EXPECT_EQ(App().GetGUI_Result(), test.result) << test.type << " " << test.rightPresses;
            });
        }
    });
}

TEST_F(Application, OnlyTheArrowsAndReturnAnswerTheFallbackDialog) {
    Config::GUI_INPUTPANEL = true;
    int answer = -1;
    int frames = 0;
    home->onUpdate = [&] {
        if (answer == -1) {
            App().StartGUI_Dialog(3, "Sure?", "Sell", nullptr);
            // Here -1 means not opened yet and 0 means waiting for the answer; the button's result
            // then replaces the 0.
            answer = 0;
        } else if (App().IsGUIOpen() && ++frames == 30) {
            // Sent in the 30th open frame, before the script's 40 frames are over. If this key
            // answered, it would take the first button, and the result could not be the one that
            // right and enter choose later.
            host::PushInput({.type = host::InputEvent::Type::KeyDown, .key = host::key::KEYPAD_ENTER});
            host::PushInput({.type = host::InputEvent::Type::KeyUp, .key = host::key::KEYPAD_ENTER});
        } else if (!App().IsGUIOpen() && answer == 0) {
            answer = App().GetGUI_Result();
        }
        return true;
    };
    EXPECT_EQ(Play("until \"Sure?\"\nwait 40\nkey right\nkey enter\ngone \"Sure?\"\nwait 2\n"), 0);
    EXPECT_EQ(answer, Dialog::BUTTON_NO) << "the keypad's Enter chose nothing";
}

TEST_F(Application, WithTheFormEditorPresentTheFallbackDialogBacksOutOnlyByThePlainBackKey) {
    Config::GUI_INPUTPANEL = true;
    Config::USE_FORMEDITOR = true;
    int answer = -1;
    home->onUpdate = [&] {
        if (answer == -1) {
            App().StartGUI_Dialog(3, "Sure?", "Sell", nullptr);
            Canvas::GetInstance().KeyClick(Canvas::KEY_B_BACK);
            Canvas::GetInstance().DecideKeyState();
            // This other back key leaves the dialog open while the form editor is present, so it
            // is still there for the script.
            EXPECT_FALSE(App().UpdateGUI());
            answer = 0;
        } else if (!App().IsGUIOpen() && answer == 0) {
            answer = App().GetGUI_Result();
        }
        return true;
    };
    // Escape is the desktop's back key.
    EXPECT_EQ(Play("until \"Sure?\"\nwait 20\nkey right\nkey escape\ngone \"Sure?\"\nwait 2\n"), 0);
    // Backing out answers with the chosen button, to which the right key had moved.
    EXPECT_EQ(answer, Dialog::BUTTON_NO);
}

struct GuestPlugin : IContainerPlugin {
    // Throws with the root folder in force as the message. A test can then check that the folder
    // is put back even when a plug-in fails.
    Ref<PlayData> GetGamePlayData(const Array<String>&) override { throw IOException(Config::ROOT_FOLDER); }
    Bytes GetEncryptionKey() override { return {1, 2, 3}; }
};

/// Hands back to the root in its second update.
struct GuestMain : IApplication {
    void OnUpdate() override {
        if (totalFrames_ < 2) return;
        // Read while the guest runs, into a static, because the guest itself is gone once the root
        // has been booted again.
        seen = Concat(Config::ROOT_FOLDER, ApplicationManager::BootArg());
        ApplicationManager::Boot("", BootFlags::Default);
    }
    void OnDraw() override {}

    static inline String seen;
};

void RegisterGuest() {
    Assembly& guest = ReflectionUtil::RegisterAssembly("guest");
    // Registered modules outlive a test, so a second call finds the types already there and must
    // not add them twice.
    if (!guest.Types().empty()) return;
    guest.Add("main.Main").DefaultConstructor<GuestMain>();
    guest.Add("plugin.ContainerPlugin").DefaultConstructor<GuestPlugin>().Implements<GuestPlugin, IContainerPlugin>();
}

TEST_F(Application, BootsAHostedModuleAndComesBack) {
    RegisterGuest();
    home->onUpdate = [&] {
        if (home->updates > 1) return true;
        // One module does not exist and the other holds no types. Neither failure may leave the
        // root application.
        EXPECT_THROW(ApplicationManager::Boot("absent", BootFlags::Default), Exception);
        ReflectionUtil::RegisterAssembly("bare");
        EXPECT_THROW(ApplicationManager::Boot("bare", BootFlags::Default), Exception);
        EXPECT_TRUE(ApplicationManager::IsRootApplication());
        // Posted rather than called, so that the module changes outside the home form's update.
        App().GetHandler().PostDelayed([] { ApplicationManager::Boot("guest", 7, BootFlags::AdMob); }, 10);
        return true;
    };
    // Waiting for "Home" after the ten frames shows that the root came back; the guest draws
    // nothing.
    EXPECT_EQ(Play("wait 10\nuntil \"Home\"\n"), 0);
    EXPECT_EQ(GuestMain::seen, "guest/7");
    EXPECT_EQ(Config::ROOT_FOLDER, "");
    EXPECT_TRUE(HasFlag(ApplicationManager::BootFlag(), BootFlags::BackToRoot));
}

TEST_F(Application, ReadsAModulesRecordsWhicheverRegisteredKeyScrambledThem) {
    RegisterGuest();
    Tell([&] {
        // A module without records gives a count of 0 as four bytes, whereas a module that cannot
        // be loaded, or has no plug-in, gives null.
        EXPECT_THAT(ApplicationManager::ReadSystemRecord("guest"), ElementsAre(0, 0, 0, 0));
        // The layout is a count and then, for each record, its length and its bytes: here one
        // record of two bytes, 7 and 8.
        const Bytes records{0, 0, 0, 1, 0, 0, 0, 2, 7, 8};
        ApplicationManager::WriteSystemRecord("guest", records);
        EXPECT_TRUE(ApplicationManager::ReadSystemRecord("guest").SameElements(records));

        const Bytes otherKey{9, 9, 5};
        // Writes the same record again under a key that nobody has registered. Reading fails until
        // the key is registered, and then names the key's owner in the log.
        RecordStore::OpenRecordStore(0, "guest", otherKey)->WriteRecord(0, Bytes{7, 8});
        EXPECT_THROW(ApplicationManager::ReadSystemRecord("guest"), IOException);
        ApplicationManager::RegisterEncryptionKey("other", otherKey);
        Config::PRINT = true;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(ApplicationManager::ReadSystemRecord("guest").SameElements(records));

        EXPECT_THROW(ApplicationManager::GetGamePlayData("guest", nullptr), IOException);
        // The plug-in threw while the guest's folder was in force, so this shows that the root's
        // folder is back.
        EXPECT_EQ(Config::ROOT_FOLDER, "");
        EXPECT_TRUE(ApplicationManager::ReadSystemRecord("absent").IsNull());
        ReflectionUtil::RegisterAssembly("bare");
        EXPECT_TRUE(ApplicationManager::ReadSystemRecord("bare").IsNull());
        const std::string log = testing::internal::GetCapturedStderr();
        Config::PRINT = false;
        for (const char* line :
             {"[ApplicationManager.ReadSystemRecord] guest「other」の暗号化キーが適用されていました。",
              "[ApplicationManager.GetContainerPlugin] アセンブリ absent の読み込みに失敗しました。",
              "[ApplicationManager.GetContainerPlugin] bare に IContainerPlugin "
              "を実装したクラスが見つかりません。"}) {
            EXPECT_THAT(log, testing::HasSubstr(line));
        }
        // A module that cannot be loaded is logged with the reason.
        EXPECT_THAT(log, testing::HasSubstr(
                             "アセンブリ absent の読み込みに失敗しました。\nException: DLLが見つかりません:absent"));
    });
}

// A module's own key scrambles its store; a record that another registered key scrambled is still read.
TEST_F(Application, AModuleWithAKeyOfItsOwnReadsARecordThatAnotherKeyScrambled) {
    Assembly& keyed = ReflectionUtil::RegisterAssembly("keyed");
    if (keyed.Types().empty()) {
        keyed.Add("plugin.ContainerPlugin")
            .DefaultConstructor<GuestPlugin>()
            .Implements<GuestPlugin, IContainerPlugin>();
    }
    Tell([&] {
        ApplicationManager::RegisterEncryptionKey("keyed", Bytes{4, 4, 4});
        const Bytes writerKey{6, 1, 6};
        ApplicationManager::RegisterEncryptionKey("writer", writerKey);
        // Two records: one byte, 5, and then two bytes, 3 and 9.
        const Bytes records{0, 0, 0, 2, 0, 0, 0, 1, 5, 0, 0, 0, 2, 3, 9};
        ApplicationManager::WriteSystemRecord("keyed", records);
        const Ref<RecordStore> store = RecordStore::OpenRecordStore(0, "keyed", writerKey);
        // Overwrites both records with the same contents under the writer's key. Reading them back
        // equal therefore requires trying that key after the module's own.
        store->WriteRecord(0, Bytes{5});
        store->WriteRecord(1, Bytes{3, 9});
        store->CloseRecordStore();
        EXPECT_TRUE(ApplicationManager::ReadSystemRecord("keyed").SameElements(records));
    });
}

struct MarkedPlugin : IContainerPlugin {
    Ref<PlayData> GetGamePlayData(const Array<String>&) override { return nullptr; }
    // A key that differs from the other plug-in's, so that the test can tell which type was
    // created.
    Bytes GetEncryptionKey() override { return {4, 2}; }
};

struct NotAPlugin : Object {};

// A module's plug-in is the first type that can be made and implements the interface, whatever the types are named.
TEST(ApplicationManagerPlugins, TheFirstCreatableTypeThatImplementsTheInterfaceIsThePlugin) {
    const test::ConfigScope config;
    const auto addMarked = [](Assembly& module, const char* name) {
        module.Add(name).DefaultConstructor<MarkedPlugin>().Implements<MarkedPlugin, IContainerPlugin>();
    };
    const auto addAbstract = [](Assembly& module) {
        // The type claims the interface but has no constructor registered, so the search must pass
        // over it rather than fail on it.
        module.Add("plugin.BaseContainerPlugin").Implements<IContainerPlugin, IContainerPlugin>();
    };
    const struct {
        const char* module;
        std::function<void(Assembly&)> describe;
        bool found;
    } cases[] = {
        {"named_otherwise", [&](Assembly& m) { addMarked(m, "guest.Exports"); }, true},
        {"decoy_ahead",
         [&](Assembly& m) {
             // Has the customary name and can be created, but does not implement the interface:
             // the name must not decide.
             m.Add("plugin.ContainerPlugin").DefaultConstructor<NotAPlugin>();
             addMarked(m, "guest.Exports");
         },
         true},
        {"abstract_ahead",
         [&](Assembly& m) {
             addAbstract(m);
             addMarked(m, "guest.Exports");
         },
         true},
        {"abstract_only", addAbstract, false},
    };
    Config::PRINT = true;
    testing::internal::CaptureStderr();
    for (const auto& [name, describe, found] : cases) {
        SCOPED_TRACE(name);
        Assembly& module = ReflectionUtil::RegisterAssembly(name);
        // Describes the module only when it is new, since the registry keeps its types if the test
        // is repeated in the same process.
        if (module.Types().empty()) describe(module);
        const Ref<IContainerPlugin> plugin = ApplicationManager::GetContainerPlugin(name);
        EXPECT_EQ(plugin != nullptr, found);
        if (plugin) {
            EXPECT_THAT(plugin->GetEncryptionKey(), ElementsAre(4, 2));
        }
    }
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("[ApplicationManager.GetContainerPlugin] abstract_only に IContainerPlugin "
                                   "を実装したクラスが見つかりません。"));
}

// The copy takes every file and every folder at every depth, an empty one too, and refuses to overwrite a file.
TEST(ApplicationFolders, ACopyTakesEverySubfolderAndOverwritesNoFile) {
    const test::ScratchFolders folders;
    const std::vector<uint8_t> content = {1, 2, 3};
    host::WriteFile(folders.Path("from/top.dat"), content);
    host::WriteFile(folders.Path("from/a/b/deep.dat"), content);
    // Holds no file, so a copy that went by files alone would miss it.
    host::CreateFolders(folders.Path("from/empty"));

    IApplication::CopyDirectory(String(folders.Path("from")), String(folders.Path("to")));
    EXPECT_EQ(host::ListFiles(folders.Path("to")), (std::vector<std::string>{"a/b/deep.dat", "top.dat"}));
    EXPECT_EQ(host::ReadFile(folders.Path("to/a/b/deep.dat")), content);
    EXPECT_TRUE(host::FolderExists(folders.Path("to/empty")));

    // The files now exist in the target, so the same copy has to fail.
    EXPECT_THROW(IApplication::CopyDirectory(String(folders.Path("from")), String(folders.Path("to"))), IOException);
    // A source that does not exist is no error, and it must not leave an empty target behind
    // either.
    IApplication::CopyDirectory(String(folders.Path("missing")), String(folders.Path("none")));
    EXPECT_FALSE(host::FolderExists(folders.Path("none")));
}

}  // namespace
}  // namespace quorvel
