// Calls into modules that are not running, their scrambling keys, and snapshots of their static fields.
#include <algorithm>
#include <vector>

#include "framework/app/application.h"
#include "framework/app/application_manager.h"
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/config.h"
#include "framework/base/exceptions.h"
#include "framework/base/log.h"
#include "framework/base/reflection_util.h"
#include "framework/io/encrypter.h"
#include "framework/io/record_store.h"
#include "framework/io/stream_util.h"

namespace quorvel::ApplicationManager {
namespace {

constexpr int SYSTEM_STORE = 0;

struct ModuleKey {
    String assemblyName;
    Bytes key;
};

/// The saved static fields of one module, which is its key in `assemblyTable_` in place of a `Name`.
struct AssemblyData {
    struct TypeData {
        String Name;
        std::map<String, AnyValue> Fields;  ///< By field name.
    };

    std::map<String, TypeData> Types;  ///< By the type's full name.
};

// What the plug-in lookups log; {0} is the module's name.
constexpr const char* CONTAINER_PLUGIN_MISSING =
    "[ApplicationManager.GetContainerPlugin] {0} に IContainerPlugin を実装したクラスが見つかりません。";
constexpr const char* ROOT_PLUGIN_MISSING =
    "[ApplicationManager.GetRootPlugin] {0} に IRootPlugin を実装したクラスが見つかりません。";
constexpr const char* CONTAINER_PLUGIN_NOT_MADE =
    "[ApplicationManager.GetContainerPlugin] {0} のコンテナプラグインメソッドの呼び出しに失敗しました。\r\n{0} "
    "のコンテナプラグインクラスの生成に失敗しました。";
constexpr const char* ROOT_PLUGIN_NOT_MADE =
    "[ApplicationManager.GetRootPlugin] {0} のルートプラグインメソッドの呼び出しに失敗しました。\r\n{0} "
    "のルートプラグインクラスの生成に失敗しました。";
constexpr const char* CONTAINER_MODULE_UNREAD =
    "[ApplicationManager.GetContainerPlugin] アセンブリ {0} の読み込みに失敗しました。";
constexpr const char* ROOT_MODULE_UNREAD =
    "[ApplicationManager.GetRootPlugin] アセンブリ {0} の読み込みに失敗しました。";
/// {1} is the module whose key was applied.
constexpr const char* OTHER_KEY_APPLIED =
    "[ApplicationManager.ReadSystemRecord] {0}「{1}」の暗号化キーが適用されていました。";

struct PluginTexts {
    const char* missing;
    const char* notMade;
    const char* unread;
};

Ref<IRootPlugin> rootPlugin_;
/// Null before the first container call; `EndAssemblyCall` reads it as the empty folder.
String rootFolderBackup_;
/// In the order of registration, in which the keys are tried and searched.
std::vector<ModuleKey> encryptionKeyTable_;
/// Keyed by the module itself: a module of the reflection registry is the one object of its name, and the root's
/// stands for a null module.
std::map<const Assembly*, AssemblyData> assemblyTable_;

bool IsBlank(const String& name) {
    return name.IsNull() || name.Trim().Length() == 0;
}

String Fill(const char* text, const String& first, const String& second = nullptr) {
    return String(text).Replace("{0}", Concat(first)).Replace("{1}", Concat(second));
}

template <class Plugin>
Ref<Plugin> CreatePlugin(const String& assemblyName, const PluginTexts& texts) {
    const Assembly* module = nullptr;
    try {
        module = &ReflectionUtil::GetAssembly(Concat("[", assemblyName, "] main.Main"));
    } catch (const Exception& error) {
        Log::Error(Fill(texts.unread, assemblyName), error);
        return nullptr;
    }
    // The first class that is not abstract and implements the interface; the registry makes only types with a
    // default constructor, so a type without one counts as abstract.
    const auto type = std::ranges::find_if(
        module->Types(), [](const TypeInfo& t) { return !t.IsAbstract() && t.HasInterface<Plugin>(); });
    if (type == module->Types().end()) {
        Log::Info(Fill(texts.missing, assemblyName));
        return nullptr;
    }
    const Ref<Plugin> plugin = As<Plugin>(type->CreateInstance());
    if (!plugin) Log::Info(Fill(texts.notMade, assemblyName));
    return plugin;
}

void UseFolder(const String& folder) {
    Config::ROOT_FOLDER = folder;
    RecordStore::Setup();
}

/// Runs `work` and then `end`, which may throw and so cannot be left to a destructor.
void RunThen(const ThreadStart& work, const ThreadStart& end) {
    try {
        work();
    } catch (const Exception&) {
        end();
        throw;
    }
    end();
}

/// Does nothing when the module has no plug-in.
void CallContainer(const String& assemblyName, const std::function<void(IContainerPlugin&)>& call) {
    const auto task = [&] {
        const Ref<IContainerPlugin> plugin = BeginContainerPlugin(assemblyName);
        if (plugin) RunThen([&] { call(*plugin); }, EndAssemblyCall);
    };
    IApplication::RunOnUiThread(task, true);
}

Ref<RecordStore> OpenSystemStore(const String& assemblyName, const Bytes& key) {
    return RecordStore::OpenRecordStore(SYSTEM_STORE, assemblyName, key);
}

/// A record may have been scrambled with another module's key. `store` then goes on with that key, and every store
/// that is not kept is closed.
/// Mend: each key opens the store anew rather than being set as the scrambler's key, which a store opened with the
/// module's own key never uses, so that a module with a key of its own could never read such a record.
Bytes ReadWithAnyKey(Ref<RecordStore>& store, const String& assemblyName, int record) {
    try {
        return store->ReadRecord(record);
    } catch (const IllegalFileException&) {
        for (const ModuleKey& candidate : std::vector(encryptionKeyTable_)) {
            Ref<RecordStore> trial;
            try {
                trial = OpenSystemStore(assemblyName, candidate.key);
                const Bytes data = trial->ReadRecord(record);
                Log::Info(Fill(OTHER_KEY_APPLIED, assemblyName, candidate.assemblyName));
                std::swap(store, trial);
                trial->CloseRecordStore();
                return data;
            } catch (const Exception&) {
                // Not this key.
                if (trial) trial->CloseRecordStore();
            }
        }
        throw;
    }
}

const Assembly* OrRoot(const Assembly* assembly) {
    return assembly != nullptr ? assembly : &ReflectionUtil::GetEntryAssembly();
}

}  // namespace

Ref<IContainerPlugin> GetContainerPlugin(const String& assemblyName) {
    return CreatePlugin<IContainerPlugin>(
        assemblyName, {CONTAINER_PLUGIN_MISSING, CONTAINER_PLUGIN_NOT_MADE, CONTAINER_MODULE_UNREAD});
}

Ref<IRootPlugin> GetRootPlugin() {
    if (!rootPlugin_) {
        rootPlugin_ = CreatePlugin<IRootPlugin>(ReflectionUtil::GAME_ASSEMBLY,
                                                {ROOT_PLUGIN_MISSING, ROOT_PLUGIN_NOT_MADE, ROOT_MODULE_UNREAD});
    }
    return rootPlugin_;
}

Ref<IContainerPlugin> BeginContainerPlugin(const String& assemblyName) {
    const Ref<IContainerPlugin> plugin = GetContainerPlugin(assemblyName);
    if (!plugin) return nullptr;
    rootFolderBackup_ = Config::ROOT_FOLDER;
    const bool isRoot = IsBlank(assemblyName) || assemblyName == ReflectionUtil::GAME_ASSEMBLY;
    UseFolder(isRoot ? "" : assemblyName + "/");
    Encrypter::BackupKey();
    const Bytes registered = GetEncryptionKey(assemblyName);
    Encrypter::SetEncryptionKey(registered ? registered : plugin->GetEncryptionKey());
    return plugin;
}

void EndAssemblyCall() {
    UseFolder(Concat(rootFolderBackup_));
    Encrypter::RestoreKey();
}

Ref<IContainerPlugin::PlayData> GetGamePlayData(const String& assemblyName, const Array<String>& args) {
    Ref<IContainerPlugin::PlayData> data;
    CallContainer(assemblyName, [&](IContainerPlugin& plugin) { data = plugin.GetGamePlayData(args); });
    return data;
}

Bytes ReadSystemRecord(const String& assemblyName) {
    Bytes data;
    CallContainer(assemblyName, [&](IContainerPlugin& /*plugin*/) {
        Ref<RecordStore> store = OpenSystemStore(assemblyName, GetEncryptionKey(assemblyName));
        const Finally close([&] { store->CloseRecordStore(); });
        const int count = store->GetNumRecords();
        ByteArrayOutputStream out;
        StreamUtil::WriteInt(out, count);
        for (int record = 0; record < count; record++) {
            StreamUtil::Write(out, ReadWithAnyKey(store, assemblyName, record), true);
        }
        data = out.ToByteArray();
    });
    return data;
}

void WriteSystemRecord(const String& assemblyName, const Bytes& data) {
    CallContainer(assemblyName, [&](IContainerPlugin& /*plugin*/) {
        const Ref<RecordStore> store = OpenSystemStore(assemblyName, GetEncryptionKey(assemblyName));
        const Finally close([&] { store->CloseRecordStore(); });
        ByteArrayInputStream in(data);
        const int count = StreamUtil::ReadInt(in);
        for (int record = 0; record < count; record++) {
            store->WriteRecord(record, StreamUtil::Read(in, true));
        }
    });
}

void CallRootPlugin(const std::function<void(const Ref<IRootPlugin>&)>& func) {
    const auto task = [&] {
        const String folder = Config::ROOT_FOLDER;
        Encrypter::BackupKey();
        const auto call = [&] {
            UseFolder("");
            func(GetRootPlugin());
        };
        RunThen(call, [&] {
            UseFolder(folder);
            Encrypter::RestoreKey();
        });
    };
    IApplication::RunOnUiThread(task, true);
}

void RegisterEncryptionKey(const String& assemblyName) {
    if (IsBlank(assemblyName) || GetEncryptionKey(assemblyName)) return;
    const Ref<IContainerPlugin> plugin = GetContainerPlugin(assemblyName);
    if (!plugin) return;
    Encrypter::BackupKey();
    const Finally restore(Encrypter::RestoreKey);
    RegisterEncryptionKey(assemblyName, plugin->GetEncryptionKey());
}

void RegisterEncryptionKey(const String& assemblyName, const Bytes& key) {
    if (!IsBlank(assemblyName) && !GetEncryptionKey(assemblyName)) encryptionKeyTable_.push_back({assemblyName, key});
}

Bytes GetEncryptionKey(const String& assemblyName) {
    const auto entry = std::ranges::find(encryptionKeyTable_, assemblyName, &ModuleKey::assemblyName);
    return entry != encryptionKeyTable_.end() ? entry->key : nullptr;
}

String SearchKeyAssembly(const Bytes& key) {
    const auto entry =
        std::ranges::find_if(encryptionKeyTable_, [&](const ModuleKey& e) { return e.key.SameElements(key); });
    return entry != encryptionKeyTable_.end() ? entry->assemblyName : nullptr;
}

bool CheckBackupedStaticFields(const Assembly* assembly) {
    return assemblyTable_.contains(OrRoot(assembly));
}

void BackupStaticFields(const Assembly* assembly) {
    AssemblyData snapshot;
    for (const TypeInfo& type : OrRoot(assembly)->Types()) {
        AssemblyData::TypeData& saved = snapshot.Types[type.FullName()];
        saved.Name = type.FullName();
        for (const FieldInfo& field : type.Fields()) {
            if (!field.isStatic || !field.setter) continue;
            try {
                saved.Fields[field.name] = CopyValue(field.GetValue(nullptr));
            } catch (const Exception& error) {
                Log::Info(error);
            }
        }
    }
    assemblyTable_[OrRoot(assembly)] = std::move(snapshot);
}

void RestoreStaticFields(const Assembly* assembly) {
    const auto snapshot = assemblyTable_.find(OrRoot(assembly));
    if (snapshot == assemblyTable_.end()) return;
    for (const TypeInfo& type : OrRoot(assembly)->Types()) {
        const auto savedType = snapshot->second.Types.find(type.FullName());
        if (savedType == snapshot->second.Types.end()) continue;
        for (const FieldInfo& field : type.Fields()) {
            const auto saved = savedType->second.Fields.find(field.name);
            if (!field.isStatic || !field.setter || saved == savedType->second.Fields.end()) continue;
            try {
                field.SetValue(nullptr, CopyValue(saved->second));
            } catch (const Exception& error) {
                Log::Info(error);
            }
        }
    }
}

AnyValue CopyValue(const AnyValue& value) {
    return value.CopyArrays();
}

}  // namespace quorvel::ApplicationManager
