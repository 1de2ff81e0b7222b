/*
 * A single gathering thread polls all waiting connections plus a wake-up pipe, appends what
 * arrives to each connection's buffer, and queues the connection for the workers once
 * IsWholeRequest accepts the buffer. Add and Stop change state under the mutex and then write to
 * the pipe, which ends the poll early. A socket moves from `added_` to `waiting_` to `whole_` and
 * then to `serve_`, and whoever holds it last closes it.
 */
#include "server/request_gatherer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "runtime/errors.h"
#include "server/codec.h"

namespace server {
namespace {

constexpr size_t READ_CHUNK = 64 * 1024;
// Caps each poll, also when no connection waits; the pipe normally ends it sooner.
constexpr int LONGEST_WAIT_MILLIS = 1000;

enum class ReadState { Open, Ended, Failed };

// `name` must be in lower case, because only the line's side is lowered. The colon has to follow
// the name directly: in "Content-Length: 5" it stands at index 14, the length of the name.
bool IsHeader(std::string_view line, std::string_view name) {
    if (line.size() <= name.size() || line[name.size()] != ':') return false;
    return std::ranges::equal(line.substr(0, name.size()), name,
                              [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

void CloseSocket(int socket) {
    shutdown(socket, SHUT_RDWR);
    close(socket);
}

}  // namespace

bool IsWholeRequest(std::string_view bytes, size_t largestBody, size_t longestHead) {
    const size_t lineEnd = bytes.find('\n');
    // With a bound of 8192, that many bytes without a line end still wait, and one more hands them
    // to a worker.
    if (lineEnd == std::string_view::npos) return bytes.size() > longestHead;
    const std::string_view line = bytes.substr(0, lineEnd);
    // A request line needs two spaces, as in "GET / HTTP/1.1". With one space or none both
    // searches agree, and the line cannot become valid later.
    if (line.find(' ') == line.rfind(' ')) return true;

    const size_t crlfEnd = bytes.find("\r\n\r\n");
    // Only the head is searched, however much of the body has arrived.
    const size_t lfEnd = bytes.substr(0, crlfEnd).find("\n\n");
    // npos is the largest size_t, so the minimum picks whichever blank line was found, or the
    // earlier of two.
    const size_t headEnd = std::min(crlfEnd, lfEnd);
    if (headEnd == std::string_view::npos) return bytes.size() > longestHead;
    const size_t bodyStart = headEnd + (headEnd == crlfEnd ? 4 : 2);

    std::optional<int64_t> length;
    for (const std::string_view header : Split(bytes.substr(lineEnd + 1, headEnd - lineEnd), '\n')) {
        // No length is worked out for an encoded body, so waiting for one is not possible here.
        if (IsHeader(header, "transfer-encoding")) return true;
        if (!IsHeader(header, "content-length")) continue;
        length = ParseNumber(Trim(header.substr(header.find(':') + 1)));
        // Negative lengths must leave here, since the casts below would turn -1 into a huge size.
        if (!length || *length < 0) return true;
    }
    if (!length || static_cast<size_t>(*length) > largestBody) return true;
    // If the body starts at byte 44 and the length is 10, the request is whole from 54 bytes on.
    return bytes.size() - bodyStart >= static_cast<size_t>(*length);
}

RequestGatherer::RequestGatherer(Bounds bounds, int workers, std::function<void(Arrival&)> serve)
    : bounds_(bounds), serve_(std::move(serve)) {
    int wake[2];
    // Non-blocking at both ends: Wake writes while the mutex is held, and Gather reads until the
    // pipe is empty. The pipe must exist before the threads start, as they poll it.
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) throw quorvel::IOException("Cannot make the server's wake-up pipe.");
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    gatherer_ = std::thread([this] { Gather(); });
    for (int i = 0; i < workers; i++) {
        workers_.emplace_back([this] { Work(); });
    }
}

RequestGatherer::~RequestGatherer() {
    Stop();
    // After the joins nothing else uses the queues, so they are emptied without the lock. Gather
    // closes its own waiting connections as it leaves, and the pipe goes last because Stop still
    // writes to it.
    gatherer_.join();
    for (std::thread& worker : workers_) {
        worker.join();
    }
    for (const int socket : added_) {
        CloseSocket(socket);
    }
    for (const Arrival& arrival : whole_) {
        CloseSocket(arrival.socket);
    }
    close(wakeRead_);
    close(wakeWrite_);
}

void RequestGatherer::Add(int socket) {
    const std::lock_guard lock(mutex_);
    // The gathering thread may already have left, and then nobody would take the socket from
    // `added_`.
    if (stopping_) {
        CloseSocket(socket);
        return;
    }
    added_.push_back(socket);
    Wake();
}

void RequestGatherer::Stop() {
    const std::lock_guard lock(mutex_);
    // Set under the mutex, so a worker that has just tested the condition cannot miss the
    // notification. Calling Stop again, as the destructor does, is harmless.
    stopping_ = true;
    ready_.notify_all();
    Wake();
}

void RequestGatherer::Wake() {
    const char mark = 0;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = write(wakeWrite_, &mark, 1);
}

// Returns whether the connection is still worth keeping, not whether the request is whole. A count
// of 0 means that the peer ended its side, which gives false.
bool RequestGatherer::ReadFrom(Arrival& arrival) {
    char chunk[READ_CHUNK];
    for (;;) {
        const ssize_t count = recv(arrival.socket, chunk, sizeof chunk, MSG_DONTWAIT);
        if (count > 0) {
            arrival.bytes.append(chunk, static_cast<size_t>(count));
            bytesHeld_ += static_cast<size_t>(count);
            // Tested after every chunk, so a peer that never pauses cannot keep the loop running
            // past a whole or oversized request.
            if (IsWholeRequest(arrival.bytes, bounds_.largestBody, bounds_.longestHead)) return true;
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        // Waiting for more, or ended before the request was whole.
        return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

void RequestGatherer::DropOldestWhileFull() {
    while (!waiting_.empty() && (waiting_.size() > bounds_.mostConnections || bytesHeld_ > bounds_.mostBytes)) {
        // `bytesHeld_` counts only what is in `waiting_`, so a connection's bytes are taken off
        // whenever it leaves.
        bytesHeld_ -= waiting_.front().bytes.size();
        CloseSocket(waiting_.front().socket);
        waiting_.pop_front();
    }
}

void RequestGatherer::Gather() {
    std::vector<pollfd> polled;
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) break;
            for (const int socket : added_) {
                waiting_.push_back({socket, {}, std::chrono::steady_clock::now() + bounds_.deadline});
            }
            added_.clear();
        }
        DropOldestWhileFull();

        // All share one deadline from their arrival, so the first is the first to expire.
        int wait = LONGEST_WAIT_MILLIS;
        if (!waiting_.empty()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(waiting_.front().deadline -
                                                                                    std::chrono::steady_clock::now());
            // The cast cuts fractions off, so 0.4 ms would become 0 and poll would spin; adding 1
            // rounds up. An expired deadline gives 0, and 2500 ms gives 1000.
            wait = static_cast<int>(std::clamp<int64_t>(left.count() + 1, 0, LONGEST_WAIT_MILLIS));
        }
        // The pipe takes entry 0, so `waiting_[i]` matches `polled[i + 1]`; `waiting_` must not
        // change until the loop below is done.
        polled.assign(1, {wakeRead_, POLLIN, 0});
        for (const Arrival& arrival : waiting_) {
            polled.push_back({arrival.socket, POLLIN, 0});
        }
        poll(polled.data(), polled.size(), wait);
        char drained[64];
        while (read(wakeRead_, drained, sizeof drained) > 0) {
        }

        const SteadyTime now = std::chrono::steady_clock::now();
        std::deque<Arrival> stillWaiting;
        for (size_t i = 0; i < waiting_.size(); i++) {
            Arrival& arrival = waiting_[i];
            const bool readable = polled[i + 1].revents != 0;
            const bool open = !readable || ReadFrom(arrival);
            const bool whole = IsWholeRequest(arrival.bytes, bounds_.largestBody, bounds_.longestHead);
            // Must come before the moves below, after which the size of `bytes` can no longer be
            // relied on.
            if (whole || !open || now >= arrival.deadline) bytesHeld_ -= arrival.bytes.size();
            if (whole) {
                const std::lock_guard lock(mutex_);
                whole_.push_back(std::move(arrival));
                ready_.notify_one();
            } else if (!open || now >= arrival.deadline) {
                CloseSocket(arrival.socket);
            } else {
                // Keeps the order of arrival, on which both the poll timeout and the dropping of
                // the oldest rely.
                stillWaiting.push_back(std::move(arrival));
            }
        }
        waiting_ = std::move(stillWaiting);
    }
    for (const Arrival& arrival : waiting_) {
        CloseSocket(arrival.socket);
    }
    waiting_.clear();
}

void RequestGatherer::Work() {
    for (;;) {
        Arrival arrival;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [&] { return stopping_ || !whole_.empty(); });
            // Tested before the queue, so requests still queued at a stop are not served; the
            // destructor closes them.
            if (stopping_) return;
            arrival = std::move(whole_.front());
            whole_.pop_front();
        }
        // Runs without the lock, so workers serve side by side. An exception that escapes from
        // here would end the process.
        serve_(arrival);
    }
}

}  // namespace server
