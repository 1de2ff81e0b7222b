// IbHelper: the answers of the hand-over to the club app, the names that its intent carries, and its log.
#pragma once

#include "runtime/runtime.h"

namespace game::IbHelper {

// The club app's answers.
inline constexpr int RESPONSE_RESULT_OK = 0;
inline constexpr int RESPONSE_RESULT_USER_CANCELED = 1;
inline constexpr int RESPONSE_RESULT_ERROR = 2;
inline constexpr int RESPONSE_RESULT_BONUS_ALREADY_RECEIVED = 3;

// The game's own.
inline constexpr int IBHELPER_BAD_RESPONSE = -1;
inline constexpr int IBHELPER_ACTIVITY_NOT_FOUND_EXCEPTION = -2;  ///< No club app, or not on Android.
inline constexpr int IBHELPER_USER_CANCELLED = -3;
inline constexpr int IBHELPER_UNKNOWN_INSTALL_BONUS_RESPONSE = -4;
inline constexpr int IBHELPER_UNKNOWN_ERROR = -5;

// The action and extras of the intent, which the device plugin builds.
inline constexpr const char* ACTION_INSTALL_BONUS = "net.brannock.android.INSTALL_BONUS";
inline constexpr const char* EXTRA_RESPONSE = "net.brannock.android.Response";
inline constexpr const char* EXTRA_DATA_VERSION = "net.brannock.android.InstallBonusDataVersion";
inline constexpr const char* EXTRA_DATA = "net.brannock.android.InstallBonusData";

/// Its log says nothing until this turns it on.
void EnableDebugLogging(bool enable);
void LogDebug(const String& text);
void LogError(const String& text);

}  // namespace game::IbHelper
