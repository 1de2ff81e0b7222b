// Serves a Service over HTTP, on threads of its own.
#pragma once

#include <memory>
#include <string>
#include <thread>

#include "server/service.h"

namespace server {

class HttpServer {
public:
    static constexpr int ANY_PORT = 0;

    /// Listens at once, or throws IOException. The service must outlive the server.
    explicit HttpServer(Service& service, const std::string& host = "127.0.0.1", int port = ANY_PORT);

    /// Drops the open connections and waits for the requests that are running.
    ~HttpServer();

    /// "http://host:port/"
    const std::string& Url() const { return url_; }

private:
    class Listener;

    std::unique_ptr<Listener> listener_;
    std::string url_;
    std::thread thread_;
};

}  // namespace server
