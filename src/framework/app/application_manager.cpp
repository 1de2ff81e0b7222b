// Running the root application, and booting hosted ones in its place.
#include "framework/app/application_manager.h"

#include "framework/app/application.h"
#include "framework/app/sound_player.h"
#include "framework/base/config.h"
#include "framework/base/reflection_util.h"
#include "framework/io/asset_reader.h"
#include "framework/render/offscreen.h"
#include "framework/render/resource_manager.h"
#include "host/frame_loop.h"

namespace quorvel::ApplicationManager {
namespace {

/// What the host drives: it passes every call on to the application that is attached to it.
class MainObject final : public host::Behaviour {
public:
    explicit MainObject(Factory makeRoot) : makeRoot_(std::move(makeRoot)) {}

    /// What makes the root application, which stands for its class.
    const Factory& GetRootFactory() const { return makeRoot_; }

    /// The new application has its first-frame call before the next update.
    void Attach(Ref<IApplication> application) {
        application_ = std::move(application);
        started_ = false;
        Hold()->Awake();
    }
    void AttachRoot() { Attach(makeRoot_()); }
    void Detach() { std::exchange(application_, nullptr)->OnDestroy(); }

    void Awake() override { AttachRoot(); }

    void Start() override {
        if (!std::exchange(started_, true)) Hold()->Start();
    }

    void Update() override {
        Start();
        Hold()->Update();
    }

    void LateUpdate() override {
        if (started_) Hold()->LateUpdate();
    }

    void OnGui(host::GuiEvent event) override {
        if (started_) Hold()->OnGui(event);
    }

    void OnPreRender() override { Hold()->OnPreRender(); }
    void OnApplicationFocus(bool focus) override { Hold()->OnApplicationFocus(focus); }
    void OnApplicationPause(bool pause) override { Hold()->OnApplicationPause(pause); }
    void OnApplicationQuit() override { Hold()->OnApplicationQuit(); }
    void OnShutdown() override { Hold()->OnShutdown(); }
    bool AcceptsTouches() override { return application_ && Hold()->AcceptsTouches(); }

private:
    /// Keeps the application alive through a call in which it boots another. Without one there is nothing to run.
    Ref<IApplication> Hold() const {
        if (!application_) host::Quit();
        return application_;
    }

    Factory makeRoot_;
    Ref<IApplication> application_;
    bool started_ = false;
};

MainObject* mainObject = nullptr;
/// The root application's class, as what makes it; empty until a hosted module is first booted.
Factory firstEntry_;
const Assembly* currentAssembly_ = nullptr;
/// Null while the root runs, for which `CurrentAssemblyName` answers the root module's name.
String currentAssemblyName_;
int bootArg_ = 0;
BootFlags bootFlag_ = BootFlags::Default;

void LeaveRunningApplication(const Assembly* nextModule, const String& nextName) {
    mainObject->Detach();
    ReleaseAllResource();
    Config::ROOT_FOLDER = nextModule != nullptr ? nextName + "/" : "";
    currentAssembly_ = nextModule;
    currentAssemblyName_ = nextName;
}

/// Everything that can fail comes before the running application is touched: a module without a main class would
/// otherwise leave no application running at all.
void BootHosted(const String& name) {
    const Assembly* module = FindAssembly(name);
    if (module == nullptr) throw Exception(Concat("「", name, "」のDLLが見つかりません。"));
    const TypeInfo* mainClass = module->FindType("main.Main");
    if (mainClass == nullptr) mainClass = module->FindType(name.ToLower() + ".main.Main");
    if (mainClass == nullptr) throw Exception(Concat("「", name, "」の Main クラスが見つかりません。"));

    if (!firstEntry_) firstEntry_ = mainObject->GetRootFactory();
    LeaveRunningApplication(module, name);
    mainObject->Attach(Cast<IApplication>(mainClass->CreateInstance()));
    AssetReader::ClearFileList();
}

void BootNow(const String& name, int arg, BootFlags flags) {
    if (mainObject == nullptr) throw Exception("There is no object named main or Main.");
    bootArg_ = arg;
    bootFlag_ = name.IsNullOrEmpty() ? flags | BootFlags::BackToRoot : flags;
    // A target's camera is its only engine object, so disposing them all leaves no "Offscreen(Clone)" to destroy.
    Offscreen::DisposeAll();
    if (!name.IsNullOrEmpty()) {
        BootHosted(name);
    } else if (firstEntry_) {
        LeaveRunningApplication(nullptr, nullptr);
        mainObject->Attach(firstEntry_());
        AssetReader::ClearFileList();
    }
}

}  // namespace

int Run(const host::Options& options, const Factory& makeRoot, const std::function<void()>& whenFolderLocked) {
    MainObject main(makeRoot);
    mainObject = &main;
    const Finally reset([] {
        mainObject = nullptr;
        firstEntry_ = nullptr;
        currentAssembly_ = nullptr;
        currentAssemblyName_ = nullptr;
        IApplication::Init(nullptr);
    });
    return host::Run(
        options, [&]() -> host::Behaviour& { return main; }, whenFolderLocked);
}

void Boot(const String& assemblyName, int arg, BootFlags bootFlags) {
    IApplication::RunOnUiThread([&] { BootNow(assemblyName, arg, bootFlags); }, true);
}

void Boot(const String& assemblyName, BootFlags bootFlags) {
    Boot(assemblyName, 0, bootFlags);
}

const Assembly* FindAssembly(const String& assemblyName) {
    try {
        return &ReflectionUtil::GetAssembly(Concat("[", assemblyName, "] main.Main"));
    } catch (const Exception&) {
        return nullptr;
    }
}

bool IsRootApplication() {
    return currentAssembly_ == nullptr;
}

const Assembly* Current() {
    return currentAssembly_;
}

String CurrentAssemblyName() {
    return IsRootApplication() ? ReflectionUtil::GAME_ASSEMBLY : currentAssemblyName_;
}

int BootArg() {
    return bootArg_;
}

BootFlags BootFlag() {
    return bootFlag_;
}

void ResetBootFlag() {
    bootFlag_ = BootFlags::Default;
}

void ReleaseAllResource() {
    SoundPlayer::GetInstance().StopAll();
    const std::vector<Ref<ResourceManager>> packages = ResourceManager::All();
    std::for_each(packages.rbegin(), packages.rend(), [](const Ref<ResourceManager>& package) { package->Dispose(); });
    const std::vector<Ref<Image>> images = Image::All();
    std::for_each(images.rbegin(), images.rend(), [](const Ref<Image>& image) { image->Dispose(); });
}

}  // namespace quorvel::ApplicationManager
