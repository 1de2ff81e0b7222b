// Blocking HTTP requests, each on a connection of the calling thread's own.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class HttpObject;
}

/// `Http` has only statics, so it is a namespace.
namespace quorvel::Http {

inline constexpr int HTTP_OK = 0;

/// A code of the server's: the error dialog must not return to the main menu.
inline constexpr int HTTP_NOMYMENU = -1;

/// Any failure without a code of the server's.
inline constexpr int HTTP_NG = -98;
inline constexpr int HTTP_PERMISSION = -99;

/// Whether a time-out or a failed transfer asks the player to retry.
inline bool IsRetryEnable = false;

/// See `HttpObject::Connect`. Call it on a worker: on the UI thread it stops the frame loop.
Array<Bytes> Connect(const String& url, const Bytes& send, bool check, bool split);
Bytes Connect(const String& url, const Bytes& send, bool check);

/// The same on a connection that the caller keeps for several requests, which becomes the calling thread's for the
/// error getters and for `Interrupt`. Sent on that connection alone, a request's failure would be hidden from the
/// getters, so that a caller would read the previous request's code: the service client's checks for maintenance
/// after a request on a thread's own connection would then miss it.
Array<Bytes> Connect(const Ref<HttpObject>& http, const String& url, const Bytes& send, bool check, bool split);

// The error state of the calling thread's last request. A thread that has made none sees that of the request that
// ended last, which is how the UI thread reports a worker's failure.
int GetErrorCode();
String GetErrorText();
String GetErrorText2();
String GetErrorUrl();

// The same, clearing what they return.
int PopErrorCode();
String PopErrorText();
String PopErrorUrl();

/// Makes the calling thread's last request a failed one, as a transfer that failed is, and raises an `IOException`
/// that names `cause`: for a reply that arrived but does not read as it should.
[[noreturn]] void FailUnreadableReply(const Exception& cause);

/// Runs `read` over a reply that arrived. A server may be broken or hostile, so a reply that does not read as expected
/// (too short, a count or a length out of range, a number that does not parse) is a failed connection, which the
/// screens report with the game's own message, and never an internal error. An interruption passes unchanged.
template <class Read>
decltype(auto) ReadReply(Read&& read) {
    try {
        return read();
    } catch (const InterruptedException&) {
        throw;
    } catch (const Exception& cause) {
        FailUnreadableReply(cause);
    }
}

/// Interrupts every request in progress.
void Interrupt();

/// The address as it is sent: moved to HTTPS while `Config::HTTPS` is on.
String GetHttpsUrl(const String& url);

}  // namespace quorvel::Http
