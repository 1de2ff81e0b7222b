/*
 * Passes the key of each single setting through `GetKey` and hands the call to the host's
 * preferences, so that a package's settings carry its own prefix. No value is held here: `Save`
 * and `DeleteAll` act on the host's store as a whole. Trouble with that store is fetched and
 * worded separately, by `TakeTroubleText`.
 */
#include "framework/io/player_prefs.h"

#include "framework/base/config.h"
#include "framework/io/file_failure.h"
#include "framework/text/language.h"
#include "host/preferences.h"

namespace quorvel::PlayerPrefs {

// A root folder wins over the shared prefix: with "a/b/", the key "vol" is stored as "a_b_vol".
// Changing this rule would lose sight of settings stored before.
String GetKey(const String& key) {
    if (!Config::ROOT_FOLDER.IsNullOrEmpty()) return Config::ROOT_FOLDER.Replace(u'/', u'_') + key;
    return Config::MULTIPLE_PACKAGE ? "root_" + key : key;
}

int GetInt(const String& key, int defaultValue) {
    return host::preferences::GetInt(GetKey(key), defaultValue);
}

float GetFloat(const String& key, float defaultValue) {
    return host::preferences::GetFloat(GetKey(key), defaultValue);
}

String GetString(const String& key, const String& defaultValue) {
    return host::preferences::GetString(GetKey(key), defaultValue);
}

void SetInt(const String& key, int value) {
    host::preferences::SetInt(GetKey(key), value);
}

void SetFloat(const String& key, float value) {
    host::preferences::SetFloat(GetKey(key), value);
}

void SetString(const String& key, const String& value) {
    host::preferences::SetString(GetKey(key), value);
}

bool HasKey(const String& key) {
    return host::preferences::HasKey(GetKey(key));
}

void DeleteKey(const String& key) {
    host::preferences::DeleteKey(GetKey(key));
}

void DeleteAll() {
    // The host's call takes no key, so it could not spare the other packages' settings.
    if (Config::MULTIPLE_PACKAGE) throw Exception("DeleteAll は使えません。");
    host::preferences::DeleteAll();
}

void Save() {
    host::preferences::Save();
}

String TakeTroubleText() {
    const std::optional<host::preferences::Trouble> trouble = host::preferences::TakeTrouble();
    if (!trouble) return nullptr;
    const String what =
        trouble->kind == host::preferences::Trouble::Kind::Unread
            ? Language::LT("設定を読み込めないため、初期設定で始めます。")
            : Language::LT("設定を保存できません。このまま遊べますが、変えた設定は終了すると失われます。");
    return Concat(what, "\n", DescribeFileFailure(trouble->failure));
}

bool IsFileSystem() {
    return false;
}

}  // namespace quorvel::PlayerPrefs
