// Device: the plugin that the framework believes a phone to have. These bodies are a desktop's: they do what a desktop
// can, and for the rest answer as a phone without that service would. Tests put a subclass in its place.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "runtime/runtime.h"

namespace host {

class TextEntry;

/// Work that the device does in the background: asked whether it still runs until it stops, then read.
class AsyncTask : public quorvel::Object {
public:
    virtual bool IsRunning() = 0;
    virtual quorvel::String GetResult() = 0;

    /// One that has ended already with `result`.
    static quorvel::Ref<AsyncTask> Finished(const quorvel::String& result);
};

/// A request to another app.
struct Intent {
    quorvel::String action;
    quorvel::String type;
    quorvel::String package;
    quorvel::String className;
    quorvel::String scheme;
    std::map<quorvel::String, quorvel::String> extras;
    std::map<quorvel::String, int> intExtras;
    int flags = 0;  ///< Of the FLAG_ constants, combined.

    static constexpr int FLAG_ACTIVITY_NEW_TASK = 0x10000000;
    static constexpr int FLAG_ACTIVITY_CLEAR_TASK = 0x00008000;
};

class Banner : public quorvel::Object {
public:
    virtual void Start() = 0;
    virtual bool IsStart() = 0;
    virtual bool IsLoad() = 0;
    virtual int GetAdHeight() = 0;
};

class Interstitial : public quorvel::Object {
public:
    virtual int GetState() = 0;
    virtual void Show() = 0;
};

/// Called on the UI thread only, but for `GetClockTime`.
class Device : public quorvel::Object {
public:
    using Bytes = quorvel::Bytes;
    using String = quorvel::String;
    using Strings = quorvel::Array<String>;

    static Device& Get();

    static constexpr int LANGUAGE_JAPANESE = 0;

    /// Null brings a fresh desktop back.
    static void Install(quorvel::Ref<Device> device);

    /// The language as the framework numbers it, of which Japanese (0) chooses the words on the device's own buttons.
    /// The device logs through the host's own log, whatever `log` says.
    virtual void Init(int language, bool /*log*/) { japanese_ = language == LANGUAGE_JAPANESE; }
    virtual void Finish() {}
    void SetParam(const String& key, const String& value) { params_[key] = value; }
    String GetParam(const String& key) const;

    // Facts

    virtual int GetSdk() { return 30; }
    virtual String GetRelease() { return "11"; }
    virtual String GetModel();
    virtual String GetPackageName() { return "org.torvane.game"; }
    virtual bool IsTablet() { return false; }
    virtual int GetSystemBarHeight() { return 0; }
    virtual int GetStatusBarHeight() { return 0; }
    virtual int GetStatusBarPosition() { return 0; }
    virtual int64_t GetUserSerial() { return 0; }
    virtual float GetDensity();

    /// In percent: the largest at which a layout of that size fits, with room below a square one for the soft keys.
    virtual float GetScaleRatio(int width, int height, int heightOffset);

    /// The charging state and the level: a desktop is plugged in and full.
    virtual quorvel::Array<int> GetBatteryInfo() { return {2, 100}; }

    /// A clock that runs on from the time last set.
    /// `precision` is the caller's; a clock kept in milliseconds needs none.
    void SetClockTime(int64_t time, int precision);
    int64_t GetClockTime() const;

    // The player

    /// Types 0 to 2 answer 1 (OK); 3 answers 4 (yes) or 8 (no); 4 may also answer 2 (cancel).
    /// `buttons` holds their texts joined by ",", or is null for the usual ones.
    virtual int ShowDialog(int type, const String& title, const String& message, const String& buttons);
    /// A `duration` of 0 is short, any other long.
    virtual void ShowToast(const String& text, int duration);
    virtual void Vibrate(const quorvel::Array<int64_t>& /*pattern*/) {}

    /// Text entry while the application goes on. Mode 0 takes digits only. The result is two packed texts as the
    /// plugin's argument strings write them: the entered text twice, or two empty elements after `negative`. The
    /// panel lets the player type past `maxLength` (0 for none): the caller's own rules say what is too long, and in
    /// what words.
    virtual void StartInputPanel(const String& title, const String& text, int mode, const String& positive,
                                 const String& negative, int maxLength);
    virtual bool IsInputPanelFinish();
    virtual String GetInputPanelResult();

