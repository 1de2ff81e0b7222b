#include "service/notify_manager.h"

#include "framework/app/application.h"
#include "framework/base/config.h"
#include "framework/base/jlocale.h"
#include "framework/base/log.h"
#include "framework/base/regex.h"
#include "framework/base/string_ex.h"
#include "framework/base/string_util.h"
#include "framework/base/url_encoder.h"
#include "framework/io/player_prefs.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/text/language.h"
#include "service/client_environment.h"
#include "service/quorvel_base.h"

namespace quorvel {
namespace {

constexpr const char* TOKEN_PREF = "@GCM_ID";
constexpr int NO_KEY = -1;

/// The options, with an importance level in front unless they name one.
String WithLevel(const String& customField, int level) {
    static const Regex HAS_LEVEL(R"(\b@level\s)");
    return HAS_LEVEL.IsMatch(customField + "") ? customField : Concat("@level ", level, " ", customField);
}

String Multiline(int id, const String& customField) {
    return Concat("@id ", id, " @multiline on ", customField);
}

String OrLanguageCode(const String& code) {
    return code.IsNullOrEmpty() ? Language::GetLanguageCode() : code;
}

void SendToken() {
    const String token = QuorvelPlugin::GetGCMRegistrationId();
    if (token.IsNullOrEmpty()) return;
    const JLocale& locale = JLocale::GetDefault();
    const auto encode = [](const String& value) { return URLEncoder::Encode(value + ""); };
    const String form =
        Concat("fcm=", encode(token), "&adid=", encode(IApplication::instance_->GetAdvertisingId()),
               "&country=", encode(OrLanguageCode(locale.GetCountry())), "&pkg=", encode(service::PackageName()),
               "&pid=", encode(String::Of(Config::PID)), "&lang=", encode(OrLanguageCode(locale.GetLanguage())));
    // Unmarked on its own connection rather than by switching the shared marker off and back, which would strip the
    // mark from another thread's post sent meanwhile.
    HttpObject connection(false);
    connection.IsPostMarkEnable = false;
    connection.Connect(Config::QUORVEL_NOTIFICATION_SERVER + "notification.php", StringEx::GetBytes(form), false);
    ui::Run([&] {
        PlayerPrefs::SetString(TOKEN_PREF, token);
        PlayerPrefs::Save();
    });
}

}  // namespace

NotifyManager::NotifyManager() {
    try {
        const Array<String> saved =
            StringUtil::Split(PlayerPrefs::GetString(NOTIFY_DATA_PREFS), "\n", false, true, false);
        values_.assign(saved.begin(), saved.end());
    } catch (const Exception& error) {
        Log::Info(error);
    }
    try {
        filterLevel_ = QuorvelPlugin::GetNotificationFilter();
    } catch (const Exception& error) {
        Log::Info(error);
    }
}

void NotifyManager::SendString(int id, int64_t delay, const String& text, const String& customField) {
    QuorvelPlugin::SendNotification(delay, text, Concat("@id ", id, " ", WithLevel(customField, 0)));
}

void NotifyManager::SendString(int64_t delay, const String& text, const String& customField) {
    SendString(0, delay, text, customField);
}

void NotifyManager::SendText(int id, int64_t delay, const String& text, const String& customField) {
    SendString(0, delay, text, Multiline(id, customField));
}

void NotifyManager::SendText(int64_t delay, const String& text, const String& customField) {
    SendText(0, delay, text, customField);
}

void NotifyManager::DoNotify() {
    if (!QuorvelBase::GetInstance().IsGamePlaying()) return;
    QuorvelPlugin::CancelNotifications(false, true);
    OnNotify();
}

void NotifyManager::DoCancel() {
    QuorvelPlugin::CancelNotifications(true, QuorvelBase::GetInstance().IsGamePlaying());
}

void NotifyManager::SetFilterLevel(int level) {
    filterLevel_ = level;
    QuorvelPlugin::SetNotificationFilter(level);
}

void NotifyManager::UpdateValues() {
    if (!QuorvelBase::IsInstalled()) return;
    try {
        const Array<String> arrived = QuorvelPlugin::GetNotificationData();
        if (!arrived || arrived.Length() == 0) return;
        values_.insert(values_.end(), arrived.begin(), arrived.end());
        SaveValues();
        QuorvelPlugin::RemoveNotificationData();
        OnReceiveValue();
    } catch (const Exception& error) {
        Log::Info(error);
    }
}

String NotifyManager::GetValue(int index) const {
    return index >= 0 && index < GetValuesNum() ? values_[index] : nullptr;
}

void NotifyManager::RemoveValues(const Array<int>& indices) {
    for (int index = GetValuesNum() - 1; index >= 0; index--) {
        if (std::ranges::count(indices, index) > 0) values_.erase(values_.begin() + index);
    }
    SaveValues();
}

void NotifyManager::ClearValues() {
    values_.clear();
    SaveValues();
}

void NotifyManager::SaveValues() {
    try {
        PlayerPrefs::SetString(NOTIFY_DATA_PREFS, StringUtil::Join("\n", values_));
        PlayerPrefs::Save();
    } catch (const Exception& error) {
        Log::Info(error);
    }
}

void NotifyManager::RegistFcmToken() {
    Make<Thread>([] {
        try {
            SendToken();
        } catch (const Exception& error) {
            Log::Info(error);
        }
    })->Start();
}

void NotifyManager::SendPushString(int id, const String& friendId, const String& text, const String& customField) {
    const String options = WithLevel(customField, 1);
    if (!QuorvelBase::IsInstalled()) return;
    const String message = Concat("@id ", id, "@text ", text, " ", options);
    QuorvelBase::GetInstance().ConnectNotificationSend(friendId, message, id == NO_KEY ? nullptr : String::Of(id));
}

void NotifyManager::SendPushString(const String& friendId, const String& text, const String& customField) {
    SendPushString(DEFAULT_PUSH_ID, friendId, text, customField);
}

void NotifyManager::SendPushText(int id, const String& friendId, const String& text, const String& customField) {
    SendPushString(DEFAULT_PUSH_ID, friendId, text, Multiline(id, customField));
}

void NotifyManager::SendPushText(const String& friendId, const String& text, const String& customField) {
    SendPushText(DEFAULT_PUSH_ID, friendId, text, customField);
}

}  // namespace quorvel
