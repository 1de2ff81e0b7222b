#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "framework/app/service_hooks.h"
#include "framework/base/clock_time.h"
#include "framework/base/jsystem.h"
#include "framework/base/jthread.h"
#include "host/machine.h"
#include "runtime/clock.h"
#include "support/config_scope.h"

namespace quorvel {
namespace {

constexpr int64_t DEVICE_TIME = 1'700'000'000'000;
constexpr int64_t HOUR = 3'600'000;

class Workers : public testing::Test, public ServiceHooks {
protected:
    Workers() {
        Config::TESSEL_EDITOR = true;  // Without a device, whose own clock would be used.
        Clock::UseVirtual(DEVICE_TIME);
        Install(this);
    }

    ~Workers() override {
        ClockTime::Destroy();
        Thread::AbortAll();
        Thread::JoinAll();
        Thread::ResetAbortForTests();
        Install(nullptr);
        Clock::UseReal();
    }

    void ConnectTime() override {
        requestSeconds_.push_back((Clock::NowMillis() - DEVICE_TIME) / 1000);
        throw IOException(serverError_);
    }

    test::ConfigScope config_;
    std::vector<int64_t> requestSeconds_;
    String serverError_ = "time-out";
};

TEST(JSystem, ThePlatformPropertyIsTheDeviceNameOnAnIPhoneAndTheModelElsewhere) {
    const test::ConfigScope config;
    Config::APPLI_TYPE = Config::APPLITYPE_IPHONE;
    EXPECT_EQ(JSystem::GetProperty("Platform"), String(host::GetMachineName()));
    EXPECT_EQ(JSystem::GetProperty("microedition.platform"), String(host::GetMachineName()));
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    EXPECT_EQ(JSystem::GetProperty("Platform"), "Desktop");
    EXPECT_TRUE(JSystem::GetProperty("platform").IsNull());
    EXPECT_TRUE(JSystem::GetProperty(nullptr).IsNull());
}

TEST_F(Workers, AThreadKnowsItsWrapperAndEndsAtTermination) {
    Ref<JThread> seen;
    const auto worker = Make<JThread>([&] {
        seen = JThread::CurrentThread();
        while (true) {
            JThread::Sleep(10);
        }
    });
    worker->Start();
    JThread::Sleep(25);
    EXPECT_TRUE(seen == worker);
    EXPECT_NE(seen.Get(), worker.Get()) << "the registry holds only the wrappers that it made";
    EXPECT_FALSE(seen != worker);
    EXPECT_FALSE(JThread::IsCurrentThread(worker));
    EXPECT_TRUE(JThread::IsCurrentThread(JThread::CurrentThread()));

    Thread::AbortAll();
    JThread::Sleep(1);
    EXPECT_FALSE(worker->IsAlive());
}

/// A player's program may lower a thread but not raise it above normal, so the highest is normal here.
TEST_F(Workers, ThePriorityCodesSetTheThreadsNicenessAndOtherValuesAreOnlyRemembered) {
    const int ours = getpriority(PRIO_PROCESS, 0);
    std::vector<int> seen;
    bool done = false;
    const auto worker = Make<JThread>([&] {
        while (!done) {
            seen.push_back(getpriority(PRIO_PROCESS, 0));
            JThread::Sleep(10);
        }
    });
    EXPECT_EQ(worker->GetPriority(), JThread::NORM_PRIORITY);
    worker->SetPriority(JThread::MIN_PRIORITY);  // Before the start: applied as it starts.
    worker->Start();
    JThread::Sleep(5);
    worker->SetPriority(5);
    JThread::Sleep(10);
    EXPECT_EQ(worker->GetPriority(), 5);
    worker->SetPriority(JThread::MAX_PRIORITY);
    JThread::Sleep(10);
    done = true;
    JThread::Sleep(20);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), 19);
    EXPECT_EQ(seen[1], 19) << "an unknown code leaves the system's priority";
    EXPECT_THAT(seen.back(), testing::AnyOf(0, 19)) << "raising is the system's to allow";
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), ours) << "only the worker changed";

    JThread empty;
    empty.SetPriority(JThread::MIN_PRIORITY);
    EXPECT_EQ(empty.GetPriority(), JThread::MIN_PRIORITY);
}

/// The registry keeps one wrapper per calling thread; a caller that misses with seven registered prunes the threads
/// that are not running, whose next call then gets a fresh wrapper equal to the old one.
TEST_F(Workers, TheThreadRegistryIsPrunedOnlyAboveSixWrappers) {
    const auto callFrom = [](int threads) {
        for (int i = 0; i < threads; i++) {
            const auto worker = Make<JThread>([] { JThread::CurrentThread(); });
            worker->Start();
            while (worker->IsAlive()) {
                JThread::Sleep(1);
            }
        }
    };
    // Other callers until one prunes the UI thread's wrapper: the registry then holds that caller's and, after the
    // next call here, this thread's.
    Ref<JThread> mine = JThread::CurrentThread();
    for (int tries = 0; tries < 8 && JThread::CurrentThread().Get() == mine.Get(); tries++) {
        callFrom(1);
    }
    const Ref<JThread> pruned = mine;
    mine = JThread::CurrentThread();
    ASSERT_NE(mine.Get(), pruned.Get()) << "eight callers pruned nothing";
    EXPECT_TRUE(mine == pruned) << "a fresh wrapper equals the pruned one";
    EXPECT_TRUE(mine->Equals(Thread::Current()));
    EXPECT_TRUE(JThread::IsCurrentThread(mine));

    // Two wrappers and five more callers: the fifth misses with six registered and prunes nothing.
    callFrom(5);
    EXPECT_EQ(JThread::CurrentThread().Get(), mine.Get()) << "a registry of six was pruned";
    // The next misses with seven, and prunes the UI thread's wrapper, which is waiting.
    callFrom(1);
    EXPECT_NE(JThread::CurrentThread().Get(), mine.Get()) << "a registry of seven was kept";

    const Ref<JThread> none;
    EXPECT_TRUE(none == Ref<JThread>());
    EXPECT_FALSE(none == mine);
    EXPECT_TRUE(Make<JThread>() == Make<JThread>()) << "two empty wrappers are equal";
}

TEST_F(Workers, TheRunningClockResistsTheDeviceClock) {
    EXPECT_EQ(ClockTime::GetTime(), DEVICE_TIME);
    ClockTime::SetTime(0, 10);
    JThread::Sleep(505);
    EXPECT_EQ(ClockTime::GetTime(), 500);

    Clock::Advance(HOUR);
    JThread::Sleep(1);
    EXPECT_EQ(ClockTime::GetTime(), 1500);

    Clock::Advance(-HOUR);
    JThread::Sleep(10);
    EXPECT_EQ(ClockTime::GetTime(), 1500);
}

TEST_F(Workers, TheRefreshBacksOffUntilTheScriptIsMissing) {
    ClockTime::UpdateServerTime();
    ClockTime::SetTime(0, 1000);
    ClockTime::UpdateServerTime();
    ClockTime::UpdateServerTime();
    JThread::Sleep(171'000);
    serverError_ = "HTTP 404";
    JThread::Sleep(200'000);
    ClockTime::UpdateServerTime();
    JThread::Sleep(1);
    EXPECT_THAT(requestSeconds_, testing::ElementsAre(0, 5, 20, 50, 110, 170, 230, 371));
}

}  // namespace
}  // namespace quorvel
