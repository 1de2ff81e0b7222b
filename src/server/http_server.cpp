#include "server/http_server.h"

#include <fmt/format.h>

#include <array>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "runtime/errors.h"
#include "server/crowding.h"
#include "server/refusal.h"
#include "server/request_reader.h"

namespace server {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using SystemError = boost::system::error_code;

/// A team's snapshot travels in the request line, so a target may be long; the headers are few and short.
constexpr RequestBounds REQUEST_BOUNDS = {
    .longestHead = 48 * 1024, .mostHeadLines = 100, .longestTarget = 32 * 1024, .largestBody = 8 * 1024 * 1024};
constexpr int WORKERS = 8;

/// One buffer serves every connection's reads, which all happen on the event loop; each read takes at most this.
constexpr size_t READ_CHUNK = 64 * 1024;
/// Reads of one connection before the others have their turn.
constexpr int READS_PER_TURN = 4;

/// After its reply, a connection reads and drops what its peer still sends, so that the peer sees the reply rather
/// than a reset, for this long and this much at most.
constexpr std::chrono::seconds LINGER{2};
constexpr size_t MOST_LINGER_BYTES = 2 * REQUEST_BOUNDS.largestBody;

/// When accepting fails, as when the process is out of descriptors, the next try waits this long.
constexpr std::chrono::milliseconds ACCEPT_PAUSE{20};

}  // namespace

/// The event loop, on one thread, reads every request and writes every reply; workers only run the service on whole
/// requests, and hand the replies back. So no worker ever waits for a peer.
class HttpServer::Loop {
public:
    class Connection;
    using Place = std::list<std::shared_ptr<Connection>>::iterator;

    struct Job {
        std::shared_ptr<Connection> connection;
        std::string target;
        std::string body;
        std::string peer;
    };

    Loop(Service& service, const HttpBounds& bounds) : service_(service), bounds_(bounds) {}
    ~Loop();

    /// The port that was bound, or -1.
    int Listen(const std::string& host, int port);
    void Start();

private:
    void Accept();
    void Admit(tcp::socket socket);
    void Account(Connection& connection, size_t held);
    void Forget(Connection& connection);
    std::vector<Occupant> Occupants() const;
    void MakeRoom();
    void DropWhileOverBytes();
    void HandOver(Job job);
    void Work();

    Service& service_;
    const HttpBounds bounds_;
    asio::io_context io_;
    tcp::acceptor acceptor_{io_};
    asio::steady_timer acceptPause_{io_};
    std::array<char, READ_CHUNK> scratch_{};

    /// Only the loop's thread touches these. Oldest first.
    std::list<std::shared_ptr<Connection>> connections_;
    std::unordered_map<std::string, size_t> perAddress_;
    size_t bytesHeld_ = 0;

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Job> jobs_;
    bool stopping_ = false;

    std::thread thread_;
    std::vector<std::thread> workers_;
};

/// One peer, from its connection until its reply has been taken. Lives on the loop's thread only.
class HttpServer::Loop::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(Loop& loop, tcp::socket socket);

    void Start(Place place);

    /// The service's reply to the request that a worker took.
    void Answer(Reply reply);

    /// Idempotent; also when the server drops it to make room.
    void Close();

    Place place_;
    size_t held_ = 0;
    const std::string peer_;
    /// From the first byte of its request until its reply has been written.
    bool busy_ = false;

private:
    void AwaitRequest();
    void ReadRequest();
    void Serve();
    void Refuse(unsigned status);
    void Write();
    void Linger();
    void Drain();
    void CloseAfter(std::chrono::steady_clock::duration time);

    Loop& loop_;
    tcp::socket socket_;
    asio::steady_timer deadline_;
    RequestReader reader_{REQUEST_BOUNDS};
    http::response<http::string_body> reply_;
    size_t drained_ = 0;
    bool closed_ = false;
};

namespace {

std::string AddressOf(const tcp::socket& socket) {
    SystemError ignored;
    return socket.remote_endpoint(ignored).address().to_string();
}

}  // namespace

HttpServer::Loop::Connection::Connection(Loop& loop, tcp::socket socket)
    : peer_(AddressOf(socket)), loop_(loop), socket_(std::move(socket)), deadline_(loop.io_) {}

