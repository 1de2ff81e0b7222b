// The bridge to the device's plugin.
#pragma once

#include "framework/base/alignment.h"
#include "framework/base/size.h"
#include "runtime/runtime.h"

namespace quorvel {
class Image;
}

namespace quorvel::QuorvelPlugin {

/// A duration of 0 is short.
void ShowToast(const String& text, int duration);

/// Logs on Android builds outside the editor, while `Config::PRINT` is on.
void LogAndroidOnly(const String& text);

void Init(int language, bool log);
void Finish();
void SetNotificationBackground(bool background);

int GetAppWidth();
int GetAppHeight();
void UpdateAppSize();
void ResetResolution();
float GetScaleRatio(int width, int height);
Size GetSteamScreenSize();
void Fullscreen(bool enable);
int GetSystemBarHeight();

bool IsTablet();
String GetModel();
String GetPackageName();
/// The charging state and the level.
Array<int> GetBatteryInfo();
String GetLaunchArguments();
int GetTesselVarsion();

void StartAdvertisingId();
/// 0 or 1 once the fetch has ended.
int CheckAdvertisingId();
String GetAdvertisingId();

bool HasPermission(const String& name);
void RequestPermission2(const String& name);
bool CheckPermissionConfirmAfter(const String& name);
void ShowDetailsSettings();

/// `save` becomes the path of the file, or null.
bool SaveToSd(const String& file, const Bytes& data, String& save);
bool SaveToTmpCaptureDirectory(const String& file, const Bytes& data, String& save);

Ref<Image> MakeFontTexture(const String& text, int color, int size);
Ref<Image> MakeFontTextureBold(const String& text, int color, int size, int outlineWidth, int outlineQuality);

/// The whole text for a null key; null when the installation has no referrer.
String GetInstallReferrer(const String& key);

// Notifications. `delay` is in milliseconds.
void SendNotification(int64_t delay, const String& text, const String& option);
void CancelNotifications(bool notify, bool alarm);
Array<String> GetNotificationData();
void RemoveNotificationData();
int GetNotificationFilter();
void SetNotificationFilter(int filterLevel);
String GetGCMRegistrationId();
void SetGCMRegistrationId(const String& regId);

// The screen.
int GetWidth();
int GetHeight();
bool IsFullscreen();
int GetStatusBarPosition();
int GetStatusBarHeight();
bool SupportsDepth24();
bool IsBezelless();
Alignment GetSensorHousing();
/// The left, top, right and bottom inset; null unless the screen is bezel-less.
Array<int> GetSafeArea(bool asymmetrical);
/// The side of the sensor housing on a landscape screen in the editor.
inline Alignment sensorHousingAlignment_ = Alignment::Left;

int GetSDK();
String GetParam(const String& key);
String ImeOnBlock(const String& text, int displayMode, int inputMode);
void Vibrator(const Array<int64_t>& pattern);

}  // namespace quorvel::QuorvelPlugin
