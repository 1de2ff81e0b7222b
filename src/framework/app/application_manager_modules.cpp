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

struct SavedField {
    const FieldInfo* field;
    AnyValue value;
};

Ref<IRootPlugin> rootPlugin;
String rootFolderBackup;
std::vector<ModuleKey> encryptionKeys;
std::map<const Assembly*, std::vector<SavedField>> snapshots;

bool IsBlank(const String& name) {
    return name.IsNull() || name.Trim().Length() == 0;
}

/// `kind` is "ContainerPlugin" or "RootPlugin", and `kindInLog` the same in the log's language.
template <class Plugin>
Ref<Plugin> CreatePlugin(const String& assemblyName, const String& kind, const String& kindInLog) {
    const String tag = Concat("[ApplicationManager.Get", kind, "] ");
    const Assembly* module = FindAssembly(assemblyName);
    if (module == nullptr) {
        Log::Error(Concat(tag, "アセンブリ ", assemblyName, " の読み込みに失敗しました。"));
        return nullptr;
    }
    const auto type = std::ranges::find_if(module->Types(), [&](const TypeInfo& t) { return t.Name().EndsWith(kind); });
    if (type == module->Types().end()) {
        Log::Info(Concat(tag, assemblyName, " に I", kind, " を実装したクラスが見つかりません。"));
        return nullptr;
    }
    const Ref<Plugin> plugin = As<Plugin>(type->CreateInstance());
    if (!plugin) {
        Log::Info(Concat(tag, assemblyName, " の", kindInLog, "メソッドの呼び出しに失敗しました。\r\n", assemblyName,
                         " の", kindInLog, "クラスの生成に失敗しました。"));
    }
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

/// A record may have been scrambled with another module's key. `store` then goes on with that key.
Bytes ReadWithAnyKey(Ref<RecordStore>& store, const String& assemblyName, int record) {
    try {
        return store->ReadRecord(record);
    } catch (const IllegalFileException&) {
        for (const ModuleKey& candidate : std::vector(encryptionKeys)) {
            try {
                store = OpenSystemStore(assemblyName, candidate.key);
                const Bytes data = store->ReadRecord(record);
                Log::Info(Concat("[ApplicationManager.ReadSystemRecord] ", assemblyName, "「", candidate.assemblyName,
                                 "」の暗号化キーが適用されていました。"));
                return data;
            } catch (const Exception&) {
                // Not this key.
            }
        }
        throw;
    }
}

const Assembly* OrRoot(const Assembly* assembly) {
    return assembly != nullptr ? assembly : &ReflectionUtil::GetEntryAssembly();
}

template <class T>
T DeepCopy(const T& value) {
    return value;
}

template <class T>
Array<T> DeepCopy(const Array<T>& array) {
    if (!array) return nullptr;
    const Array<T> copy = array.Clone();
    for (T& element : copy) {
        element = DeepCopy(element);
    }
    return copy;
}

/// Copies `value` in place when it is one of the `Types`.
template <class... Types>
void CopyIfOneOf(AnyValue& value) {
    ((value = value.Is<Types>() ? AnyValue(DeepCopy(value.To<Types>())) : value), ...);
}

template <class... Elements>
void CopyIfArrayOf(AnyValue& value) {
    CopyIfOneOf<Array<Elements>..., Array<Array<Elements>>..., Array<Array<Array<Elements>>>...>(value);
}

}  // namespace

Ref<IContainerPlugin> GetContainerPlugin(const String& assemblyName) {
    return CreatePlugin<IContainerPlugin>(assemblyName, "ContainerPlugin", "コンテナプラグイン");
}

Ref<IRootPlugin> GetRootPlugin() {
    if (!rootPlugin)
        rootPlugin = CreatePlugin<IRootPlugin>(ReflectionUtil::GAME_ASSEMBLY, "RootPlugin", "ルートプラグイン");
    return rootPlugin;
}

Ref<IContainerPlugin> BeginContainerPlugin(const String& assemblyName) {
    const Ref<IContainerPlugin> plugin = GetContainerPlugin(assemblyName);
    if (!plugin) return nullptr;
    rootFolderBackup = Config::ROOT_FOLDER;
    const bool isRoot = IsBlank(assemblyName) || assemblyName == ReflectionUtil::GAME_ASSEMBLY;
    UseFolder(isRoot ? "" : assemblyName + "/");
    Encrypter::BackupKey();
    const Bytes registered = GetEncryptionKey(assemblyName);
    Encrypter::SetEncryptionKey(registered ? registered : plugin->GetEncryptionKey());
    return plugin;
}

void EndAssemblyCall() {
    UseFolder(Concat(rootFolderBackup));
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
    if (!IsBlank(assemblyName) && !GetEncryptionKey(assemblyName)) encryptionKeys.push_back({assemblyName, key});
}

Bytes GetEncryptionKey(const String& assemblyName) {
    const auto entry = std::ranges::find(encryptionKeys, assemblyName, &ModuleKey::assemblyName);
    return entry != encryptionKeys.end() ? entry->key : nullptr;
}

String SearchKeyAssembly(const Bytes& key) {
    const auto entry =
        std::ranges::find_if(encryptionKeys, [&](const ModuleKey& e) { return e.key.SameElements(key); });
    return entry != encryptionKeys.end() ? entry->assemblyName : nullptr;
}

bool CheckBackupedStaticFields(const Assembly* assembly) {
    return snapshots.contains(OrRoot(assembly));
}

void BackupStaticFields(const Assembly* assembly) {
    std::vector<SavedField> snapshot;
    for (const TypeInfo& type : OrRoot(assembly)->Types()) {
        for (const FieldInfo& field : type.Fields()) {
            if (!field.isStatic || !field.setter) continue;
            try {
                snapshot.push_back({&field, CopyValue(field.GetValue(nullptr))});
            } catch (const Exception& error) {
                Log::Info(error);
            }
        }
    }
    snapshots[OrRoot(assembly)] = std::move(snapshot);
}

void RestoreStaticFields(const Assembly* assembly) {
    if (!CheckBackupedStaticFields(assembly)) return;
    for (const SavedField& saved : snapshots[OrRoot(assembly)]) {
        try {
            saved.field->SetValue(nullptr, CopyValue(saved.value));
        } catch (const Exception& error) {
            Log::Info(error);
        }
    }
}

AnyValue CopyValue(const AnyValue& value) {
    AnyValue copy = value;
    CopyIfArrayOf<bool, uint8_t, int8_t, int16_t, int, int64_t, float, double, String, Ref<Object>>(copy);
    return copy;
}

}  // namespace quorvel::ApplicationManager
