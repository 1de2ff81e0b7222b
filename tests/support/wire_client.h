// Speaks the service protocol without the game's client, so that tests can also say what that client never would.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "server/service.h"

namespace test {

/// The path and scrambled query of a request; `query` holds plain pairs, whose values need no escaping but for "&".
std::string WireTarget(const std::string& script, const std::string& query, const std::string& body = "");
std::string WithSendMark(std::string body);

/// The length-prefixed parts of an "OK" reply.
std::vector<std::string> ReplyParts(const std::string& reply);

using WireColumns = std::vector<std::pair<std::string, std::string>>;

/// A group of one game-data row.
std::string WireRow(const std::string& friendId, const WireColumns& columns);

struct WirePlayer {
    /// Logs in as a new player and registers the name.
    WirePlayer(server::Service& service, const std::string& name);

    std::string Send(const std::string& script, const std::string& query = "", const std::string& body = "") const;
    std::string Set(const WireColumns& columns) const;

    server::Service& service;
    std::string userId;
    std::string friendId;
};

}  // namespace test
