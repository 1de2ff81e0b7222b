#include "game/core/thread_pool.h"

#include <deque>
#include <exception>

#include "framework/base/jthread.h"
#include "framework/base/log.h"

namespace game::ThreadPool {
namespace {

using namespace quorvel;

struct Queue {
    std::deque<std::function<void()>> jobs;  ///< The first is the one that runs.
    std::exception_ptr failure;
};

Queue& GetQueue() {
    static Queue queue;
    return queue;
}

void RunJobs() {
    Queue& queue = GetQueue();
    // Only the end of the program leaves any behind.
    const Finally dropJobs([&] { queue.jobs.clear(); });
    for (; !queue.jobs.empty(); queue.jobs.pop_front()) {
        try {
            queue.jobs.front()();
        } catch (const Exception& e) {
            Log::Info(e);
            if (!queue.failure) queue.failure = std::current_exception();
        } catch (const std::exception& e) {
            // Guards against a standard library's error, which would end the program from the worker: it fails the
            // job as the game's own error that it causes, which the loader reports as it reports any other.
            const Exception error(String(e.what()), std::current_exception());
            Log::Info(error);
            if (!queue.failure) queue.failure = std::make_exception_ptr(error);
        }
    }
}

}  // namespace

bool QueueThread(std::function<void()> job) {
    GetQueue().jobs.push_back(std::move(job));
    if (GetWorkCount() == 1) Make<JThread>(ThreadStart(RunJobs))->Start();
    return true;
}

int GetWorkCount() {
    return static_cast<int>(GetQueue().jobs.size());
}

bool IsWork() {
    if (GetWorkCount() > 0) return true;
    if (const std::exception_ptr failure = std::exchange(GetQueue().failure, nullptr)) std::rethrow_exception(failure);
    return false;
}

void Wait(const std::function<void()>& onProgress) {
    while (IsWork()) {
        if (onProgress) onProgress();
        JThread::Yield();
    }
}

}  // namespace game::ThreadPool
