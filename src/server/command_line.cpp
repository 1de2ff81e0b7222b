/*
 * Reads the program's arguments into Options, then serves until a signal arrives or carries out
 * one operator command. The callbacks for the address and the clock run during parsing, so both
 * are settled before the Service is made. Without a subcommand the program serves, and only then
 * does it take the database lock. Bad arguments end with exit code 2, errors raised while running
 * with EXIT_FAILURE, and success or a request for help with 0.
 */
#include "server/command_line.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <ctime>
#include <optional>

#include "runtime/clock.h"
#include "runtime/errors.h"
#include "server/codec.h"
#include "server/database_lock.h"
#include "server/http_server.h"

namespace server {
namespace {

constexpr int EXIT_USAGE = 2;
constexpr int LAST_PORT = 65535;

// The default host and port are repeated by hand in the help text of --listen, so change them
// together.
struct Options {
    std::string host = "127.0.0.1";
    int port = 8132;
    std::string database = "torvane-server.db";
    std::string queryKey{quorvel::wire::DEFAULT_QUERY_KEY};
    std::string giftCode;
    std::vector<std::string> giftLines;
    int64_t friendId = 0;
    Limits limits;
};

void ParseAddress(const std::string& address, Options& options) {
    // The last colon splits, so an IPv6 host may contain others. Without any colon, npos + 1 wraps
    // to 0, which keeps substr in range until the check below refuses the address.
    const size_t colon = address.rfind(':');
    const std::optional<int64_t> port = ParseNumber(std::string_view(address).substr(colon + 1));
    if (colon == std::string::npos || colon == 0 || !port || *port < 0 || *port > LAST_PORT) {
        throw CLI::ValidationError("--listen", "expected HOST:PORT");
    }
    const bool bracketed = address.front() == '[' && address[colon - 1] == ']';
    // Drops the brackets of an IPv6 host: in "[::1]:8132" the colon is at 5, and the 3 characters
    // from index 1 are "::1".
    options.host = bracketed ? address.substr(1, colon - 2) : address.substr(0, colon);
    options.port = static_cast<int>(*port);
}

void FreezeClock(const std::string& text) {
    std::tm fields{};
    // strptime returns null on a mismatch and otherwise where it stopped, so text left over after
    // the Z is refused too.
    const char* end = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &fields);
    if (end == nullptr || *end != '\0') throw CLI::ValidationError("--now", "expected 2026-04-01T09:00:00Z");
    // timegm reads the fields as UTC whatever the machine's time zone, and the clock takes
    // milliseconds: one minute past the epoch is 60000.
    quorvel::Clock::UseVirtual(int64_t{timegm(&fields)} * 1000);
}

void ServeUntilSignalled(Service& service, const Options& options) {
    // Blocked before the server's threads start, so that they inherit the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const HttpServer server(service, options.host, options.port);
    fmt::print("Listening on {}\n", server.Url());
    // Output to a pipe or file is buffered, so without the flush a program waiting for this line
    // would not see it while the server runs.
    std::fflush(stdout);
    int received = 0;
    // Takes the blocked signal instead of letting it kill the process, so the function returns
    // normally and the server is destroyed before the service it uses.
    sigwait(&signals, &received);
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    Options options;
    CLI::App app("Torvane's game server. Players join it with: torvane --server URL", "torvane-server");
    // Lets the main options also stand after a subcommand, as in "restore-code 123 --database
    // other.db". It is set before the subcommands are added because they inherit it then.
    app.fallthrough();
    app.add_option_function<std::string>(
           "--listen", [&](const std::string& address) { ParseAddress(address, options); },
           "Where to listen (127.0.0.1:8132); port 0 takes any free one")
        ->type_name("HOST:PORT");
    app.add_option("--database", options.database, "The file that holds everything")->capture_default_str();
    app.add_option("--query-key", options.queryKey, "The players' query key, if their settings change it");
    app.add_option_function<std::string>("--now", FreezeClock, "For tests: the time, which then stands still");
    // The upper bound keeps the product in range: 2^30 megabytes are 2^50 bytes, which fits in 64
    // bits.
    app.add_option_function<int64_t>(
           "--most-disk", [&](int64_t megabytes) { options.limits.mostDiskBytes = megabytes * 1024 * 1024; },
           "The most megabytes that the database may hold (4096); past it, requests that store more are refused")
        ->check(CLI::Range(int64_t{1}, int64_t{1} << 30))
        ->type_name("MB");
    app.add_option("--accounts-per-hour", options.limits.newAccountsPerHour,
                   "How many accounts one address may make in an hour")
        ->check(CLI::Range(1, 1'000'000))
        ->capture_default_str();
    // Zero is accepted here, unlike for new accounts, where the least is 1.
    app.add_option("--uploads-per-hour", options.limits.supportUploadsPerHour,
                   "How many support uploads one address may store in an hour")
        ->check(CLI::Range(0, 1'000'000))
        ->capture_default_str();

    CLI::App* gift = app.add_subcommand("add-gift", "Add a gift code that each player can use once");
    gift->add_option("code", options.giftCode, "What players type")->required();
    gift->add_option("delivery", options.giftLines, "What they receive, such as medal_100")->required();
    CLI::App* restore = app.add_subcommand("restore-code", "Print a code that restores a player's last backup");
    restore->add_option("friend-id", options.friendId, "The player's friend ID")->required();

    try {
        app.parse(argc, argv);
        // A server keeps part of its state in memory, so no other serves its database; the operator's commands, which
        // keep nothing, run beside it. The lock outlives the service's database.
        const bool serving = !gift->parsed() && !restore->parsed();
        std::optional<DatabaseLock> lock;
        if (serving) lock.emplace(options.database);
        Service service(options.database, options.queryKey, options.limits);
        if (gift->parsed()) {
            service.AddGift(options.giftCode, options.giftLines);
        } else if (restore->parsed()) {
            fmt::print("{}\n", service.IssueRestoreCode(options.friendId));
        } else {
            ServeUntilSignalled(service, options);
        }
        return EXIT_SUCCESS;
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives as a ParseError, for which exit prints the text and
        // returns 0. Other codes of the library are folded into EXIT_USAGE, including those for
        // errors thrown by ParseAddress and FreezeClock.
        return app.exit(error) == 0 ? EXIT_SUCCESS : EXIT_USAGE;
    } catch (const quorvel::Exception& error) {
        fmt::print(stderr, "{}\n", error.Message().Utf8());
        return EXIT_FAILURE;
    }
}

}  // namespace server
