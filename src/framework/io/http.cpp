#include "framework/io/http.h"

#include <vector>

#include "framework/base/config.h"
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
    Weak<Thread> thread;
    Ref<HttpObject> http;
    bool connecting = false;
};

/// The most recently used comes first. Nothing blocks while it is walked, so the world lock is all that it needs.
std::vector<HttpThread> httpThreads;

auto FindOwnRecord() {
    const Ref<Thread> caller = Thread::Current();
    return std::find_if(httpThreads.begin(), httpThreads.end(),
                        [&](const HttpThread& record) { return record.thread == caller; });
}

bool IsIdle(const HttpThread& record) {
    return !record.connecting;
}

/// Makes `http` the calling thread's connection, at the front of the list.
void Record(const Ref<HttpObject>& http, bool connecting) {
    if (const auto own = FindOwnRecord(); own != httpThreads.end()) {
        httpThreads.erase(own);
    } else if (httpThreads.size() >= MAX_RECORDS) {
        const auto stalest = std::find_if(httpThreads.rbegin(), httpThreads.rend(), IsIdle);
        if (stalest != httpThreads.rend()) httpThreads.erase(std::prev(stalest.base()));
    }
    httpThreads.insert(httpThreads.begin(), {Thread::Current(), http, connecting});
}

/// The connection whose error state the calling thread sees; null before the first request.
Ref<HttpObject> GetHttp() {
    if (httpThreads.empty()) return nullptr;
    auto record = FindOwnRecord();
    if (record == httpThreads.end()) record = std::find_if(httpThreads.begin(), httpThreads.end(), IsIdle);
    return record != httpThreads.end() ? record->http : httpThreads.front().http;
}

/// The setting lists hosts that move for HTTPS, as in "old.example=new.example,other.example=new.example".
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

Array<Bytes> Connect(const Ref<HttpObject>& http, const String& url, const Bytes& send, bool check, bool split) {
    Record(http, true);
    const Finally becomeIdle([&] { Record(http, false); });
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

void Interrupt() {
    for (const HttpThread& record : httpThreads) {
        if (record.connecting) record.http->Interrupt();
    }
}

String GetHttpsUrl(const String& url) {
    return Config::HTTPS ? ReplaceHttpsHosts(url).Replace("http://", "https://") : url;
}

}  // namespace quorvel::Http
