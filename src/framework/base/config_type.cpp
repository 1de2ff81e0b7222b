/*
 * Describes the configuration at run time by pairing names, as text, with the variables of the
 * Config namespace in one TypeInfo. Type() is the only way in from outside: its first call runs
 * Describe, which passes one TypeInfo through the Add functions by reference, and later calls
 * return that same object. The Add functions split a long list by subject and depend on nothing
 * but the TypeInfo they are given. The list is kept by hand, so a new configuration variable stays
 * out of the description until a line is added here.
 */
#include "framework/base/config.h"
#include "framework/base/type_info.h"

namespace quorvel::Config {
namespace {

// In this and the following groups the text repeats the variable's name letter for letter. The
// compiler checks the variable but not the text, so a slip in the quotes still builds and
// registers the field under the wrong name. Renaming a variable likewise leaves its text behind
// unless both are changed.
void AddProduct(TypeInfo& type) {
    type.StaticField("APPLI_TYPE", APPLI_TYPE);
    type.StaticField("BUILD_TYPE", BUILD_TYPE);
    type.StaticField("APPLI_VERSION", APPLI_VERSION);
    type.StaticField("APPLI_NAME", APPLI_NAME);
    type.StaticField("APPLI_TITLE", APPLI_TITLE);
    type.StaticField("PID", PID);
    type.StaticField("PID_NAME", PID_NAME);
    // In the editor, ApplyEditorPreferences fills this variable when it is null or empty.
    type.StaticField("BUILD_TIMESTAMP", BUILD_TIMESTAMP);
    // Platform() and IsMacEditor() both test this flag, and without it they answer Android and
    // false.
    type.StaticField("TESSEL_EDITOR", TESSEL_EDITOR);
    type.StaticField("USE_FORMEDITOR", USE_FORMEDITOR);
    type.StaticField("USE_STEAM", USE_STEAM);
    type.StaticField("MAINPRODUCT_ID", MAINPRODUCT_ID);
    type.StaticField("FRAMEWORK", FRAMEWORK);
    type.StaticField("MULTIPLE_PACKAGE", MULTIPLE_PACKAGE);
    type.StaticField("OLD_SAVENAME", OLD_SAVENAME);
    type.StaticField("ICLOUD", ICLOUD);
    type.StaticField("ICLOUD_V2", ICLOUD_V2);
    type.StaticField("CLOCK_RECEIVER_ENABLE", CLOCK_RECEIVER_ENABLE);
    type.StaticField("APP_ID", APP_ID);
    type.StaticField("SCREEN_ROTATION", SCREEN_ROTATION);
    type.StaticField("LANDSCAPE_GAME", LANDSCAPE_GAME);
}

// Holds the two user id fields, DEBUG_UID and UID, besides the switches, so look here for them and
// not in the product group.
void AddDeveloperSwitches(TypeInfo& type) {
    type.StaticField("DEBUG", DEBUG);
    type.StaticField("PTW", PTW);
    type.StaticField("DEBUG_CMD", DEBUG_CMD);
    type.StaticField("DEBUG_CMD_DEV", DEBUG_CMD_DEV);
    type.StaticField("DEBUG_SEND_SC", DEBUG_SEND_SC);
    type.StaticField("DEBUG_MONEYUP", DEBUG_MONEYUP);
    type.StaticField("SHOW_GUIDEPOINT", SHOW_GUIDEPOINT);
    type.StaticField("SHOW_DEBUG", SHOW_DEBUG);
    type.StaticField("SHOW_FPS", SHOW_FPS);
    type.StaticField("SHOW_MEM", SHOW_MEM);
    type.StaticField("DEBUG_SLOW", DEBUG_SLOW);
    type.StaticField("DEBUG_FAST", DEBUG_FAST);
    type.StaticField("FPS_UNLIMITED", FPS_UNLIMITED);
    type.StaticField("MUTE_SE", MUTE_SE);
    type.StaticField("USE_UNUSE_CHECK", USE_UNUSE_CHECK);
    type.StaticField("NUMPADCONTROL", NUMPADCONTROL);
    type.StaticField("FAST_BRIGHTNESS", FAST_BRIGHTNESS);
    type.StaticField("USE_MEMORY", USE_MEMORY);
    type.StaticField("USE_VAVE_UNIT1", USE_VAVE_UNIT1);
    type.StaticField("FAST_LOADER", FAST_LOADER);
    type.StaticField("MU_VC_APPEND_JA", MU_VC_APPEND_JA);
    type.StaticField("SPOUT_SWITCH", SPOUT_SWITCH);
    type.StaticField("DEBUG_UID", DEBUG_UID);
    type.StaticField("UID", UID);
}

void AddLogging(TypeInfo& type) {
    type.StaticField("PRINT", PRINT);
    type.StaticField("LOG_COMPRESS", LOG_COMPRESS);
    type.StaticField("TRACE_URL", TRACE_URL);
    type.StaticField("LOG_VEMROL", LOG_VEMROL);
    type.StaticField("LOG_STORE", LOG_STORE);
    type.StaticField("COUNT_ENABLE", COUNT_ENABLE);
}

// The LANG_ entries are separate fields, one for each language, beside the single LANGUAGE value.
// Supporting another language in the same way takes another line here.
void AddStorageAndText(TypeInfo& type) {
    type.StaticField("ROOT_FOLDER", ROOT_FOLDER);
    type.StaticField("USE_HEAP_STORAGE", USE_HEAP_STORAGE);
    type.StaticField("MULTI_USER_ENABLE", MULTI_USER_ENABLE);
    type.StaticField("SAVEDATA_LOCALIZE", SAVEDATA_LOCALIZE);
    // ApplyEditorPreferences may replace this value in the editor, according to the emulated
    // language.
    type.StaticField("LANGUAGE", LANGUAGE);
    type.StaticField("TRANSLATE", TRANSLATE);
    type.StaticField("LANG_EN_ENABLE", LANG_EN_ENABLE);
    type.StaticField("LANG_CN_ENABLE", LANG_CN_ENABLE);
    type.StaticField("LANG_TW_ENABLE", LANG_TW_ENABLE);
    type.StaticField("LANG_HK_ENABLE", LANG_HK_ENABLE);
    type.StaticField("LANG_KR_ENABLE", LANG_KR_ENABLE);
    type.StaticField("LANG_TH_ENABLE", LANG_TH_ENABLE);
    type.StaticField("LANG_FR_ENABLE", LANG_FR_ENABLE);
    type.StaticField("LANG_DE_ENABLE", LANG_DE_ENABLE);
    type.StaticField("LANG_IT_ENABLE", LANG_IT_ENABLE);
    type.StaticField("LANG_ES_ENABLE", LANG_ES_ENABLE);
    type.StaticField("LANG_PT_ENABLE", LANG_PT_ENABLE);
    type.StaticField("LANG_RU_ENABLE", LANG_RU_ENABLE);
    type.StaticField("LANG_AR_ENABLE", LANG_AR_ENABLE);
    type.StaticField("LANG_HI_ENABLE", LANG_HI_ENABLE);
    type.StaticField("LANG_TR_ENABLE", LANG_TR_ENABLE);
    type.StaticField("LOCALIZE_FONT_SCALE", LOCALIZE_FONT_SCALE);
    type.StaticField("ASIA_FONT_SCALE", ASIA_FONT_SCALE);
    type.StaticField("CSV_ID", CSV_ID);
    type.StaticField("CSV_NAMES", CSV_NAMES);
    type.StaticField("OUTPUT_CSV_NAME", OUTPUT_CSV_NAME);
}

void AddDisplay(TypeInfo& type) {
    type.StaticField("FULLSCREEN", FULLSCREEN);
    type.StaticField("LOWDEPTH_TEST", LOWDEPTH_TEST);
    type.StaticField("SAFEAREA_TYPE_BOTTOM", SAFEAREA_TYPE_BOTTOM);
    type.StaticField("TOUCH_EFFECT_FPS", TOUCH_EFFECT_FPS);
    type.StaticField("GUI_DIALOG", GUI_DIALOG);
    type.StaticField("GUI_INPUTPANEL", GUI_INPUTPANEL);
    type.StaticField("FORM_LANGUAGESELECT", FORM_LANGUAGESELECT);
}

void AddNetwork(TypeInfo& type) {
    type.StaticField("ADMOB_ENABLE", ADMOB_ENABLE);
    type.StaticField("AD_SIZE", AD_SIZE);
    type.StaticField("AD_LOCATION", AD_LOCATION);
    type.StaticField("AD_UNIT_ID", AD_UNIT_ID);
    type.StaticField("USE_ADVERTISING_ID", USE_ADVERTISING_ID);
    type.StaticField("INTERNET", INTERNET);
    type.StaticField("HTTPS", HTTPS);
    type.StaticField("POST_MARK", POST_MARK);
}

void AddEndpoints(TypeInfo& type) {
    type.StaticField("URL_RANKING", URL_RANKING);
    type.StaticField("URL_REGIST_SCORE", URL_REGIST_SCORE);
    type.StaticField("URL_GET_SCORE", URL_GET_SCORE);
    type.StaticField("URL_DATA", URL_DATA);
    type.StaticField("URL_SITE", URL_SITE);
    type.StaticField("URL_SP", URL_SP);
    type.StaticField("URL_PACKAGE", URL_PACKAGE);
    type.StaticField("URL_REVIEW", URL_REVIEW);
    type.StaticField("URL_PHP", URL_PHP);
    type.StaticField("URL_VERSIONUP", URL_VERSIONUP);
    type.StaticField("CGI_COMMON_QUERY", CGI_COMMON_QUERY);
    // The spelling ACOUNT is that of the variable too. Correcting it only in the text would change
    // the name under which the field is registered, while the code kept the old one.
    type.StaticField("QUORVEL_ACOUNT_SERVER", QUORVEL_ACOUNT_SERVER);
    type.StaticField("NUMB_SERVER", NUMB_SERVER);
    type.StaticField("QUORVEL_NOTIFICATION_SERVER", QUORVEL_NOTIFICATION_SERVER);
}

// These names end in an underscore because the variables do, and the underscore is part of the
// registered name.
void AddStatistics(TypeInfo& type) {
    type.StaticField("drawImageCount_", drawImageCount_);
    type.StaticField("drawStringCount_", drawStringCount_);
    type.StaticField("drawShapeCount_", drawShapeCount_);
    type.StaticField("drawImageArea_", drawImageArea_);
    type.StaticField("drawSourceImageArea_", drawSourceImageArea_);
    type.StaticField("createImageArea_", createImageArea_);
    type.StaticField("checkCount_", checkCount_);
}

// Fills a local TypeInfo group by group and returns it by value. A new group function takes effect
// only once it is called from here.
TypeInfo Describe() {
    // This dotted name is plain text, independent of the C++ namespace quorvel::Config, so moving
    // or renaming the namespace does not change it.
    TypeInfo type("quorvel.common.cfg.Config");
    AddProduct(type);
    AddDeveloperSwitches(type);
    AddLogging(type);
    AddStorageAndText(type);
    AddDisplay(type);
    AddNetwork(type);
    AddEndpoints(type);
    AddStatistics(type);
    return type;
}

}  // namespace

const TypeInfo& Type() {
    // Built on the first call and not at program start, so a caller in another file's static
    // initialisation still gets a finished description. The language lets one thread build it
    // while others wait, and the reference stays valid until the program's statics are destroyed.
    static const TypeInfo type = Describe();
    return type;
}

}  // namespace quorvel::Config
