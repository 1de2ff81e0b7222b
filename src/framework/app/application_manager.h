// ApplicationManager: runs the root application, and lets it host others of the same framework.
#pragma once

#include <functional>
#include <map>

#include "framework/base/any_value.h"
#include "runtime/runtime.h"

namespace host {
struct Options;
}

namespace quorvel {

class Assembly;
class IApplication;

enum class BootFlags { None = 0, Default = 1, AdMob = 4, BackToRoot = 32 };

constexpr BootFlags operator|(BootFlags left, BootFlags right) {
    return static_cast<BootFlags>(static_cast<int>(left) | static_cast<int>(right));
}

/// True when every bit of `flag` is set in `source`; a free function in place of `BootFlagsExtension.HasFlag`. Both
/// are typed BootFlags, so a flag of another enumeration, which would have to be refused while running with "flag
/// は、現在のインスタンスとは異なる型です。", does not compile.
constexpr bool HasFlag(BootFlags source, BootFlags flag) {
    return (source | flag) == source;
}

/// What a hosted module offers without being booted. Its plug-in is the first type of the module that can be made and
/// is described as implementing this (`TypeInfo::Implements`).
class IContainerPlugin : public Object {
public:
    using PlayData = std::map<String, AnyValue>;

    virtual Ref<PlayData> GetGamePlayData(const Array<String>& args) = 0;
    /// The key that scrambles the module's saves.
    virtual Bytes GetEncryptionKey() = 0;
};

/// What the root offers to hosted modules; its plug-in is found in the root's module in the same way.
class IRootPlugin : public Object {};

/// A module is an `Assembly` of the reflection registry; the root's is `ReflectionUtil::GetEntryAssembly()`.
namespace ApplicationManager {

using Factory = std::function<Ref<IApplication>()>;

/// Opens the host, makes the root application and drives it until it quits. Returns the exit code.
/// `whenFolderLocked` runs once the host has chosen and locked the data folder, before the window opens.
int Run(const host::Options& options, const Factory& makeRoot, const std::function<void()>& whenFolderLocked = {});

// ---- Hosted applications ----

/// Replaces the running application by the module's "main.Main"; an empty or null name goes back to the root.
void Boot(const String& assemblyName, int arg, BootFlags bootFlags);
void Boot(const String& assemblyName, BootFlags bootFlags);

/// Null when no module has that name.
const Assembly* FindAssembly(const String& assemblyName);

bool IsRootApplication();
/// The booted module; null while the root runs.
const Assembly* Current();
String CurrentAssemblyName();
int BootArg();
BootFlags BootFlag();
void ResetBootFlag();

/// Stops all sounds and disposes of every package and image.
void ReleaseAllResource();

// ---- Calls into modules. Without a plug-in they log that, and give null or do nothing. ----

Ref<IContainerPlugin> GetContainerPlugin(const String& assemblyName);
Ref<IRootPlugin> GetRootPlugin();

/// Switches to the module's storage folder and key. Unless it gives null, `EndAssemblyCall` must follow.
Ref<IContainerPlugin> BeginContainerPlugin(const String& assemblyName);
void EndAssemblyCall();

Ref<IContainerPlugin::PlayData> GetGamePlayData(const String& assemblyName, const Array<String>& args);
/// The module's whole system record store: a count, and each record behind its length.
Bytes ReadSystemRecord(const String& assemblyName);
void WriteSystemRecord(const String& assemblyName, const Bytes& data);

/// Runs `func` on the UI thread, in the root's storage folder.
void CallRootPlugin(const std::function<void(const Ref<IRootPlugin>&)>& func);

template <class T>
T InvokeRootPlugin(const std::function<T(const Ref<IRootPlugin>&)>& func) {
    if (!func) throw ArgumentNullException("func");
    T result{};
    CallRootPlugin([&](const Ref<IRootPlugin>& plugin) { result = func(plugin); });
    return result;
}

// ---- Scrambling keys. A module's first key stays. ----

void RegisterEncryptionKey(const String& assemblyName);
void RegisterEncryptionKey(const String& assemblyName, const Bytes& key);
Bytes GetEncryptionKey(const String& assemblyName);
/// The first module registered with these bytes, or null.
String SearchKeyAssembly(const Bytes& key);

// ---- Snapshots of a module's static fields; a null module is the root's. ----

bool CheckBackupedStaticFields(const Assembly* assembly);
void BackupStaticFields(const Assembly* assembly);
void RestoreStaticFields(const Assembly* assembly);
/// An array becomes a new array whose elements are copied the same way; anything else is itself.
AnyValue CopyValue(const AnyValue& value);

}  // namespace ApplicationManager
}  // namespace quorvel
