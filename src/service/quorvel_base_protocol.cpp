// Building a request's address, and sending it.
#include <algorithm>

#include "framework/base/config.h"
#include "framework/base/digest.h"
#include "framework/base/jstring.h"
#include "framework/base/log.h"
#include "framework/base/regex.h"
#include "framework/base/string_ex.h"
#include "framework/base/url_encoder.h"
#include "framework/io/encrypter.h"
#include "framework/io/http.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/text/language.h"
#include "service/client_environment.h"
#include "service/notify_manager.h"
#include "service/quorvel_base.h"

namespace quorvel {
namespace {

constexpr int DEFAULT_LOG_LEVEL = 222;
constexpr int FOREIGN_HOST_VERSION = 100;

/// A script reference, taken apart.
struct ScriptReference {
    String path;
    String query;  ///< Pairs, each behind an "&".
};

ScriptReference SplitReference(const String& cgi) {
    static const Regex END_OF_PATH("[?&]");
    const RegexMatch end = END_OF_PATH.Match(cgi);
    if (!end) return {cgi, ""};
    return {cgi.Substring(0, end.Index()), "&" + cgi.Substring(end.Index() + 1)};
}

bool IsFullUrl(const String& path) {
    return path.StartsWith("http://") || path.StartsWith("https://");
}

/// `host` ends with "/" and the path follows it as it stands off the phones and when it names its own product folder,
/// so the address may hold "//", which the service accepts.
String FullPath(const String& host, const String& path) {
    static const Regex PRODUCT_FOLDER("/gm[0-9]+/cgi/");
    if (IsFullUrl(path)) return path;
    if (PRODUCT_FOLDER.IsMatch(path)) return host + path;
    const bool isPhone =
        Config::APPLI_TYPE == Config::APPLITYPE_ANDROID || Config::APPLI_TYPE == Config::APPLITYPE_IPHONE;
    return Concat(host, isPhone ? "android" : "", "/gm", Config::PID, "/cgi/", path);
}

/// The caller's pairs, then the standard ones that they lack.
String InnerQuery(String query, int appliVersion, const String& userId) {
    const std::pair<String, String> standardPairs[] = {{"pid", String::Of(Config::PID)},
                                                       {"ver", String::Of(appliVersion)},
                                                       {"userid", userId},
                                                       {"pkg", service::PackageName()}};
    for (const auto& [key, value] : standardPairs) {
        if (!query.Contains("&" + key)) query += QuorvelBase::MakeQuery(key, value);
    }
    query = query.Replace("&&", "&");
    return query.StartsWith("&") ? query.Substring(1) : query;
}

/// "gift" for ".../gift.php".
String BaseName(const String& path) {
    const String leaf = path.Substring(path.LastIndexOf(u'/') + 1);
    return leaf.Contains(u'.') ? leaf.Substring(0, leaf.LastIndexOf(u'.')) : leaf;
}

String Protect(const String& url, const Bytes& send, int logLevel) {
    const int mark = url.IndexOf(u'?');
    String protectedUrl = (mark < 0 ? url : url.Substring(0, mark)) + "?";
    if (mark >= 0 && mark + 1 < url.Length()) {
        const Bytes query = StringEx::GetBytes(url.Substring(mark + 1));
        Encrypter::Encode(query, service::QueryKey());
        const String scrambled = Base64::Encode(query);
        protectedUrl += "_1=" + URLEncoder::Encode(scrambled) + "&_2=" + MD5::GetValue(scrambled) + "&";
    }
    if (send) protectedUrl += "_3=" + MD5::GetValue(send) + "&";
    return Concat(protectedUrl, "hl=", Language::Japanese() ? "ja" : "en", "&log=", logLevel,
                  "&pkg=", service::PackageName());
}

String RevealQuery(const String& url) {
    static const Regex SCRAMBLED_PAIR("(?<=[?&])_1=([^&]*)");
    return SCRAMBLED_PAIR.ReplaceEach(url, [](const RegexMatch& pair) {
        const Bytes query = Base64::Decode(URLDecoder::Decode(pair.Group(1)));
        Encrypter::Decode(query, service::QueryKey());
        return JString::New(query);
    });
}

}  // namespace

QuorvelBase::ConnectObject::ConnectObject(QuorvelBase& base)
    : http_(Make<HttpObject>(false)), thread_(Thread::Current()), base_(base) {
    base_.connects_.push_back(this);
}

QuorvelBase::ConnectObject::~ConnectObject() {
    std::erase(base_.connects_, this);
}

String QuorvelBase::MakeQuery(const String& query, const String& param) {
    if (param.IsNullOrEmpty()) return "";
    // A backspace marks a text as not to be translated; it is no part of the value.
    const String value = URLEncoder::Encode(param.Replace("\b", ""));
    return Concat(query.StartsWith("&") ? "" : "&", query, query.EndsWith("=") ? "" : "=", value);
}

String QuorvelBase::MakeQuery(const String& query, int param) {
    return MakeQuery(query, String::Of(param));
}

String QuorvelBase::MakeUrl(const String& cgi, const Bytes& send) {
    return MakeUrl(this, appliVersion_, userId_, host_, cgi, send);
}

String QuorvelBase::MakeUrl(QuorvelBase* client, int appliVersion, const String& userId, const String& host,
                            const String& cgi, const Bytes& send) {
    const ScriptReference script = SplitReference(cgi);
    const String query = "?" + InnerQuery(script.query, appliVersion, userId);
    String url = FullPath(host, script.path) + query;
    int logLevel = DEFAULT_LOG_LEVEL;
    if (client != nullptr) {
        if (!IsFullUrl(script.path)) url = client->Proc_changeUrl(url, script.path + query);
        const auto level = client->cgiLogLevel_.find(BaseName(script.path));
        if (level != client->cgiLogLevel_.end()) logLevel = level->second;
    }
    return Protect(url, send, logLevel);
}

String QuorvelBase::DecodeUrl(const String& url) {
    const String readable = URLDecoder::Decode(RevealQuery(url));
    const int queryStart = readable.IndexOf(u'?') + 1;
    if (queryStart == 0) return readable;

    std::vector<String> seen;
    String query = "";
    for (const String& pair : readable.Substring(queryStart).Split(u'&')) {
        const bool dropped = pair.StartsWith("_2=") || pair.StartsWith("hl=") || pair.StartsWith("log=");
        if (dropped || std::ranges::count(seen, pair) > 0) continue;
        query += seen.empty() ? pair : "&" + pair;
        seen.push_back(pair);
    }
    return readable.Substring(0, queryStart) + query;
}

Array<Bytes> QuorvelBase::Connect(const String& cgi, const Bytes& send, bool split, bool autoLogin) {
    QuorvelBase& client = GetInstance();
    Array<Bytes> parts;
    if (!cgi.IsNull()) {
        if (autoLogin && !OfflineMode && !client.login_) client.ConnectLogin(false, false);
        parts = client.HttpConnect(client.MakeUrl(cgi, send), send, true, split);
    }
    if (autoLogin && !OfflineMode) client.Connected(cgi, send, split);
    return parts;
}

Bytes QuorvelBase::Connect(const String& cgi, const Bytes& send) {
    return service::FirstPart(Connect(cgi, send, false, true));
}

Array<Bytes> QuorvelBase::HttpConnect(const String& url, const Bytes& send, bool check, bool split) {
    if (const Array<Bytes> batched = RegistConnectBatching(url, send, check, split)) return batched;
    for (ConnectObject* connection : connects_) {
        if (connection->thread_ == Thread::Current()) return Http::Connect(connection->http_, url, send, check, split);
    }
    return Http::Connect(url, send, check, split);
}

Bytes QuorvelBase::HttpConnect(const String& url, const Bytes& send, bool check) {
    return service::FirstPart(HttpConnect(url, send, check, false));
}

Bytes QuorvelBase::SConnect(const String& host, const String& cgi, const Bytes& send) {
    if (cgi.IsNull()) return nullptr;
    const String withScheme = host.StartsWith("http") ? host : "http://" + host;
    const String url = MakeUrl(nullptr, FOREIGN_HOST_VERSION, nullptr, Http::GetHttpsUrl(withScheme), cgi, send);
    return Http::Connect(url, send, true);
}

void QuorvelBase::Connected(const String& /*cgi*/, const Bytes& /*send*/, bool /*split*/) {
    const Ref<NotifyManager> notifications = NotifyManager::GetInstance();
    if (notifications && notifications->IsPushEnable()) {
        try {
            const String token = QuorvelPlugin::GetGCMRegistrationId();
            if (!token.IsNullOrEmpty() && token != gcmId_) {
                ConnectNotificationRegist(token);
                gcmId_ = token;
            }
        } catch (const Exception& error) {
            Log::Info(error);
        }
    }
    try {
        ConnectAccessCounter();
    } catch (const Exception&) {
        // The counts are kept, and go with the next request.
    }
    ExecuteAsyncConnects();
}

void QuorvelBase::ConnectNotificationRegist(const String& gcmId) {
    if (OfflineMode) return;
    const String query = MakeQuery("friendid", friendId_) + MakeQuery("mode", "regist") + MakeQuery("gcmid", gcmId);
    HttpConnect(MakeUrl("notification.php" + query), nullptr, true);
}

void QuorvelBase::ConnectNotificationSend(const String& friendId, const String& text, const String& key) {
    if (OfflineMode) return;
    const Ref<NotifyManager> notifications = NotifyManager::GetInstance();
    if (notifications && !notifications->IsPushEnable()) {
        Log::Info("プッシュ通知が無効になっています。QuorvelBase.SetPushNotification で有効にしてください。");
        return;
    }
    Connect("notification.php" + MakeQuery("friendid", friendId_) + MakeQuery("mode", "send") +
                MakeQuery("to_friendid", friendId) + MakeQuery("key", key),
            StringEx::GetBytes(text));
}

}  // namespace quorvel
