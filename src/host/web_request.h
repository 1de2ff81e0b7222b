// One HTTP request that is started, polled until it is done, and then read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

/// Loads the HTTP library on this thread, unless it is loaded or loading, so that the first request finds it ready.
void PreloadWebRequests();

/// A GET or POST over HTTP or HTTPS, with certificates verified. Destroying it abandons the request.
class WebRequest {
public:
    /// Starts a POST of `body`, or a GET when there is none. The address passes through `endpoints::Resolve`.
    WebRequest(const std::string& url, std::optional<std::vector<uint8_t>> body,
               const std::string& contentType = "application/octet-stream");
    ~WebRequest();

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    /// Moves the transfer on without blocking and tells whether it has ended. Under the virtual clock it runs the
    /// transfer to its end instead, so that a scripted run does not depend on the speed of the server; only a server
    /// that stays silent for seconds is then polled without blocking, so that the caller's time limit can end it.
    bool IsDone();

    /// Why a finished request failed, an HTTP status of 400 or more and a reply past 16 MiB included; nothing when it
    /// succeeded.
    const std::optional<std::string>& GetError() const;

    /// The body of the reply to a request that succeeded; empty for one that failed.
    const std::vector<uint8_t>& GetReply() const;

private:
    class Transfer;
    std::unique_ptr<Transfer> transfer_;
};

}  // namespace host
