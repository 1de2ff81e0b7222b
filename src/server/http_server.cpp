#include "server/http_server.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <httplib.h>
#include <poll.h>

#include <optional>
#include <set>

#include "runtime/errors.h"
#include "server/refusal.h"
#include "server/request_gatherer.h"

namespace server {
namespace {

constexpr size_t LONGEST_REQUEST_LINE = 32 * 1024;
constexpr size_t LARGEST_BODY = 8 * 1024 * 1024;
constexpr size_t HEADER_ALLOWANCE = 64 * 1024;
constexpr int WORKERS = 8;
constexpr int BACKLOG = 128;

/// How long a peer has to send its whole request, and then to take the whole reply.
constexpr std::chrono::seconds REQUEST_DEADLINE{10};
constexpr std::chrono::seconds REPLY_DEADLINE{10};

/// Requests on their way; past these, the oldest is dropped.
constexpr size_t MOST_ARRIVING = 1024;
constexpr size_t MOST_ARRIVING_BYTES = 256 * 1024 * 1024;

/// A socket whose reads end at the request's deadline, after the bytes that were gathered before.
class DeadlineStream : public httplib::Stream {
public:
    explicit DeadlineStream(Arrival& arrival) : arrival_(arrival) {}

    ssize_t read(char* buffer, size_t size) override {
        if (position_ < arrival_.bytes.size()) {
            const size_t count = arrival_.bytes.copy(buffer, size, position_);
            position_ += count;
            return static_cast<ssize_t>(count);
        }
        for (;;) {
            const ssize_t count = recv(arrival_.socket, buffer, size, MSG_DONTWAIT);
            if (count >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return count;
            if (!Wait(POLLIN, arrival_.deadline)) return -1;
        }
    }

    ssize_t write(const char* buffer, size_t size) override {
        if (!replyDeadline_) replyDeadline_ = std::chrono::steady_clock::now() + REPLY_DEADLINE;
        for (;;) {
            const ssize_t count = send(arrival_.socket, buffer, size, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (count >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return count;
            if (!Wait(POLLOUT, *replyDeadline_)) return -1;
        }
    }

    bool is_readable() const override { return position_ < arrival_.bytes.size() || Wait(POLLIN, arrival_.deadline); }
    bool is_writable() const override {
        return Wait(POLLOUT, replyDeadline_.value_or(std::chrono::steady_clock::now() + REPLY_DEADLINE));
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(getsockname, ip, port); }
    socket_t socket() const override { return arrival_.socket; }

private:
    bool Wait(short events, SteadyTime deadline) const {
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd polled = {arrival_.socket, events, 0};
            const int ready = poll(&polled, 1, static_cast<int>(left.count()));
            if (ready > 0) return true;
            if (ready < 0 && errno != EINTR) return false;
        }
    }

    void Address(int (*find)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (find(arrival_.socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
        char text[INET6_ADDRSTRLEN] = {};
        if (address.ss_family == AF_INET) {
            const auto& inet = reinterpret_cast<const sockaddr_in&>(address);
            inet_ntop(AF_INET, &inet.sin_addr, text, sizeof text);
            port = ntohs(inet.sin_port);
        } else if (address.ss_family == AF_INET6) {
            const auto& inet6 = reinterpret_cast<const sockaddr_in6&>(address);
            inet_ntop(AF_INET6, &inet6.sin6_addr, text, sizeof text);
            port = ntohs(inet6.sin6_port);
        }
        ip = text;
    }

    Arrival& arrival_;
    size_t position_ = 0;
    std::optional<SteadyTime> replyDeadline_;
};

/// The library's accepting thread hands each connection straight to the gatherer.
class HandOver : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override { task(); }
    void shutdown() override {}
};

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
        new_task_queue = [] { return new HandOver(); };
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
        gatherer_.Stop();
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

    void Serve(Arrival& arrival) {
        if (Track(arrival.socket)) {
            DeadlineStream socket(arrival);
            RequestStream stream(socket);
            bool closed = false;
            if (stream.ReadRequestLine()) process_request(stream, true, closed, nullptr);
        }
        Untrack(arrival.socket);
        shutdown(arrival.socket, SHUT_RDWR);
        close(arrival.socket);
    }

    /// Runs on the library's accepting thread, which must not wait for the peer.
    bool process_and_close_socket(socket_t socket) override {
        gatherer_.Add(socket);
        return true;
    }

    std::mutex mutex_;
    std::set<socket_t> connections_;
    bool stopping_ = false;
    socket_t retired_ = INVALID_SOCKET;
    RequestGatherer gatherer_{{.deadline = REQUEST_DEADLINE,
                               .largestBody = LARGEST_BODY,
                               .longestHead = LONGEST_REQUEST_LINE + HEADER_ALLOWANCE,
                               .mostConnections = MOST_ARRIVING,
                               .mostBytes = MOST_ARRIVING_BYTES},
                              WORKERS,
                              [this](Arrival& arrival) { Serve(arrival); }};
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
