// The game service with its HTTP server, as the game runs it beside itself, and the building of one on a thread of
// its own while the game starts.
#pragma once

#include <future>
#include <memory>
#include <string>

#include "server/database_lock.h"
#include "server/http_server.h"
#include "server/service.h"

namespace server {

/// A service over a database file and the server that listens for it on a port of the loopback.
class EmbeddedServer {
public:
    /// Throws what locking or opening the database, or listening, throws.
    EmbeddedServer(const std::string& databasePath, std::string queryKey);

    /// "http://127.0.0.1:port/"; the server answers there from the moment it is made.
    const std::string& Url() const { return http_.Url(); }

private:
    /// First, so that it outlives the service's database.
    DatabaseLock lock_;
    Service service_;
    HttpServer http_;
};

/// An embedded server being built on a thread of its own. Building one opens its database and starts its threads,
/// which touch nothing of the caller's, so the caller goes on with its own start and takes the server when it first
/// needs its address. Destroying one waits for the building, and closes a server that was never taken.
class ServerStart {
public:
    /// Begins at once.
    ServerStart(std::string databasePath, std::string queryKey);

    /// Waits until the server listens and hands it over, or throws what building it threw. Once only.
    std::unique_ptr<EmbeddedServer> Take();

private:
    std::future<std::unique_ptr<EmbeddedServer>> building_;
};

}  // namespace server
