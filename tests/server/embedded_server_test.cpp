/*
 * Checks how an embedded server starts, answers over loopback and keeps other servers off its
 * database file. ServerStart builds the server and Take waits for it, handing over either the
 * server or the error that stopped it. DatabaseLock is tried by itself, through EmbeddedServer and
 * through the command line. Thrown turns a refused lock into text to compare, Exchange fetches one
 * raw HTTP reply, and RunAlone forks a child, so that a server that did start could be killed.
 */
#include "server/embedded_server.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "server/codec.h"
#include "server/command_line.h"
#include "server/database.h"
#include "server/database_lock.h"
#include "support/wire_client.h"

namespace server {
namespace {

using testing::HasSubstr;

/// An empty folder of this test's own, gone again afterwards.
struct ScratchFolder {
    ScratchFolder() { std::filesystem::create_directories(path); }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    std::string Path(const std::string& name) const { return path + "/" + name; }
    // The process id and the test's name keep runs side by side apart. It needs a running test,
    // since current_test_info() is null otherwise, and it is initialised before the constructor's
    // body makes the folder.
    const std::string path =
        std::filesystem::temp_directory_path() / ("torvane_server_start_" + std::to_string(getpid()) + "_" +
                                                  testing::UnitTest::GetInstance()->current_test_info()->name());
};

/// Sends one request to a loopback server by its address and returns all that comes back.
std::string Exchange(const std::string& url, const std::string& target) {
    const size_t colon = url.rfind(':');
    // One character follows the port in the URL: in "x:8080/" the colon is at 1 and the size is 7,
    // so 7 - 1 - 2 = 4 digits are taken.
    const auto port = static_cast<uint16_t>(*ParseNumber(url.substr(colon + 1, url.size() - colon - 2)));
    const sockaddr_in address = {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    const int peer = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_EQ(connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Asking the server to close gives the read loop below its end, a count of 0.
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

    // The constructor has to return while the database is still held, since the thread that lets
    // go of it starts afterwards.
    ServerStart starting(path, std::string(quorvel::wire::DEFAULT_QUERY_KEY));
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Set before the COMMIT, so that a Take that returns because the lock is gone must find it
        // true.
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
    // A folder in the place of the database file makes opening it fail.
    std::filesystem::create_directories(path);
    std::string direct;
    try {
        EmbeddedServer(path, "key");
    } catch (const DatabaseError& error) {
        direct = error.Message().Utf8();
    }
    // An empty `direct`, from a constructor that threw nothing, ends the test here instead of
    // being compared below.
    ASSERT_THAT(direct, HasSubstr("Cannot open"));

    ServerStart starting(path, "key");
    try {
        starting.Take();
        ADD_FAILURE() << "A server that cannot open its database was handed over";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.Message().Utf8(), direct);
    }
}

/// The message of what `work` threw, or "(nothing thrown)".
std::string Thrown(const std::function<void()>& work) {
    // Any other exception passes through and fails the calling test.
    try {
        work();
    } catch (const DatabaseInUse& error) {
        return error.Message().Utf8();
    }
    return "(nothing thrown)";
}

TEST(DatabaseLock, KeepsEveryOtherServerOffTheFileByAnyOfItsNames) {
    const ScratchFolder folder;
    const std::string path = folder.Path("server.db");
    {
        const DatabaseLock first(path);
        std::filesystem::create_symlink("server.db", folder.Path("link.db"));
        // A hard link needs an existing file, so taking the lock must have created server.db.
        std::filesystem::create_hard_link(path, folder.Path("hard.db"));
        // The names differ as text, and a hard link cannot be resolved to the first name, so the
        // lock has to go by the file itself. The message still quotes the name as it was given.
        for (const std::string& name :
             {path, folder.Path("link.db"), folder.Path("hard.db"),
              folder.path + "/../" + std::filesystem::path(folder.path).filename().string() + "/server.db",
              std::filesystem::relative(path).string()}) {
            EXPECT_EQ(Thrown([&] { DatabaseLock second(name); }),
                      "Another server is already running on the database " + name +
                          ". Stop it first, or choose another file with --database.");
        }
        // Nobody else can reach a database in memory.
        const DatabaseLock memory(":memory:");
        EXPECT_EQ(Thrown([] { DatabaseLock other(":memory:"); }), "(nothing thrown)");
    }
    // The first lock ended with the block above; the file that it leaves behind does not count as
    // a running server.
    EXPECT_EQ(Thrown([&] { DatabaseLock next(folder.Path("link.db")); }), "(nothing thrown)");
}

TEST(DatabaseLock, ASecondEmbeddedServerIsRefusedAndTheFirstServesOn) {
    const ScratchFolder folder;
    const EmbeddedServer first(folder.Path("server.db"), "key");
    EXPECT_THAT(Thrown([&] { EmbeddedServer(folder.Path("server.db"), "key"); }), HasSubstr("already running"));
    EXPECT_THAT(Exchange(first.Url(), test::WireTarget("time.php", "")), HasSubstr("\r\n\r\nOK\n"));
}

/// Runs the server's command line in a child, which gets `seconds` to end; its exit status and all it printed.
std::pair<int, std::string> RunAlone(std::vector<std::string> arguments, int seconds) {
    int output[2];
    EXPECT_EQ(pipe(output), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        // _exit ends the child here, so that it neither runs on into the parent's test nor flushes
        // buffered output that the fork copied.
        _exit(RunCommandLine(static_cast<int>(argv.size()), argv.data()));
    }
    // The read below meets the end of the output only once no write end is open, the parent's own
    // included.
    close(output[1]);
    int status = 0;
    // A round lasts about 100 ms, so 10 seconds allow 100 rounds. A child that is killed is still
    // waited for, and its status becomes -1.
    for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; waited++) {
        if (waited == seconds * 10) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // The output is read after the child has ended, so it has to fit in the pipe's buffer.
    std::string printed;
    char buffer[4096];
    for (ssize_t count = 0; (count = read(output[0], buffer, sizeof buffer)) > 0;) {
        printed.append(buffer, count);
    }
    close(output[0]);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, printed};
}

TEST(DatabaseLock, ASecondServerDoesNotStartWhileTheOperatorsCommandsRunBesideTheFirst) {
    const ScratchFolder folder;
    const std::string path = folder.Path("server.db");
    const DatabaseLock first(path);
    // A server that did start would run until it is killed after ten seconds, and give -1 instead
    // of EXIT_FAILURE.
    const auto [status, printed] = RunAlone({"torvane-server", "--listen", "127.0.0.1:0", "--database", path}, 10);
    EXPECT_EQ(status, EXIT_FAILURE) << printed;
    EXPECT_EQ(printed, "Another server is already running on the database " + path +
                           ". Stop it first, or choose another file with --database.\n");

    std::string command[] = {"torvane-server", "--database", path, "add-gift", "PITSTOP", "medal_100"};
    char* argv[] = {command[0].data(), command[1].data(), command[2].data(),
                    command[3].data(), command[4].data(), command[5].data()};
    // Runs in this process while `first` still holds the lock, so a command that needed the lock
    // would fail.
    EXPECT_EQ(RunCommandLine(6, argv), EXIT_SUCCESS);
    EXPECT_EQ(Database(path).QueryNumber("SELECT count(*) FROM gifts"), 1);
}

}  // namespace
}  // namespace server
