// The bridge to the device's plugin. Any thread may call it: the work is done on the UI thread, and waited for.
// Outside a device build, in the editor for one, every operation gives a fixed default.
// Other apps, stores and platform services are in plugin_services.h.
#pragma once

#include "framework/base/alignment.h"
#include "framework/base/size.h"
#include "runtime/runtime.h"

namespace quorvel {
class Image;
}

namespace quorvel::QuorvelPlugin {

inline constexpr int INPUT_IDOK = 1;
inline constexpr int INPUT_IDCANCEL = 2;

/// The elements of a safe area.
enum { SAFEAREA_LEFT, SAFEAREA_TOP, SAFEAREA_RIGHT, SAFEAREA_BOTTOM, SAFEAREA_MAX };

// No `app_`: the application is asked for where it is needed. The device stands for the plugin's classes `Config`,
// `Utility` and `VERSION`, and is bound already.

// What the device has told, kept so that it crosses to the UI thread once. Any thread may read and write these plain
// fields, since every thread that calls the bridge holds the world lock.

/// What the fields below hold until they are read.
inline constexpr int UNREAD = 2147483647;

inline int sdk_ = -1;  ///< -1 until read; then for the process.
inline String release_;
inline int isTablet_ = -1;  ///< -1 until read, then 0 or 1.
inline int systemBarHeight_ = UNREAD;
inline int statusBarHeight_ = UNREAD;  ///< The last one read; it is read again on every call.
inline int tesselVarsion_ = UNREAD;
inline int statusBarPosition_ = UNREAD;
/// The application's area; -1 until read, and again once the window has been resized.
inline int appWidth_ = -1;
inline int appHeight_ = -1;
inline String packageName_;

void Init(int language, bool log);
void Finish();

/// Whether there is a plugin to call.
bool IsDeviceBuild();

/// Logs in a device build, while `Config::PRINT` is on.
void LogAndroidOnly(const String& text);

void SetParam(const String& key, const String& value);
String GetParam(const String& key);

// The device

int GetSDK();
String GetRelease();

/// The release's digits and dots.
String GetReleaseNumber();
String GetModel();
String GetPackageName();

/// The engine's version as one number: 530 for 5.3.0.
int GetTesselVarsion();
bool IsTablet();
int64_t GetSerialNumberForUser();
bool IsOwner();
bool IsDeviceSoundStopOnResume();
bool SupportsDepth24();

/// The charging state (2 is charging) and the level.
Array<int> GetBatteryInfo();

constexpr float Get_iOSVersionF() {
    return 0;
}

inline String Get_iOSVersionS() {
    return "Unknown";
}

constexpr bool IsWeakDrawDevice() {
    return false;
}

/// The devices named in `devNG` would count as weak; no desktop is one.
inline bool IsWeakDrawDevice(const Array<String>& /*devNG*/) {
    return false;
}

constexpr bool IsOfferwallRestriction() {
    return false;
}

inline Array<String> GetLanguageCode(bool /*reCheck*/) {
    return {"ja", "JP"};
}

/// False when the device has no clock of its own; `GetClockTime` then reads the system's.
bool SetClockTime(int64_t time, int precision);
int64_t GetClockTime();

// The screen, in pixels

/// These stand still while a text-entry panel is open.
int GetWidth();
int GetHeight();

int GetAppWidth();
int GetAppHeight();

/// The percentage by which a layout of that size fills the application's area.
float GetScaleRatio(int width, int height);

/// The kept area turns with the screen.
void UpdateAppSize();
/// Reads the area again.
void ResetAppSize();
/// The area and the status bar's height are read again when next asked for.
void ResetResolution();

/// The screen cut to between 4:3 and, with the screen limit on, 5:2.
Size GetSteamScreenSize();
void Fullscreen(bool enable);
bool IsFullscreen();
int GetSystemBarHeight();
int GetStatusBarHeight();
int GetStatusBarPosition();
bool IsBezelless();
Alignment GetSensorHousing();

/// Null unless the screen is bezel-less.
Array<int> GetSafeArea(bool asymmetrical);

/// The side of the sensor housing on a landscape screen in the editor.
inline Alignment sensorHousingAlignment_ = Alignment::Left;

/// A length that the device reports, at the resolution that the application renders in.
int ToScreenPixels(int devicePixels);

// The player

/// Blocks and returns the button's code; -1 when the framework is to draw the dialog itself.
int ShowDialog(int type, const String& title, const String& msg, const String& buttons);

/// Blocks and returns what was typed, or `text` when the entry was cancelled.
String ImeOnBlock(const String& text, int displayMode, int inputMode);

/// A duration of 0 is short.
void ShowToast(const String& text, int duration);

/// Pauses and pulses in turn, in milliseconds.
void Vibrator(const Array<int64_t>& pattern);

// Texts drawn by the device, as pictures; null where it cannot. Colours are ARGB.

Ref<Image> MakeFontTexture(const String& text, int color, int size);
Ref<Image> MakeFontTextureBold(const String& text, int color, int size, int outlineWidth, int ourlineQuality);

/// From a width, a height and that many pixels, top row first.
Ref<Image> MakeFontTexture(const Bytes& data);
SizeF GetFontTextureSize(const String& text, int size);

// Preferences, under the running application's root folder

void PutPreference(const String& key, const Bytes& data);

/// Null when there is none.
Bytes GetPreference(const String& key);
void RemovePreference(const String& key);

/// With their root folder in front.
Array<String> GetPreferenceKeys();

// Files. In a picture's name "{date}" becomes the time; a name without a "." is just the extension.

/// `save` becomes the name that was used, or null.
bool SaveToSd(const String& file, const Bytes& data, String& save);
bool SaveToSd(const String& file, const Bytes& data);
bool SaveToTmpCaptureDirectory(const String& file, const Bytes& data, String& save);
void DeleteTmpCaptureDirectory();
bool FileExists(const String& path);
Bytes ReadFile(const String& path);
bool ExistsSaveDirectory(const String& dirName);

/// Replaces `dst` whole.
void CopyDirectory(const String& src, const String& dst);

// Permissions

bool HasPermission(const String& name);

/// True when the player has asked not to be asked again.
bool CheckPermissionConfirmAfter(const String& name);

/// The first goes through the application's queue of requests, which calls the second.
void RequestPermission(const String& name, bool changeReboot);
void RequestPermission2(const String& name);
void LaunchSetting();
void ShowDetailsSettings();

// Notifications. `delay` is in milliseconds.

void SendNotification(int64_t delay, const String& text, const String& option);
void CancelNotifications(bool notify, bool alarm);
Array<String> GetNotificationData();
void RemoveNotificationData();
int GetNotificationFilter();
void SetNotificationFilter(int filterLevel);
void SetNotificationBackground(bool background);
String GetGCMRegistrationId();
void SetGCMRegistrationId(const String& regId);
bool CheckPlayServices();

// How the application was started and installed

String GetLaunchArguments();

/// One value of the store's referrer, or the whole text for a null key; null when there is none.
String GetInstallReferrer(const String& key);

/// The device answers at once, so there is nothing to start, and the check always gives 0: done.
inline void StartAdvertisingId() {}
constexpr int CheckAdvertisingId() {
    return 0;
}
String GetAdvertisingId();

}  // namespace quorvel::QuorvelPlugin
