// The bridge's life cycle, the facts of the device, and its dialogs, notifications and permissions.
#include "framework/platform/quorvel_plugin.h"

#include <algorithm>
#include <cctype>

#include "framework/app/application.h"
#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/base/java_plugin.h"
#include "framework/base/jsystem.h"
#include "framework/base/log.h"
#include "framework/base/regex.h"
#include "framework/platform/ad_mob_view.h"
#include "framework/platform/desktop_dialog.h"
#include "framework/platform/device_call.h"
#include "framework/platform/tessel_util.h"
#include "host/machine.h"
#include "host/renderer.h"

namespace quorvel::QuorvelPlugin {
namespace {

using host::Device;

constexpr int DEFAULT_SDK = 21;
constexpr int FIRST_SDK_WITH_USERS = 17;
constexpr int NO_ANSWER = -1;

/// Keys and fingers that are down must not stay so behind a dialog.
void Deactivate() {
    if (IApplication::instance_) IApplication::instance_->Deactivate();
}

String FirstOf(const Array<String>& reply) {
    return reply && reply.Length() > 0 ? reply[0] : nullptr;
}

int ShowDesktopDialog(int type, const String& title, const String& msg, const String& buttons) {
    String answer = FirstOf(tessel::Dialog::ShowTesselDialog({"dialog", String::Of(type), title, msg, buttons}));
    if (answer.IsNull()) answer = FirstOf(tessel::Dialog::ShowTesselDialog({"dialog", String::Of(type), title, msg}));
    // A desktop without a dialog program answers neither time; that is no answer rather than a failure of the caller.
    return answer.IsNull() ? NO_ANSWER : JInteger::ParseInt(answer);
}

String FindReferrerValue(const String& referrer, const String& key) {
    for (int position = 0; position < referrer.Length();) {
        const int equals = referrer.IndexOf(u'=', position);
        if (equals < 0) break;
        const int ampersand = referrer.IndexOf(u'&', equals);
        const int end = ampersand < 0 ? referrer.Length() : ampersand;
        if (referrer.Substring(position, equals - position).Trim() == key) {
            return referrer.Substring(equals + 1, end - equals - 1);
        }
        position = end + 1;
    }
    return nullptr;
}

}  // namespace

bool IsDeviceBuild() {
    return Config::APPLI_TYPE == Config::APPLITYPE_ANDROID && !Config::TESSEL_EDITOR;
}

/// The device stands in for the plugin and its classes, and is bound already. It keeps no clock of its own to be told
/// about, so there is no clock receiver to switch.
void Init(int language, bool log) {
    JavaPlugin::Init();
    AdMobPlugin::Init();
    TellDevice(&Device::Init, language, log);
    SetParam("TESSEL_VERSION", TesselUtil::ENGINE_VERSION);
}

void Finish() {
    TellDevice(&Device::Finish);
}

void LogAndroidOnly(const String& text) {
    if (IsDeviceBuild() && Config::PRINT) Log::Info(text);
}

void SetParam(const String& key, const String& value) {
    TellOutsideEditor(&Device::SetParam, key, value);
}

String GetParam(const String& key) {
    return AskOutsideEditor<String>("", &Device::GetParam, key);
}

int GetSDK() {
    if (sdk_ == -1) sdk_ = AskDevice(DEFAULT_SDK, &Device::GetSdk);
    return sdk_;
}

String GetRelease() {
    if (release_.IsNull()) release_ = AskDevice<String>("5.0", &Device::GetRelease);
    return release_;
}

String GetReleaseNumber() {
    static const Regex OTHER_CHARACTERS("[^0-9.]");
    const String number = OTHER_CHARACTERS.Replace(GetRelease(), "");
    return number.IsNullOrEmpty() ? "7.0" : number;
}

String GetModel() {
    return AskDevice<String>(Config::TESSEL_EDITOR ? "Editor" : "Android", &Device::GetModel);
}

String GetPackageName() {
    if (packageName_.IsNull()) packageName_ = AskDevice<String>("", &Device::GetPackageName);
    return packageName_;
}

int GetTesselVarsion() {
    if (tesselVarsion_ == UNREAD) {
        tesselVarsion_ = JInteger::ParseInt(TesselUtil::NumericPart(TesselUtil::ENGINE_VERSION).Replace(".", ""));
    }
    return tesselVarsion_;
}

bool IsTablet() {
    if (isTablet_ == -1) isTablet_ = AskDevice(false, &Device::IsTablet) ? 1 : 0;
    return isTablet_ == 1;
}

int64_t GetSerialNumberForUser() {
    return GetSDK() < FIRST_SDK_WITH_USERS ? 0 : AskDevice<int64_t>(0, &Device::GetUserSerial);
}

bool IsOwner() {
    return GetSerialNumberForUser() == 0;
}

bool IsDeviceSoundStopOnResume() {
    constexpr std::array MODELS = {"SC-56B", "SM-A226B", "SM-A225F", "SM-A225M", "SCV48", "SC-41A", "SM-A415x"};
    const String platform = Config::GetPlatform();
    return !platform.IsNull() &&
           std::ranges::any_of(MODELS, [&](const char* model) { return platform.Contains(model); });
}

bool SupportsDepth24() {
    if (!IsDeviceBuild()) return true;
    std::string list = host::GetExtensionList();
    std::ranges::transform(list, list.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return list.find("gl_oes_depth24") != std::string::npos;
}

Array<int> GetBatteryInfo() {
    return AskDevice(Array<int>(2), &Device::GetBatteryInfo);
}

bool SetClockTime(int64_t time, int precision) {
    LogAndroidOnly("[QuorvelPlugin.SetClockTime] 1");
    TellDevice([&](Device& device) {
        LogAndroidOnly("[QuorvelPlugin.SetClockTime] [RunOnUiThread] 1-1");
        LogAndroidOnly("[QuorvelPlugin.SetClockTime] [RunOnUiThread] 1-2");
        device.SetClockTime(time, precision);
        LogAndroidOnly("[QuorvelPlugin.SetClockTime] [RunOnUiThread] 1-3");
    });
    LogAndroidOnly("[QuorvelPlugin.SetClockTime] 2");
    return IsDeviceBuild();
}

int64_t GetClockTime() {
    // Read on the calling thread, without a UI task: workers read the time all along, also in the middle of packing a
    // save, and one that waited for the UI thread would give the world up, so that the UI thread and other workers
    // could change the game in the middle of what it packs. The device's clock may be read from any thread.
    return IsDeviceBuild() ? Device::Get().GetClockTime() : JSystem::CurrentTimeMillis();
}

int ShowDialog(int type, const String& title, const String& msg, const String& buttons) {
    return ui::Call([&] {
        Deactivate();
        if (Config::GUI_DIALOG) return NO_ANSWER;
        if (IsDeviceBuild()) return Device::Get().ShowDialog(type, title, msg, buttons);
        return ShowDesktopDialog(type, title, msg, buttons);
    });
}

String ImeOnBlock(const String& text, int displayMode, int inputMode) {
    const String entered = ui::Call([&] {
        Deactivate();
        if (IsDeviceBuild()) return Device::Get().ImeOnBlock(text, displayMode, inputMode);
        if (Config::APPLI_TYPE == Config::APPLITYPE_IPHONE && !Config::TESSEL_EDITOR) return text;
        return FirstOf(tessel::Dialog::ShowTesselDialog({"ime", text}));
    });
    // An entry that was cancelled, or a desktop without a dialog program, keeps the text: callers write what comes
    // back where the text stood, and have no case for none.
    return entered.IsNull() ? text : entered;
}

void ShowToast(const String& text, int duration) {
    if (!IsDeviceBuild()) Log::Println(text);
    TellDevice(&Device::ShowToast, text, duration);
}

void Vibrator(const Array<int64_t>& pattern) {
    TellDevice(&Device::Vibrate, pattern);
}

bool HasPermission(const String& name) {
    return name.IsNullOrEmpty() || AskDevice(true, &Device::HasPermission, name);
}

bool CheckPermissionConfirmAfter(const String& name) {
    return !name.IsNullOrEmpty() && AskDevice(false, &Device::CheckPermissionConfirmAfter, name);
}

void RequestPermission(const String& name, bool changeReboot) {
    IApplication::GetCurrentApp().RequestPermission(name, nullptr, changeReboot, nullptr);
}

void RequestPermission2(const String& name) {
    if (!name.IsNullOrEmpty()) TellDevice(&Device::RequestPermission, name);
}

void LaunchSetting() {
    TellDevice(&Device::LaunchSetting);
}

void ShowDetailsSettings() {
    TellDevice(&Device::ShowDetailsSettings);
}

void SendNotification(int64_t delay, const String& text, const String& option) {
    TellDevice([&](Device& device) { device.SendNotification(JSystem::CurrentTimeMillis() + delay, text, option); });
}

void CancelNotifications(bool notify, bool alarm) {
    if (notify || alarm) TellDevice(&Device::CancelNotifications, notify, alarm);
}

Array<String> GetNotificationData() {
    return AskDevice(Array<String>(0), [](Device& device) { return Array<String>::From(device.notificationData); });
}

void RemoveNotificationData() {
    TellDevice([](Device& device) { device.notificationData.clear(); });
}

int GetNotificationFilter() {
    return AskDevice(0, &Device::notificationFilter);
}

void SetNotificationFilter(int filterLevel) {
    TellDevice([&](Device& device) { device.notificationFilter = filterLevel; });
}

void SetNotificationBackground(bool background) {
    TellDevice([&](Device& device) { device.inBackground = background; });
}

String GetGCMRegistrationId() {
    return AskDevice(String(), &Device::pushToken);
}

void SetGCMRegistrationId(const String& regId) {
    TellDevice([&](Device& device) { device.pushToken = regId; });
}

bool CheckPlayServices() {
    return AskDevice(false, &Device::HasPushServices);
}

String GetLaunchArguments() {
    return AskDevice<String>("", &Device::GetLaunchArguments);
}

String GetInstallReferrer(const String& key) {
    return ui::Call([&] {
        const String referrer = AskDevice(String(), &Device::GetInstallReferrer);
        return referrer.IsNull() || key.IsNull() ? referrer : FindReferrerValue(referrer, key);
    });
}

String GetAdvertisingId() {
    return AskDevice<String>(Config::TESSEL_EDITOR ? String(host::GetMachineName()) : String(""),
                             &Device::GetAdvertisingId);
}

}  // namespace quorvel::QuorvelPlugin