void HttpServer::Loop::Connection::Start(Place place) {
    place_ = place;
    SystemError ignored;
    socket_.non_blocking(true, ignored);
    socket_.set_option(tcp::no_delay(true), ignored);
    CloseAfter(loop_.bounds_.requestDeadline);
    AwaitRequest();
}

void HttpServer::Loop::Connection::CloseAfter(std::chrono::steady_clock::duration time) {
    deadline_.expires_after(time);
    deadline_.async_wait([self = shared_from_this()](SystemError ec) {
        if (!ec) self->Close();
    });
}

void HttpServer::Loop::Connection::AwaitRequest() {
    socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](SystemError ec) {
        if (self->closed_) return;
        if (ec) return self->Close();
        self->ReadRequest();
    });
}

void HttpServer::Loop::Connection::ReadRequest() {
    for (int turn = 0; turn < READS_PER_TURN; turn++) {
        SystemError ec;
        const size_t count = socket_.read_some(asio::buffer(loop_.scratch_), ec);
        if (ec == asio::error::would_block || ec == asio::error::try_again) break;
        // Ended, or failed, before the request was whole.
        if (ec) return Close();
        busy_ = true;
        const RequestReader::Outcome outcome = reader_.Add({loop_.scratch_.data(), count});
        loop_.Account(*this, reader_.BytesHeld());
        if (closed_) return;
        if (outcome == RequestReader::Outcome::Refused) return Refuse(reader_.RefusalStatus());
        if (outcome == RequestReader::Outcome::Whole) return Serve();
    }
    AwaitRequest();
}

void HttpServer::Loop::Connection::Serve() {
    deadline_.cancel();
    if (!reader_.IsServiceable()) return Answer({Refusal::BadRequest().Reply(false)});
    // The body that a worker holds still counts against this connection, until the reply replaces it.
    loop_.HandOver({shared_from_this(), reader_.Target(), reader_.TakeBody(), peer_});
}

/// Every reply of the service has the status 200: the client reads success or failure from the body.
void HttpServer::Loop::Connection::Answer(Reply reply) {
    if (closed_) return;
    reply_ = {http::status::ok, reader_.Version()};
    reply_.set(http::field::content_type, reply.isPage ? "text/html; charset=utf-8" : "application/octet-stream");
    reply_.body() = std::move(reply.body);
    Write();
}

void HttpServer::Loop::Connection::Refuse(unsigned status) {
    reply_ = {static_cast<http::status>(status), reader_.Version()};
    Write();
}

void HttpServer::Loop::Connection::Write() {
    reply_.keep_alive(false);
    reply_.prepare_payload();
    loop_.Account(*this, reply_.body().size());
    if (closed_) return;
    CloseAfter(loop_.bounds_.replyDeadline);
    http::async_write(socket_, reply_, [self = shared_from_this()](SystemError ec, size_t) {
        if (self->closed_) return;
        if (ec) return self->Close();
        self->Linger();
    });
}

void HttpServer::Loop::Connection::Linger() {
    SystemError ignored;
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    busy_ = false;
    loop_.Account(*this, 0);
    if (closed_) return;
    CloseAfter(LINGER);
    Drain();
}

void HttpServer::Loop::Connection::Drain() {
    socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](SystemError ec) {
        if (self->closed_) return;
        for (;;) {
            const size_t count = ec ? 0 : self->socket_.read_some(asio::buffer(self->loop_.scratch_), ec);
            if (ec == asio::error::would_block || ec == asio::error::try_again) break;
            self->drained_ += count;
            if (ec || self->drained_ > MOST_LINGER_BYTES) return self->Close();
        }
        self->Drain();
    });
}

void HttpServer::Loop::Connection::Close() {
    if (closed_) return;
    const std::shared_ptr<Connection> keep = shared_from_this();
    closed_ = true;
    SystemError ignored;
    socket_.close(ignored);
    deadline_.cancel();
    loop_.Forget(*this);
}

int HttpServer::Loop::Listen(const std::string& host, int port) {
    SystemError ec;
    tcp::resolver resolver(io_);
    const auto found =
        resolver.resolve(host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec || found.empty()) return -1;
    const tcp::endpoint endpoint = found.begin()->endpoint();
    acceptor_.open(endpoint.protocol(), ec);
    // Without it a restarted server could not listen while the last one's connections close; it does not let two
    // servers share the port.
    if (!ec) acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(tcp::acceptor::max_listen_connections, ec);
    if (ec) return -1;
    return acceptor_.local_endpoint().port();
}

