// The plugin's preferences and files.
#include <fmt/format.h>

#include "framework/app/application.h"
#include "framework/base/config.h"
#include "framework/base/digest.h"
#include "framework/base/jcalendar.h"
#include "framework/base/log.h"
#include "framework/platform/device_call.h"
#include "framework/text/language.h"
#include "host/files.h"
#include "host/preferences.h"
#include "runtime/thread.h"

namespace quorvel::QuorvelPlugin {
namespace {

/// Keeps the plugin's preferences apart from the engine's, with which they share the host's store.
constexpr const char* PLUGIN_PREFIX = "plugin:";

// The root folder stands between the prefix and the key: with a ROOT_FOLDER of "a/", the key "k"
// is stored as "plugin:a/k". Stored preferences are found again by this same form, so changing it
// loses sight of them.
String StoredKey(const String& key) {
    return PLUGIN_PREFIX + Config::ROOT_FOLDER + key;
}

// With a stamp S, "png" becomes "S.png", "shot-{date}.png" becomes "shot-S.png" and "shot.png"
// stays as it is. A result has a "." and no "{date}" left, so passing it through again changes
// nothing.
String DatedName(const String& file) {
    const JCalendar now = JCalendar::GetInstance();
    const String stamp =
        fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.Get(JCalendar::YEAR), now.Get(JCalendar::MONTH) + 1,
                    now.Get(JCalendar::DATE), now.Get(JCalendar::HOUR_OF_DAY), now.Get(JCalendar::MINUTE),
                    now.Get(JCalendar::SECOND));
    // A name without a "." is only the extension.
    return (file.Contains(u'.') ? file : stamp + "." + file).Replace("{date}", stamp);
}

std::string CaptureFolder() {
    return (ChooseDataPath() + "/tmp/capture").Utf8();
}

// SaveToSd hands over a finished name, which DatedName leaves alone, so device and editor use the
// same one. The lambda borrows path and data, so ui::Run has to be done with them before it
// returns.
void WriteInEditor(const String& folder, const String& file, const Bytes& data) {
    if (!Config::TESSEL_EDITOR) return;
    const String path = folder + "/" + DatedName(file);
    ui::Run([&] { host::WriteFile(path.Utf8(), data.Span()); });
    Log::Info(path);
}

}  // namespace

void PutPreference(const String& key, const Bytes& data) {
    if (!IsDeviceBuild()) return;
    ui::Run([&] {
        host::preferences::SetString(StoredKey(key), Base64::Encode(data));
        host::preferences::Save();
    });
}

// Null means no such key, or no device build. A key stored with an empty string gives an array of
// length 0 instead, so a caller can tell the two apart.
Bytes GetPreference(const String& key) {
    if (!IsDeviceBuild()) return nullptr;
    return ui::Call([&]() -> Bytes {
        if (!host::preferences::HasKey(StoredKey(key))) return nullptr;
        const String stored = host::preferences::GetString(StoredKey(key));
        return stored.IsNullOrEmpty() ? Bytes(0) : Base64::Decode(stored);
    });
}

void RemovePreference(const String& key) {
    if (!IsDeviceBuild()) return;
    ui::Run([&] {
        host::preferences::DeleteKey(StoredKey(key));
        host::preferences::Save();
    });
}

Array<String> GetPreferenceKeys() {
    std::vector<String> keys;
    if (!IsDeviceBuild()) return Array<String>::From(keys);
    for (const String& stored : ui::Call([] { return host::preferences::GetKeys(); })) {
        if (!stored.StartsWith(StoredKey(""))) continue;
        // Only the prefix is cut off, so a key keeps its root folder: "plugin:a/k" gives "a/k".
        const String key = stored.Substring(String(PLUGIN_PREFIX).Length());
        // With an empty ROOT_FOLDER the test above lets every plugin key through, so those with a
        // folder are dropped here: "plugin:k" gives "k", while "plugin:a/k" is left out.
        if (!Config::ROOT_FOLDER.IsNullOrEmpty() || !key.Contains(u'/')) keys.push_back(key);
    }
    return Array<String>::From(keys);
}

// The result and save tell the device's answer alone: save is the final name on success and null
// otherwise. The editor's copy is written either way.
bool SaveToSd(const String& file, const Bytes& data, String& save) {
    const String name = DatedName(file);
    save = AskDevice(false, &host::Device::SavePicture, name, data) ? name : nullptr;
    const String languageFolder = Language::Japanese() ? "" : "/" + Language::GetLanguageCode();
    WriteInEditor(ChooseDataPath() + "/sd" + languageFolder, name, data);
    return !save.IsNull();
}

bool SaveToSd(const String& file, const Bytes& data) {
    String name;
    return SaveToSd(file, data, name);
}

// Gives false and a null save on every build, even after the editor has written its file.
bool SaveToTmpCaptureDirectory(const String& file, const Bytes& data, String& save) {
    WriteInEditor(CaptureFolder(), file, data);
    save = nullptr;
    return false;
}

void DeleteTmpCaptureDirectory() {
    if (Config::TESSEL_EDITOR) ui::Run([] { host::DeleteFolder(CaptureFolder()); });
}

bool FileExists(const String& path) {
    return ui::Call([&] { return host::FileExists(path.Utf8()); });
}

Bytes ReadFile(const String& path) {
    return ui::Call([&]() -> Bytes {
        // FileExists makes a ui::Call of its own inside this one, so ui::Call has to work when
        // nested.
        if (!FileExists(path)) return nullptr;
        const auto content = host::ReadFile(path.Utf8());
        return content ? Bytes::From(*content) : nullptr;
    });
}

bool ExistsSaveDirectory(const String& dirName) {
    return host::FolderExists(host::GetDataFolder() + "/" + dirName.Utf8());
}

void CopyDirectory(const String& src, const String& dst) {
    // A copy onto itself does nothing: the copy begins by deleting the target, which would wipe the folder.
    if (!host::FolderExists(src.Utf8()) || src == dst) return;
    // The old target goes first, so no file that src lacks is left over in dst. A missing source
    // has already returned, with dst untouched.
    host::DeleteFolder(dst.Utf8());
    host::CreateFolders(dst.Utf8());
    // Folders come before files, so that a file listed with a folder in its name has a place to
    // go.
    for (const std::string& folder : host::ListFolders(src.Utf8())) {
        host::CreateFolders(dst.Utf8() + "/" + folder);
    }
    for (const std::string& file : host::ListFiles(src.Utf8())) {
        host::WriteFile(dst.Utf8() + "/" + file, ReadFile(src + "/" + String(file)).Span());
    }
}

}  // namespace quorvel::QuorvelPlugin
