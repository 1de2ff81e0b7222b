// Serves a Service over HTTP, on threads of its own.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "server/service.h"

namespace server {

/// How long a peer may take, and what all of them may hold at once.
struct HttpBounds {
    /// From the connection to the last byte of its request, and then for taking the whole reply.
    std::chrono::milliseconds requestDeadline{10'000};
    std::chrono::milliseconds replyDeadline{10'000};
    /// Past the most connections at once, or from one address, a connection that has sent nothing, or has its reply,
    /// makes way: one of that address's own, or of the address that holds the most (see `ChooseDropped`).
    size_t mostConnections = 1024;
    size_t mostPerAddress = 256;
    /// Past the most bytes held for all of them, the address that holds the most drops its oldest that holds any.
    size_t mostBytes = size_t{256} * 1024 * 1024;
};

class HttpServer {
public:
    static constexpr int ANY_PORT = 0;

    /// Listens at once, or throws IOException. The service must outlive the server.
    explicit HttpServer(Service& service, const std::string& host = "127.0.0.1", int port = ANY_PORT,
                        const HttpBounds& bounds = {});

    /// Drops the open connections and waits for the requests that are running.
    ~HttpServer();

    /// "http://host:port/"
    const std::string& Url() const { return url_; }

private:
    class Loop;

    std::unique_ptr<Loop> loop_;
    std::string url_;
};

}  // namespace server
