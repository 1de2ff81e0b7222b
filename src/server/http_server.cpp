#include "server/http_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <optional>
#include <set>

#include "runtime/errors.h"
#include "server/refusal.h"

namespace server {
namespace {

constexpr size_t LONGEST_REQUEST_LINE = 32 * 1024;
constexpr size_t LARGEST_BODY = 8 * 1024 * 1024;
constexpr size_t HEADER_ALLOWANCE = 64 * 1024;
constexpr int WORKERS = 8;
constexpr int BACKLOG = 128;
constexpr time_t TIMEOUT_SECONDS = 10;

/// The target of the request that this thread is serving; empty when it was too long.
thread_local std::string currentTarget;

/// The library was built to refuse request lines above 8 KB, and a team's snapshot travels in one. So this stream
/// reads the line itself, and shows the library a short one. It also bounds all that a connection can send.
class RequestStream : public httplib::Stream {
public:
    explicit RequestStream(httplib::Stream& socket) : socket_(socket) {}

    bool ReadRequestLine() {
        std::string line;
        for (char c = 0; c != '\n';) {
            if (read(&c, 1) != 1) return false;
            line += c;
        }
        const size_t first = line.find(' ');
        const size_t last = line.rfind(' ');
        if (first == last) return false;
        currentTarget = line.size() <= LONGEST_REQUEST_LINE ? line.substr(first + 1, last - first - 1) : "";
        pending_ = line.substr(0, first) + " /" + line.substr(last);
        return true;
    }

    ssize_t read(char* buffer, size_t size) override {
        if (!pending_.empty()) {
            const size_t count = pending_.copy(buffer, size);
            pending_.erase(0, count);
            return static_cast<ssize_t>(count);
        }
        if (allowance_ == 0) return -1;
        const ssize_t count = socket_.read(buffer, std::min(size, allowance_));
        if (count > 0) allowance_ -= static_cast<size_t>(count);
        return count;
    }

    ssize_t write(const char* buffer, size_t size) override { return socket_.write(buffer, size); }
    bool is_readable() const override { return !pending_.empty() || socket_.is_readable(); }
    bool is_writable() const override { return socket_.is_writable(); }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { socket_.get_remote_ip_and_port(ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { socket_.get_local_ip_and_port(ip, port); }
    socket_t socket() const override { return socket_.socket(); }

private:
    httplib::Stream& socket_;
    std::string pending_;
    size_t allowance_ = 2 * LARGEST_BODY + HEADER_ALLOWANCE;
};

/// Every reply has the status 200: the client reads success or failure from the body.
void Answer(Service& service, const httplib::Request& request, std::optional<std::string> body,
            httplib::Response& response) {
    const Reply reply = body && !currentTarget.empty()
                            ? service.Handle(currentTarget, std::move(*body), request.remote_addr)
                            : Reply{Refusal::BadRequest().Reply(false)};
    response.status = 200;
    response.set_content(reply.body, reply.isPage ? "text/html; charset=utf-8" : "application/octet-stream");
}

/// Nothing for a body that is too large, cut short or in parts.
std::optional<std::string> ReadBody(const httplib::Request& request, const httplib::ContentReader& reader) {
    if (request.is_multipart_form_data()) return std::nullopt;
    std::string body;
    const bool whole = reader([&](const char* data, size_t length) {
        body.append(data, length);
        return body.size() <= LARGEST_BODY;
    });
    if (!whole) return std::nullopt;
    return body;
}

}  // namespace

class HttpServer::Listener : public httplib::Server {
public:
    explicit Listener(Service& service) {
        new_task_queue = [] { return new httplib::ThreadPool(WORKERS); };
        set_payload_max_length(LARGEST_BODY);
        set_tcp_nodelay(true);
        // The library's default would let a second server share the port unnoticed.
        set_socket_options([](socket_t socket) {
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });
        Get("/", [&service](const httplib::Request& request, httplib::Response& response) {
            Answer(service, request, "", response);
        });
        Post("/", [&service](const httplib::Request& request, httplib::Response& response,
                             const httplib::ContentReader& reader) {
            Answer(service, request, ReadBody(request, reader), response);
        });
    }

    /// The port that was bound, or -1.
    int Bind(const std::string& host, int port) {
        if (port == ANY_PORT) {
            port = bind_to_any_port(host);
        } else if (!bind_to_port(host, port)) {
            port = -1;
        }
        if (port >= 0) ::listen(svr_sock_, BACKLOG);
        return port;
    }

    /// Unlike `stop`, this also works before the listening thread has begun, and does not wait for idle peers.
    void Shutdown() {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        for (const socket_t socket : connections_) {
            shutdown(socket, SHUT_RDWR);
        }
        const socket_t listening = svr_sock_.exchange(INVALID_SOCKET);
        shutdown(listening, SHUT_RDWR);
        retired_ = listening;
    }

    ~Listener() override {
        if (retired_ != INVALID_SOCKET) close(retired_);
    }

private:
    bool Track(socket_t socket) {
        const std::lock_guard lock(mutex_);
        connections_.insert(socket);
        return !stopping_;
    }

    void Untrack(socket_t socket) {
        const std::lock_guard lock(mutex_);
        connections_.erase(socket);
    }

    bool Serve(httplib::Stream& socket) {
        RequestStream stream(socket);
        bool closed = false;
        return stream.ReadRequestLine() && process_request(stream, true, closed, nullptr);
    }

    bool process_and_close_socket(socket_t socket) override {
        const bool served = Track(socket) && httplib::detail::process_client_socket(
                                                 socket, TIMEOUT_SECONDS, 0, TIMEOUT_SECONDS, 0,
                                                 [this](httplib::Stream& stream) { return Serve(stream); });
        Untrack(socket);
        shutdown(socket, SHUT_RDWR);
        close(socket);
        return served;
    }

    std::mutex mutex_;
    std::set<socket_t> connections_;
    bool stopping_ = false;
    socket_t retired_ = INVALID_SOCKET;
};

HttpServer::HttpServer(Service& service, const std::string& host, int port)
    : listener_(std::make_unique<Listener>(service)) {
    const int bound = listener_->Bind(host, port);
    if (bound < 0) throw quorvel::IOException(fmt::format("Cannot listen on {}:{}.", host, port));
    const bool isIpv6 = host.find(':') != std::string::npos;
    url_ = fmt::format("http://{}:{}/", isIpv6 ? "[" + host + "]" : host, bound);
    thread_ = std::thread([this] { listener_->listen_after_bind(); });
}

HttpServer::~HttpServer() {
    listener_->Shutdown();
    thread_.join();
}

}  // namespace server
