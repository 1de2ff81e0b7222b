#include "server/embedded_server.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "server/codec.h"
#include "server/database.h"
#include "support/wire_client.h"

namespace server {
namespace {

using testing::HasSubstr;

/// An empty folder of this test's own, gone again afterwards.
struct ScratchFolder {
    ScratchFolder() { std::filesystem::create_directories(path); }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    std::string Path(const std::string& name) const { return path + "/" + name; }
    const std::string path =
        std::filesystem::temp_directory_path() / ("torvane_server_start_" + std::to_string(getpid()) + "_" +
                                                  testing::UnitTest::GetInstance()->current_test_info()->name());
};

/// Sends one request to a loopback server by its address and returns all that comes back.
std::string Exchange(const std::string& url, const std::string& target) {
    const size_t colon = url.rfind(':');
    const auto port = static_cast<uint16_t>(*ParseNumber(url.substr(colon + 1, url.size() - colon - 2)));
    const sockaddr_in address = {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    const int peer = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_EQ(connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const std::string request = "GET " + target + " HTTP/1.1\r\nConnection: close\r\n\r\n";
    send(peer, request.data(), request.size(), MSG_NOSIGNAL);
    std::string reply;
    char buffer[4096];
    for (ssize_t count = 0; (count = read(peer, buffer, sizeof buffer)) > 0;) {
        reply.append(buffer, count);
    }
    close(peer);
    return reply;
}

TEST(ServerStart, HandsTheServerOverOnlyOnceItAnswers) {
    const ScratchFolder folder;
    const std::string path = folder.Path("server.db");
    // Another connection holds the database, so the schema cannot be made until it lets go.
    Database holder(path);
    holder.Execute("BEGIN EXCLUSIVE");
    std::atomic<bool> released = false;

    ServerStart starting(path, std::string(quorvel::wire::DEFAULT_QUERY_KEY));
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        released = true;
        holder.Execute("COMMIT");
    });
    const std::unique_ptr<EmbeddedServer> embedded = starting.Take();
    EXPECT_TRUE(released);
    releaser.join();

    // A new player is an account in the database: it answers at its address at once.
    EXPECT_THAT(Exchange(embedded->Url(), test::WireTarget("login.php", "c=JP")), HasSubstr("\r\n\r\nOK\n"));
    EXPECT_THROW(starting.Take(), quorvel::InvalidOperationException);
}

TEST(ServerStart, ThrowsWhatBuildingTheServerThrewWhenItIsTaken) {
    const ScratchFolder folder;
    const std::string path = folder.Path("server.db");
    std::filesystem::create_directories(path);
    std::string direct;
    try {
        EmbeddedServer(path, "key");
    } catch (const DatabaseError& error) {
        direct = error.Message().Utf8();
    }
    ASSERT_THAT(direct, HasSubstr("Cannot open"));

    ServerStart starting(path, "key");
    try {
        starting.Take();
        ADD_FAILURE() << "A server that cannot open its database was handed over";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.Message().Utf8(), direct);
    }
}

}  // namespace
}  // namespace server
