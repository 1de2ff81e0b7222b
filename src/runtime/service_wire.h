// The few values that the service client and the server must agree on; neither may include the other.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorvel::wire {

/// Follows every request body, big-endian.
inline constexpr uint32_t SEND_MARK = 0x454E4421;

/// Scrambles the query of a request unless the settings name another key. It hides nothing.
inline constexpr std::string_view DEFAULT_QUERY_KEY = "t7q";

/// The newest version of the game; a client that is told of a newer one than its own refuses to start.
inline constexpr int LATEST_VERSION = 268;

}  // namespace quorvel::wire
