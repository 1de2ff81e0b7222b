// Config: the process-wide configuration, with the defaults that hold until the game's own is applied.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class TypeInfo;

enum class Platforms { Android = 0, iOS = 1, NSwitch = 2, PS4 = 3, x86 = 4 };

namespace Config {

inline constexpr int APPLITYPE_DOCOMO = 0;
inline constexpr int APPLITYPE_SOFTBANK = 1;
inline constexpr int APPLITYPE_ANDROID = 2;
inline constexpr int APPLITYPE_IPHONE = 3;
inline constexpr int APPLITYPE_STEAM = 4;

inline constexpr int BUILDTYPE_NORMAL = 0;
inline constexpr int BUILDTYPE_AMAZON = 1;
inline constexpr int BUILDTYPE_AU = 2;
inline constexpr int BUILDTYPE_DURU = 3;
inline constexpr int BUILDTYPE_HATCH = 4;
inline constexpr int BUILDTYPE_ARCADE = 5;

inline constexpr int SAFEAREA_B_NONE = 0;
inline constexpr int SAFEAREA_B_PORTRAIT = 1;
inline constexpr int SAFEAREA_B_LANDSCAPE = 2;
inline constexpr int SAFEAREA_B_ALL = 3;

inline constexpr int LANGUAGE_AUTO = -1;
inline constexpr int LANGUAGE_JAPANESE = 0;
inline constexpr int LANGUAGE_ENGLISH = 1;

// Build, product and platform.
inline int APPLI_TYPE = APPLITYPE_ANDROID;
inline int BUILD_TYPE = BUILDTYPE_NORMAL;
inline int APPLI_VERSION = 100;
inline String APPLI_NAME = "bn_android_ja";  ///< The last path element of the package address.
inline String APPLI_TITLE = "";
inline int PID = 25;  ///< The product id in addresses and requests.
inline String PID_NAME = "aTco";
inline String BUILD_TIMESTAMP = "";
inline bool TESSEL_EDITOR = true;      ///< Running inside the engine's editor.
inline bool USE_FORMEDITOR = false;    ///< The form editor is present.
inline bool USE_STEAM = false;         ///< Desktop controllers are polled.
inline String MAINPRODUCT_ID = "";     ///< The product id of the desktop store page.
inline bool FRAMEWORK = false;         ///< The select key acts as the A button.
inline bool MULTIPLE_PACKAGE = false;  ///< Several applications share the process.
inline String OLD_SAVENAME = "";       ///< A former name of the data folder.
inline bool ICLOUD = false;
inline bool ICLOUD_V2 = false;
inline bool CLOCK_RECEIVER_ENABLE = true;
inline String APP_ID;
inline bool SCREEN_ROTATION = false;
inline bool LANDSCAPE_GAME = false;  ///< Scaling goes by the height, not the width.

// Developer switches.
inline bool DEBUG = true;
inline bool PTW = false;       ///< A demonstration build: hides the aids of DEBUG.
inline bool DEBUG_CMD = true;  ///< Debug commands in windows.
inline bool DEBUG_CMD_DEV = true;
inline bool DEBUG_SEND_SC = false;
inline bool DEBUG_MONEYUP = true;
inline bool SHOW_GUIDEPOINT = true;
inline bool SHOW_DEBUG = true;
inline bool SHOW_FPS = true;
inline bool SHOW_MEM = false;
inline bool DEBUG_SLOW = true;  ///< A held key slows the frame loop down.
inline bool DEBUG_FAST = true;  ///< A held key speeds it up.
inline bool FPS_UNLIMITED = false;
inline bool MUTE_SE = true;          ///< Sound effects start muted on "ap" devices.
inline bool USE_UNUSE_CHECK = true;  ///< Logs an image released right after its use.
inline bool NUMPADCONTROL = false;
inline bool FAST_BRIGHTNESS = true;
inline bool USE_MEMORY = true;
inline bool USE_VAVE_UNIT1 = true;
inline bool FAST_LOADER = false;
inline bool MU_VC_APPEND_JA = false;
inline bool SPOUT_SWITCH = false;
inline bool DEBUG_UID = true;
inline String UID = "testuser0001";

// Logging.
inline bool PRINT = true;  ///< The console is written.
inline bool LOG_COMPRESS = true;
inline bool TRACE_URL = true;
inline bool LOG_VEMROL = true;
inline bool LOG_STORE = true;
inline bool COUNT_ENABLE = true;  ///< The drawing statistics are kept.

// Storage and text.
inline String ROOT_FOLDER = "";  ///< The root of storage, resources and preferences.
inline bool USE_HEAP_STORAGE = true;
inline bool MULTI_USER_ENABLE = false;  ///< Each user of the device has a folder.
inline bool SAVEDATA_LOCALIZE = false;  ///< Stored strings pass through translation.
inline int LANGUAGE = LANGUAGE_AUTO;
inline bool TRANSLATE = true;
inline bool LANG_EN_ENABLE = true;
inline bool LANG_CN_ENABLE = true;
inline bool LANG_TW_ENABLE = true;
inline bool LANG_HK_ENABLE = false;
inline bool LANG_KR_ENABLE = true;
inline bool LANG_TH_ENABLE = true;
inline bool LANG_FR_ENABLE = true;
inline bool LANG_DE_ENABLE = true;
inline bool LANG_IT_ENABLE = true;
inline bool LANG_ES_ENABLE = true;
inline bool LANG_PT_ENABLE = true;
inline bool LANG_RU_ENABLE = true;
inline bool LANG_AR_ENABLE = true;
inline bool LANG_HI_ENABLE = true;
inline bool LANG_TR_ENABLE = true;
inline bool LOCALIZE_FONT_SCALE = true;
inline bool ASIA_FONT_SCALE = false;
inline String CSV_ID = "";  ///< For the language selection form.
inline String CSV_NAMES = "";
inline String OUTPUT_CSV_NAME = "output";

// Display, input and dialogs.
inline bool FULLSCREEN = false;
inline bool LOWDEPTH_TEST = false;  ///< Never use a 24-bit depth buffer.
inline int SAFEAREA_TYPE_BOTTOM = SAFEAREA_B_NONE;
inline int TOUCH_EFFECT_FPS = 0;          ///< 0 or less: no touch effects.
inline bool GUI_DIALOG = false;           ///< The framework draws dialogs itself.
inline bool GUI_INPUTPANEL = false;       ///< The framework draws text entry itself.
inline bool FORM_LANGUAGESELECT = false;  ///< The framework draws the language choice itself.

// Advertising and network.
inline bool ADMOB_ENABLE = false;  ///< Banners are shown.
inline int AD_SIZE = 0;
inline int AD_LOCATION = 1;
inline String AD_UNIT_ID = "default-banner";
inline bool USE_ADVERTISING_ID = false;
inline bool INTERNET = true;
inline bool HTTPS = false;     ///< Request addresses are rewritten to HTTPS.
inline bool POST_MARK = true;  ///< Requests that send data carry the send mark.

/// The development servers, unless the settings name others.
inline constexpr const char* DEV_ACCOUNT_SERVER = "https://account.dev.torvane.invalid";
inline constexpr const char* DEV_NOTIFICATION_SERVER = "https://push.dev.torvane.invalid/";

// Service endpoints, which `Init` derives.
inline String URL_RANKING;
/// The game's plain requests post their state here, so it is derived with the others though the table of settings
/// leaves it out.
inline String URL_REGIST;
inline String URL_REGIST_SCORE;
inline String URL_GET_SCORE;
inline String URL_DATA;  ///< The folder of downloadable files.
inline String URL_SITE;  ///< The product's page.
inline String URL_SP;    ///< The save transfer of the support form.
inline String URL_PACKAGE;
inline String URL_REVIEW;
inline String URL_PHP;                                                      ///< The folder of service scripts.
inline String URL_VERSIONUP;                                                ///< Never set.
inline String CGI_COMMON_QUERY;                                             ///< Never set.
inline String QUORVEL_ACOUNT_SERVER = Concat(DEV_ACCOUNT_SERVER, "/web/");  ///< The account web pages.
inline String NUMB_SERVER = Concat(DEV_ACCOUNT_SERVER, "/ncmb/");           ///< The account back end.
inline String QUORVEL_NOTIFICATION_SERVER = Concat(DEV_NOTIFICATION_SERVER, "android/notification/cgi/");

// Drawing statistics.
inline int drawImageCount_ = 0;
inline int drawStringCount_ = 0;
inline int drawShapeCount_ = 0;
inline int drawImageArea_ = 0;
inline int drawSourceImageArea_ = 0;
inline int createImageArea_ = 0;
inline int checkCount_ = 0;  ///< A stamp: an image's source area counts once for each.

/// Every setting above, by name.
const TypeInfo& Type();

/// Copies the static fields of the game's configuration over the settings of the same names; null changes nothing.
/// A hosted application leaves the developer switches of the process alone.
void Create(const TypeInfo* config, bool isRootApplication = true);

/// Derives the service endpoints. `sourceUrl` counts only for the platform kinds that have no portal address.
void Init(const String& sourceUrl);

/// Android, unless the editor emulates another.
Platforms Platform();
bool IsConsole();
bool IsPS4();
bool IsMacEditor();

constexpr bool IsXbox() {
    return false;
}

constexpr bool IsXboxConsole() {
    return false;
}

constexpr bool IsXboxDesktop() {
    return false;
}

/// Whether video memory has been found short, which no platform reports: nothing would set the one element of a
/// `checkVRAM_result` array, so the answer is the constant false.
constexpr bool CheckVRAM() {
    return false;
}

/// The application's platform text.
String GetPlatform();

/// The name under which this platform kind packages a ".gif" or ".mld" file.
String ConvertExtension(const String& file);

/// A value from the developer's "Tessel/config.inf"; null when the file or the key is missing.
String GetConfigValue(const String& key);

}  // namespace Config
}  // namespace quorvel
