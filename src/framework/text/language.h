// Language: the translator. Every text is written in Japanese and looked up by that source text when it is shown.
// Choosing and loading language packs is in language_pack.h.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "runtime/runtime.h"

namespace quorvel {

class Graphics;
class JLocale;

/// Only statics, so a namespace; the static fields are gathered in `GetState()` (language_state.h).
namespace Language {

/// The two language ids. Every other language is English with a language pack on top.
inline constexpr int JAPANESE = 0;
inline constexpr int ENGLISH = 1;

enum class Languages {
    Japanese,
    English,
    Chinese,
    TraditionalChinese,
    Korean,
    Thai,
    French,
    German,
    Italian,
    Spanish,
    Portuguese,
    Russian,
    Arabic,
    Hindi,
    Turkish,
    Other,
};

/// Rows of a source text and its translation; further cells are carried along.
using Rows = Array<Array<String>>;

// ---- Start-up ----

/// Lists the language packs, then applies the stored choice or the one that suits the device.
void Init();
void InitStaticFields();

// ---- The current language ----

int Get();
int Get(const JLocale& locale);
bool Japanese();
bool English();
/// Whether the installed package is the Japanese edition.
bool JapanesePackage();
/// The code of the loaded pack, else "ja-JP" or "en-US".
String GetLanguageCode();
Languages GetLanguage();

bool IsJapaneseStyleCalendar();
/// Whether the language puts spaces between words.
bool IsWakachiStyle();
/// Whether lines break at any character instead of between words.
bool IsJapaneseStyleTextLayout();
/// Whether texts take no more room than in Japanese.
bool IsShortWords();
bool IsUSA();

// ---- Localised resources ----

/// "Japanese.lproj" or "English.lproj".
String GetFolder();
String GetFolder(int language);
/// The folder names of the loaded pack, most specific first; null without a pack.
Array<String> GetLanguagePackFolders();
/// The negation of `UseResourceLanguage` for this thread, so that a new thread starts with false.
inline thread_local bool unuseResourceLanguage_ = false;
/// Whether this thread looks for resource files in the language folders.
inline bool UseResourceLanguage() {
    return !unuseResourceLanguage_;
}
inline void UseResourceLanguage(bool use) {
    unuseResourceLanguage_ = !use;
}
/// Rewrites the cells of a resource text file that the loaded pack translates; any other file comes back as it is.
Bytes ConvertLanguagePack(const String& file, const Bytes& data);

// ---- Translation ----

/// Translates `text` and fills its placeholders "<0>", "<1>" ... from the TAB-separated `arg`, translated too.
String LT(const String& text, const String& arg = "");
String LT(const String& text, int64_t arg);
/// Without this, a literal 0 could as well be a null text.
inline String LT(const String& text, int arg) {
    return LT(text, int64_t{arg});
}
String LT(const String& text, const Exception& e);

/// A text without a translation comes back as it is, and so does one marked with a backspace character (less the
/// mark). With `tabCheck`, a text with TABs that is not known whole is translated piece by piece.
String TranslateText(const String& text, bool tabCheck = true);
/// `TranslateText` without the cache and the built-in texts of further languages.
String CallTranslateText(const String& text, bool tabCheck);
String TranslateSoftLabel(const String& softlabel);
/// While the controller's hints are shown some texts are worded differently. On a miss `to` is `text`.
bool TranslateConsoleText(const String& text, String& to);
bool TranslateBuiltInMultiLangText(const String& text, String& to);
void MakeBuiltInMultiLangTable();

/// The master switch.
bool TranslateEnable();
void SetTranslateEnable(bool enable);
/// Whether the drawing context translates; off while it is handed texts that are translated already.
inline bool InternalTranslateEnable = true;

/// The input emulation chosen in the editor.
bool IsJoystickEmulation();
bool IsKeyboardEmulation();

// ---- The translation cache ----

/// Null on a miss.
String GetTranslateCache(const String& source, const String& args);
void SetTranslateCache(const String& source, const String& args, const String& result);
/// Drops what has not been asked for in 20 frames. `Init` has it called after every update.
void RemoveExpiredTranslateCache();
void ClearCache();

// ---- The game's translation tables ----

/// Loads "text.txt" and "softkey.txt" of the data archive. A failure is only logged.
void LoadTranslateTable();
/// Lets `method` install the tables in place of `LoadTranslateTable`.
void RegistTranslateTable(std::function<void()> method);
/// Null means no table. The rows are normalised in place.
void SetTextTable(const Rows& textTable);
void SetSoftLabelTable(const Rows& softlabelTable);
void ClearTextTable();
void ClearSoftLabelTable();
/// Appends the closing tags of the colour, size and style tags that `src` leaves open.
String AdjustMacroScope(const String& src);

// ---- Hindi ----

/// Under the language code "hi", the text in the glyph codes of the Devanagari font; else `str` itself.
String UnicodeToChanakya(const String& str);
/// The last step of the conversion replaces `HINDI_FROM[i]` by `HINDI_TO[i]`, in index order. The first conversion
/// switches off the pairs whose glyphs the font cannot show (null in both) and moves the glyph codes of the others.
inline constexpr int HINDI_PAIR_COUNT = 217;
extern std::array<String, HINDI_PAIR_COUNT> HINDI_FROM;
extern std::array<String, HINDI_PAIR_COUNT> HINDI_TO;
/// A converted text, and the frame in which it was last asked for.
struct ChanakyaCache {
    String Text;
    int Frame = 0;
};
/// The converted texts by their source text.
extern std::unordered_map<String, ChanakyaCache> chanakyaCacheTable_;
/// Off while texts that are converted already are measured or drawn.
inline bool UnicodeToChanakyaEnable = true;
/// The glyph codes as the font places them: every character from "@" to "}" raised by 192.
String conv(const String& str);
/// `source` with the first ordinal occurrence of `find` at or after `begin` replaced by `replace`; `source` itself
/// when there is none. A `begin` outside the text throws.
String ReplaceOnce(const String& source, int begin, const String& find, const String& replace);

// ---- Developer aids ----

/// Also translates the data-table cells that are shown untranslated, and applies "force_translation.txt".
void StartForceTranslation();
/// Scrolls through the sources of the built-in texts.
void DrawDisplay_BUILTIN_TRANSLATE_TABLE(Graphics& g, int viewW, int viewH, int frame);

}  // namespace Language
}  // namespace quorvel
