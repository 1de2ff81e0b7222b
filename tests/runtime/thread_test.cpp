/*
 * Checks what ends a thread's wait and what does not, how monitors and UI tasks behave under it,
 * and in which order sleepers wake. The tests of the `Threads` fixture run on both clocks, the
 * others set the virtual one themselves. The test's own thread is the UI thread, so tasks sent to
 * it run while it joins, waits or drains. The abort flag and the clock outlive a test and must be
 * put back, and bodies often refer to the test's locals, so workers are joined before it returns.
 */
#include "runtime/thread.h"

#include <gmock/gmock.h>

#include <stdexcept>

#include "runtime/clock.h"
#include "runtime/runtime.h"

namespace quorvel {
namespace {

// In milliseconds. On the real clock a sleep this long ends in time only through an interruption
// or the abort.
constexpr int64_t HOUR = 3'600'000;

// The thread is started already, and the result may be dropped by tests that wait through
// `JoinAll`.
Ref<Thread> Spawn(std::function<void()> body) {
    auto thread = Make<Thread>(std::move(body));
    thread->Start();
    return thread;
}

/// Runs each test on the real clock and on the virtual one.
class Threads : public testing::TestWithParam<bool> {
    void SetUp() override {
        if (GetParam()) Clock::UseVirtual(0);
    }
    void TearDown() override {
        // Workers are joined first: clearing the abort or changing the clock earlier would alter
        // the rules under those still running.
        Thread::JoinAll();
        Thread::ResetAbortForTests();
        Clock::UseReal();
    }
};
INSTANTIATE_TEST_SUITE_P(BothClocks, Threads, testing::Bool());

TEST_P(Threads, AMonitorStaysExclusiveWhileItsHolderBlocks) {
    Monitor monitor;
    int total = 0;
    for (int worker = 0; worker < 4; worker++) {
        Spawn([&] {
            for (int i = 0; i < 50; i++) {
                const Monitor::Guard outer(monitor);
                const Monitor::Guard inner(monitor);
                // The value goes stale if another worker gets in before it is written back, and
                // the sum then falls short of 4 * 50 = 200. The unlock and the yield below give
                // the others that chance. The second guard also shows that a holder may enter
                // again.
                const int before = total;
                { const WorldUnlock unlock; }
                Thread::Yield();
                total = before + 1;
            }
        });
    }
    Thread::JoinAll();
    EXPECT_EQ(total, 200);
}

// The worker holds the monitor while it waits for the UI thread, which itself waits for the
// monitor. Both would hang if the UI thread did not run tasks while blocked in its guard.
TEST_P(Threads, TheUiThreadRunsTasksWhileItWaitsForTheirSender) {
    Monitor monitor;
    bool ranOnUi = false;
    Spawn([&] {
        const Monitor::Guard guard(monitor);
        Thread::NotifyAll();
        ranOnUi = ui::Call(ui::IsUiThread);
        EXPECT_THROW(ui::Run([] { throw FormatException(); }), FormatException);
    });
    // Without this wait the UI thread could take the monitor first, and the guard below would not
    // have to wait. `ranOnUi` is read once that guard is held, hence after the worker has let go.
    Thread::WaitUntil([&] { return monitor.IsHeld(); });
    const Monitor::Guard guard(monitor);
    EXPECT_TRUE(ranOnUi);
}

TEST_P(Threads, AStandardErrorInAUiTaskReachesItsWaiterAndNeverLeavesTheDrain) {
    bool caught = false;
    Spawn([&] {
        try {
            ui::Run([] { throw std::runtime_error("no"); });
        } catch (const std::runtime_error& error) {
            caught = std::string(error.what()) == "no";
        }
    });
    Thread::JoinAll();
    EXPECT_TRUE(caught);

    std::string ran;
    ui::Post([&] { ran += "a"; });
    ui::Post([] { throw std::out_of_range("b"); });
    ui::Post([&] { ran += "c"; });
    // Three tasks were posted: the one that throws is left out of the count, and the one behind it
    // still runs.
    EXPECT_EQ(ui::Drain(), 2);
    EXPECT_EQ(ran, "ac");
}

TEST_P(Threads, InterruptionAndAbortEndSleepsButNotProtectedOnes) {
    std::vector<std::string> events;
    const auto sleeper = Spawn([&] {
        const Finally unwound([&] { events.push_back("unwound"); });
        try {
            Thread::Sleep(HOUR);
        } catch (const InterruptedException&) {
            events.push_back("interrupted");
        }
        {
            const Thread::Uninterruptible protect;
            // The abort is set inside the protected scope, so the sleep of 1 completes. The next
            // sleep, outside the scope, is ended by it, and the body unwinds through `Finally`
            // without reaching "overslept".
            Thread::AbortAll();
            Thread::Sleep(1);
            events.push_back("completed");
        }
        Thread::Sleep(HOUR);
        events.push_back("overslept");
    });
    Thread::Yield();
    sleeper->Interrupt();
    sleeper->Join();
    EXPECT_THAT(events, testing::ElementsAre("interrupted", "completed", "unwound"));
}

TEST_P(Threads, TheUiThreadIsInterruptedButNeverAborted) {
    ASSERT_TRUE(ui::IsUiThread());
    Thread::AbortAll();
    EXPECT_NO_THROW(Thread::Sleep(1));
    Thread::Current()->Interrupt();
    EXPECT_THROW(Thread::Sleep(1), InterruptedException);
    // The interruption was used up by the sleep that threw it, so this one completes, although the
    // abort is still set.
    EXPECT_NO_THROW(Thread::Sleep(1));
}

TEST_P(Threads, AYieldThrowsAPendingInterruptionButNeverTheAbort) {
    std::vector<std::string> events;
    const auto poller = Spawn([&] {
        try {
            for (int i = 0; i < 100; i++) {
                Thread::Yield();
            }
            events.push_back("not interrupted");
        } catch (const InterruptedException&) {
            events.push_back("interrupted");
        }
        Thread::AbortAll();
        for (int i = 0; i < 3; i++) {
            Thread::Yield();
        }
        events.push_back("yielded after the abort");
        // Even a sleep of no length ends an aborted worker, where three yields did not.
        Thread::Sleep(0);
        events.push_back("overslept");
    });
    Thread::Yield();
    poller->Interrupt();
    poller->Join();
    EXPECT_THAT(events, testing::ElementsAre("interrupted", "yielded after the abort"));
}

TEST_P(Threads, TheAbortStaysSetOnceEveryWorkerHasEnded) {
    Spawn([] { Thread::Sleep(HOUR); });
    Thread::Yield();
    Thread::AbortAll();
    EXPECT_TRUE(Thread::JoinAll());
    EXPECT_TRUE(Thread::IsAborting());
    bool slept = false;
    // A worker begun after the abort is ended too, at its first sleep at the latest.
    Spawn([&] {
        Thread::Sleep(1);
        slept = true;
    });
    EXPECT_TRUE(Thread::JoinAll());
    EXPECT_FALSE(slept);
}

// Times within the bounds, even negative ones, read back unchanged, and those outside read as the
// nearer bound. The fixture is not used here, so the real clock is restored by hand.
TEST(Clock, AClockBeyondTheCalendarReadsAsItsNearerEnd) {
    for (const auto& [set, read] : {std::pair<int64_t, int64_t>{-5'000, -5'000},
                                    {INT64_MIN, -62'104'060'800'000},
                                    {1'780'304'400'000, 1'780'304'400'000},
                                    {INT64_MAX, 221'845'392'000'000}}) {
        Clock::UseVirtual(set);
        EXPECT_EQ(Clock::NowMillis(), read) << set;
    }
    Clock::UseReal();
}

TEST_P(Threads, AnInterruptionEndsAJoin) {
    const auto sleeper = Spawn([] { Thread::Sleep(HOUR); });
    bool interrupted = false;
    const auto joiner = Spawn([&] {
        try {
            sleeper->Join();
        } catch (const InterruptedException&) {
            interrupted = true;
        }
    });
    Thread::Yield();
    joiner->Interrupt();
    joiner->Join();
    EXPECT_TRUE(interrupted);
    // The interruption ended the wait for the sleeper, not the sleeper, which needs the abort
    // before it can be joined.
    EXPECT_TRUE(sleeper->IsAlive());
    Thread::AbortAll();
    sleeper->Join();
}

TEST_P(Threads, AnInterruptionEndsAWaitAMonitorsWaitAndAUiTaskNotYetBegun) {
    Monitor monitor;
    // Held to the end of the test, so the waiter's `Enter` can end only by an interruption.
    const Monitor::Guard held(monitor);
    std::vector<std::string> ended;
    int ran = 0;
    const auto ending = [&](const char* wait, const std::function<void()>& body) {
        try {
            body();
            ended.push_back(std::string(wait) + " returned");
        } catch (const InterruptedException&) {
            ended.push_back(std::string(wait) + " interrupted");
        }
    };
    // The running task interrupts the waiter through this, because on the UI thread
    // `Thread::Current()` would be the UI thread.
    Ref<Thread> self;
    const auto waiter = Spawn([&] {
        ending("wait", [] { Thread::WaitUntil([] { return false; }, 2000); });
        ending("monitor", [&] { monitor.Enter(); });
        // Interrupted before it blocks: the next wait ends at once, unless its condition holds already.
        Thread::Current()->Interrupt();
        ending("met wait", [] { Thread::WaitUntil([] { return true; }); });
        ending("task", [&] { ui::Run([&] { ran++; }); });
        // Interrupted while its task runs: the task, which refers to this frame, is waited for, and the next wait
        // gets the interruption.
        ending("running task", [&] {
            ui::Run([&] {
                self->Interrupt();
                Thread::Sleep(5);
                ran += 10;
            });
        });
        ending("next wait", [] { Thread::WaitUntil([] { return false; }, 2000); });
    });
    self = waiter;
    // One round ends "wait", the other "monitor"; the short sleep lets the waiter move on to the
    // second before it is interrupted again. The later interruptions come from the waiter's own
    // body and from its task.
    for (int i = 0; i < 2; i++) {
        Thread::Yield();
        waiter->Interrupt();
        Thread::Sleep(1);
    }
    EXPECT_TRUE(waiter->Join(2000));
    EXPECT_THAT(ended, testing::ElementsAre("wait interrupted", "monitor interrupted", "met wait returned",
                                            "task interrupted", "running task returned", "next wait interrupted"));
    // The dropped task would have added 1, the running one adds 10.
    EXPECT_EQ(ran, 10) << "the task dropped never runs";
}

TEST_P(Threads, NotifyingGivesASleeperNoTurn) {
    const auto sleeper = Spawn([] {
        try {
            Thread::Sleep(HOUR);
        } catch (const InterruptedException&) {
        }
    });
    Thread::Yield();
    // Counted from here, so that the turn in which the sleeper fell asleep is left out.
    const int64_t handOvers = Thread::GetHandOverCount();
    for (int i = 0; i < 20; i++) {
        Thread::NotifyAll();
        Thread::Yield();
    }
    EXPECT_EQ(Thread::GetHandOverCount(), handOvers);
    sleeper->Interrupt();
    sleeper->Join();
    EXPECT_FALSE(sleeper->IsAlive());
}

TEST(VirtualClock, WakesSleepersByTimeThenByOrderOfFallingAsleep) {
    Clock::UseVirtual(1000);
    String order;
    for (const auto& [name, millis] : {std::pair{'a', HOUR}, {'b', 5}, {'c', HOUR}, {'d', 5}}) {
        // The name and the time are copied, since the loop's variables are gone by the time the
        // worker wakes.
        Spawn([&order, name = name, millis = millis] {
            Thread::Sleep(millis);
            order += name;
        });
    }
    Thread::JoinAll();
    // "b" and "d" wake after 5 ms in the order they fell asleep, then "a" and "c" after the hour.
    // The sleeps overlap, so the clock moves on by one hour and not by their sum.
    EXPECT_EQ(order, "bdac");
    EXPECT_EQ(Clock::NowMillis(), 1000 + HOUR);
    Clock::UseReal();
}

// A notification had given every sleeper a turn in which it fell asleep again, behind those asleep already; wake-ups
// at the same time keep that order, so that scripted runs play as they did.
TEST(VirtualClock, ASleeperNotifiedWakesAsIfItHadFallenAsleepAgain) {
    Clock::UseVirtual(0);
    String order;
    Spawn([&order] {
        Thread::Sleep(5);
        order += 'a';
    });
    Thread::Yield();
    Thread::NotifyAll();
    Thread::Sleep(4);
    order += 'u';
    Thread::JoinAll();
    EXPECT_EQ(order, "ua");
    // Being notified does not lengthen the sleep: begun at 0 for 5 ms, it still ends at 5.
    EXPECT_EQ(Clock::NowMillis(), 5);
    Clock::UseReal();
}

}  // namespace
}  // namespace quorvel
