/*
 * Sends one HTTP request at a time and blocks the calling thread until the reply is read, the
 * request fails or the player declines a retry. The request object is made, polled, read and
 * disposed of on the UI thread, while the caller sleeps between polls. A failure found there is
 * kept in a field and raised on the calling thread, which then completes the error code and
 * address for the getters. A try that goes out clears that state first, so the getters describe
 * the latest one.
 */
#include "framework/io/http_object.h"

#include <vector>

#include "framework/base/boxed.h"
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/clock_time.h"
#include "framework/base/config.h"
#include "framework/base/exceptions.h"
#include "framework/base/jcalendar.h"
#include "framework/base/jstring.h"
#include "framework/base/log.h"
#include "framework/base/string_ex.h"
#include "framework/base/string_util.h"
#include "framework/io/encode_util.h"
#include "framework/io/http.h"
#include "framework/io/stream_util.h"
#include "framework/platform/dialog.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/text/language.h"
#include "host/web_request.h"
#include "runtime/clock.h"
#include "runtime/thread.h"

namespace quorvel {
namespace {

constexpr int TIMEOUT_MILLIS = 60'000;
constexpr int POLL_MILLIS = 10;

/// Between two retry dialogs, so that the player sees that something was tried.
constexpr int RETRY_PAUSE_MILLIS = 500;

/// "OK" or an error's two letters; a line break follows when there is more.
constexpr int STATUS_SIZE = 2;
constexpr int HEADER_SIZE = STATUS_SIZE + 1;

enum class Stage { Begun = 1, Prepared, Started, Polled, Finished, Read };

void Trace(Stage stage) {
    QuorvelPlugin::LogAndroidOnly(Concat("[HttpObject._connect] ", static_cast<int>(stage)));
}

/// True when the player wants another try. A dialog that the framework draws cannot be waited for, so it only informs.
bool AskToRetry() {
    const bool japanese = Language::Japanese();
    const int type = Config::GUI_DIALOG ? Dialog::DIALOG_ERROR : Dialog::DIALOG_YESNO;
    const Ref<Dialog> dialog = Make<Dialog>(type, japanese ? "接続確認" : "Connection");
    dialog->SetText(japanese
                        ? "ネットワーク接続に失敗しました。\n電波が無いか、通信が許可されていない可能性があります。"
                        : "Failure to network connection. \n"
                          "Or radio waves do not, there is a possibility that the communication is not permitted.");
    if (type == Dialog::DIALOG_YESNO) dialog->SetButtons(String(japanese ? "再接続,中止" : "Retry,Cancel").Split(u','));
    // Show comes first so that the dialog appears in both kinds; the error kind then gives false
    // whatever it returned, which ends the retries in Connect.
    return dialog->Show() == Dialog::BUTTON_YES && type == Dialog::DIALOG_YESNO;
}

std::vector<uint8_t> MakeBody(const Bytes& send, bool marked) {
    // A copy, so the caller's array stays as it was and a retry can build the body from it again.
    std::vector<uint8_t> body(send.begin(), send.end());
    if (marked) {
        const Bytes mark = EncodeUtil::IntToByteAry(HttpObject::SEND_MARK, true);
        body.insert(body.end(), mark.begin(), mark.end());
    }
    return body;
}

Array<Bytes> ReadParts(const Bytes& reply, int offset, bool split) {
    ByteArrayInputStream payload(reply, offset, reply.Length() - offset);
    // Without split there is exactly one part, even for an empty payload, which the shorter
    // Connect relies on when it takes element 0. With split an empty payload gives no parts at
    // all.
    if (!split) return Array<Bytes>(1, StreamUtil::Read(payload, payload.Available()));

    std::vector<Bytes> parts;
    while (payload.Available() > 0) {
        parts.push_back(StreamUtil::Read(payload, true));
        if (!parts.back()) throw IOException("A part of the reply has a negative length");
    }
    return Array<Bytes>::From(parts);
}

String TwoDigits(int value) {
    return Concat(value < 10 ? "0" : "", value);
}

}  // namespace

HttpObject::HttpObject(bool retryEnable) : IsRetryEnable(retryEnable) {}

// Defined here because the header only declares WebRequest, and the unique_ptr needs the complete
// type to delete it.
HttpObject::~HttpObject() = default;

Array<Bytes> HttpObject::Connect(const String& url, const Bytes& send, bool check, bool split) {
    for (int dialogsShown = 0;; dialogsShown++) {
        try {
            return ConnectOnce(url, send, check, split);
        } catch (const Exception&) {
            // Only a time-out or a failed transfer sets this, and only with IsRetryEnable on; a
            // server error, an interruption or a reply that does not parse is passed on at once.
            if (!askRetry_) throw;
            if (dialogsShown > 0) Thread::Sleep(RETRY_PAUSE_MILLIS);
            if (!AskToRetry()) throw;
        }
    }
}

Bytes HttpObject::Connect(const String& url, const Bytes& send, bool check) {
    return Connect(url, send, check, false)[0];
}

Array<Bytes> HttpObject::ConnectOnce(const String& url, const Bytes& send, bool check, bool split) {
    Trace(Stage::Begun);
    askRetry_ = false;

    // The service no longer has this script.
    if (url.Contains("get_score.php")) return Array<Bytes>(1, StringEx::GetBytes("OK\n0,0"));

    ResetErrorState();
    String address = url + (url.Contains(u'?') ? "&" : "?") + GetTimeStampParam();
    if (Config::TRACE_URL && Config::PRINT) Log::Info("[URL] " + address);
    std::optional<std::vector<uint8_t>> body;
    // Per connection too: switching the shared setting off for one request would strip the mark from other threads.
    if (send) body = MakeBody(send, Config::POST_MARK && IsPostMarkEnable);
    Trace(Stage::Prepared);

    try {
        // The time limit runs on the steady clock: setting the device clock must neither end a request at once nor
        // let it wait for ever.
        const int64_t begin = Clock::SteadyMillis();
        // Inside the try, so that this failure too leaves a code and an address for the getters.
        if (!Config::INTERNET) throw Exception("インターネット通信は無効です！。Config.INTERNETを確認してください。");
        address = Http::GetHttpsUrl(address);
        StartRequest(address, std::move(body));
        AwaitReply(begin);
        const Array<Bytes> parts = ui::Call([&] { return ProcessReply(check, split); });
        // ProcessReply reports its failure here, with null as its result, so this must come before
        // the parts are handed out.
        if (error_) std::rethrow_exception(error_);
        Trace(Stage::Read);
        DisposeRequest();
        return parts;
    } catch (const Exception&) {
        errorUrl_ = address;
        // A code parsed from the server's reply is kept. One that is still 0, because there was
        // none or the server itself sent 0, becomes -98, so that a failure does not read as
        // success.
        if (errorCode_ == Http::HTTP_OK) errorCode_ = Http::HTTP_NG;
        DisposeRequest();
        throw;
    }
}

/// Disposing a request cannot fail, nor can an interruption of the worker cut it short.
void HttpObject::DisposeRequest() {
    const Thread::Uninterruptible whole;
    if (http_) ui::Run([this] { http_.reset(); });
}

void HttpObject::ResetErrorState() {
    errorUrl_ = nullptr;
    errorCode_ = Http::HTTP_OK;
    errorText_ = nullptr;
    errorTextOrg_ = nullptr;
    error_ = nullptr;
    interrupted_ = false;
}

void HttpObject::StartRequest(const String& url, std::optional<std::vector<uint8_t>> body) {
    ui::Run([&] { http_ = std::make_unique<host::WebRequest>(url.Utf8(), std::move(body)); });
    Trace(Stage::Started);
}

/// Afterwards `http_` is a finished request, or null when it timed out or was interrupted.
void HttpObject::AwaitReply(int64_t begin) {
    const auto poll = [&] {
        // Done is tested before the clock, so a reply that is complete at this poll counts even
        // past 60,000 ms. A null request means that Interrupt dropped it.
        if (!http_ || http_->IsDone()) return true;
        if (Clock::SteadyMillis() - begin >= TIMEOUT_MILLIS) http_.reset();
        return !http_;
    };
    while (true) {
        const bool finished = ui::Call(poll);
        Trace(Stage::Polled);
        if (finished) break;
        Thread::Sleep(POLL_MILLIS);
    }
    Trace(Stage::Finished);
}

Array<Bytes> HttpObject::ProcessReply(bool check, bool split) {
    // Comes before the null test: an interruption also leaves http_ null, which would otherwise be
    // taken for a time-out and could bring up the retry dialog.
    if (interrupted_) {
        error_ = std::make_exception_ptr(InterruptedException("interrupted"));
        askRetry_ = false;
        return nullptr;
    }
    const std::optional<std::string> failure = http_ ? http_->GetError() : "timeout";
    if (failure) {
        error_ = std::make_exception_ptr(IOException(*failure));
        askRetry_ = IsRetryEnable;
        return nullptr;
    }
    const Bytes reply = Bytes::From(http_->GetReply());
    const int payloadOffset = check ? CheckHeader(reply) : 0;
    // The offset cannot tell: CheckHeader returns 0 for a bad reply, and 0 is also the offset when
    // no check is asked for.
    if (error_) return nullptr;
    return ReadParts(reply, payloadOffset, split);
}

/// Returns where the payload of a good reply begins; a bad one sets `error_`.
int HttpObject::CheckHeader(const Bytes& reply) {
    if (reply.Length() < STATUS_SIZE) {
        error_ = std::make_exception_ptr(IOException(Concat("response ", reply.Length(), " bytes")));
        return 0;
    }
    // A bare "OK" has no line break, so the offset is 2 and the payload empty; for "OK\n5" it is 3
    // and the payload is "5".
    const int payloadOffset = std::min(reply.Length(), HEADER_SIZE);
    if (reply[0] == 'O' && reply[1] == 'K') return payloadOffset;

    errorTextOrg_ = JString::New(reply);
    // For "NG\n-1\nBusy|wait" the text passed on is "-1\nBusy|wait", which gives the code -1 and a
    // message of two lines, "Busy" and "wait".
    ParseErrorReply(JString::New(reply, payloadOffset, reply.Length() - payloadOffset));
    if (Config::PRINT) Log::Info(Concat("Http\t\t[error]", errorCode_, ":", errorText_));
    error_ = std::make_exception_ptr(QuorvelException("http error", errorText_));
    return 0;
}

/// The service answers with a code and a message, a line each. Anything else is shown whole, without its markup.
void HttpObject::ParseErrorReply(const String& text) {
    const Array<String> lines = StringUtil::Split(text, "\n");
    if (lines.Length() == 0) return;
    try {
        errorCode_ = JInteger::ParseInt(lines[0]);
        if (lines.Length() > 1) errorText_ = lines[1].Replace(u'|', u'\n');
    } catch (const Exception&) {
        errorCode_ = Http::HTTP_NG;
        errorText_ = text.Replace(u'<', u'(').Replace(u'>', u')').Replace(u'\n', u' ');
    }
}

void HttpObject::MarkFailed() {
    if (errorCode_ == Http::HTTP_OK) errorCode_ = Http::HTTP_NG;
}

void HttpObject::Interrupt() {
    // Dropping the request ends the wait: the next poll finds it null, and ProcessReply turns this
    // flag into the exception.
    interrupted_ = true;
    http_.reset();
    errorUrl_ = nullptr;
    errorCode_ = Http::HTTP_NG;
}

String HttpObject::GetErrorText() const {
    if (!errorText_.IsNull()) return errorText_;
    if (Language::Japanese()) return Language::TranslateText("通信を許可し電波状況<br>を確認して下さい");
    return "Make sure to allow connection to network and<br>check your signal quality.";
}

int HttpObject::PopErrorCode() {
    return std::exchange(errorCode_, Http::HTTP_OK);
}

String HttpObject::PopErrorText() {
    // Read through the getter, so the fallback advice comes back when no text is stored, and again
    // on a second call.
    const String text = GetErrorText();
    errorText_ = nullptr;
    return text;
}

String HttpObject::PopErrorUrl() {
    return std::exchange(errorUrl_, nullptr);
}

String HttpObject::GetTimeStampParam() {
    JCalendar now;
    now.SetTimeInMillis(ClockTime::GetTime());
    // MONTH counts from 0, as in Java. For month 3, day 7, at 09:05:03 the digits after the year
    // are 0307090503.
    String stamp = Concat("_ts=", now.Get(JCalendar::YEAR), TwoDigits(now.Get(JCalendar::MONTH) + 1));
    for (const int field : {JCalendar::DATE, JCalendar::HOUR_OF_DAY, JCalendar::MINUTE, JCalendar::SECOND}) {
        stamp += TwoDigits(now.Get(field));
    }
    return stamp;
}

}  // namespace quorvel
