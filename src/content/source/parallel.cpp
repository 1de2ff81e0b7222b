/*
 * Lets the calling thread and its helpers draw indexes from one shared counter, so that a slow
 * item holds up only the thread that has it.
 */
#include "content/source/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace content {

void ParallelFor(size_t count, const std::function<void(size_t)>& work) {
    std::vector<std::exception_ptr> failures(count);
    std::atomic<size_t> next = 0;
    const auto drain = [&] {
        for (size_t i = next++; i < count; i = next++) {
            try {
                work(i);
            } catch (const std::exception&) {
                failures[i] = std::current_exception();
            }
        }
    };

    std::vector<std::jthread> helpers;
    // The caller counts as one worker. Where the number of cores is unknown it reads as 0, and the
    // caller does everything alone.
    while (helpers.size() + 1 < std::min<size_t>(count, std::thread::hardware_concurrency())) {
        helpers.emplace_back(drain);
    }
    drain();
    // Destroying the threads joins them, so `failures` is complete before it is read.
    helpers.clear();

    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
}

}  // namespace content