    /// The same, blocking. Null button texts stand for the usual ones.
    String ShowInputPanel(const String& title, const String& text, int mode, const String& positive,
                          const String& negative, int maxLength);
    /// The same with the usual buttons, answering the entered text alone, or null after going back.
    String ImeOnBlock(const String& text, int displayMode, int inputMode);

    /// A desktop has no language chooser of its own: it ends at once, without a result. One is a packed list.
    virtual void StartLanguagePanel(const Strings& /*languages*/, int /*index*/, const String& /*customPackLocation*/,
                                    int /*mode*/) {}
    virtual bool IsLanguagePanelFinish() { return true; }
    virtual String GetLanguagePanelResult() { return nullptr; }

    /// Writes a picture where the player can find it; false when that fails.
    virtual bool SavePicture(const String& name, const Bytes& data);
    virtual void LaunchMailer(const String& subject, const String& text);

    // Permissions: all are granted.

    virtual bool HasPermission(const String& /*name*/) { return true; }
    /// True when the player has refused `name` so that the device no longer asks.
    virtual bool CheckPermissionConfirmAfter(const String& /*name*/) { return false; }
    virtual void RequestPermission(const String& /*name*/) {}
    virtual void LaunchSetting() {}
    /// The app's own page of the settings.
    virtual void ShowDetailsSettings() {}

    // Other apps: there are none.

    virtual bool IsInstalledApplication(const String& /*packageName*/) { return false; }
    /// The packages' names, parted by ",".
    virtual String InstalledApplicationList() { return ""; }
    virtual bool LaunchApplication(const String& /*package*/, const String& /*arguments*/) { return false; }

    /// False when no app answers it.
    virtual bool StartActivity(const Intent& /*intent*/) { return false; }
    virtual bool CloseClubApp() { return false; }
    virtual String GetLaunchArguments() { return ""; }
    virtual String GetInstallReferrer() { return nullptr; }
    virtual String GetAdvertisingId() { return ""; }

    /// Starts the hand-off to the hub app, whose result is its answer as a packed list of response code, message and
    /// data, or null when it gave none. A desktop has no hub app, and answers at once as a phone without one would: the
    /// code -2, no message, no data.
    virtual quorvel::Ref<AsyncTask> LaunchBonusFlowAsync(const String& /*data*/, int /*requestCode*/) {
        return AsyncTask::Finished(R"("-2","","")");
    }

    /// The intent that started the program, whose extras are one bundle text under the empty key; and the answer to it.
    std::optional<Intent> launchIntent;
    virtual void SetResult(int /*resultCode*/, const String& /*extras*/) {}

    /// The club app's tables, in packed records; a select without an answer is null.
    virtual void InsertSQL(const String& /*table*/, const Bytes& /*record*/) {}
    virtual void UpdateSQL(const String& /*table*/, const Bytes& /*record*/, const String& /*where*/,
                           const Strings& /*whereArgs*/) {}
    virtual void DeleteSQL(const String& /*table*/, const String& /*where*/, const Strings& /*whereArgs*/) {}
    virtual Bytes SelectSQL(const String& /*table*/, const String& /*get*/, const String& /*where*/) { return nullptr; }

    // Notifications and advertising: a desktop has neither.

    virtual void SendNotification(int64_t /*time*/, const String& /*text*/, const String& /*option*/) {}
    virtual void CancelNotifications(bool /*shown*/, bool /*scheduled*/) {}
    virtual bool HasPushServices() { return false; }
    std::vector<String> notificationData;
    int notificationFilter = 0;
    bool inBackground = false;
    String pushToken;

    virtual quorvel::Ref<Banner> CreateBanner(int /*size*/, const String& /*unitId*/, bool /*fullscreen*/,
                                              int /*location*/) {
        return nullptr;
    }
    virtual void RemoveBanner() {}
    virtual quorvel::Ref<Interstitial> StartInterstitial(const String& /*unitId*/) { return nullptr; }

    /// The engine's full-screen flag, which the game reads back.
    bool fullscreen = false;
    /// The device's own switch to full screen. A desktop window stays a window, whatever is asked.
    virtual void Fullscreen(bool /*enable*/) {}

private:
    String Word(const char* english, const char* japanese) const { return japanese_ ? japanese : english; }

    bool japanese_ = false;
    int64_t clockOffset_ = 0;
    std::map<String, String> params_;
    quorvel::Ref<TextEntry> inputPanel_;
};

}  // namespace host
