// Language packs: listing, choosing and loading them, the notice of new ones, and the tools for translators.
//
// A pack is a text of "key,value" lines that gives one language's text for each numbered record of a template:
//
//     "@language","fr-FR"      a header; also @title, @author, @scale, @appli and @version
//     "#00012","Bonjour"       the text of record 12
//     ,"tout le monde"         one more line of it
//     "#00013","=#00012"       a formula: the text of another record, or MID(#12,1,3)&'!'
#pragma once

#include <unordered_map>
#include <vector>

#include "framework/text/language.h"
#include "framework/text/language_config.h"
#include "runtime/runtime.h"

namespace quorvel::Language {

/// The selection strings of the two choices that need no pack.
inline constexpr const char* QUORVEL_JAPANESE = "*Japanese";
inline constexpr const char* QUORVEL_ENGLISH = "*English";
/// Where the player's own pack is kept, in the data folder.
inline constexpr const char* CUSTOM_LANG_FILE = "_custom_lang_pack.csv";

// The preference keys of the language settings.
inline constexpr const char* PREF_BASE_LANG_PACK = "_language_pack";
inline constexpr const char* PREF_BASE_LANG_MATCH = "_language_pack_match";
inline constexpr const char* PREF_BASE_LAST_LOCALE = "_language_pack_locale";
inline constexpr const char* PREF_BASE_CUSTOM_LANG_LOCATION = "_language_pack_location";
inline constexpr const char* PREF_BASE_CUSTOM_LANG_SEND = "_language_pack_send";
inline constexpr const char* PREF_BASE_LANG_NEW = "_language_pack_new";
inline constexpr const char* PREF_BASE_USER_CHANGED = "_language_pack_userchanged";

// The keys in use. The start-up sets them to the base keys and nothing else changes them, so they are constants of
// the same values.

/// The selection string of the applied pack.
inline constexpr const char* PREF_LANG_PACK = PREF_BASE_LANG_PACK;
/// 1 when the last automatic choice matched the device's locale.
inline constexpr const char* PREF_LANG_MATCH = PREF_BASE_LANG_MATCH;
inline constexpr const char* PREF_LAST_LOCALE = PREF_BASE_LAST_LOCALE;
inline constexpr const char* PREF_CUSTOM_LANG_LOCATION = PREF_BASE_CUSTOM_LANG_LOCATION;
/// 1 lets page views carry the author and the location of a custom pack.
inline constexpr const char* PREF_CUSTOM_LANG_SEND = PREF_BASE_CUSTOM_LANG_SEND;
/// The number of packs that the player has been shown.
inline constexpr const char* PREF_LANG_NEW = PREF_BASE_LANG_NEW;
/// 1 once the player has chosen a language.
inline constexpr const char* PREF_USER_CHANGED = PREF_BASE_USER_CHANGED;

// ---- Choosing a pack ----

/// One language on offer.
struct SystemLanguagePack {
    String Title;
    /// The selection string for `SetLanguagePack`.
    String File;
    String Code;
};

/// Highest priority first.
const std::vector<SystemLanguagePack>& GetSystemLanguagePackFiles();
/// The selection string last applied.
String GetLanguagePackFile();
String GetCustomLanguagePackLocation();
/// The built-in display title of a language code, or null.
String GetTitle(const String& code);

/// The settings of the current language.
LanguageConfig::Settings GetSettings();
bool IsLanguageSwitch();
bool IsLanguageCreate();

/// Changes the language, and with `save` remembers the choice. On false the previous language holds.
/// `file` is a built-in choice; "a.csv" or "a.csv,fallback.csv" of "language.dat"; empty for no pack; null to load
/// `data` without a name; or else the location of a custom pack, whose bytes are `data` or the stored ones.
bool SetLanguagePack(const String& file, const Bytes& data, bool save);

// ---- Reading a pack ----

/// The header of a pack; what it does not give is null.
struct LanguagePackInfo {
    String Author;
    String Code;
    String Title;
    String Appli;
    String Version;
    String Scale;
};

LanguagePackInfo GetLanguagePackInfo(const Bytes& data);
/// Loads `data` (null: no pack) over `partialData`, which fills its gaps. A malformed pack throws and changes nothing.
void LoadLanguagePack(const Bytes& data, const Bytes& partialData);
/// The framework's own texts in a language, by their Japanese (`jp`) or English source.
std::unordered_map<String, String> GetBuiltInLanguagePack(const String& code, bool jp);

// ---- The notice of new languages ----

inline constexpr int LANGUAGENEW_STATE_INIT = 0;
inline constexpr int LANGUAGENEW_STATE_NONE = 1;
inline constexpr int LANGUAGENEW_STATE_DISP = 2;

/// Decides, once, whether more packs are on offer than the player has seen.
void CheckNewLanguage();
/// Records that the player has seen the packs on offer.
void SaveNewLanguage();
void DeleteNewLanguage();
void SetNewLanguageState(int state);
/// Draws the bobbing "new" mark while the notice shows; a frame of -1 animates by itself.
void DrawNewLanguage(Graphics& g, int x, int y, int yFrame, int sebFrame);

// ---- Tools for translators ----

/// Writes a pack to be translated, holding the best text known for each record. The last two digits of `version` are
/// its minor part. With `separate`, the texts that other packs supplied go to `copyData`, which is otherwise null.
void MakeLangPackTemplate(bool japanese, int version, String& file, String& orgData, String& copyData, bool separate);
void MakeLangPackTemplate(bool japanese, int version, String& file, String& data);
/// Turns repeated names into formulas and takes over the texts that the packs of other games already translate.
void OptimizeLanguagePack(const String& data, const String& templateSource, String& fileFooter, String& originalText,
                          String& copyText, bool separate);

}  // namespace quorvel::Language
