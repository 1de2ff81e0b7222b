// Which connection makes way when the server holds too many.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace server {

/// What the choice knows of one open connection.
struct Occupant {
    std::string_view address;
    /// It has sent part of a request that is not answered yet. The others have sent nothing, or have their reply.
    bool busy = false;
    /// What the server holds for it: the part of its request read so far, or its reply.
    size_t bytes = 0;
};

/// With `oldestFirst` holding every open connection, the one just accepted at its end, the connection to drop so that
/// the bounds hold again, or none while they do. Past its address's bound, that address's oldest connection that is not
/// busy makes way, so that one address never drops another's; past the bound of them all, the oldest that is not busy
/// of the address that holds the most. A busy connection never makes way for the newest, which has sent nothing: at
/// worst the newest is dropped.
std::optional<size_t> ChooseDropped(std::span<const Occupant> oldestFirst, size_t mostConnections,
                                    size_t mostPerAddress);

/// Past the most bytes held for all the connections, the one to drop: the oldest that holds any of the address that
/// holds the most, so that one address's large requests never drop another's.
std::optional<size_t> ChooseDroppedForBytes(std::span<const Occupant> oldestFirst);

}  // namespace server
