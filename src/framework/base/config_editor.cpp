/*
 * Gathers configuration from the machine that runs the editor: a stored preference, the project
 * files of the working folder and a settings file in the user's configuration folder. Both kinds
 * of file are read by SearchFile, which hands back one captured piece of text or null.
 * DetectEditorPlatform leaves its finding in editorPlatform_, and until it has run Platform()
 * answers Android. ApplyEditorPreferences keeps no state here and writes straight to LANGUAGE and
 * BUILD_TIMESTAMP.
 */
#include "framework/base/config_editor.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>

#include "framework/base/array_util.h"
#include "framework/base/config.h"
#include "framework/base/jcalendar.h"
#include "framework/base/jstring.h"
#include "framework/base/regex.h"
#include "host/files.h"
#include "host/preferences.h"

namespace quorvel::Config {
namespace {

namespace fs = std::filesystem;

// Both names are compared with lower-cased file names, so they must stay in lower case themselves.
constexpr const char* PROJECT_EXTENSION = ".project";
constexpr const char* EDITOR_PROJECT = "editor.project";

/// The last one that a project defines wins.
constexpr std::pair<const char*, Platforms> PLATFORM_SYMBOLS[] = {{"TESSEL_STANDALONE", Platforms::x86},
                                                                  {"TESSEL_ANDROID", Platforms::Android},
                                                                  {"TESSEL_IOS", Platforms::iOS},
                                                                  {"TESSEL_PS4", Platforms::PS4},
                                                                  {"TESSEL_SWITCH", Platforms::NSwitch}};

/// The platform kind that the editor emulates, as a `Platforms` value; -1 for none.
int editorPlatform_ = -1;

struct ProjectFile {
    std::string path;
    fs::file_time_type written;
};

/// Those of the working folder, newest first, without the editor's own.
std::vector<ProjectFile> ListProjectFiles() {
    std::vector<ProjectFile> files;
    std::error_code ignored;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(".", ignored)) {
        const String name = String(entry.path().filename().string()).ToLower();
        // The second test looks anywhere in the name, so "my.editor.project" is left out as well
        // as "editor.project".
        if (!name.EndsWith(PROJECT_EXTENSION) || name.Contains(EDITOR_PROJECT)) continue;
        files.push_back({entry.path().string(), entry.last_write_time(ignored)});
    }
    ArrayUtil::Sort(files, [](const ProjectFile& a, const ProjectFile& b) { return (b.written - a.written).count(); });
    return files;
}

/// Group 1 of the first line of the file that matches; null when none does, or the file is missing.
String SearchFile(const std::string& path, const String& pattern) {
    const auto bytes = host::ReadFile(path);
    if (!bytes) return nullptr;
    const Regex regex(pattern);
    for (const String& line : JString::New(Bytes::From(*bytes)).Split(u'\n')) {
        if (const RegexMatch match = regex.Match(line)) return match.Group(1);
    }
    return nullptr;
}

// A variable that is set but empty counts as unset; otherwise the settings path would start at the
// root folder.
std::string UserConfigFolder() {
    const char* const folder = std::getenv("XDG_CONFIG_HOME");
    if (folder != nullptr && *folder != '\0') return folder;
    const char* const home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.config";
}

}  // namespace

void ApplyEditorPreferences() {
    // A value other than these three leaves LANGUAGE as it was.
    const String emulation = host::preferences::GetString("BUILD_EMULATION");
    if (emulation == "mu") LANGUAGE = LANGUAGE_AUTO;
    if (emulation == "ja") LANGUAGE = LANGUAGE_JAPANESE;
    if (emulation == "en") LANGUAGE = LANGUAGE_ENGLISH;
    // A stamp that is already there is kept; only a null or empty one is filled in.
    if (BUILD_TIMESTAMP.IsNullOrEmpty()) BUILD_TIMESTAMP = JCalendar().GetString("[YY]/[M]/[D] [HH]:[mm]");
}

void DetectEditorPlatform() {
    for (const ProjectFile& file : ListProjectFiles()) {
        const String symbols = SearchFile(file.path, R"(^\s*symbols\s*=(.*))");
        // A project without a symbols line decides nothing, so the search goes on to the next
        // older one.
        if (symbols.IsNull()) continue;
        for (const auto& [symbol, platform] : PLATFORM_SYMBOLS) {
            // There is no break, so later table entries override earlier ones: a line with both
            // TESSEL_STANDALONE and TESSEL_ANDROID ends as Android.
            if (symbols.Contains(symbol)) editorPlatform_ = static_cast<int>(platform);
        }
        // The newest project with a symbols line settles the matter, even if it names no known
        // symbol and editorPlatform_ stays as it was.
        return;
    }
}

Platforms Platform() {
    // The -1 is tested before the cast, because it stands for no platform and must not reach a
    // caller as a Platforms value.
    return TESSEL_EDITOR && editorPlatform_ != -1 ? static_cast<Platforms>(editorPlatform_) : Platforms::Android;
}

bool IsMacEditor() {
    utsname system{};
    return TESSEL_EDITOR && uname(&system) == 0 && String(system.sysname).ToLower().Contains("unix");
}

String GetConfigValue(const String& key) {
    // The value must be one run of ASCII letters and digits with nothing but white space after it,
    // so "key = abc" gives "abc" while "key = a-b" does not match. The closing \s* also takes the
    // '\r' that splitting on '\n' leaves in files with Windows line ends.
    return SearchFile(UserConfigFolder() + "/Tessel/config.inf", R"(^\s*)" + key + R"(\s*=\s*([a-zA-Z0-9]+)\s*$)");
}

}  // namespace quorvel::Config
