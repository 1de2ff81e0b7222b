#include "framework/io/http.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <mutex>
#include <thread>

#include "framework/base/config.h"
#include "framework/io/http_object.h"
#include "framework/io/io_fixture.h"
#include "host/settings.h"
#include "runtime/clock.h"
#include "runtime/thread.h"

namespace quorvel {
namespace {

using testing::ContainsRegex;
using testing::EndsWith;

/// A socket on a free loopback port. Connections are refused until it listens, and hang until somebody accepts them.
class Port {
public:
    Port() {
        sockaddr_in address = {.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&address), size), 0);
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
        url_ = Concat("http://127.0.0.1:", static_cast<int>(ntohs(address.sin_port)), "/page");
    }
    ~Port() { close(socket_); }

    void Listen() { listen(socket_, SOMAXCONN); }
    const String& Url() const { return url_; }

protected:
    int socket_ = socket(AF_INET, SOCK_STREAM, 0);
    String url_;
};

/// Gives every request the same reply, and remembers the last one.
class CannedServer : public Port {
public:
    CannedServer() {
        Listen();
        thread_ = std::thread([this] { Serve(); });
    }
    ~CannedServer() {
        shutdown(socket_, SHUT_RDWR);
        thread_.join();
    }

    void SetReply(const std::string& body, const std::string& status = "200 OK") {
        const std::lock_guard lock(mutex_);
        reply_ = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    std::string LastRequest() {
        const std::lock_guard lock(mutex_);
        return request_;
    }

private:
    static bool IsComplete(const std::string& request) {
        constexpr std::string_view LENGTH = "Content-Length: ";
        const size_t headerEnd = request.find("\r\n\r\n");
        const size_t length = request.find(LENGTH);
        const size_t bodySize =
            length == request.npos ? 0 : std::strtoul(&request[length + LENGTH.size()], nullptr, 10);
        return headerEnd != request.npos && request.size() >= headerEnd + 4 + bodySize;
    }

    void Serve() {
        for (int client; (client = accept(socket_, nullptr, nullptr)) >= 0; close(client)) {
            std::string request;
            std::array<char, 4096> block;
            while (!IsComplete(request)) {
                const ssize_t count = read(client, block.data(), block.size());
                if (count <= 0) break;
                request.append(block.data(), count);
            }
            const std::lock_guard lock(mutex_);
            request_ = request;
            send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        }
    }

    std::mutex mutex_;
    std::string reply_;
    std::string request_;
    std::thread thread_;
};

/// Answers one request with `head` and then sends zeros, or chunks of them, until the client stops reading or
/// `MOST_BYTES` have gone; `Sent` tells how much went.
class FloodServer : public Port {
public:
    static constexpr size_t MOST_BYTES = size_t{64} << 20;

    FloodServer(std::string head, bool chunked) : head_(std::move(head)), chunked_(chunked) {
        Listen();
        thread_ = std::thread([this] { Serve(); });
    }
    ~FloodServer() { Finish(); }

    /// How much was sent, once the client has gone.
    size_t Finish() {
        shutdown(socket_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        return sent_;
    }

private:
    void Serve() {
        const int client = accept(socket_, nullptr, nullptr);
        if (client < 0) return;
        std::array<char, 4096> request;
        [[maybe_unused]] const ssize_t ignored = read(client, request.data(), request.size());
        std::string block(64 * 1024, '\0');
        if (chunked_) block = "10000\r\n" + block + "\r\n";
        bool open = send(client, head_.data(), head_.size(), MSG_NOSIGNAL) > 0;
        while (open && sent_ < MOST_BYTES) {
            const ssize_t count = send(client, block.data(), block.size(), MSG_NOSIGNAL);
            open = count > 0;
            if (open) sent_ += static_cast<size_t>(count);
        }
        close(client);
    }

    std::string head_;
    bool chunked_;
    size_t sent_ = 0;  ///< Read once the thread has ended.
    std::thread thread_;
};

class HttpTest : public IoTest {
protected:
    /// The parts of the reply, each in brackets.
    std::string Fetch(const std::string& reply, bool check, bool split) {
        server_.SetReply(reply);
        std::string text;
        for (const Bytes& part : Http::Connect(server_.Url(), nullptr, check, split)) {
            text += "[" + ToText(part) + "]";
        }
        return text;
    }

