// ThreadPool: the queue of the jobs that load the game. They run one after another, on a worker of their own.
#pragma once

#include <functional>

/// The jobs and their first failure are kept in one queue, which stands for `list_` and `exception_`. Every thread
/// that changes or reads it holds the world lock, which stands for `queueLock_`. The worker's loop is the wrapper
/// `CallBack`: it runs each job, records and logs its failure, and drops it from the queue. What it records is any
/// error; only the end's abort of every thread, which is no error, ends the worker as it ends any thread.
namespace game::ThreadPool {

/// Not used.
inline int threadCount_ = 0;

/// Queues `job`, which carries its own state, and starts the worker if it is idle. True: the job was handed over.
bool QueueThread(std::function<void()> job);

/// The jobs that have not ended yet.
int GetWorkCount();

/// True while there are any. Once all have ended it throws the first of their failures, and forgets the others: a
/// failure that stayed would fail every later wait, so that a retry of the loading could never succeed.
bool IsWork();

/// Blocks until `IsWork` is false, or throws; `onProgress` is called at every look. It polls without pausing, but
/// yields the world lock between looks: a thread gives it up only where it blocks or yields, so the jobs it waits for
/// run.
void Wait(const std::function<void()>& onProgress = nullptr);

}  // namespace game::ThreadPool
