#include "framework/io/http.h"

#include <algorithm>
#include <vector>

#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/io/http_object.h"
#include "framework/platform/quorvel_plugin.h"
#include "host/settings.h"
#include "runtime/thread.h"

namespace quorvel::Http {
namespace {

/// Beyond this many records, each new one displaces an idle one.
constexpr size_t MAX_RECORDS = 20;

/// A thread's latest connection.
struct HttpThread {
    Weak<Thread> thread_;
    Ref<HttpObject> http_;
    bool connect_ = false;  ///< A request of this thread is in progress.
};

/// The most recently used comes first. Nothing blocks while it is walked, so the world lock stands for a lock of its
/// own: every thread that touches it holds that.
std::vector<HttpThread> httpThreads_;

auto FindOwnRecord() {
    const Ref<Thread> caller = Thread::Current();
    return std::find_if(httpThreads_.begin(), httpThreads_.end(),
                        [&](const HttpThread& record) { return record.thread_ == caller; });
}

bool IsIdle(const HttpThread& record) {
    return !record.connect_;
}

/// Moves the calling thread's record to the front, making one when it has none, and gives it `http`.
Ref<HttpObject> MakeHttp(Ref<HttpObject> http) {
    auto own = FindOwnRecord();
    if (own == httpThreads_.end()) {
        httpThreads_.insert(httpThreads_.begin(), {Thread::Current(), nullptr, true});
        if (httpThreads_.size() > MAX_RECORDS) {
            const auto stalest = std::find_if(httpThreads_.rbegin(), httpThreads_.rend(), IsIdle);
            if (stalest != httpThreads_.rend()) httpThreads_.erase(std::prev(stalest.base()));
        }
    } else if (own != httpThreads_.begin()) {
        std::rotate(httpThreads_.begin(), own, std::next(own));
    }
    HttpThread& record = httpThreads_.front();
    record.http_ = std::move(http);
    record.connect_ = true;
    return record.http_;
}

/// After a request, successful or not: the calling thread's record to the front, and idle.
void EndConnect() {
    const auto own = FindOwnRecord();
    if (own == httpThreads_.end()) return;
    std::rotate(httpThreads_.begin(), own, std::next(own));
    httpThreads_.front().connect_ = false;
}

/// The connection whose error state the calling thread sees; null before the first request.
Ref<HttpObject> GetHttp() {
    if (httpThreads_.empty()) return nullptr;
    auto record = FindOwnRecord();
    if (record == httpThreads_.end()) record = std::find_if(httpThreads_.begin(), httpThreads_.end(), IsIdle);
    return record != httpThreads_.end() ? record->http_ : httpThreads_.front().http_;
}

/// The setting lists hosts that move for HTTPS, as in "old.example=new.example,other.example=new.example": the pairs
/// of `HTTP_TO_HTTPS`, whose host names are the installation's to give.
String ReplaceHttpsHosts(String url) {
    for (const String& pair : host::settings::GetString("server.https_hosts").Split(u',')) {
        const int equals = pair.IndexOf(u'=');
        if (equals > 0) url = url.Replace(pair.Substring(0, equals).Trim(), pair.Substring(equals + 1).Trim());
    }
    return url;
}

}  // namespace

Array<Bytes> Connect(const String& url, const Bytes& send, bool check, bool split) {
    return Connect(Make<HttpObject>(IsRetryEnable), url, send, check, split);
}

Array<Bytes> Connect(const Ref<HttpObject>& connection, const String& url, const Bytes& send, bool check, bool split) {
    const Ref<HttpObject> http = MakeHttp(connection);
    const Finally becomeIdle(EndConnect);
    if (Config::DEBUG && ui::IsUiThread()) {
        QuorvelPlugin::ShowToast("UIスレッドで通信が行われました。\niOS版ではフリーズします。\n" + url, 0);
    }
    return http->Connect(url, send, check, split);
}

Bytes Connect(const String& url, const Bytes& send, bool check) {
    return Connect(url, send, check, false)[0];
}

int GetErrorCode() {
    const Ref<HttpObject> http = GetHttp();
    return http ? http->GetErrorCode() : HTTP_OK;
}

String GetErrorText() {
    const Ref<HttpObject> http = GetHttp();
    return http ? http->GetErrorText() : "";
}

String GetErrorText2() {
    const Ref<HttpObject> http = GetHttp();
    return http ? http->GetErrorText2() : "";
}

String GetErrorUrl() {
    const Ref<HttpObject> http = GetHttp();
    return http ? http->GetErrorUrl() : "";
}

int PopErrorCode() {
    const Ref<HttpObject> http = GetHttp();
    return http ? http->PopErrorCode() : HTTP_OK;
}

String PopErrorText() {
    const Ref<HttpObject> http = GetHttp();
    return http ? http->PopErrorText() : "";
}

String PopErrorUrl() {
    const Ref<HttpObject> http = GetHttp();
    return http ? http->PopErrorUrl() : "";
}

void FailUnreadableReply(const Exception& cause) {
    if (const Ref<HttpObject> http = GetHttp()) http->MarkFailed();
    throw IOException(Concat("The reply does not read: ", cause.Message()));
}

void Interrupt() {
    for (const HttpThread& record : httpThreads_) {
        if (!record.connect_) continue;
        try {
            record.http_->Interrupt();
        } catch (const Exception& e) {
            Log::Info(e);
        }
    }
}

String GetHttpsUrl(const String& url) {
    return Config::HTTPS ? ReplaceHttpsHosts(url).Replace("http://", "https://") : url;
}

}  // namespace quorvel::Http
