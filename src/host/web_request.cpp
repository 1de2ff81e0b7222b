#include "host/web_request.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <array>
#include <chrono>

#include "host/endpoints.h"
#include "host/shared_library.h"
#include "runtime/clock.h"
#include "runtime/runtime.h"

namespace host {
namespace {

constexpr const char* PROTOCOLS = "http,https";
constexpr long MAX_REDIRECTS = 32;
constexpr long FIRST_ERROR_STATUS = 400;

/// Ends a transfer that its owner cannot abandon because it blocks, as it does on the virtual clock.
constexpr long TIME_LIMIT_MILLIS = 60'000;
constexpr int BLOCKING_POLL_MILLIS = 100;

/// On the virtual clock a transfer holds the whole program for at most this long in real time. One that the server
/// leaves unanswered so long is then polled like any other, so that play goes on and the caller's own time limit,
/// which counts game time, ends it.
constexpr auto BLOCKING_LIMIT = std::chrono::milliseconds(5'000);

/// The most that a reply may hold: well above the largest that the service sends (a backup of a few megabytes), and
/// low enough that a server which announces or sends without end cannot fill the player's memory. A transfer that
/// passes it stops at once and fails.
constexpr size_t MOST_REPLY_BYTES = 16 * 1024 * 1024;

/// One poll goes on while the socket is ready, but not for so long that it would cost a frame.
constexpr int MAX_STEPS_PER_POLL = 16;

// clang-format off
#define TORVANE_CURL_FUNCTIONS(X) \
    X(global_init, curl_global_init) X(free, curl_free) \
    X(easy_init, curl_easy_init) X(easy_cleanup, curl_easy_cleanup) X(easy_setopt, curl_easy_setopt) X(easy_getinfo, curl_easy_getinfo) X(easy_strerror, curl_easy_strerror) \
    X(multi_init, curl_multi_init) X(multi_cleanup, curl_multi_cleanup) X(multi_add_handle, curl_multi_add_handle) X(multi_remove_handle, curl_multi_remove_handle) \
    X(multi_perform, curl_multi_perform) X(multi_poll, curl_multi_poll) X(multi_info_read, curl_multi_info_read) X(multi_strerror, curl_multi_strerror) \
    X(slist_append, curl_slist_append) X(slist_free_all, curl_slist_free_all) \
    X(url, curl_url) X(url_cleanup, curl_url_cleanup) X(url_get, curl_url_get) X(url_set, curl_url_set) X(url_strerror, curl_url_strerror)
// clang-format on

/// libcurl, which with its protocols brings some thirty libraries: a start loads it on a thread of its own while it
/// does other work (host/preload.h).
TORVANE_LIBRARY_TABLE(CurlLibrary, "libcurl.so.4", TORVANE_CURL_FUNCTIONS)

constinit DeferredLibrary<CurlLibrary> curlLibrary(OpenCurlLibrary);

const CurlLibrary& Curl() {
    return curlLibrary.Get();
}

template <auto Free>
struct Deleter {
    template <class T>
    void operator()(T* handle) const {
        (Curl().*Free)(handle);
    }
};

template <class T, auto Free>
using Handle = std::unique_ptr<T, Deleter<Free>>;

void InitialiseLibrary() {
    static const CURLcode result = Curl().global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) throw quorvel::IOException(Curl().easy_strerror(result));
}

bool IsLoopback(CURLU* url) {
    char* part = nullptr;
    if (Curl().url_get(url, CURLUPART_HOST, &part, 0) != CURLUE_OK) return false;
    const Handle<char, &CurlLibrary::free> owner(part);
    const std::string_view name = part;
    in_addr address{};
    if (inet_pton(AF_INET, part, &address) == 1) return name.starts_with("127.");
    return name == "localhost" || name == "[::1]";
}

/// The reply as it arrives, and whether it grew past its bound.
struct ReplyBuffer {
    std::vector<uint8_t> bytes;
    bool overflowed = false;
};

/// Answering less than it was given stops the transfer with a write error.
size_t AppendToReply(char* data, size_t size, size_t count, ReplyBuffer* reply) {
    const size_t length = size * count;
    if (length > MOST_REPLY_BYTES - reply->bytes.size()) {
        reply->overflowed = true;
        return 0;
    }
    reply->bytes.insert(reply->bytes.end(), data, data + length);
    return length;
}

std::string TooLargeText() {
    return "The reply is larger than " + std::to_string(MOST_REPLY_BYTES) + " bytes";
}

}  // namespace

class WebRequest::Transfer {
public:
    Transfer(const std::string& url, std::optional<std::vector<uint8_t>> body, const std::string& contentType)
        : body_(std::move(body)) {
        if (!url_ || !easy_ || !multi_) throw quorvel::IOException("Cannot create a web request");
        const CURLUcode parsed =
            Curl().url_set(url_.get(), CURLUPART_URL, url.c_str(), CURLU_ALLOW_SPACE | CURLU_URLENCODE);
        if (parsed != CURLUE_OK) {
            Finish(Curl().url_strerror(parsed));
            return;
        }
        Configure();
        if (body_) AttachBody(contentType);
        const CURLMcode added = Curl().multi_add_handle(multi_.get(), easy_.get());
        if (added != CURLM_OK) Finish(Curl().multi_strerror(added));
    }

