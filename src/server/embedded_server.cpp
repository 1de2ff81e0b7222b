/*
 * Builds the embedded server on another thread and hands it over through a future, which also
 * carries any exception from the constructor to `Take`.
 */
#include "server/embedded_server.h"

#include "runtime/errors.h"

namespace server {

EmbeddedServer::EmbeddedServer(const std::string& databasePath, std::string queryKey)
    : lock_(databasePath), service_(databasePath, std::move(queryKey)), http_(service_) {}

ServerStart::ServerStart(std::string databasePath, std::string queryKey)
    : building_(std::async(std::launch::async, [path = std::move(databasePath), key = std::move(queryKey)]() mutable {
          return std::make_unique<EmbeddedServer>(path, std::move(key));
      })) {}

std::unique_ptr<EmbeddedServer> ServerStart::Take() {
    // `get` empties the future, so a second call ends here instead of in undefined behaviour.
    if (!building_.valid()) throw quorvel::InvalidOperationException("The embedded server was taken already.");
    return building_.get();
}

}  // namespace server
