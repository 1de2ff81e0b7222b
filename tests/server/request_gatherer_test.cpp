/*
 * Checks when a request counts as whole, and how RequestGatherer collects requests from sockets
 * before it passes them to a serving callback. Connection makes a socket pair: one end goes to
 * Add, the other plays the peer. Echo counts and returns what arrived, so an echoed reply shows a
 * request that was served and an empty one a connection that was dropped.
 */
#include "server/request_gatherer.h"

#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <optional>

namespace server {
namespace {

TEST(RequestGatherer, ARequestIsWholeWhenItsHeadAndAnnouncedBodyHaveArrived) {
    constexpr size_t LARGEST_BODY = 100;
    constexpr size_t LONGEST_HEAD = 64;
    const std::string post = "POST /save.php HTTP/1.1\r\nContent-Length: 5\r\n\r\n";
    const struct {
        std::string bytes;
        // Whole means that waiting for more is pointless, not that the request is valid: a length
        // of 101 where 100 is the most, a negative length and a head past 64 bytes all count.
        bool whole;
    } cases[] = {
        {"GET / HT", false},
        {"GET / HTTP/1.1\r\nHost: x\r\n", false},
        {"GET / HTTP/1.1\r\nHost: x\r\n\r\n", true},
        {"GET / HTTP/1.1\n\n", true},
        {post + "1234", false},
        {post + "12345", true},
        {"POST / HTTP/1.1\r\ncontent-LENGTH:2\r\n\r\nab", true},
        {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", true},
        {"POST / HTTP/1.1\r\nContent-Length: 101\r\n\r\n", true},
        {"POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", true},
        {"POST / HTTP/1.1\r\nX-Content-Length: 5\r\n\r\n", true},
        {"nonsense\n", true},
        {std::string(65, 'x'), true},
        {"GET /" + std::string(70, 'x') + " HTTP/1.1\r\n", true},
    };
    for (const auto& [bytes, whole] : cases) {
        EXPECT_EQ(IsWholeRequest(bytes, LARGEST_BODY, LONGEST_HEAD), whole) << bytes;
    }
}

/// One end of a connection for the gatherer, and the peer's end, which gives up on reading after a few seconds.
struct Connection {
    Connection() {
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        const timeval patience = {5, 0};
        setsockopt(ends[1], SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }
    // Closes the peer's end alone; the other belongs to the gatherer once added, and closing it
    // twice could hit a reused descriptor.
    ~Connection() { close(ends[1]); }

    void Send(const std::string& bytes) const { send(ends[1], bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    /// What the gatherer's side sent before it closed; nothing when it was still open.
    std::optional<std::string> ReplyUntilClosed() const {
        std::string reply;
        char buffer[256];
        for (;;) {
            const ssize_t count = recv(ends[1], buffer, sizeof buffer, 0);
            if (count == 0) return reply;
            // Running out of patience gives nothing, which the tests tell apart from the empty
            // string of a close without a reply.
            if (count < 0) return std::nullopt;
            reply.append(buffer, static_cast<size_t>(count));
        }
    }

    int ends[2] = {-1, -1};
};

/// Serves by echoing what arrived.
std::function<void(Arrival&)> Echo(std::atomic<int>& served) {
    return [&served](Arrival& arrival) {
        // Counted before the reply goes out, so a peer that has its reply finds the count up to
        // date. The counter is held by reference and must outlive the gatherer.
        served++;
        send(arrival.socket, arrival.bytes.data(), arrival.bytes.size(), MSG_NOSIGNAL);
        close(arrival.socket);
    };
}

RequestGatherer::Bounds Bounds(std::chrono::milliseconds deadline) {
    return {.deadline = deadline, .largestBody = 100, .longestHead = 1000, .mostConnections = 2, .mostBytes = 1000};
}

TEST(RequestGatherer, DropsARequestThatHasNotArrivedByItsDeadline) {
    std::atomic<int> served = 0;
    RequestGatherer gatherer(Bounds(std::chrono::milliseconds(200)), 2, Echo(served));
    const Connection slow;
    gatherer.Add(slow.ends[0]);
    slow.Send("GET / HT");
    EXPECT_EQ(slow.ReplyUntilClosed(), "");
    EXPECT_EQ(served, 0);
}

TEST(RequestGatherer, ServesWholeRequestsAndDropsTheOldestPastTheMostConnections) {
    std::atomic<int> served = 0;
    // Optional, so that the test can end the gatherer while a connection is still waiting.
    std::optional<RequestGatherer> gatherer;
    gatherer.emplace(Bounds(std::chrono::minutes(1)), 2, Echo(served));
    const Connection oldest;
    const Connection older;
    const Connection newest;
    for (const Connection* connection : {&oldest, &older, &newest}) {
        gatherer->Add(connection->ends[0]);
    }
    EXPECT_EQ(oldest.ReplyUntilClosed(), "");
    // The head alone is not whole, so the echo holds both parts only if the gatherer waited for
    // the body.
    newest.Send("POST / HTTP/1.1\r\nContent-Length: 2\r\n\r\n");
    newest.Send("ab");
    EXPECT_EQ(newest.ReplyUntilClosed(), "POST / HTTP/1.1\r\nContent-Length: 2\r\n\r\nab");

    char byte = 0;
    // Here -1 means open with nothing to read; a closed connection would give 0.
    EXPECT_EQ(recv(older.ends[1], &byte, 1, MSG_DONTWAIT), -1) << "a connection that still had time was dropped";
    gatherer.reset();
    EXPECT_EQ(older.ReplyUntilClosed(), "");
    EXPECT_EQ(served, 1);
}

}  // namespace
}  // namespace server
