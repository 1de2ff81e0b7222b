// Reads what peers send, on one thread for all of them, until each request has arrived whole; only then does a worker
// take it. So a peer that sends slowly holds no worker, and a request that takes too long to arrive is dropped.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server {

using SteadyTime = std::chrono::steady_clock::time_point;

/// A connection with all of its request that has arrived so far.
struct Arrival {
    int socket = -1;
    std::string bytes;
    SteadyTime deadline;
};

/// Where a request is whole: the end of its head, and its length with the body that the head announces. A head that
/// announces no length, or more than `largestBody`, is whole as soon as it ends; one that cannot be a request at all
/// is whole at once, so that a worker refuses it without waiting.
bool IsWholeRequest(std::string_view bytes, size_t largestBody, size_t longestHead);

class RequestGatherer {
public:
    struct Bounds {
        std::chrono::milliseconds deadline;  ///< From the connection to the last byte of the request.
        size_t largestBody;
        size_t longestHead;
        size_t mostConnections;  ///< Past this, or past `mostBytes` held in all, the oldest connection is dropped.
        size_t mostBytes;
    };

    /// `serve` runs on one of `workers` threads for each whole request, and must close the socket.
    RequestGatherer(Bounds bounds, int workers, std::function<void(Arrival&)> serve);

    /// Stops every thread and closes the connections that wait.
    ~RequestGatherer();

    /// Takes over a newly accepted connection.
    void Add(int socket);

    /// Wakes the threads to stop; the requests that workers serve finish.
    void Stop();

private:
    void Gather();
    void Work();
    void Wake();
    bool ReadFrom(Arrival& arrival);
    void DropOldestWhileFull();

    Bounds bounds_;
    std::function<void(Arrival&)> serve_;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;

    std::mutex mutex_;
    std::condition_variable ready_;
    bool stopping_ = false;
    std::vector<int> added_;
    std::deque<Arrival> whole_;

    /// Only the gathering thread touches these.
    std::deque<Arrival> waiting_;
    size_t bytesHeld_ = 0;

    std::thread gatherer_;
    std::vector<std::thread> workers_;
};

}  // namespace server
