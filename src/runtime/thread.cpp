#include "runtime/thread.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

#include "runtime/checked.h"
#include "runtime/clock.h"
#include "runtime/errors.h"
#include "runtime/world_lock.h"

namespace quorvel {
namespace {

constexpr int64_t NANOS_PER_MILLI = 1'000'000;
constexpr int64_t LONGEST_WAIT_MILLIS = int64_t{1} << 40;

/// Everything but `lock` is guarded by `lock`.
struct World {
    WorldLock lock;
    Ref<Thread> uiThread;
    LockTicket* uiTicket = nullptr;
    std::deque<std::function<bool()>> uiTasks;  ///< Each answers whether it completed.
    int64_t uiTasksRun = 0;
    int liveWorkers = 0;
    bool aborting = false;
};

/// Never destroyed: a detached worker may still be leaving the lock while the process exits.
World& TheWorld() {
    static World& world = *new World;
    return world;
}

thread_local Thread* currentThread = nullptr;
void (*beforeUiGivesUp)() = nullptr;

/// Runs the hook when the UI thread is about to give the world lock up.
void BeforeGivingUp() {
    if (beforeUiGivesUp != nullptr && ui::IsUiThread()) beforeUiGivesUp();
}

/// Per thread on Linux: the niceness of one thread, as `who` names a thread there.
bool SetSystemNiceness(int systemId, int niceness) {
    return setpriority(PRIO_PROCESS, static_cast<id_t>(systemId), niceness) == 0;
}

std::optional<int64_t> DeadlineAfter(int64_t timeoutMillis) {
    if (timeoutMillis < 0) return std::nullopt;
    return Clock::SteadyNanos() + std::min(timeoutMillis, LONGEST_WAIT_MILLIS) * NANOS_PER_MILLI;
}

void QueueUiTask(std::function<bool()> task) {
    World& world = TheWorld();
    world.uiTasks.push_back(std::move(task));
    world.lock.Wake(*world.uiTicket);
}

}  // namespace

Thread::Thread(std::function<void()> body) : body_(std::move(body)), ticket_(std::make_unique<LockTicket>()) {}

Thread::~Thread() = default;

Ref<Thread> Thread::Current() {
    if (currentThread != nullptr) return Self(currentThread);

    World& world = TheWorld();
    if (world.uiThread) throw InvalidOperationException("Only the UI thread and its workers may enter the world.");
    world.uiThread = Make<Thread>(nullptr);
    currentThread = world.uiThread.Get();
    currentThread->state_ = State::Running;
    currentThread->systemId_ = gettid();
    world.uiTicket = currentThread->ticket_.get();
    world.lock.Enqueue(*world.uiTicket);
    return world.uiThread;
}

void Thread::Start() {
    if (state_ != State::New) throw InvalidOperationException("The thread was already started.");
    Current();
    std::thread([self = Self(this)] { self->Run(); }).detach();
    state_ = State::Running;
    TheWorld().liveWorkers++;
    TheWorld().lock.Enqueue(*ticket_);
}

void Thread::Run() {
    World& world = TheWorld();
    world.lock.AwaitTurn(*ticket_);
    currentThread = this;
    systemId_ = gettid();
    if (niceness_) SetSystemNiceness(systemId_, *niceness_);
    try {
        body_();
    } catch (const ThreadAbort&) {
        // The program is ending, and the stack has been unwound: nothing is left to do.
    } catch (const Exception& error) {
        std::fprintf(stderr, "A worker ended with %s\n", error.what());
    }
    // What the body captured is shared state too, so it goes while the lock is still held.
    body_ = nullptr;
    state_ = State::Ended;
    world.liveWorkers--;
    NotifyAll();
    world.lock.Release();
}

void Thread::Interrupt() {
    interrupted_ = true;
    TheWorld().lock.Wake(*ticket_);
}

bool Thread::SetNiceness(int niceness) {
    niceness_ = niceness;
    // An ended thread's id may already name another thread.
    return state_ != State::Running || systemId_ == 0 || SetSystemNiceness(systemId_, niceness);
}

bool Thread::Join(int64_t timeoutMillis) {
    return WaitUntil([this] { return !IsAlive(); }, timeoutMillis);
}

bool Thread::CanBeInterrupted() const {
    return uninterruptibleDepth_ == 0 && std::uncaught_exceptions() == 0;
}

bool Thread::CanBeAborted() const {
    // Not the UI thread: where a phone's system ends the program, here the UI thread runs the end itself, with the
    // save on the way out, and an abort thrown into one of its sleeps would lose that save.
    return !ui::IsUiThread() && CanBeInterrupted();
}

bool Thread::IsStopping() const {
    return (CanBeAborted() && IsAborting()) || (CanBeInterrupted() && interrupted_);
}

void Thread::ThrowIfStopped() {
    if (CanBeAborted() && IsAborting()) throw ThreadAbort();
    ThrowIfInterrupted();
}

void Thread::ThrowIfInterrupted() {
    if (CanBeInterrupted() && std::exchange(interrupted_, false)) {
        throw InterruptedException("The thread was interrupted.");
    }
}

void Thread::Sleep(int64_t millis) {
    Thread& self = *Current();
    if (millis <= 0) {
        GiveUpTurn();
    } else {
        // Only `Interrupt` and `AbortAll` can end it early, and both wake the sleeper themselves. The end wakes a
        // sleeper at once, where a phone lets its sleep run out: a phone's process ends with its workers, while this
        // exit joins them, and a worker asleep for minutes would hold the program open.
        Wait([&] { return self.IsStopping(); }, millis, true);
    }
    self.ThrowIfStopped();
}

void Thread::Yield() {
    GiveUpTurn();
    Current()->ThrowIfInterrupted();
}

void Thread::GiveUpTurn() {
    if (Clock::IsVirtual()) {
        Wait([] { return false; }, 1, true);
        return;
    }
    BeforeGivingUp();
    TheWorld().lock.Requeue(*Current()->ticket_);
    if (ui::IsUiThread()) ui::Drain();
}

bool Thread::WaitUntil(const std::function<bool()>& condition, int64_t timeoutMillis) {
    Thread& self = *Current();
    // Tested once a turn, since a condition that holds may take something, as a monitor's does.
    bool held = false;
    const bool ended = Wait(
        [&] {
            held = condition();
            return held || (self.CanBeInterrupted() && self.interrupted_);
        },
        timeoutMillis, false);
    if (held || !ended) return held;
    self.interrupted_ = false;
    throw InterruptedException("The thread was interrupted.");
}

bool Thread::Wait(const std::function<bool()>& condition, int64_t timeoutMillis, bool onlyWokenByName) {
    LockTicket& ticket = *Current()->ticket_;
    const std::optional<int64_t> deadline = DeadlineAfter(timeoutMillis);
    while (!condition()) {
        if (ui::IsUiThread() && !TheWorld().uiTasks.empty()) {
            ui::Drain();
            continue;
        }
        if (deadline && Clock::SteadyNanos() >= *deadline) return false;
        BeforeGivingUp();
        // The UI thread with tasks queued, by the hook just now, runs them when anything is notified, as it always did.
        const bool dozing = onlyWokenByName && !(ui::IsUiThread() && !TheWorld().uiTasks.empty());
        TheWorld().lock.Park(ticket, deadline, dozing);
    }
    return true;
}

void Thread::WaitUntilOrStopped(const std::function<bool()>& condition, const std::function<bool()>& stoppable) {
    Thread& self = *Current();
    const auto stopped = [&] { return self.IsStopping() && stoppable(); };
    // Not `WaitUntil`, whose interruption would end the wait while `stoppable` says it must go on.
    Wait([&] { return condition() || stopped(); }, NO_TIMEOUT, false);
    // A condition met wins over a stop that came at the same time, as a poll that tests it before it sleeps.
    if (!condition()) self.ThrowIfStopped();
}

void Thread::ClearInterruption() {
    Current()->interrupted_ = false;
}

void Thread::NotifyAll() {
    TheWorld().lock.WakeAll();
}

void Thread::AbortAll() {
    TheWorld().aborting = true;
    TheWorld().lock.WakeEveryone();
}

int64_t Thread::GetHandOverCount() {
    return TheWorld().lock.GetHandOverCount();
}

bool Thread::IsAborting() {
    return TheWorld().aborting;
}

bool Thread::JoinAll(int64_t timeoutMillis) {
    World& world = TheWorld();
    return WaitUntil([&] { return world.liveWorkers == 0; }, timeoutMillis);
}

void Thread::ResetAbortForTests() {
    TheWorld().aborting = false;
}

Thread::Uninterruptible::Uninterruptible() {
    Current()->uninterruptibleDepth_++;
}

Thread::Uninterruptible::~Uninterruptible() {
    currentThread->uninterruptibleDepth_--;
}

WorldUnlock::WorldUnlock() {
    // Threads outside the world, such as the server's, and nested scopes have no lock to give up.
    if (currentThread == nullptr || Clock::IsVirtual() || currentThread->ticket_->outside) return;
    BeforeGivingUp();
    ticket_ = currentThread->ticket_.get();
    ticket_->outside = true;
    TheWorld().lock.Release();
}

WorldUnlock::~WorldUnlock() {
    if (ticket_ == nullptr) return;
    TheWorld().lock.Enqueue(*ticket_);
    TheWorld().lock.AwaitTurn(*ticket_);
    ticket_->outside = false;
}

void Monitor::Enter() {
    if (TryEnter()) return;
    waiters_++;
    const Finally leaveQueue([this] { waiters_--; });
    Thread::WaitUntil([this] { return TryEnter(); });
}

bool Monitor::TryEnter() {
    const Thread* self = Thread::Current().Get();
    if (IsHeld() && owner_ != self) return false;
    owner_ = self;
    depth_++;
    return true;
}

void Monitor::Exit() {
    if (!IsHeld() || owner_ != currentThread) throw InvalidOperationException("The monitor is not held.");
    depth_--;
    if (depth_ == 0 && waiters_ > 0) Thread::NotifyAll();
}

bool ui::IsUiThread() {
    if (currentThread == nullptr) Thread::Current();
    return TheWorld().uiThread == currentThread;
}

namespace {

/// Runs `task` on the UI thread for a worker and waits for it. A worker's interruption, and its abort when
/// `abortStops`, ends the wait as a `Sleep` would, unless the task is running just then: a task not yet begun is
/// dropped, since it may refer to the worker's frame.
void HandOverToUi(const std::function<void()>& task, bool abortStops) {
    struct HandOver {
        bool dropped = false;
        bool begun = false;
        bool finished = false;
        std::exception_ptr error;
    };
    const auto handOver = std::make_shared<HandOver>();
    QueueUiTask([handOver, &task] {
        if (handOver->dropped) return false;
        handOver->begun = true;
        try {
            task();
        } catch (const std::exception&) {
            // The standard library's errors as well as the Exception family; a thread's abort passes on.
            handOver->error = std::current_exception();
        }
        handOver->finished = true;
        Thread::NotifyAll();
        return !handOver->error;
    });
    const Finally dropUnlessBegun([&] { handOver->dropped = !handOver->begun; });
    Thread::WaitUntilOrStopped(
        [&] { return handOver->finished; },
        [&] { return (!handOver->begun || handOver->finished) && (abortStops || !Thread::IsAborting()); });
    if (handOver->error) std::rethrow_exception(handOver->error);
}

}  // namespace

void ui::Run(const std::function<void()>& task) {
    if (IsUiThread()) {
        task();
        return;
    }
    HandOverToUi(task, false);
}

void ui::RunOrStop(const std::function<void()>& task) {
    if (IsUiThread()) {
        task();
        return;
    }
    HandOverToUi(task, true);
}

void ui::Post(std::function<void()> task) {
    Thread::Current();
    QueueUiTask([task = std::move(task)] {
        try {
            task();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    });
}

int ui::Drain() {
    auto& tasks = TheWorld().uiTasks;
    int completed = 0;
    while (!tasks.empty()) {
        const std::function<bool()> task = std::move(tasks.front());
        tasks.pop_front();
        TheWorld().uiTasksRun++;
        if (task()) completed++;
    }
    return completed;
}

void ui::SetBeforeGivingUp(void (*hook)()) {
    beforeUiGivesUp = hook;
}

int64_t ui::GetTaskCount() {
    return TheWorld().uiTasksRun;
}

}  // namespace quorvel
