#include "framework/base/clock_time.h"

#include <array>

#include "framework/app/service_hooks.h"
#include "framework/base/jsystem.h"
#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/platform/quorvel_plugin.h"

namespace quorvel::ClockTime {
namespace {

constexpr int64_t LONGEST_STEP_MILLIS = 1000;
constexpr std::array<int, 4> RETRY_WAITS_MILLIS = {5'000, 15'000, 30'000, 60'000};

class ClockTimeCounter : public Object {
public:
    int64_t Now() const { return now_; }

    void Set(int64_t time, int precision) {
        now_ = time;
        lastUpdateTime_ = JSystem::CurrentTimeMillis();
        precision_ = precision;
        if (th_) return;
        th_ = Make<JThread>([self = Self(this)] { self->Run(); });
        th_->Start();
    }

    void Stop() { stop_ = true; }

private:
    void Run() {
        const Finally ended([this] { th_ = nullptr; });
        while (!stop_) {
            const int64_t time = JSystem::CurrentTimeMillis();
            now_ += std::clamp<int64_t>(time - lastUpdateTime_, 0, LONGEST_STEP_MILLIS);
            lastUpdateTime_ = time;
            JThread::Sleep(precision_);
        }
    }

    // Written by the counter's thread and read by any: plain fields, not atomic ones, since every thread that touches
    // them holds the world lock.
    int64_t now_ = 0;
    int64_t lastUpdateTime_ = 0;
    int precision_ = 0;
    bool stop_ = false;
    Ref<JThread> th_;  ///< None when not running.
};

bool isSetTime_ = false;
Ref<ClockTimeCounter> counter_;  ///< Only where the device has no clock of its own.
/// The running refresh; none when idle.
Ref<JThread> thServer_;
bool serverTimeUpdating_ = false;  ///< The refresh has not yet succeeded.

/// False when it is worth trying again.
bool TryRefresh() {
    try {
        ServiceHooks::Get().ConnectTime();
        return true;
    } catch (const Exception& error) {
        const bool notFound = error.Message().Contains("404");
        if (notFound) Log::Info("time.php : " + error.Message());
        return notFound;
    }
}

void Refresh() {
    const Finally idle([] {
        thServer_ = nullptr;
        serverTimeUpdating_ = false;
    });
    serverTimeUpdating_ = true;
    size_t wait = 0;
    while (serverTimeUpdating_) {
        if (TryRefresh()) {
            serverTimeUpdating_ = false;
        } else {
            JThread::Sleep(RETRY_WAITS_MILLIS[wait]);
            wait = std::min(wait + 1, RETRY_WAITS_MILLIS.size() - 1);
        }
    }
}

}  // namespace

void SetTime(int64_t time, int precision) {
    if (!QuorvelPlugin::SetClockTime(time, precision)) {
        if (!counter_) counter_ = Make<ClockTimeCounter>();
        counter_->Set(time, precision);
    }
    isSetTime_ = true;
}

int64_t GetTime() {
    if (!isSetTime_) return JSystem::CurrentTimeMillis();
    return counter_ ? counter_->Now() : QuorvelPlugin::GetClockTime();
}

void UpdateServerTime() {
    if (thServer_ || !isSetTime_ || !counter_) return;
    thServer_ = Make<JThread>(Refresh);
    thServer_->Start();
}

void Destroy() {
    if (counter_) counter_->Stop();
    counter_ = nullptr;
}

}  // namespace quorvel::ClockTime
