// The application's construction and start-up.
#include "framework/app/application.h"

#include <cmath>

#include "framework/app/action_replay.h"
#include "framework/app/application_manager.h"
#include "framework/app/application_shells.h"
#include "framework/app/canvas.h"
#include "framework/app/common_control.h"
#include "framework/app/form_manager_base.h"
#include "framework/app/handler.h"
#include "framework/app/service_hooks.h"
#include "framework/app/splash_screen.h"
#include "framework/app/xbox_manager.h"
#include "framework/base/config.h"
#include "framework/base/data_error.h"
#include "framework/base/interface_base.h"
#include "framework/base/jlocale.h"
#include "framework/base/jrandom.h"
#include "framework/base/log.h"
#include "framework/base/reflection_util.h"
#include "framework/base/regex.h"
#include "framework/io/player_prefs.h"
#include "framework/platform/display_metrics.h"
#include "framework/platform/quorvel_plugin.h"
#include "framework/platform/quorvellib.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "framework/text/language.h"
#include "host/files.h"
#include "host/options.h"
#include "host/screen.h"

namespace quorvel {
namespace {

constexpr const char* SERVICES_OBJECT = "QuorvelFramework";
constexpr const char* FRAMEWORK_PACKAGE = "quorvellib";
constexpr int FRAMEWORK_IMAGE_EXPIRY_FRAMES = 40;

/// What the player's desktop decides, over the game's own configuration. The phone's stores each carry a build of
/// their own language (the game's configuration is the Japanese one, as its name says); the desktop program is one
/// build for every player, so the program's option or else its locale chooses Japanese or English, as the automatic
/// language would. A desktop shows no mobile adverts and has no native language panel, so the language is chosen in
/// the framework's own form; and the server address says whether it speaks HTTPS.
void ApplyDesktopSettings() {
    const host::Options& options = host::GetOptions();
    const String language = options.language.empty() ? JLocale::GetDefault().GetLanguage() : String(options.language);
    Config::LANGUAGE = language == "ja" ? Config::LANGUAGE_JAPANESE : Config::LANGUAGE_ENGLISH;
    Config::ADMOB_ENABLE = false;
    Config::FORM_LANGUAGESELECT = true;
    Config::HTTPS = options.server.starts_with("https://");
}

bool IsReplayWanted() {
    return ActionReplay::CheckReplayFile() || PlayerPrefs::GetString("DEVCMD_REPLAY_RECORD", "off") == "on";
}

void CreateSceneServices() {
    const Ref<SceneObject> services = SceneObject::Find(SERVICES_OBJECT);
    if (!services) return;
    for (const Ref<SceneObject>& child : services->Children()) {
        if (const auto service = child->GetComponent<InterfaceComponent>()) service->OnCreate();
    }
}

/// A module that runs for the second time starts from the static fields that it had the first time.
void ResetModuleStatics() {
    const Assembly* module = ApplicationManager::Current();
    if (ApplicationManager::CheckBackupedStaticFields(module)) {
        ApplicationManager::RestoreStaticFields(module);
    } else {
        ApplicationManager::BackupStaticFields(module);
    }
}

Ref<ResourceManager> LoadPackage(const String& name) {
    const Ref<ResourceManager> package = Make<ResourceManager>();
    package->LoadEmbedded(name);
    return package;
}

void LoadResourceClasses(const Assembly& module) {
    const Regex resourceClass(R"(^R\.Framework\.([a-zA-Z0-9_]+)$)");
    for (const TypeInfo& type : module.Types()) {
        if (const RegexMatch match = resourceClass.Match(type.FullName())) {
            ReflectionUtil::GetProperty(type, "resource").SetValue(nullptr, LoadPackage(match.Group(1).ToLower()));
        }
    }
}

/// The buttons and marks that every game draws. An install that has them damaged or lacks them does not start, which
/// guards against a failure reported as success: started without them, every screen would lack its buttons and
/// nothing would tell the player why. A program without any
/// packaged files, as a test's, runs without them.
void LoadFrameworkPackage() {
    const String file = FRAMEWORK_PACKAGE;
    if (!host::FolderExists(host::GetPackageFolder() + "/Data")) return;
    const Ref<ResourceManager> package = LoadPackaged(file, [&] {
        const Ref<ResourceManager> loaded = LoadPackage(file);
        loaded->CheckContent(file);
        return loaded;
    });
    for (const Ref<Image>& image : package->img) {
        if (image) image->SetExpiration(true, FRAMEWORK_IMAGE_EXPIRY_FRAMES);
    }
    Quorvellib::resource = package;
}

}  // namespace

/// The editor's folder, else the player's own. The game is never an iOS player here, so the iOS rule, with its
/// save-folder file, its migration between folders and their failure logs, has no place. On this desktop the
/// application's own data folder, which the desktop player takes, is the player's own folder, since the program
/// itself may lie in a folder that cannot be written.
String ChooseDataPath() {
    const String folder = host::GetDataFolder();
    if (Config::TESSEL_EDITOR) return Concat(folder, "/", Config::APPLI_NAME);
    if (Config::APPLI_TYPE == Config::APPLITYPE_STEAM) Log::Info("DataPath[Windows] " + folder);
    return folder;
}

IApplication::IApplication() : handler_(Make<Handler>()), commonControl_(Make<CommonControl>()) {
    // The drawing context's own class set-up would subscribe this; no static initialiser does work here.
    AddUpdated(Graphics::RemoveExpiredFontTextures);
}

IApplication::~IApplication() = default;

void IApplication::Init(Ref<IApplication> app) {
    StreamUtil::SetIdRegistry(app ? app->commonControl_ : nullptr);
    InstallShells(app);
    updateMethodTasks_.clear();
    instance_ = std::move(app);
}

void IApplication::SetCommonControl(Ref<CommonControl> control) {
    commonControl_ = std::move(control);
    if (instance_ == this) StreamUtil::SetIdRegistry(commonControl_);
}

// Config is a namespace of settings, not a class, so nothing can derive from it and reflection records no base types.
// A module's settings class is known instead by a name that ends in "Config"; the game names its own outright.
const TypeInfo* IApplication::GetConfigType() {
    for (const TypeInfo& type : GetEntryAssembly().Types()) {
        if (type.Name().EndsWith("Config")) return &type;
    }
    return nullptr;
}

Ref<FormManagerBase> IApplication::GetFormManager() {
    return FormManagerBase::GetInstance();
}

Ref<ResourceManager> IApplication::GetResource() {
    return Quorvellib::resource;
}

String IApplication::GetSourceURL() {
    return Config::URL_PACKAGE;
}

const Assembly& IApplication::GetEntryAssembly() {
    const Assembly* hosted = ApplicationManager::Current();
    return hosted != nullptr ? *hosted : ReflectionUtil::GetEntryAssembly();
}

Ref<SurfaceManagerBase> IApplication::GetSurfaceManager() {
    return Canvas::instance_ ? Canvas::instance_->GetSurfaceManager() : nullptr;
}

void IApplication::Awake() {
    try {
        Init(Self(this));
        Configure();
        OnAwake();
        CreateSceneServices();
        SetUpDevice();
        ActionReplay::Init();
        if (Config::MULTIPLE_PACKAGE) ResetModuleStatics();
        OnCreate();
        LoadResourceClasses(GetEntryAssembly());
        LoadFrameworkPackage();
        Language::SetTranslateEnable(Config::TRANSLATE && Config::LANG_EN_ENABLE);
        if (Config::APPLI_TYPE == Config::APPLITYPE_STEAM) splash_ = SplashScreen::Start();
    } catch (const Exception& error) {
        BootError(error);
    }
}

void IApplication::Configure() {
    XboxManager::Create();
    ActionReplay::Create();
    Config::Create(GetConfigType(), ApplicationManager::IsRootApplication());
    ApplyDesktopSettings();
    dataPath_ = ChooseDataPath();
    created_ = true;
    if (Config::TESSEL_EDITOR && IsReplayWanted()) JRandom::fix_ = true;
}

void IApplication::SetUpDevice() {
    QuorvelPlugin::Init(Language::Get(), Config::PRINT);
    QuorvelPlugin::CancelNotifications(/*notify=*/1, /*alarm=*/0);
    QuorvelPlugin::SetNotificationBackground(false);
    ServiceHooks::Get().SetupAnalytics();
    if (!Config::FULLSCREEN) QuorvelPlugin::Fullscreen(false);
    // The host draws in window pixels from the top left corner, so there is no camera to size and place: one unit is
    // one screen pixel already. The one set of display metrics is read afresh, in place of a new object.
    DisplayMetrics::Update();
    Canvas::GetInstance();
    platform_ = QuorvelPlugin::GetModel();
    defaultOrientation_ = orientation_;
}

void IApplication::Start() {
    try {
        BeginRunning();
    } catch (const Exception& error) {
        visible_ = false;
        BootError(error);
    }
}

void IApplication::BeginRunning() {
    Language::Init();
    if (!Config::FULLSCREEN) QuorvelPlugin::Fullscreen(false);
    // The host's frame loop runs no fixed steps, so there is no step interval to lengthen, and no camera to re-centre.
    // Nor is there an editor's leftover dialog process to end: the host's dialogs end with their calls.
    if (!std::isnan(resolutionScaleMax_)) SetResolutionScaleRatio(resolutionScaleMax_);
    // A debug build would warn here of a graphics quality level above the lowest, but the host's one renderer has no
    // quality levels to choose from (the game's own quality setting, a saved value, only picks the texture filter), so
    // there is no level to name and no toast is shown.
    OnStart();
    host::KeepScreenAwake();
    OnApplicationFocus(true);
    if (Config::USE_ADVERTISING_ID) {
        updateAdvertisingId_ = true;
        QuorvelPlugin::StartAdvertisingId();
    }
    visible_ = true;
}

}  // namespace quorvel