    const std::string twoParts_ = "OK\n" + ToText(FromHex("00000002 6162 00000000"));
    CannedServer server_;
};

TEST_F(HttpTest, RequestsCarryATimeStampAndBodiesAMark) {
    server_.SetReply("OK");
    setenv("http_proxy", "http://127.0.0.1:1", 1);
    Http::Connect(server_.Url(), nullptr, true);
    unsetenv("http_proxy");
    EXPECT_THAT(server_.LastRequest(), ContainsRegex("^GET /page\\?_ts=2024030[56][0-9]{6} "));

    Http::Connect(server_.Url() + "?b=1%2B", FromText("body"), true);
    EXPECT_THAT(server_.LastRequest(), AllOf(ContainsRegex("^POST /page\\?b=1%2B&_ts="), EndsWith("\r\nbodyEND!")));

    HttpObject unmarked(false);
    unmarked.IsPostMarkEnable = false;
    unmarked.Connect(server_.Url(), Bytes(0), true);
    EXPECT_THAT(server_.LastRequest(), AllOf(ContainsRegex("^POST "), EndsWith("\r\n\r\n")));
}

TEST_F(HttpTest, RepliesAreCheckedAndSplit) {
    EXPECT_EQ(Fetch(twoParts_, true, true), "[ab][]");
    EXPECT_EQ(Fetch("OK", true, true), "");
    EXPECT_EQ(Fetch("OK", true, false), "[]");
    EXPECT_EQ(Fetch("NG\nraw", false, false), "[NG\nraw]");
    EXPECT_THAT([&] { Fetch("O", true, false); }, ThrowsText<IOException>("response 1 bytes"));
    EXPECT_THROW(Fetch("OK\n\xFF\xFF\xFF\xFF", true, true), IOException);
}

TEST_F(HttpTest, AnErrorReplyIsKeptUntilPoppedOrSuperseded) {
    EXPECT_THROW(Fetch("NG\n210\nline1|line2", true, false), QuorvelException);
    EXPECT_EQ(Http::GetErrorText(), "line1\nline2");
    EXPECT_EQ(Http::GetErrorText2(), "NG\n210\nline1|line2");
    EXPECT_TRUE(Http::GetErrorUrl().StartsWith(server_.Url() + "?_ts="));
    EXPECT_EQ(Http::PopErrorCode(), 210);
    EXPECT_EQ(Http::PopErrorCode(), 0);

    EXPECT_THROW(Fetch("NG\n<b>x</b>", true, false), QuorvelException);
    EXPECT_EQ(Http::GetErrorCode(), Http::HTTP_NG);
    EXPECT_EQ(Http::GetErrorText(), "(b)x(/b)");
    Fetch("OK", true, false);
    EXPECT_EQ(Http::GetErrorCode(), Http::HTTP_OK);

    // A request on a connection that the caller keeps is the thread's last one too.
    const Ref<HttpObject> kept = Make<HttpObject>(false);
    server_.SetReply("NG\n503\nmaintenance");
    EXPECT_THROW(Http::Connect(kept, server_.Url(), nullptr, true, false), QuorvelException);
    EXPECT_EQ(Http::GetErrorCode(), 503);
}

TEST_F(HttpTest, FailedTransfersAreErrors) {
    const Port closed;
    server_.SetReply("OK", "500 Broken");
    for (const String& url : {closed.Url(), server_.Url(), String("file:///dev/null"), String("")}) {
        EXPECT_THROW(Http::Connect(url, nullptr, false), IOException) << url;
        EXPECT_EQ(Http::GetErrorCode(), Http::HTTP_NG);
    }
}

TEST_F(HttpTest, AHugeOrEndlessReplyStopsEarlyAndFails) {
    struct Flood {
        const char* head;
        bool chunked;
    };
    for (const Flood& flood : {
             Flood{"HTTP/1.1 200 OK\r\nContent-Length: 4294967296\r\n\r\nOK\n", false},
             Flood{"HTTP/1.1 200 OK\r\nContent-Length: 4294967306\r\n\r\nOK\n", false},
             Flood{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nOK\n\r\n", true},
             Flood{"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nOK\n", false},
         }) {
        FloodServer server(flood.head, flood.chunked);
        EXPECT_THAT([&] { Http::Connect(server.Url(), nullptr, true, true); },
                    ThrowsText<IOException>("The reply is larger than 16777216 bytes"))
            << flood.head;
        EXPECT_EQ(Http::GetErrorCode(), Http::HTTP_NG);
        // The bound, and what the sockets hold between the two ends.
        EXPECT_LT(server.Finish(), size_t{24} << 20) << flood.head;
    }
}

TEST_F(HttpTest, AReplyThatDoesNotReadIsAFailedConnection) {
    server_.SetReply("OK\n7");
    const Bytes reply = Http::Connect(server_.Url(), nullptr, true);
    EXPECT_EQ(Http::ReadReply([&] { return reply.Length(); }), 1);
    EXPECT_EQ(Http::GetErrorCode(), Http::HTTP_OK);
    EXPECT_THAT([&] { Http::ReadReply([&] { return reply[1]; }); },
                ThrowsText<IOException>("The reply does not read: Index 1 is outside a length of 1."));
    EXPECT_EQ(Http::GetErrorCode(), Http::HTTP_NG);
    EXPECT_THROW(Http::ReadReply([]() -> int { throw InterruptedException("interrupted"); }), InterruptedException);
}

TEST_F(HttpTest, AnotherThreadCanInterruptARequestAndSeeItsError) {
    Clock::UseReal();
    Port silent;
    silent.Listen();
    const Ref<Thread> worker =
        Make<Thread>([&] { EXPECT_THROW(Http::Connect(silent.Url(), nullptr, true), InterruptedException); });
    worker->Start();
    EXPECT_FALSE(worker->Join(50));
    Http::Interrupt();
    worker->Join();

    const Ref<Thread> observer = Make<Thread>([&] { EXPECT_TRUE(Http::GetErrorUrl().StartsWith(silent.Url())); });
    observer->Start();
    observer->Join();
}

TEST_F(HttpTest, AnUnansweredRequestEndsAfterAMinuteWhateverTheDeviceClockDoes) {
    Port silent;
    silent.Listen();
    const Ref<Thread> worker =
        Make<Thread>([&] { EXPECT_THROW(Http::Connect(silent.Url(), nullptr, true), Exception); });
    worker->Start();
    EXPECT_FALSE(worker->Join(1'000));
    Clock::Advance(-86'400'000);
    EXPECT_FALSE(worker->Join(55'000));
    const bool ended = worker->Join(10'000);
    EXPECT_TRUE(ended);
    if (!ended) {
        Http::Interrupt();
        worker->Join();
    }
}

TEST_F(HttpTest, AddressesMoveToHttpsOnlyWhenConfigured) {
    host::settings::Parse("[server]\nhttps_hosts = 'old.example=new.example'");
    EXPECT_EQ(Http::GetHttpsUrl("http://old.example/a"), "http://old.example/a");
    Config::HTTPS = true;
    EXPECT_EQ(Http::GetHttpsUrl("http://old.example/a"), "https://new.example/a");
    Config::HTTPS = false;
    host::settings::Parse("");
}

TEST_F(HttpTest, SurvivesDamagedReplies) {
    FeedDamagedCopies(FromText(twoParts_), [&](const Bytes& reply) { Fetch(ToText(reply), true, true); });
}

}  // namespace
}  // namespace quorvel
