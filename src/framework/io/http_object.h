// HttpObject: one blocking HTTP connection, with the error state of its last request.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/service_wire.h"

namespace host {
class WebRequest;
}

namespace quorvel {

/// For callers that tell connection failures apart; the transport itself throws `IOException`.
struct ConnectionException : Exception {
    using Exception::Exception;
    int GetStatus() const { return -1; }
};

class HttpObject : public Object {
public:
    /// Ends a sent body while `Config::POST_MARK` is on, so that the server can tell that it arrived whole.
    static constexpr int SEND_MARK = wire::SEND_MARK;

    explicit HttpObject(bool retryEnable);
    ~HttpObject() override;

    /// POSTs `send`, or GETs when it is null, and blocks for at most a minute.
    /// With `check` the reply must begin with "OK"; any other is the server's error and throws `QuorvelException`.
    /// With `split` the rest is a row of length-prefixed parts; without, it is the only part.
    Array<Bytes> Connect(const String& url, const Bytes& send, bool check, bool split);
    Bytes Connect(const String& url, const Bytes& send, bool check);

    /// Makes the request in progress throw `InterruptedException`.
    void Interrupt();

    bool IsConnect() const { return http_ != nullptr; }

    /// The server's code, `Http::HTTP_NG` for a failure without one, or 0.
    int GetErrorCode() const { return errorCode_; }

    /// The text for the player: the server's, or else advice to check the connection.
    String GetErrorText() const;

    /// The whole of the server's error reply.
    String GetErrorText2() const { return errorTextOrg_; }
    String GetErrorUrl() const { return errorUrl_; }

    /// Marks the last request as a failure without a code of the server's, for a reply that arrived but did not read.
    void MarkFailed();

    /// These clear what they return.
    int PopErrorCode();
    String PopErrorText();
    String PopErrorUrl();

    /// "_ts=" and the local date and time, which keeps caches from answering.
    static String GetTimeStampParam();

    /// Whether a time-out or a failed transfer asks the player to retry.
    bool IsRetryEnable;

    /// Turn it off to send bodies without the mark, whatever the configuration says. A request that must go without
    /// it (the push-token registration) turns this off rather than switching `Config::POST_MARK` off and on around
    /// itself, which would strip the mark from the requests that other threads send meanwhile.
    bool IsPostMarkEnable = true;

private:
    Array<Bytes> ConnectOnce(const String& url, const Bytes& send, bool check, bool split);
    void ResetErrorState();
    void StartRequest(const String& url, std::optional<std::vector<uint8_t>> body);
    void AwaitReply(int64_t begin);
    /// On the UI thread: the parts of the reply, or null with the failure in `error_`.
    Array<Bytes> ProcessReply(bool check, bool split);
    int CheckHeader(const Bytes& reply);
    void ParseErrorReply(const String& text);
    void DisposeRequest();

    std::unique_ptr<host::WebRequest> http_;
    String errorUrl_;
    int errorCode_ = 0;
    String errorText_;
    String errorTextOrg_;
    std::exception_ptr error_;  ///< The failure of the request in progress, which the calling thread raises.
    bool askRetry_ = false;
    /// Set by `Interrupt` on the UI thread while the owner polls: a plain field, not an atomic one, since both hold the
    /// world lock whenever they touch it.
    bool interrupted_ = false;
};

}  // namespace quorvel