    ~Transfer() { Curl().multi_remove_handle(multi_.get(), easy_.get()); }

    /// Does what can be done now, then waits up to `waitMillis` for the socket. True when there is more to do at once.
    bool Step(int waitMillis) {
        if (done) return false;
        int running = 0;
        int ready = 0;
        CURLMcode code = Curl().multi_perform(multi_.get(), &running);
        if (code == CURLM_OK && running > 0) code = Curl().multi_poll(multi_.get(), nullptr, 0, waitMillis, &ready);
        if (code != CURLM_OK) {
            Finish(Curl().multi_strerror(code));
        } else if (running == 0) {
            Finish(FindError());
        }
        return ready > 0;
    }

    bool done = false;
    /// The server did not answer while the program waited for it on the virtual clock.
    bool stalled = false;
    std::optional<std::string> error;
    ReplyBuffer reply;

private:
    void Configure() {
        CURL* easy = easy_.get();
        Curl().easy_setopt(easy, CURLOPT_CURLU, url_.get());
        Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, PROTOCOLS);
        Curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, PROTOCOLS);
        Curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        Curl().easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        Curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, TIME_LIMIT_MILLIS);
        Curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, errorDetail_.data());
        Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendToReply);
        Curl().easy_setopt(easy, CURLOPT_WRITEDATA, &reply);
        // A reply that announces more than the bound fails before any of it is read.
        Curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MOST_REPLY_BYTES));
        if (IsLoopback(url_.get())) Curl().easy_setopt(easy, CURLOPT_PROXY, "");
    }

    void AttachBody(const std::string& contentType) {
        const std::string typeHeader = "Content-Type: " + contentType;
        // An empty "Expect" spares a large upload the round trip that asks for permission.
        headers_.reset(Curl().slist_append(Curl().slist_append(nullptr, typeHeader.c_str()), "Expect:"));
        CURL* easy = easy_.get();
        Curl().easy_setopt(easy, CURLOPT_HTTPHEADER, headers_.get());
        Curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_->size()));
        // Given no pointer at all, the library would take the body from standard input.
        Curl().easy_setopt(easy, CURLOPT_POSTFIELDS,
                           body_->empty() ? "" : reinterpret_cast<const char*>(body_->data()));
    }

    std::optional<std::string> FindError() {
        int queued = 0;
        const CURLMsg* message = Curl().multi_info_read(multi_.get(), &queued);
        const CURLcode result = message != nullptr ? message->data.result : CURLE_FAILED_INIT;
        if (reply.overflowed || result == CURLE_FILESIZE_EXCEEDED) return TooLargeText();
        if (result != CURLE_OK) return errorDetail_[0] != '\0' ? errorDetail_.data() : Curl().easy_strerror(result);

        long status = 0;
        Curl().easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
        if (status >= FIRST_ERROR_STATUS) return "HTTP " + std::to_string(status);
        return std::nullopt;
    }

    void Finish(std::optional<std::string> failure) {
        done = true;
        error = std::move(failure);
        if (error) reply.bytes = {};  // What a failed transfer read is never given out.
    }

    // The transfer points into the first four, so they must outlive it.
    std::optional<std::vector<uint8_t>> body_;
    std::array<char, CURL_ERROR_SIZE> errorDetail_{};
    Handle<curl_slist, &CurlLibrary::slist_free_all> headers_;
    Handle<CURLU, &CurlLibrary::url_cleanup> url_{Curl().url()};
    Handle<CURLM, &CurlLibrary::multi_cleanup> multi_{Curl().multi_init()};
    Handle<CURL, &CurlLibrary::easy_cleanup> easy_{Curl().easy_init()};
};

void PreloadWebRequests() {
    curlLibrary.Preload();
}

WebRequest::WebRequest(const std::string& url, std::optional<std::vector<uint8_t>> body,
                       const std::string& contentType) {
    InitialiseLibrary();
    transfer_ = std::make_unique<Transfer>(endpoints::Resolve(url), std::move(body), contentType);
}

WebRequest::~WebRequest() = default;

bool WebRequest::IsDone() {
    if (quorvel::Clock::IsVirtual() && !transfer_->stalled) {
        const auto giveUpAt = std::chrono::steady_clock::now() + BLOCKING_LIMIT;
        while (!transfer_->done && std::chrono::steady_clock::now() < giveUpAt) {
            transfer_->Step(BLOCKING_POLL_MILLIS);
        }
        transfer_->stalled = !transfer_->done;
    }
    for (int step = 0; step < MAX_STEPS_PER_POLL; step++) {
        if (!transfer_->Step(0)) break;
    }
    return transfer_->done;
}

const std::optional<std::string>& WebRequest::GetError() const {
    return transfer_->error;
}

const std::vector<uint8_t>& WebRequest::GetReply() const {
    return transfer_->reply.bytes;
}

}  // namespace host
