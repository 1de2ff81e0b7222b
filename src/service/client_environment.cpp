#include "service/client_environment.h"

#include "framework/app/action_replay.h"
#include "framework/base/config.h"
#include "framework/base/jlocale.h"
#include "framework/base/string_ex.h"
#include "framework/io/http.h"
#include "framework/platform/quorvel_plugin.h"
#include "host/endpoints.h"
#include "host/settings.h"
#include "runtime/service_wire.h"

namespace quorvel::service {
namespace {

String ServerSetting(std::string_view key) {
    return host::settings::GetString(key, host::endpoints::GAME_SERVER);
}

}  // namespace

bool IsDevelopment() {
    return Config::DEBUG || ActionReplay::mode_ != ActionReplay::Modes::None;
}

String CommonServer(bool development) {
    return ServerSetting(development ? "endpoints.dev_common" : "endpoints.common");
}

String BackupServer() {
    return ServerSetting(IsDevelopment() ? "endpoints.dev_backup" : "endpoints.backup");
}

String NormaliseHost(const String& host) {
    const String withScheme = host.StartsWith("http") ? host : "http://" + host;
    return Http::GetHttpsUrl(withScheme.EndsWith("/") ? withScheme : withScheme + "/");
}

Bytes QueryKey() {
    return StringEx::GetBytes(host::settings::GetString("server.query_key", wire::DEFAULT_QUERY_KEY));
}

String PackageName() {
    return QuorvelPlugin::GetPackageName();
}

String CountryCode() {
    return JLocale::GetDefault().GetCountry();
}

Bytes FirstPart(const Array<Bytes>& parts) {
    return parts && parts.Length() > 0 ? parts[0] : nullptr;
}

Bytes SkipBytes(const Bytes& data, int count) {
    return Bytes::From(data.Span(count, data.Length() - count));
}

bool BeginsWith(const Bytes& data, std::string_view prefix) {
    return data && data.Length() >= std::ssize(prefix) && std::equal(prefix.begin(), prefix.end(), data.begin());
}

String DeviceModel() {
    if (Config::TESSEL_EDITOR) return "Editor";
    // The device's build property, read on the UI thread.
    return Config::APPLI_TYPE == Config::APPLITYPE_ANDROID ? QuorvelPlugin::GetModel() : "iOS";
}

}  // namespace quorvel::service
