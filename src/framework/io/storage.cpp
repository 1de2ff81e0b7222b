#include "framework/io/storage.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/action_replay.h"
#include "framework/base/config.h"
#include "framework/base/exceptions.h"
#include "framework/base/log.h"
#include "framework/io/asset_reader.h"
#include "host/files.h"
#include "runtime/checked.h"
#include "runtime/thread.h"

namespace quorvel {
namespace {

constexpr int NOT_FOUND = -1;

/// What the application declared in `Setup`, in place of the statics `access_`, `share_` and `root_`, which nothing
/// reads either.
struct AccessRights {
    int access_ = 0;
    int share_ = 0;
    String root_;
} accessRights;

/// A file of the heap medium: one list of names with their bytes, in place of the parallel `heapName_` and
/// `heapData_`.
struct HeapFile {
    String name;
    Bytes data;
};

std::vector<HeapFile> heapFiles;

String WithFinalSlash(const String& path) {
    return path.EndsWith("/") ? path : path + "/";
}

/// Some names come from a server, which must not be able to reach other files of the player's: so no name is taken as
/// an absolute path (one with ":"), and none climbs out of the folder.
bool LeadsOutside(const String& name) {
    return name.Contains(u':') || name.Contains(u'\0') || ("/" + name + "/").Contains("/../");
}

/// Runs an access to the file system, and reports a refusal as the error that the game explains to the player.
template <class Access>
auto WithPermission(Access access) {
    try {
        return access();
    } catch (const UnauthorizedAccessException& refusal) {
        throw NotPermitException(NotPermitException::PermissionType::Storage, refusal.Message(),
                                 std::current_exception());
    }
}

/// The disk may take long, so the world lock is given up; the bytes are a copy that no other thread can change.
void WriteUnlocked(const std::string& path, const Bytes& data) {
    std::vector<uint8_t> bytes;
    if (data) bytes.assign(data.begin(), data.end());
    const WorldUnlock unlock;
    host::WriteFile(path, bytes);
}

}  // namespace

void Storage::Setup(int access, int share, const String& root) {
    accessRights = {access, share, WithFinalSlash(root)};
}

String Storage::GetFolder(int media) {
    if (media != MEDIA_DATAFOLDER && media != MEDIA_RECORDSTORE) return nullptr;
    // A desktop has no package folder or device owner: the player's own data folder holds the files of that player.
    return WithFinalSlash(host::GetDataFolder()) + (media == MEDIA_RECORDSTORE ? "rs" : "files");
}

Ref<Storage> Storage::Open(int media, bool security, const String& assemblyName) {
    if (media < MEDIA_DATAFOLDER || media > MEDIA_RECORDSTORE) return nullptr;
    if (media == MEDIA_HEAP && !Config::USE_HEAP_STORAGE) throw IOException("media not found");
    const String given = assemblyName.IsNullOrEmpty() ? String() : assemblyName;
    const String folder = GetFolder(media);
    const String subFolder = given.IsNull() ? Config::ROOT_FOLDER : given;
    return Make<Storage>(folder.IsNull() ? folder : WithFinalSlash(folder) + subFolder.Replace("/", ""), media,
                         security, given);
}

namespace {

/// Runs one operation on a storage opened for it, and closes that storage also when the operation fails.
template <class Operation>
auto OnOpened(const Ref<Storage>& storage, Operation operation) {
    const Finally close([&] {
        if (storage) storage->Close();
    });
    return operation(*storage);
}

}  // namespace

Bytes Storage::Read(int media, bool security, const String& filename) {
    return OnOpened(Open(media, security), [&](Storage& storage) { return storage.Read(filename); });
}

void Storage::Write(int media, bool security, const String& filename, const Bytes& data) {
    OnOpened(Open(media, security), [&](Storage& storage) { storage.Write(filename, data); });
}

bool Storage::Exists(int media, const String& filename) {
    return OnOpened(Open(media, false), [&](Storage& storage) { return storage.Exists(filename); });
}

void Storage::Delete(int media, const String& filename) {
    OnOpened(Open(media, false), [&](Storage& storage) { storage.Delete(filename); });
}

bool Storage::_filenameCheck(const String& filename) {
    const int dot = filename.LastIndexOf(u'.');
    const int stem = dot < 0 ? filename.Length() : dot;
    const int extension = dot < 0 ? 0 : filename.Length() - dot - 1;
    return stem >= 1 && stem <= FILESTEM_MAX && extension <= FILEEXT_MAX;
}

Storage::Storage(const String& folder, int media, bool security, [[maybe_unused]] const String& assemblyName)
    : folder_(folder), media_(media), security_(security) {}

Storage::Storage(const Ref<Object>&, int media, bool security) : media_(media), security_(security) {}

Bytes Storage::Read(const String& filename) const {
    const String name = Config::ConvertExtension(filename);
    if (media_ == MEDIA_RESOURCE) return AssetReader::GetData(name);
    if (media_ == MEDIA_HEAP) {
        const int index = _SearchHeapFile(name);
        return index == NOT_FOUND ? nullptr : At(heapFiles, index).data;
    }
    const std::string path = PathOf(name);
    // Read straight into the array that is handed on, which the read fills without its being zeroed first.
    Bytes data;
    const std::optional<size_t> count = WithPermission([&] {
        return host::ReadFileInto(path, [&](size_t size) {
            // An array counts its bytes in an int, so a longer file cannot be read whole: an I/O error.
            if (size > static_cast<size_t>(std::numeric_limits<int>::max())) throw IOException("Too large: " + path);
            data = Bytes::ForOverwrite(static_cast<int>(size));
            return data.Span();
        });
    });
    if (!count) return nullptr;
    return *count == static_cast<size_t>(data.Length()) ? data : Bytes::From(data.Span(0, static_cast<int>(*count)));
}

void Storage::Write(const String& filename, const Bytes& data) {
    const String name = Config::ConvertExtension(filename);
    if (media_ == MEDIA_RESOURCE) return;
    if (media_ == MEDIA_HEAP) {
        const HeapFile file = {name, data ? data : Bytes(0)};
        const int index = _SearchHeapFile(name);
        if (index == NOT_FOUND) {
            heapFiles.push_back(file);
        } else {
            At(heapFiles, index) = file;
        }
        return;
    }
    if (ActionReplay::mode_ != ActionReplay::Modes::None) return;

    const std::string path = PathOf(name);
    WithPermission([&] { path.ends_with('/') ? host::CreateFolders(path) : WriteUnlocked(path, data); });
}

bool Storage::Exists(const String& filename) const {
    const String name = Config::ConvertExtension(filename);
    if (media_ == MEDIA_RESOURCE) return AssetReader::Exist(name);
    if (media_ == MEDIA_HEAP) return _SearchHeapFile(name) != NOT_FOUND;

    const std::string path = PathOf(name);
    return WithPermission([&] { return path.ends_with('/') ? host::FolderExists(path) : host::FileExists(path); });
}

bool Storage::Holds(const String& filename, const Bytes& data) const {
    if (media_ == MEDIA_RESOURCE || media_ == MEDIA_HEAP || !data) {
        const Bytes current = Read(filename);
        return current && data && current.SameElements(data);
    }
    const std::string path = PathOf(Config::ConvertExtension(filename));
    return WithPermission([&] { return host::FileHolds(path, data.Span()); });
}

void Storage::Delete(const String& filename) {
    const String name = Config::ConvertExtension(filename);
    if (media_ == MEDIA_RESOURCE) return;
    if (media_ == MEDIA_HEAP) {
        std::erase_if(heapFiles, [&](const HeapFile& file) { return file.name == name; });
        return;
    }
    const std::string path = PathOf(name);
    WithPermission([&] { name.EndsWith("/") ? host::DeleteFolder(path) : host::DeleteFile(path); });
}

int Storage::GetSize(const String& filename) const {
    if (media_ == MEDIA_RESOURCE || media_ == MEDIA_HEAP) {
        const Bytes data = Read(filename);
        return data ? data.Length() : NOT_FOUND;
    }
    const std::string path = PathOf(Config::ConvertExtension(filename));
    return static_cast<int>(WithPermission([&] { return host::FileSize(path); }).value_or(NOT_FOUND));
}

Array<String> Storage::GetFiles() const {
    if (media_ == MEDIA_RESOURCE) return nullptr;
    if (media_ == MEDIA_HEAP) {
        const Array<String> names(static_cast<int>(heapFiles.size()));
        std::transform(heapFiles.begin(), heapFiles.end(), names.begin(),
                       [](const HeapFile& file) { return file.name; });
        return names;
    }
    return Array<String>::From(WithPermission([&] { return host::ListFiles(PathOf("")); }));
}

int Storage::_SearchHeapFile(const String& filename) const {
    if (media_ != MEDIA_HEAP) return NOT_FOUND;
    const String name = Config::ConvertExtension(filename);
    const auto file =
        std::find_if(heapFiles.begin(), heapFiles.end(), [&](const HeapFile& f) { return f.name == name; });
    return file == heapFiles.end() ? NOT_FOUND : static_cast<int>(file - heapFiles.begin());
}

void Storage::Close() {
    folder_ = nullptr;
}

bool Storage::SetAsideIfNoFile(const String& filename) const {
    if (media_ == MEDIA_RESOURCE || media_ == MEDIA_HEAP) return false;
    const std::string path = PathOf(Config::ConvertExtension(filename));
    const std::optional<std::string> aside = host::SetAsideIfNoFile(path);
    if (aside) Log::Info(Concat("Set aside ", String(path), " as ", String(*aside), ": it is not a file"));
    return aside.has_value();
}

std::string Storage::PathOf(const String& name) const {
    if (LeadsOutside(name)) throw IOException("Not a name inside the storage folder: " + name);
    String folder = folder_;
    while (folder.EndsWith("/"))
        folder = folder.Substring(0, folder.Length() - 1);
    return (folder + "/" + name).Utf8();
}

}  // namespace quorvel
