#include "server/http_server.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <thread>

#include "server/codec.h"
#include "server/database.h"
#include "support/wire_client.h"

namespace server {
namespace {

using namespace test;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

/// `receiveBuffer`, when given, is small, so that a reply that the peer does not read stays with the server. `from`
/// is another loopback address to connect from, which the server counts apart.
int Connect(const HttpServer& server, int receiveBuffer = 0, const char* from = nullptr) {
    const std::string& url = server.Url();
    const size_t colon = url.rfind(':');
    const auto port = static_cast<uint16_t>(*ParseNumber(url.substr(colon + 1, url.size() - colon - 2)));
    const sockaddr_in address = {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    const int peer = socket(AF_INET, SOCK_STREAM, 0);
    // A peer that the server keeps waiting gives up after a few seconds, so that a fault fails rather than hangs.
    const timeval patience = {5, 0};
    setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    if (receiveBuffer > 0) setsockopt(peer, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    if (from != nullptr) {
        sockaddr_in source = {AF_INET, 0, {}};
        inet_pton(AF_INET, from, &source.sin_addr);
        EXPECT_EQ(bind(peer, reinterpret_cast<const sockaddr*>(&source), sizeof source), 0) << from;
    }
    EXPECT_EQ(connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return peer;
}

void Send(int peer, const std::string& bytes) {
    send(peer, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

/// All that the server sent before it closed; nothing when it kept the peer waiting past its patience.
std::optional<std::string> ReplyUntilClosed(int peer) {
    std::string reply;
    char buffer[4096];
    for (;;) {
        const ssize_t count = recv(peer, buffer, sizeof buffer, 0);
        if (count == 0) return reply;
        if (count < 0) return errno == EAGAIN ? std::nullopt : std::optional(reply);
        reply.append(buffer, static_cast<size_t>(count));
    }
}

/// Sends raw bytes to a loopback server and returns all that comes back.
std::string Exchange(const HttpServer& server, const std::string& request) {
    const int peer = Connect(server);
    Send(peer, request);
    const std::optional<std::string> reply = ReplyUntilClosed(peer);
    close(peer);
    return reply.value_or("(no reply)");
}

std::string Get(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\n\r\n";
}

std::string Post(const std::string& target, const std::string& body) {
    return "POST " + target + " HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string Repeat(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; i++) {
        repeated += text;
    }
    return repeated;
}

/// A request for `rows` copies of the player's two uploads, of 250 KB each: a reply larger than the sockets' buffers.
std::string LargeReplyRequest(const WirePlayer& player, int rows) {
    std::string body;
    AppendInt(body, rows);
    for (int i = 0; i < rows; i++) {
        body += WireRow(player.friendId, {{"d0", ""}, {"d1", ""}}).substr(4);
    }
    return Post(WireTarget("gamedata.php", "mode=get&userid=" + player.userId, body), WithSendMark(body));
}

const std::string VERSION_REPLY = "OK\n268";

TEST(HttpServer, TakesLongRequestsRefusesHugeOnesAndLives) {
    Service service(":memory:");
    const WirePlayer player(service, "Ann");
    const HttpServer server(service);
    const auto backup = [&](size_t size) {
        const std::string body(size, 'x');
        return Post(WireTarget("savedata.php", "mode=set&userid=" + player.userId, body), WithSendMark(body));
    };

    EXPECT_THAT(Exchange(server, Get("/?" + std::string(40'000, 'x'))), HasSubstr("\r\n\r\nNG\n"));
    // The body is refused by its length, and read on and dropped, so that the peer sees why.
    EXPECT_THAT(Exchange(server, backup(9'000'000)), StartsWith("HTTP/1.1 413 "));
    EXPECT_THAT(Exchange(server, "nonsense\n"), StartsWith("HTTP/1.1 400 "));
    EXPECT_THAT(Exchange(server, backup(1'000'000)), EndsWith("\r\n\r\nOK\n"));
    EXPECT_THAT(Exchange(server, Get(WireTarget("version.php", "pad=" + std::string(12'000, 'x')))),
                EndsWith(VERSION_REPLY));
    EXPECT_THAT(Exchange(server, Get("/android/en/policy/app_gm132_kiyaku.html")), HasSubstr("Terms of use"));
}

/// The deadlines are long here, so that a peer is answered only by what it sent, never by its time running out.
constexpr HttpBounds PATIENT = {.requestDeadline = std::chrono::minutes(1), .replyDeadline = std::chrono::minutes(1)};
constexpr HttpBounds HASTY = {.requestDeadline = std::chrono::milliseconds(300),
                              .replyDeadline = std::chrono::milliseconds(300)};

TEST(HttpServer, AHeadWhoseBodyCannotBeReadIsRefusedAtOnceAndHoldsNoWorker) {
    Service service(":memory:");
    const HttpServer server(service, "127.0.0.1", HttpServer::ANY_PORT, PATIENT);
    const std::string post = "POST " + WireTarget("version.php", "") + " HTTP/1.1\r\nHost: x\r\n";
    const struct {
        std::string head;
        std::string reply;  ///< How the reply begins; none while the server still waits for the rest.
    } cases[] = {
        {post + "\r\n", "HTTP/1.1 411 "},
        {post + "Content-Length: 5\r\nContent-Length: 5\r\n\r\n", "HTTP/1.1 400 "},
        {post + "Content-Length: 5\r\nContent-Length: 6\r\n\r\n", "HTTP/1.1 400 "},
        {post + "Content-Length: 5, 5\r\n\r\n", "HTTP/1.1 400 "},
        {post + "Content-Length: -5\r\n\r\n", "HTTP/1.1 400 "},
        {post + "Content-Length: 99999999999999999999999\r\n\r\n", "HTTP/1.1 400 "},
        {post + "Content-Length: 8388609\r\n\r\n", "HTTP/1.1 413 "},
        {post + "Content-Length : 5\r\n\r\n", "HTTP/1.1 400 "},
        {post + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 400 "},
        {post + "Transfer-Encoding: chunked\r\n\r\n800001\r\n", "HTTP/1.1 413 "},
        {post + "Transfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n", "HTTP/1.1 200 "},
        {post + "Transfer-Encoding: chunked\r\n\r\n3;" + std::string(9'000'000, 'x'), "HTTP/1.1 413 "},
        {post + Repeat("a: b\r\n", 101) + "\r\n", "HTTP/1.1 431 "},
        {post + Repeat("a\n", 45'000), "HTTP/1.1 400 "},
        {post + Repeat("a: b\r\n", 200), "HTTP/1.1 431 "},
        {post + "a: " + std::string(50'000, 'x'), "HTTP/1.1 431 "},
        {"P", ""},
        {post + "Transfer-Encoding: chunked\r\n\r\n", ""},
        {post + "Content-Length: 5\r\n", ""},
        {post + "Content-Length: 5\r\n\r\nabc", ""},
    };
    // More peers of each kind than there are workers, all at once, and still a normal request is answered.
    constexpr int PEERS_EACH = 12;
    std::vector<std::vector<int>> peers;
    for (const auto& [head, reply] : cases) {
        peers.emplace_back();
        for (int i = 0; i < PEERS_EACH; i++) {
            peers.back().push_back(Connect(server));
            Send(peers.back().back(), head);
        }
    }
    EXPECT_THAT(Exchange(server, Get(WireTarget("version.php", ""))), EndsWith(VERSION_REPLY));
    for (size_t i = 0; i < std::size(cases); i++) {
        for (const int peer : peers[i]) {
            if (cases[i].reply.empty()) {
                char byte = 0;
                EXPECT_EQ(recv(peer, &byte, 1, MSG_DONTWAIT), -1) << cases[i].head.substr(0, 200);
                EXPECT_EQ(errno, EAGAIN);
            } else {
                EXPECT_THAT(ReplyUntilClosed(peer).value_or("(still waiting)"), StartsWith(cases[i].reply))
                    << cases[i].head.substr(0, 200);
            }
            close(peer);
        }
    }
}

TEST(HttpServer, DropsAPeerAtItsDeadline) {
    Service service(":memory:");
    const WirePlayer player(service, "Ann");
    const std::string upload(250'000, 'u');
    ASSERT_EQ(player.Set({{"d0", upload}, {"d1", upload}}), "OK\n");
    const HttpServer server(service, "127.0.0.1", HttpServer::ANY_PORT, HASTY);

    // A request that never arrives whole gets no reply.
    for (const std::string& part : {std::string("GET / HT"), std::string("POST / HTTP/1.1\r\nContent-Length: 5\r\n"),
                                    std::string("POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nabc")}) {
        const int peer = Connect(server);
        Send(peer, part);
        EXPECT_EQ(ReplyUntilClosed(peer), "") << part;
        close(peer);
    }

    // A reply of some 10 MB that its peer does not take is dropped, with most of it never sent.
    constexpr int ROWS = 20;
    const int reader = Connect(server, 4096);
    Send(reader, LargeReplyRequest(player, ROWS));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::optional<std::string> reply = ReplyUntilClosed(reader);
    ASSERT_TRUE(reply);
    EXPECT_THAT(*reply, StartsWith("HTTP/1.1 200 "));
    EXPECT_LT(reply->size(), size_t{ROWS} * upload.size());
    close(reader);
}

TEST(HttpServer, RepliesThatNobodyTakesHoldNoWorker) {
    Service service(":memory:");
    const WirePlayer player(service, "Ann");
    const std::string upload(250'000, 'u');
    ASSERT_EQ(player.Set({{"d0", upload}, {"d1", upload}}), "OK\n");
    const HttpServer server(service, "127.0.0.1", HttpServer::ANY_PORT, PATIENT);
    // More peers than there are workers, each with a reply of some 6 MB, which is more than the sockets can hold.
    constexpr int ROWS = 12;
    constexpr int PEERS = 10;
    const std::string request = LargeReplyRequest(player, ROWS);
    std::vector<int> idle;
    for (int i = 0; i < PEERS; i++) {
        idle.push_back(Connect(server, 4096));
        Send(idle.back(), request);
    }
    // The service makes the replies one at a time, slowly under the sanitizers; once the server has begun to send
    // each, none is in a worker.
    for (const int peer : idle) {
        pollfd begun = {peer, POLLIN, 0};
        EXPECT_EQ(poll(&begun, 1, 60'000), 1);
    }
    EXPECT_THAT(Exchange(server, Get(WireTarget("version.php", ""))), EndsWith(VERSION_REPLY));
    // Each idle peer still gets its whole reply once it reads.
    for (const int peer : idle) {
        const std::optional<std::string> reply = ReplyUntilClosed(peer);
        EXPECT_GT(reply.value_or("").size(), size_t{ROWS} * 2 * upload.size());
        close(peer);
    }
}

TEST(HttpServer, DropsTheOldestPeersPastTheMostConnectionsOrBytes) {
    Service service(":memory:");
    HttpBounds bounds = PATIENT;
    bounds.mostConnections = 2;
    bounds.mostBytes = 90'000;
    const HttpServer server(service, "127.0.0.1", HttpServer::ANY_PORT, bounds);
    const std::string partial = "POST / HTTP/1.1\r\nContent-Length: 60000\r\n\r\n" + std::string(50'000, 'x');

    const int oldest = Connect(server);
    const int older = Connect(server);
    const int newest = Connect(server);
    EXPECT_EQ(ReplyUntilClosed(oldest), "");
    Send(older, partial);
    Send(newest, partial);
    EXPECT_EQ(ReplyUntilClosed(older), "") << "past the most bytes, the older of two was kept";
    Send(newest, std::string(10'000, 'x'));
    EXPECT_THAT(ReplyUntilClosed(newest).value_or(""), StartsWith("HTTP/1.1 200 "));
    for (const int peer : {oldest, older, newest}) {
        close(peer);
    }
}

/// Whether the server has closed the peer, without waiting for it to do so.
bool IsOpen(int peer) {
    char byte = 0;
    return recv(peer, &byte, 1, MSG_DONTWAIT | MSG_PEEK) < 0 && errno == EAGAIN;
}

TEST(HttpServer, AnAddressThatCrowdsTheServerLosesItsOwnIdleConnectionsAndNoRequestUnderWay) {
    Service service(":memory:");
    const WirePlayer player(service, "Ann");
    HttpBounds bounds = PATIENT;
    bounds.mostConnections = 8;
    bounds.mostPerAddress = 3;
    const HttpServer server(service, "127.0.0.1", HttpServer::ANY_PORT, bounds);
    const std::string body = WireRow(player.friendId, {{"d0", std::string(250'000, 'u')}});
    const std::string upload =
        Post(WireTarget("gamedata.php", "mode=set&userid=" + player.userId, body), WithSendMark(body));
    const int uploader = Connect(server);
    Send(uploader, upload.substr(0, upload.size() / 2));

    // Ten idle connections from one address: it keeps its newest three, and the upload from another goes on.
    std::vector<int> stranger;
    for (int i = 0; i < 10; i++) {
        stranger.push_back(Connect(server, 0, "127.0.0.2"));
    }
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(ReplyUntilClosed(stranger[i]), "") << "connection " << i;
    }
    // With every place taken, a newcomer drops an idle connection of the address that holds the most.
    std::vector<int> others;
    for (const char* from : {"127.0.0.3", "127.0.0.3", "127.0.0.3", "127.0.0.4", "127.0.0.4"}) {
        others.push_back(Connect(server, 0, from));
    }
    EXPECT_EQ(ReplyUntilClosed(stranger[7]), "");
    EXPECT_TRUE(IsOpen(uploader));

    // Once every connection has begun its request, a newcomer, which has sent nothing, is the one dropped.
    for (const int peer : {stranger[8], stranger[9]}) {
        Send(peer, "P");
    }
    for (const int peer : others) {
        Send(peer, "P");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int newcomer = Connect(server, 0, "127.0.0.5");
    EXPECT_EQ(ReplyUntilClosed(newcomer), "");
    for (const int peer : others) {
        EXPECT_TRUE(IsOpen(peer));
    }
    EXPECT_TRUE(IsOpen(stranger[8]) && IsOpen(stranger[9]));

    Send(uploader, upload.substr(upload.size() / 2));
    EXPECT_THAT(ReplyUntilClosed(uploader).value_or("(still waiting)"), EndsWith("\r\n\r\nOK\n"));
    for (const std::vector<int>& peers : {stranger, others, std::vector{uploader, newcomer}}) {
        for (const int peer : peers) {
            close(peer);
        }
    }
}

TEST(HttpServer, PastTheMostBytesTheAddressThatHoldsTheMostLosesItsOwnRequest) {
    Service service(":memory:");
    HttpBounds bounds = PATIENT;
    bounds.mostBytes = 90'000;
    const HttpServer server(service, "127.0.0.1", HttpServer::ANY_PORT, bounds);

    const int player = Connect(server);
    Send(player, "POST / HTTP/1.1\r\nContent-Length: 30000\r\n\r\n" + std::string(20'000, 'x'));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::vector<int> stranger;
    for (int i = 0; i < 3; i++) {
        stranger.push_back(Connect(server, 0, "127.0.0.2"));
        Send(stranger.back(), "POST / HTTP/1.1\r\nContent-Length: 60000\r\n\r\n" + std::string(25'000, 'x'));
    }
    EXPECT_EQ(ReplyUntilClosed(stranger[0]), "");
    Send(player, std::string(10'000, 'x'));
    EXPECT_THAT(ReplyUntilClosed(player).value_or("(still waiting)"), StartsWith("HTTP/1.1 200 "));
    EXPECT_TRUE(IsOpen(stranger[1]) && IsOpen(stranger[2]));
    for (const int peer : {player, stranger[0], stranger[1], stranger[2]}) {
        close(peer);
    }
}

TEST(Durability, EveryAcknowledgedWriteSurvivesAKill) {
    const std::string path = testing::TempDir() + "torvane_kill_" + std::to_string(getpid()) + ".db";
    for (int round = 1; round <= 10; round++) {
        int acknowledgements[2];
        ASSERT_EQ(pipe(acknowledgements), 0);
        const pid_t child = fork();
        if (child == 0) {
            Service service(path);
            const WirePlayer player(service, "Round" + std::to_string(round));
            while (player.Set({{"v0", "v0+1"}, {"v1", "v1+1"}}) == "OK\n" && write(acknowledgements[1], "!", 1) == 1) {
            }
            _exit(1);
        }
        close(acknowledgements[1]);
        int acknowledged = 0;
        for (char mark = 0; read(acknowledgements[0], &mark, 1) == 1;) {
            if (++acknowledged == round * 3) kill(child, SIGKILL);
        }
        close(acknowledgements[0]);
        waitpid(child, nullptr, 0);

        const std::optional<Row> row = Database(path).QueryRow("SELECT v0, v1 FROM gamedata ORDER BY rowid DESC");
        ASSERT_TRUE(row);
        EXPECT_GE(row->Number(0), std::max(acknowledged, round * 3));
        EXPECT_EQ(row->Number(0), row->Number(1));
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace server
