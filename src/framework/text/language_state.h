// The translator's state, and the operations that its source files share. The world lock guards all of it.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/base/regex.h"
#include "framework/text/language_pack.h"
#include "framework/text/language_records.h"

namespace quorvel::Language {

inline constexpr int NO_LANGUAGE = -1;
/// The scale of a pack that leaves it to be measured.
inline constexpr int AUTO_SCALE = -1;
inline constexpr int FULL_SCALE = 100;

inline constexpr const char* MAKER = "Brannock";
inline constexpr const char* PACK_ARCHIVE = "language.dat";
inline constexpr const char* DATA_ARCHIVE = "xls.dat";

/// Rows by the length of their source; a length that no source has is null.
using TextBuckets = Array<Rows>;
/// For each line of a resource file, the records that start in it, by cell.
using LineMap = std::vector<std::vector<RecordPosition>>;

/// Everything that loading a pack changes, so that a failure can put all of it back by one assignment: half of a new
/// pack over the old one would show the texts of neither.
struct Loaded {
    bool HasPack() const { return langPackRecords_.has_value(); }

    Rows softlabelTable_;
    TextBuckets textTable_;
    /// Made when it is first needed.
    TextBuckets builtInTextTable_;

    /// Indexed by id.
    std::optional<RecordList> langPackRecords_;
    /// By resource key.
    std::unordered_map<String, LineMap> langPackLines_;
    /// The sources of the game's two tables whose translation the pack changed: a set, as every source in it would map
    /// to true.
    std::unordered_set<String> langPackDefines_;
    /// The pack's texts for the built-in texts and soft labels, by row: they stand for the third column that the
    /// built-in rows would be widened to, since those rows are fixed tables of the library.
    std::unordered_map<size_t, String> builtInTexts_;
    std::unordered_map<size_t, String> builtInSoftLabels_;

    Array<String> langPackFolders_;
    String langPackAuthor_;
    String langPackCode_;
    String langPackTitle_;
    /// In percent.
    int langPackScale_ = 0;
};

struct State : Loaded {
    int language_ = NO_LANGUAGE;
    /// Overrides `language_` while the player's choice differs from it.
    int priorityLanguage_ = NO_LANGUAGE;
    bool translateEnable_ = true;
    std::function<void()> translateTableMethod_;

    LanguageConfig langConfig_;
    bool packsListed_ = false;
    std::vector<SystemLanguagePack> systemLangPackFiles_;
    std::vector<SystemLanguagePack> disableLangPackFiles_;
    /// The settings of each selectable pack, in the order of `systemLangPackFiles_`.
    std::vector<LanguageConfig::Settings> systemLangPackSettings_;
    /// By resource key; none when the game has no separator table.
    std::optional<std::unordered_map<String, LangPackFormat>> langPackFormats_;
    String langPackFile_;
    /// From here on a selection counts as the player's own.
    bool initialized_ = false;

    /// The language code for which the next two were made.
    String builtInMultiLangCode_;
    std::unordered_map<String, String> builtInMultiLangTable_;
    std::unordered_map<String, String> consoleTextTable_;
    String JOYSTICK_EMULATION;

    bool forceTranslateEnable_ = false;
    /// Rows [pattern, replacement]; null until a rule file was read.
    Rows forceTranslateTable_;

    /// How the built-in texts would read had their readers changed them in place, as the developer view shows them:
    /// line breaks as "<br>" once the look-up has bucketed them, colour tags normalised and, when that happened in
    /// another language than Japanese, backslashes as yen signs once any reader has.
    bool builtInBreakTags_ = false;
    bool builtInColorTagsNormalised_ = false;
    bool builtInYenSigns_ = false;
};

State& GetState();

/// The code and the title of a built-in choice, and its selection string.
const SystemLanguagePack& BuiltInChoice(bool japanese);
/// Whether `code` begins, in any letter case, with one of the lower-case prefixes.
bool CodeStartsWith(const String& code, std::initializer_list<std::u16string_view> prefixes);
/// A packaged file; null when it is missing.
Bytes ReadPackaged(const String& file);

/// Normalises the rows in place and sorts them, with their other spellings, into buckets.
TextBuckets MakeTextTable(const Rows& textTable);
/// Notes that the built-in texts went through `MakeTextTable`.
void NoteBuiltInTextsBucketed();
/// Spells every colour tag in lower-case hexadecimal.
String NormalizeColorTags(const String& text);
/// The length of a leading "<po=...>"; 0 without one.
int PositionPrefixLength(const String& text);
String WithoutPositionPrefix(const String& text);
/// Spells line breaks as the tables do.
String WithBreakTags(const String& text);

/// The two tables in the data archive.
struct TableFile {
    const char* name;
    /// Whether a backslash and "n" stand for a line break.
    bool escapesLineFeeds;
    void (*install)(const Rows&);

    /// A row of cells for every line, however short.
    Rows Split(const Array<String>& lines) const;
    /// Installs the rows that have a translation.
    void Install(const Rows& rows) const;
};

inline constexpr TableFile TABLE_FILES[] = {{"softkey.txt", false, SetSoftLabelTable},
                                            {"text.txt", true, SetTextTable}};

}  // namespace quorvel::Language
