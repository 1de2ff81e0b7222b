/*
 * Fills the process-wide settings in two stages. Create copies the game's static fields over the
 * settings of the same names by reflection, then applies the editor and debug adjustments. Init
 * builds the service addresses from the resulting values, so it has to run after Create: PID,
 * APPLI_TYPE, BUILD_TYPE and DEBUG all shape those addresses. The rest answers questions about the
 * platform and maps old asset extensions to the ones that portal platforms package.
 */
#include "framework/base/config.h"

#include "framework/app/action_replay.h"
#include "framework/app/application.h"
#include "framework/base/config_editor.h"
#include "framework/base/reflection_util.h"
#include "framework/base/string_util.h"
#include "framework/text/language.h"
#include "host/settings.h"

namespace quorvel::Config {
namespace {

/// The switches that belong to the process, which a hosted application must not change.
constexpr std::string_view SKIP_OVERRIDE_STATIC_FIELD_NAMES[] = {
    "DEBUG",         "PTW",           "COUNT_ENABLE",   "PRINT",         "USE_UNUSE_CHECK", "NUMPADCONTROL",
    "TESSEL_EDITOR", "AD_UNIT_ID",    "DEBUG_CMD",      "DEBUG_SEND_SC", "DEBUG_CMD_DEV",   "SHOW_DEBUG",
    "SHOW_FPS",      "SHOW_MEM",      "MUTE_SE",        "FPS_UNLIMITED", "SHOW_GUIDEPOINT", "DEBUG_SLOW",
    "DEBUG_FAST",    "DEBUG_MONEYUP", "MU_VC_APPEND_JA"};

constexpr const char* PACKAGE_PATH_TOKEN = "Zu3zIr8a";

bool BelongsToProcess(const String& name) {
    return std::ranges::count(SKIP_OVERRIDE_STATIC_FIELD_NAMES, name.Utf8()) > 0;
}

void CopySetting(const FieldInfo& source) {
    // A field of the game without a setting of the same name is passed over. The null instance is
    // right because the fields are static.
    if (const FieldInfo* setting = Type().FindField(source.name)) setting->SetValue(nullptr, source.GetValue(nullptr));
}

void EnableAllLanguages() {
    for (const FieldInfo& setting : Type().Fields()) {
        // The underscore matters: LANGUAGE, an int, does not start with "LANG_" and so is not
        // overwritten with true.
        if (setting.name.StartsWith("LANG_")) setting.SetValue(nullptr, true);
    }
}

/// The platform kinds whose package lies on the portal, and which take PNG and Ogg files.
bool IsPortalPlatform() {
    return APPLI_TYPE == APPLITYPE_ANDROID || APPLI_TYPE == APPLITYPE_IPHONE || APPLI_TYPE == APPLITYPE_STEAM;
}

String PortalBase() {
    return host::settings::GetString("endpoints.portal", "https://www.torvane.invalid");
}

/// The scheme and the host of an address, with the "/" behind them. The host's end is searched for behind the scheme,
/// not from the eighth character on: in an "https://" address that character is the scheme's second "/", and the root
/// would be "https://" with no host at all.
String SiteRoot(const String& folder) {
    const std::string_view scheme = folder.StartsWith("https://") ? "https://" : "http://";
    const int slash = folder.IndexOf(u'/', static_cast<int>(scheme.size()));
    return folder.Substring(0, slash) + "/";
}

void DeriveScriptEndpoints(const String& package) {
    // The + 1 keeps the final slash, so script and folder names can be appended directly.
    const String folder = package.Substring(0, package.LastIndexOf(u'/') + 1);
    const String siteRoot = SiteRoot(folder);
    // On Android the scripts lie beside the package; for other kinds they are reached two folders
    // up, in cgi.
    const String scripts = APPLI_TYPE == APPLITYPE_ANDROID ? folder : folder + "../../cgi/";
    const String query = Concat(CGI_COMMON_QUERY, "&pid=", PID);

    URL_RANKING = scripts + "ranking.php?" + query;
    URL_REGIST = scripts + "regist.php?" + query;
    URL_REGIST_SCORE = scripts + "regist_score.php?" + query;
    URL_GET_SCORE = scripts + "get_score.php?" + query;
    URL_DATA = folder + "903/";
    // The product id is joined to "gm" without a separator: PID 25 gives "from=gm25".
    URL_SITE = Concat(siteRoot, "?", CGI_COMMON_QUERY, "&from=gm", PID);
    URL_SP = folder + "save.php?" + query;
    URL_PACKAGE = package;
    URL_PHP = folder + "php/";
}

String CarrierCampaignPage() {
    const String domain = host::settings::GetString("endpoints.carrier_domain", "carrier.invalid");
    return Concat("https://", DEBUG ? "stg" : "www", ".", domain,
                  "/cs/cpsite.html?id=", DEBUG ? "65dkd379944" : "64ljd568650");
}

String PortalPage(const String& folder) {
    return Concat(PortalBase(), folder, Language::JapanesePackage() ? "" : "en/", "?pid=", PID, "&from=on50");
}

String AndroidSitePage() {
    switch (BUILD_TYPE) {
        case BUILDTYPE_AMAZON:
            return PortalPage("/android/amazon/");
        case BUILDTYPE_AU:
            return PortalPage("/android/au/");
        case BUILDTYPE_DURU:
            return CarrierCampaignPage();
        default:
            return PortalPage("/android/");
    }
}

String SitePage() {
    switch (APPLI_TYPE) {
        case APPLITYPE_ANDROID:
            return AndroidSitePage();
        case APPLITYPE_IPHONE:
            return PortalPage("/iphone/");
        case APPLITYPE_STEAM:
            return host::settings::GetString("endpoints.store_page", "https://store.torvane.invalid/developer");
        default:
            // Hands back what DeriveScriptEndpoints has just stored, which is why Init calls that
            // first.
            return URL_SITE;
    }
}

void DeriveServerEndpoints() {
    using host::settings::GetString;
    const String appPortal = GetString("endpoints.app_portal", "https://apps.torvane.invalid");
    URL_REVIEW = Concat(appPortal, "/?gid=", PID, "&action=write-review");

    // Action replay selects the development account server even with DEBUG off, whereas the
    // notification server below goes by DEBUG alone.
    const bool development = DEBUG || ActionReplay::mode_ != ActionReplay::Modes::None;
    const String account = development ? GetString("endpoints.dev_account", DEV_ACCOUNT_SERVER)
                                       : GetString("endpoints.account", "https://account.torvane.invalid");
    // The account address must come without a final slash, as one is added here; the notification
    // address must bring its own. Values from the settings have to follow the same pattern.
    QUORVEL_ACOUNT_SERVER = account + "/web/";
    NUMB_SERVER = account + "/ncmb/";

    const String notification = DEBUG ? GetString("endpoints.dev_notification", DEV_NOTIFICATION_SERVER)
                                      : GetString("endpoints.notification", "https://push.torvane.invalid/");
    QUORVEL_NOTIFICATION_SERVER = notification + "android/notification/cgi/";
}

}  // namespace

void Create(const TypeInfo* config, bool isRootApplication) {
    if (config == nullptr) return;
    USE_FORMEDITOR = ReflectionUtil::GetEntryAssembly().FindType("MyFormEditor.Random") != nullptr;

    // Held back from the loop: the game's APPLI_TYPE is applied only in the editor, and otherwise
    // the built-in value stays.
    const FieldInfo* appliType = nullptr;
    for (const FieldInfo& field : config->Fields()) {
        if (!field.isStatic || !field.isPublic) continue;
        if (field.name == "APPLI_TYPE") {
            appliType = &field;
        } else if (isRootApplication || !BelongsToProcess(field.name)) {
            CopySetting(field);
        }
    }

    // Tested after the loop, since a root application's own TESSEL_EDITOR may just have been
    // copied. The game's APPLI_TYPE is copied after the editor preferences so that it has the last
    // word.
    if (TESSEL_EDITOR) {
        ApplyEditorPreferences();
        if (appliType != nullptr) CopySetting(*appliType);
    }
    // Comes last so that it overrides LANG_ switches that the game's configuration turned off.
    if (DEBUG) EnableAllLanguages();
}

void Init(const String& sourceUrl) {
    DeriveScriptEndpoints(IsPortalPlatform()
                              ? Concat(PortalBase(), "/", PACKAGE_PATH_TOKEN, "/gm", PID, "/", APPLI_NAME, ".jar")
                              : Concat(sourceUrl));
    // Replaces the URL_SITE set by DeriveScriptEndpoints, except for platform kinds without a page
    // of their own, which get the same value back.
    URL_SITE = SitePage();
    DeriveServerEndpoints();

    if (BUILD_TYPE == BUILDTYPE_HATCH) {
        GUI_INPUTPANEL = true;
        GUI_DIALOG = true;
        FORM_LANGUAGESELECT = true;
    }
    if (TESSEL_EDITOR && !IsMacEditor()) DetectEditorPlatform();
    // Asked after DetectEditorPlatform, because the answer depends on Platform(), which the editor
    // can change.
    if (IsConsole()) SCREEN_ROTATION = false;
}

bool IsConsole() {
    const Platforms platform = Platform();
    // x86 counts as a console here, so rotation is switched off for it too.
    return platform == Platforms::NSwitch || platform == Platforms::PS4 || platform == Platforms::x86;
}

bool IsPS4() {
    return Platform() == Platforms::PS4;
}

String GetPlatform() {
    static String platform_;
    // The property is asked for again on each call until it gives a non-null text, which is then
    // kept for the life of the process.
    if (platform_.IsNull()) platform_ = IApplication::GetProperty("microedition.platform");
    return platform_;
}

namespace {

/// True when ".gif" or ".mld" appears anywhere in the name: one pass from dot to dot.
bool HasOldExtension(std::u16string_view units) {
    // Resuming just behind each dot misses no extension: in "a.b.mld" the first dot yields "b.m"
    // and the second "mld". The comparison minds case, so ".GIF" does not count.
    for (size_t dot = units.find(u'.'); dot != std::u16string_view::npos; dot = units.find(u'.', dot + 1)) {
        const std::u16string_view after = units.substr(dot + 1, 3);
        if (after == u"gif" || after == u"mld") return true;
    }
    return false;
}

}  // namespace

String ConvertExtension(const String& file) {
    // Null has to be turned away before Units() is asked for below; it goes back as null.
    if (!IsPortalPlatform() || file.IsNull()) return file;
    // Every asset's name passes here, and most have neither extension: they go back without any text being built.
    if (!HasOldExtension(file.Units())) return file;
    return StringUtil::Replace(StringUtil::Replace(file, ".gif", ".png"), ".mld", ".ogg");
}

}  // namespace quorvel::Config