void HttpServer::Loop::Start() {
    Accept();
    thread_ = std::thread([this] { io_.run(); });
    for (int i = 0; i < WORKERS; i++) {
        workers_.emplace_back([this] { Work(); });
    }
}

HttpServer::Loop::~Loop() {
    asio::post(io_, [this] {
        SystemError ignored;
        acceptor_.close(ignored);
        acceptPause_.cancel();
        while (!connections_.empty()) {
            connections_.front()->Close();
        }
    });
    if (thread_.joinable()) thread_.join();
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
    // The replies that workers handed back meanwhile each find their connection closed.
    io_.restart();
    io_.poll();
}

void HttpServer::Loop::Accept() {
    acceptor_.async_accept([this](SystemError ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || !acceptor_.is_open()) return;
        if (!ec) {
            Admit(std::move(socket));
            return Accept();
        }
        acceptPause_.expires_after(ACCEPT_PAUSE);
        acceptPause_.async_wait([this](SystemError waited) {
            if (!waited) Accept();
        });
    });
}

void HttpServer::Loop::Admit(tcp::socket socket) {
    const auto connection = std::make_shared<Connection>(*this, std::move(socket));
    connections_.push_back(connection);
    const size_t fromAddress = ++perAddress_[connection->peer_];
    connection->Start(std::prev(connections_.end()));
    if (connections_.size() > bounds_.mostConnections || fromAddress > bounds_.mostPerAddress) MakeRoom();
}

void HttpServer::Loop::Account(Connection& connection, size_t held) {
    bytesHeld_ = bytesHeld_ - connection.held_ + held;
    connection.held_ = held;
    DropWhileOverBytes();
}

void HttpServer::Loop::Forget(Connection& connection) {
    bytesHeld_ -= connection.held_;
    connection.held_ = 0;
    connections_.erase(connection.place_);
    const auto count = perAddress_.find(connection.peer_);
    if (--count->second == 0) perAddress_.erase(count);
}

std::vector<Occupant> HttpServer::Loop::Occupants() const {
    std::vector<Occupant> occupants;
    occupants.reserve(connections_.size());
    for (const std::shared_ptr<Connection>& connection : connections_) {
        occupants.push_back({connection->peer_, connection->busy_, connection->held_});
    }
    return occupants;
}

/// One connection was just accepted, so one drop brings both counts back within their bounds.
void HttpServer::Loop::MakeRoom() {
    const std::optional<size_t> dropped = ChooseDropped(Occupants(), bounds_.mostConnections, bounds_.mostPerAddress);
    if (dropped) (*std::next(connections_.begin(), static_cast<ptrdiff_t>(*dropped)))->Close();
}

void HttpServer::Loop::DropWhileOverBytes() {
    while (bytesHeld_ > bounds_.mostBytes) {
        const std::optional<size_t> dropped = ChooseDroppedForBytes(Occupants());
        if (!dropped) return;
        (*std::next(connections_.begin(), static_cast<ptrdiff_t>(*dropped)))->Close();
    }
}

void HttpServer::Loop::HandOver(Job job) {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    ready_.notify_one();
}

void HttpServer::Loop::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Reply reply = service_.Handle(job.target, std::move(job.body), job.peer);
        asio::post(io_, [connection = std::move(job.connection), reply = std::move(reply)]() mutable {
            connection->Answer(std::move(reply));
        });
    }
}

HttpServer::HttpServer(Service& service, const std::string& host, int port, const HttpBounds& bounds)
    : loop_(std::make_unique<Loop>(service, bounds)) {
    const int bound = loop_->Listen(host, port);
    if (bound < 0) throw quorvel::IOException(fmt::format("Cannot listen on {}:{}.", host, port));
    const bool isIpv6 = host.find(':') != std::string::npos;
    url_ = fmt::format("http://{}:{}/", isIpv6 ? "[" + host + "]" : host, bound);
    loop_->Start();
}

HttpServer::~HttpServer() = default;

}  // namespace server
