// The game service without its transport: a request goes in, a reply comes out.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/service_wire.h"

namespace server {

struct State;
class Request;

struct Reply {
    std::string body;
    bool isPage = false;
};

/// What an operator may set; each bound refuses a request clearly, and keeps what was stored before.
struct Limits {
    /// The most that the database file may hold. Past it, a request that would make it larger is refused.
    int64_t mostDiskBytes = int64_t{4} * 1024 * 1024 * 1024;

    /// How many accounts, and how many stored support uploads, one address may make in an hour.
    int newAccountsPerHour = 60;
    int supportUploadsPerHour = 20;
};

/// Safe on any thread. It touches no game object and never takes the world lock.
class Service {
public:
    explicit Service(const std::string& databasePath,
                     std::string queryKey = std::string(quorvel::wire::DEFAULT_QUERY_KEY), Limits limits = {});
    ~Service();

    /// Runs one request as one transaction. Whatever goes wrong becomes an error reply and changes nothing.
    Reply Handle(std::string_view target, std::string body, const std::string& peer);

    /// Makes or replaces a code that gives every player the deliveries in `lines`, once.
    void AddGift(const std::string& code, const std::vector<std::string>& lines);

    /// A code with which the title screen fetches a player's last backup; throws when there is none.
    std::string IssueRestoreCode(int64_t friendId);

private:
    Reply Dispatch(Request& request);
    std::string RunScript(Request& request, bool batched);
    std::string RunBatch(const Request& batch);

    std::mutex mutex_;
    std::unique_ptr<State> state_;
    std::string queryKey_;
};

}  // namespace server
