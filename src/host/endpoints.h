// Where the game's addresses lead. By default every host that it knows is a name under "torvane.invalid", which
// stands for the one server in use. Addresses that were stored therefore stay good when the embedded server gets
// another port, and nothing else is ever contacted.
#pragma once

#include <string>
#include <string_view>

namespace host::endpoints {

/// The default of every setting that names a server.
inline constexpr const char* GAME_SERVER = "http://server.torvane.invalid/";

/// The server in use, such as "http://127.0.0.1:8132/".
void SetServerUrl(std::string url);

/// The address to contact or to open: one of the standing names becomes the server in use, any other stays.
std::string Resolve(std::string_view url);

}  // namespace host::endpoints
