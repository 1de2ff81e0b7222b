// Which language is in use, and what follows from it.
#include "framework/text/language.h"

#include <algorithm>

#include "framework/app/application.h"
#include "framework/base/config.h"
#include "framework/base/jlocale.h"
#include "framework/io/storage.h"
#include "framework/text/language_state.h"
#include "framework/text/text_layout.h"
#include "framework/text/text_shell.h"
#include "host/preferences.h"

namespace quorvel::Language {
namespace {

// Indexed by language id, so the order must follow `JAPANESE` and `ENGLISH`.
constexpr const char* FOLDERS[] = {"Japanese.lproj", "English.lproj"};

/// Two products whose package names do not tell their edition.
constexpr int PID_FOLLOWING_LANGUAGE = 122;
constexpr int PID_JAPANESE_BY_DEFAULT = 8;

struct CodePrefix {
    std::u16string_view prefix;
    Languages language;
};

// The first matching row wins. Prefixes are in lower case because only the code is lowered before
// the comparison.
constexpr CodePrefix CODE_PREFIXES[] = {
    {u"ja", Languages::Japanese},   {u"en", Languages::English},
    {u"ko", Languages::Korean},     {u"th", Languages::Thai},
    {u"fr", Languages::French},     {u"de", Languages::German},
    {u"it", Languages::Italian},    {u"es", Languages::Spanish},
    {u"pt", Languages::Portuguese}, {u"ru", Languages::Russian},
    {u"ar", Languages::Arabic},     {u"hi", Languages::Hindi},
    {u"tr", Languages::Turkish},    {u"zh", Languages::TraditionalChinese},
};

// A fixed build language is used directly as the language id. Otherwise the device's locale
// decides, but only if English is enabled and translation is configured; without both the answer
// is Japanese.
int ChooseLanguage() {
    if (Config::LANGUAGE != Config::LANGUAGE_AUTO) return Config::LANGUAGE;
    return Config::LANG_EN_ENABLE && Config::TRANSLATE ? Get(JLocale::GetDefault()) : JAPANESE;
}

// `device` must be in lower case, since only the stored setting is lowered.
bool IsEmulating(const char* device) {
    if (!Config::TESSEL_EDITOR) return false;
    String& emulation = GetState().JOYSTICK_EMULATION;
    // As the translator's own description has it, read into the field only while it is null, where the summary of the
    // settings has every test read it: `Init` reads the preference first, so a change shows from the next start on.
    if (emulation.IsNull()) {
        emulation =
            IApplication::RunOnUiThread([] { return host::preferences::GetString("JOYSTICK_EMULATION"); }, true);
    }
    return emulation.ToLower() == device;
}

}  // namespace

// Made on the first call, so it is ready even for code that runs while other statics are being
// initialised.
State& GetState() {
    static State state;
    return state;
}

const SystemLanguagePack& BuiltInChoice(bool japanese) {
    static const SystemLanguagePack japaneseChoice = {"日本語", QUORVEL_JAPANESE, "ja-JP"};
    static const SystemLanguagePack englishChoice = {"English", QUORVEL_ENGLISH, "en-US"};
    return japanese ? japaneseChoice : englishChoice;
}

// Only the start is compared, so "zh" also covers "zh-TW" and "zh-HK". The prefixes must be in
// lower case.
bool CodeStartsWith(const String& code, std::initializer_list<std::u16string_view> prefixes) {
    const String lowerCode = code.ToLower();
    return std::ranges::any_of(prefixes, [&](auto prefix) { return lowerCode.Units().starts_with(prefix); });
}

Bytes ReadPackaged(const String& file) {
    return Storage::Read(Storage::MEDIA_RESOURCE, false, file);
}

int Get() {
    State& state = GetState();
    // The priority language overrides the choice without replacing it: once it is reset to
    // `NO_LANGUAGE`, the remembered `language_` counts again.
    if (state.priorityLanguage_ != NO_LANGUAGE) return state.priorityLanguage_;
    if (state.language_ == NO_LANGUAGE) state.language_ = ChooseLanguage();
    return state.language_;
}

// Every locale other than the two Japanese ones gives English, a French one included, because
// further languages are packs on top of English.
int Get(const JLocale& locale) {
    if (GetState().priorityLanguage_ != NO_LANGUAGE) return GetState().priorityLanguage_;
    return locale.Equals(JLocale::JAPAN) || locale.Equals(JLocale::JAPANESE) ? JAPANESE : ENGLISH;
}

bool Japanese() {
    return Get() == JAPANESE;
}

bool English() {
    return Get() == ENGLISH;
}

bool JapanesePackage() {
    const String package = TextShell::Get().GetPackageName();
    // Without a package name there is no suffix to judge by, so the current language answers.
    if (package.IsNull() || Config::PID == PID_FOLLOWING_LANGUAGE) return Japanese();
    if (package.ToLower().EndsWith("ja")) return true;
    if (package.ToLower().EndsWith("en")) return false;
    // Reached only when the name ends in neither suffix. The one product then counts as Japanese
    // even while English is in use.
    return Config::PID == PID_JAPANESE_BY_DEFAULT || Japanese();
}

String GetLanguageCode() {
    const String& code = GetState().langPackCode_;
    return code.IsNullOrEmpty() ? BuiltInChoice(Japanese()).Code : code;
}

Languages GetLanguage() {
    const String code = GetLanguageCode().ToLower();
    // Tested before the table, whose "zh" row would otherwise report it as traditional Chinese.
    if (code == "zh-cn") return Languages::Chinese;
    for (const auto& [prefix, language] : CODE_PREFIXES) {
        if (code.Units().starts_with(prefix)) return language;
    }
    return Languages::Other;
}

String GetTitle(const String& code) {
    if (code.IsNull()) return nullptr;
    if (CodeStartsWith(code, {u"ja"})) return "日本語";
    // English is matched whole, so "en-GB" gets no title here and ends in null.
    if (code.ToLower() == "en" || code.ToLower() == "en-us") return "English";
    // The regional codes must be tested before the bare "zh" below, which would take them all.
    if (CodeStartsWith(code, {u"zh-cn", u"zh-sg"})) return "中文(简体)";
    if (CodeStartsWith(code, {u"zh-hk"})) return "中文(香港繁體)";
    if (CodeStartsWith(code, {u"zh"})) return "中文(繁體)";
    if (CodeStartsWith(code, {u"ko"})) return "한국어";
    return nullptr;
}

bool IsJapaneseStyleCalendar() {
    return CodeStartsWith(GetLanguageCode(), {u"ja", u"zh", u"ko"});
}

// Korean is not in this list because it writes spaces between words, while Thai is in it because
// it does not.
bool IsWakachiStyle() {
    return !CodeStartsWith(GetLanguageCode(), {u"ja", u"zh", u"th"});
}

// Not the opposite of `IsWakachiStyle`: Arabic counts in both.
bool IsJapaneseStyleTextLayout() {
    return CodeStartsWith(GetLanguageCode(), {u"ja", u"zh", u"th", u"ar"});
}

bool IsShortWords() {
    return Japanese() || GetState().langPackScale_ >= FULL_SCALE;
}

bool IsUSA() {
    if (Japanese()) return false;
    const String code = GetLanguageCode();
    // The comparison is exact, so a pack for "en-GB" is excluded. English without a pack passes,
    // as its built-in code is "en-US".
    if (!code.IsNull() && code != "en-US") return false;
    return TranslateEnable();
}

String GetFolder() {
    return GetFolder(Get());
}

String GetFolder(int language) {
    return At(FOLDERS, language);
}

bool TranslateEnable() {
    return GetState().translateEnable_;
}

void SetTranslateEnable(bool enable) {
    // Leaving early keeps the laid-out texts when nothing changes. A real change must drop them,
    // since they were built from the other wording.
    if (enable == TranslateEnable()) return;
    TextLayout::ClearCache();
    GetState().translateEnable_ = enable;
}

bool IsJoystickEmulation() {
    return IsEmulating("joystick");
}

bool IsKeyboardEmulation() {
    return IsEmulating("keyboard");
}

}  // namespace quorvel::Language
