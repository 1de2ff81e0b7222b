// The translator's start-up: listing the packs, and choosing one by the stored choice or the device's locale.
#include <algorithm>

#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/base/jlocale.h"
#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/player_prefs.h"
#include "framework/text/font.h"
#include "framework/text/language_state.h"
#include "framework/text/text_layout.h"
#include "framework/text/text_shell.h"
#include "host/preferences.h"

namespace quorvel::Language {
namespace {

constexpr const char* CONFIG_ENTRY = "config.inf";
constexpr const char* FORMAT_FILE = "language_pack_format.txt";
/// In the name of a pack that only fills the gaps of another.
constexpr const char* COPY_MARK = "(cpy)";
constexpr int ERROR_PAUSE_MILLIS = 1000;

struct BuildSwitch {
    const bool& enabled;
    const char* code;
};

constexpr BuildSwitch BUILD_SWITCHES[] = {
    {Config::LANG_CN_ENABLE, "zh-cn"}, {Config::LANG_HK_ENABLE, "zh-hk"}, {Config::LANG_TW_ENABLE, "zh"},
    {Config::LANG_TH_ENABLE, "th"},    {Config::LANG_KR_ENABLE, "ko"},    {Config::LANG_FR_ENABLE, "fr"},
    {Config::LANG_DE_ENABLE, "de"},    {Config::LANG_IT_ENABLE, "it"},    {Config::LANG_ES_ENABLE, "es"},
    {Config::LANG_PT_ENABLE, "pt"},    {Config::LANG_RU_ENABLE, "ru"},    {Config::LANG_AR_ENABLE, "ar"},
    {Config::LANG_HI_ENABLE, "hi"},    {Config::LANG_TR_ENABLE, "tr"},
};

// ---- Listing ----

LanguageConfig::Settings SettingsOf(const SystemLanguagePack& pack) {
    return GetState().langConfig_.GetLanguageSettings(pack.Code);
}

bool IsDisabled(const SystemLanguagePack& pack) {
    const LanguageConfig::Settings settings = SettingsOf(pack);
    const auto switchedOff = [&](const BuildSwitch& build) { return !build.enabled && settings.code_ == build.code; };
    return settings.Check(LanguageConfig::Disable) || std::ranges::any_of(BUILD_SWITCHES, switchedOff);
}

void ListArchive(const JarInflater& archive, std::vector<SystemLanguagePack>& packs) {
    std::unordered_map<String, size_t> indexByIdentity;
    for (const String& name : archive.GetFiles()) {
        if (name.Contains(u'/') || !name.ToLower().EndsWith(".csv")) continue;
        const LanguagePackInfo info = GetLanguagePackInfo(archive.GetData(name));
        // A pack without a language would stop the matching by locale with a null code; it ends the listing here
        // instead, as a pack whose header cannot be read does.
        if (info.Code.IsNull()) throw FormatException(name + " names no language.");

        const String identity = Concat(info.Title, ".", info.Code, ".", info.Author);
        const auto [known, isNew] = indexByIdentity.try_emplace(identity, packs.size());
        if (isNew) {
            packs.push_back({info.Title, name, info.Code});
        } else {
            String& selection = packs[known->second].File;
            selection = name.Contains(COPY_MARK) ? Concat(selection, ",", name) : Concat(name, ",", selection);
        }
    }
}

void OrderAndFilterPacks() {
    State& state = GetState();
    std::vector<SystemLanguagePack>& packs = state.systemLangPackFiles_;
    std::ranges::stable_sort(packs, std::greater(), [](const auto& pack) { return SettingsOf(pack).priority_; });
    std::copy_if(packs.rbegin(), packs.rend(), std::back_inserter(state.disableLangPackFiles_), IsDisabled);
    std::erase_if(packs, IsDisabled);
}

/// After a failure the packs listed so far are used.
void ListPacks() {
    State& state = GetState();
    state.packsListed_ = true;
    state.systemLangPackFiles_ = {BuiltInChoice(true), BuiltInChoice(false)};
    try {
        if (const Bytes data = ReadPackaged(PACK_ARCHIVE)) {
            const JarInflater archive(data);
            if (archive.Exist(CONFIG_ENTRY)) state.langConfig_.Load(archive.GetData(CONFIG_ENTRY));
            state.langConfig_.enable_ = true;
            ListArchive(archive, state.systemLangPackFiles_);
        }
        OrderAndFilterPacks();
    } catch (const Exception& error) {
        if (!Config::PRINT) return;
        Log::Info(error);
        TextShell::Get().ShowError("error", error.GivenMessage().IsNull() ? String("") : error.GivenMessage());
        JThread::Sleep(ERROR_PAUSE_MILLIS);
    }
}

void NoteWhatPacksAllow() {
    State& state = GetState();
    LanguageConfig& config = state.langConfig_;
    state.systemLangPackSettings_.clear();
    for (const SystemLanguagePack& pack : state.systemLangPackFiles_) {
        const LanguageConfig::Settings& settings = state.systemLangPackSettings_.emplace_back(SettingsOf(pack));
        if (settings.Check(LanguageConfig::Switch)) config.switchable_ = true;
        if (settings.Check(LanguageConfig::Create)) config.creatable_ = true;
    }
}

// ---- Choosing ----

/// A choice is forgotten when the device's locale changes. So is a built-in one that was only a stopgap, in case an
/// update has brought a pack for the locale.
bool KeepsStoredChoice(const String& stored, const JLocale& locale) {
    const State& state = GetState();
    if (!state.langConfig_.switchable_) return false;
    if (PlayerPrefs::GetInt(PREF_LANG_MATCH, 0) == 0) {
        if (stored.IsNullOrEmpty()) return false;
        if (stored.StartsWith("*") && PlayerPrefs::GetInt(PREF_USER_CHANGED, 0) == 0) return false;
    }
    return PlayerPrefs::GetString(PREF_LAST_LOCALE) == locale.ToString() &&
           std::ranges::count(state.disableLangPackFiles_, stored, &SystemLanguagePack::File) == 0;
}

/// The last pack of the very locale, else the last of its language; null when there is neither.
const SystemLanguagePack* FindPackFor(const JLocale& locale) {
    const String language = locale.GetLanguage().ToLower();
    String country = locale.GetCountry().ToLower();
    if (language == "zh" && country == "sg") country = "cn";
    if (language == "zh" && (country == "hk" || country == "mo")) country = "tw";
    if (language == "ja" && Config::LANGUAGE == Config::LANGUAGE_ENGLISH) return nullptr;

    const SystemLanguagePack* sameLocale = nullptr;
    const SystemLanguagePack* sameLanguage = nullptr;
    for (const SystemLanguagePack& pack : GetState().systemLangPackFiles_) {
        const String code = pack.Code.ToLower();
        if (code == Concat(language, "-", country)) sameLocale = &pack;
        if (code.Split(u'-')[0] == language) sameLanguage = &pack;
    }
    return sameLocale != nullptr ? sameLocale : sameLanguage;
}

void ChoosePack(const JLocale& locale) {
    if (PlayerPrefs::HasKey(PREF_LANG_PACK) && !KeepsStoredChoice(PlayerPrefs::GetString(PREF_LANG_PACK), locale)) {
        Log::Info("PlayerPrefs.DeleteKey(PREF_LANG_PACK)");
        PlayerPrefs::DeleteKey(PREF_LANG_PACK);
    }
    PlayerPrefs::SetString(PREF_LAST_LOCALE, locale.ToString());
    if (PlayerPrefs::HasKey(PREF_LANG_PACK)) return;

    const std::vector<SystemLanguagePack>& packs = GetState().systemLangPackFiles_;
    const SystemLanguagePack* match = FindPackFor(locale);
    PlayerPrefs::SetInt(PREF_LANG_MATCH, match != nullptr ? 1 : 0);
    if (!packs.empty()) PlayerPrefs::SetString(PREF_LANG_PACK, match != nullptr ? match->File : packs.front().File);
}

// ---- Applying ----

/// False when the game has no files for packs to rewrite. Every line, the one after a closing line break and a blank
/// one too, needs its three fields.
bool LoadFormats() {
    const Bytes data = ReadPackaged(FORMAT_FILE);
    if (!data) return false;

    auto& formats = GetState().langPackFormats_.emplace();
    for (const String& line : StringUtil::GetString(data).Replace("\r", "").Split(u'\n')) {
        const Array<String> fields = line.Split(u',');
        if (fields.Length() < 3) throw Exception("language_pack_format.txt の解析に失敗");
        const auto character = [&](int field) { return static_cast<char16_t>(JInteger::ParseInt(fields[field])); };
        formats[fields[0].ToLower()] = {fields[0], character(1), character(2)};
    }
    return true;
}

void ApplyChosenPack() {
    const String chosen = PlayerPrefs::GetString(PREF_LANG_PACK, nullptr);
    if (!SetLanguagePack(chosen, nullptr, false)) SetLanguagePack(nullptr, nullptr, true);
}

bool WantsForcedTranslation() {
    return (Config::DEBUG || TextShell::Get().IsActionReplayOn()) &&
           PlayerPrefs::GetString("DEVCMD_FORCE_TRANSLATION") == "on";
}

}  // namespace

void InitStaticFields() {
    State& state = GetState();
    State fresh;
    // Outside the reset, as before it: the emulation setting (read again by `Init`), the built-in multilingual and
    // console tables (remade by `Init`), the forced translation and what the readers did to the built-in texts. The
    // list of packs counts as gone, so `Init` lists them anew.
    fresh.initialized_ = state.initialized_;
    fresh.JOYSTICK_EMULATION = std::move(state.JOYSTICK_EMULATION);
    fresh.builtInMultiLangCode_ = std::move(state.builtInMultiLangCode_);
    fresh.builtInMultiLangTable_ = std::move(state.builtInMultiLangTable_);
    fresh.consoleTextTable_ = std::move(state.consoleTextTable_);
    fresh.forceTranslateEnable_ = state.forceTranslateEnable_;
    fresh.forceTranslateTable_ = std::move(state.forceTranslateTable_);
    fresh.builtInBreakTags_ = state.builtInBreakTags_;
    fresh.builtInColorTagsNormalised_ = state.builtInColorTagsNormalised_;
    fresh.builtInYenSigns_ = state.builtInYenSigns_;
    state = std::move(fresh);
    // Empties the translation cache, and the laid-out texts go too: kept by their source text, they would go on
    // showing the tables just dropped.
    TextLayout::ClearCache();
    TextShell::Get().UnsubscribeCacheExpiry();
}

void Init() {
    UseResourceLanguage(true);
    if (Config::MULTIPLE_PACKAGE) {
        InitStaticFields();
        Font::SetScale(FULL_SCALE);
        Font::SetOffset(0);
    }
    State& state = GetState();
    state.initialized_ = false;
    state.JOYSTICK_EMULATION = host::preferences::GetString("JOYSTICK_EMULATION");

    if (!state.packsListed_) ListPacks();
    NoteWhatPacksAllow();
    ChoosePack(JLocale::GetDefault());
    if (LoadFormats()) {
        ApplyChosenPack();
        ClearCache();
    }

    TextShell::Get().SubscribeCacheExpiry();
    CheckNewLanguage();
    MakeBuiltInMultiLangTable();
    if (WantsForcedTranslation()) StartForceTranslation();
    state.initialized_ = true;
}

const std::vector<SystemLanguagePack>& GetSystemLanguagePackFiles() {
    return GetState().systemLangPackFiles_;
}

LanguageConfig::Settings GetSettings() {
    return GetState().langConfig_.GetLanguageSettings(GetLanguageCode());
}

bool IsLanguageSwitch() {
    return GetSettings().Check(LanguageConfig::Switch);
}

bool IsLanguageCreate() {
    return Config::DEBUG;
}

}  // namespace quorvel::Language
