#include "server/http_server.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "server/codec.h"
#include "server/database.h"
#include "support/wire_client.h"

namespace server {
namespace {

using namespace test;
using testing::EndsWith;
using testing::HasSubstr;

int Connect(const HttpServer& server) {
    const std::string& url = server.Url();
    const size_t colon = url.rfind(':');
    const auto port = static_cast<uint16_t>(*ParseNumber(url.substr(colon + 1, url.size() - colon - 2)));
    const sockaddr_in address = {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    const int peer = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_EQ(connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return peer;
}

/// Sends raw bytes to a loopback server and returns all that comes back.
std::string Exchange(const HttpServer& server, const std::string& request) {
    const int peer = Connect(server);
    send(peer, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    char buffer[4096];
    for (ssize_t count = 0; (count = read(peer, buffer, sizeof buffer)) > 0;) {
        reply.append(buffer, count);
    }
    close(peer);
    return reply;
}

std::string Get(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\n\r\n";
}

std::string Post(const std::string& target, const std::string& body) {
    return "POST " + target + " HTTP/1.1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST(HttpServer, TakesLongRequestsRefusesHugeOnesAndLives) {
    Service service(":memory:");
    const WirePlayer player(service, "Ann");
    const HttpServer server(service);
    const auto backup = [&](size_t size) {
        const std::string body(size, 'x');
        return Post(WireTarget("savedata.php", "mode=set&userid=" + player.userId, body), WithSendMark(body));
    };

    EXPECT_THAT(Exchange(server, Get("/?" + std::string(40'000, 'x'))), HasSubstr("\r\n\r\nNG\n"));
    EXPECT_THAT(Exchange(server, backup(9'000'000)), HasSubstr("\r\n\r\nNG\n"));
    Exchange(server, "nonsense\n");
    EXPECT_THAT(Exchange(server, backup(1'000'000)), EndsWith("\r\n\r\nOK\n"));
    EXPECT_THAT(Exchange(server, Get(WireTarget("version.php", "pad=" + std::string(12'000, 'x')))),
                EndsWith("OK\n268"));
    EXPECT_THAT(Exchange(server, Get("/android/en/policy/app_gm132_kiyaku.html")), HasSubstr("Terms of use"));
}

TEST(HttpServer, PeersThatSendSlowlyHoldNoWorkerFromTheOthers) {
    Service service(":memory:");
    const HttpServer server(service);
    std::vector<int> slowPeers;
    for (int i = 0; i < 64; i++) {
        slowPeers.push_back(Connect(server));
        send(slowPeers.back(), "P", 1, MSG_NOSIGNAL);
    }
    EXPECT_THAT(Exchange(server, Get(WireTarget("version.php", ""))), EndsWith("OK\n268"));
    // Answered while every slow peer still waits for its request to be taken: none was given up on to make room.
    for (const int peer : slowPeers) {
        char byte = 0;
        EXPECT_EQ(recv(peer, &byte, 1, MSG_DONTWAIT), -1);
        EXPECT_EQ(errno, EAGAIN);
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
