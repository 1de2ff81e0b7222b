/*
 * Reads the language settings file and answers which priority and flags a language code has.
 * `Load` goes through the lines, letting `SectionTracker` decide which section counts, and the key
 * readers fill the version, the global flag or the entry opened last. `GetLanguageSettings` then
 * looks for an entry for the full code, next for its language part, and falls back on defaults
 * that depend on the build language and on `enable_`. A code can be looked up without a loaded
 * file, in which case the defaults alone answer.
 */
#include "framework/text/language_config.h"

#include <algorithm>
#include <optional>

#include "framework/base/config.h"
#include "framework/base/regex.h"
#include "framework/base/string_util.h"
#include "framework/text/language.h"
#include "framework/text/text_util.h"

namespace quorvel {
namespace {

using enum LanguageConfig::Flag;

/// A priority of the file is multiplied by this, which leaves room for the order of its entries to break ties.
constexpr int PRIORITY_STEP = 100;
constexpr int FIRST_PRIORITY = 2 * PRIORITY_STEP;
constexpr int SECOND_PRIORITY = PRIORITY_STEP;

// `Skipped` is also the state before the first header, so keys at the top of the file are passed
// over.
enum class Section { Skipped, Config, Global, Language };

/// Follows the section headers. A section may name the build language for which it is meant; one that names none
/// counts only as the first of its kind.
class SectionTracker {
public:
    /// False for a line that is no header.
    bool ReadHeader(const String& line) {
        static const Regex config(R"(\[\s*config\s*\])", Regex::IGNORE_CASE);
        // One character may stand between the name and the build language, as in "[Global
        // Settings:en]". The group stays unset when no language is named.
        static const Regex global(R"(\[\s*global\s*settings\s*.?(ja|en|mu)?\s*\])", Regex::IGNORE_CASE);
        static const Regex language(R"(\[\s*language\s*settings\s*.?(ja|en|mu)?\s*\])", Regex::IGNORE_CASE);
        if (config.IsMatch(line)) {
            current_ = Section::Config;
            return true;
        }
        return Enter(global.Match(line), Section::Global, hadGlobal_) ||
               Enter(language.Match(line), Section::Language, hadLanguage_);
    }

    Section Current() const { return current_; }

private:
    // "mu" stands for every build that is fixed to neither Japanese nor English, the automatic one
    // included.
    static String BuildLanguage() {
        if (Config::LANGUAGE == Config::LANGUAGE_JAPANESE) return "ja";
        return Config::LANGUAGE == Config::LANGUAGE_ENGLISH ? "en" : "mu";
    }

    // True for a header of this kind even if its section is skipped, so `Load` does not take the
    // line for a key. In an English build a section marked "en" is accepted and a later unmarked
    // one skipped, but with the unmarked one first both are read. One marked "ja" is skipped and
    // leaves `hadOne` as it was.
    bool Enter(const RegexMatch& header, Section kind, bool& hadOne) {
        if (!header) return false;
        const bool accepted = header.HasGroup(1) ? header.Group(1).ToLower() == BuildLanguage() : !hadOne;
        current_ = accepted ? kind : Section::Skipped;
        hadOne = hadOne || accepted;
        return true;
    }

    Section current_ = Section::Skipped;
    bool hadGlobal_ = false;
    bool hadLanguage_ = false;
};

struct Defaults {
    int priority = 0;
    int flag = None;
};

/// A build is at home in one language. With an archive of packs it may offer the others too, the second built-in
/// language first.
Defaults DefaultsFor(const String& language, bool hasArchive) {
    const bool automatic = Config::LANGUAGE == Config::LANGUAGE_AUTO;
    // An automatic build without English can only be Japanese, so it shares the Japanese defaults:
    // every other language is disabled, even with an archive.
    if (Config::LANGUAGE == Config::LANGUAGE_JAPANESE || (automatic && !Config::LANG_EN_ENABLE)) {
        if (language != "ja") return {0, Disable};
        return {hasArchive ? FIRST_PRIORITY : 0, None};
    }
    // A build fixed to some other language gets neither a priority nor a flag.
    if (!automatic && Config::LANGUAGE != Config::LANGUAGE_ENGLISH) return {};

    // Either built-in language is at home only while it is the current one; an English build is at home in English.
    const bool home = automatic
                          ? (language == "ja" && Language::Japanese()) || (language == "en" && Language::English())
                          : language == "en";
    if (!hasArchive) return home ? Defaults{automatic ? FIRST_PRIORITY : 0, None} : Defaults{0, Disable};
    if (home) return {FIRST_PRIORITY, Switch | Create};
    // In an English build with an archive, "en" gets 200, "ja" 100 and "ko" 0, and all three may
    // be switched to and created.
    return {language == "ja" || language == "en" ? SECOND_PRIORITY : 0, Switch | Create};
}

std::optional<int> FlagNamed(const String& word) {
    if (word == "switch") return Switch;
    if (word == "create") return Create;
    if (word == "disable") return Disable;
    return std::nullopt;
}

}  // namespace

void LanguageConfig::Load(const Bytes& src) {
    static const Regex keyLine(R"(([a-zA-Z0-9]+)\s*=\s*(.*))");
    // Null data leaves the earlier settings in force; anything else replaces the entries and the
    // global flag.
    if (!src) return;
    settings_.clear();
    flag_ = Empty;

    SectionTracker sections;
    const auto readKey = [&](const RegexMatch& match) {
        const String key = match.Group(1).ToLower();
        const String value = match.Group(2).Trim();
        if (sections.Current() == Section::Config) return ReadConfigKey(key, value);
        // Language is the only section left here, because the loop passes over the lines of
        // skipped ones.
        return sections.Current() == Section::Global ? ReadGlobalKey(key, value) : ReadLanguageKey(key, value);
    };
    const Array<String> lines = StringUtil::Split(StringUtil::GetString(src), "\n", false, true, false);
    for (int i = 0; i < lines.Length(); i++) {
        const String line = lines[i].Trim();
        if (line.IsNullOrEmpty() || line.StartsWith(";")) continue;
        // Headers are read even inside a skipped section, or the tracker could never leave it.
        if (sections.ReadHeader(line) || sections.Current() == Section::Skipped) continue;
        const RegexMatch match = keyLine.Match(line);
        if (!match || !readKey(match)) {
            throw Exception(Concat("Failed to load language setting.\r\n", i + 1, ":", line.Replace(u'\t', u' ')));
        }
    }

    // Three entries are raised by 3, 2 and 1, so of two with the same priority the earlier ends
    // higher. Up to 100 entries the raise cannot lift one past the next step.
    int raise = static_cast<int>(settings_.size());
    for (Settings& entry : settings_) {
        entry.priority_ += raise--;
    }
}

bool LanguageConfig::ReadConfigKey(const String& key, const String& value) {
    // Unknown keys count as read, so they do not stop the load; only a version that is no number
    // does. The global and language keys follow the same rule.
    return key != "version" || TryReadInt(value, version_);
}

bool LanguageConfig::ReadGlobalKey(const String& key, const String& value) {
    return key != "flag" || TryReadFlag(value, flag_);
}

bool LanguageConfig::ReadLanguageKey(const String& key, const String& value) {
    int number = 0;
    if (key == "code") {
        // Opens the entry that the following "priority" and "flag" lines fill; before any "code"
        // line those two fail. "fr!" gives the code "fr", disabled.
        settings_.emplace_back(value.Replace("!", ""), NO_PRIORITY, value.Contains(u'!') ? Disable : Empty);
    } else if (key == "priority") {
        if (settings_.empty() || !TryReadInt(value, number)) return false;
        settings_.back().priority_ = number * PRIORITY_STEP;
    } else if (key == "flag") {
        if (settings_.empty() || !TryReadFlag(value, number)) return false;
        int& flags = settings_.back().flag_;
        // `Empty` means that nothing was stated, so it is replaced and not combined. Several flag
        // lines add up, also with the mark "!".
        flags = flags == Empty ? number : flags | number;
    }
    return true;
}

bool LanguageConfig::TryReadInt(const String& value, int& v) {
    // An empty value reads as -1, which makes an empty priority -100 before the raise. On failure
    // `v` keeps its value.
    const std::optional<int> number = value.Trim().IsNullOrEmpty() ? -1 : text_util::TryParseInt(value);
    if (number) v = *number;
    return number.has_value();
}

bool LanguageConfig::TryReadFlag(const String& value, int& v) {
    int flags = value.Trim().IsNullOrEmpty() ? Empty : None;
    for (const String& word : StringUtil::Split(value.Trim(), "|", true)) {
        const std::optional<int> flag = FlagNamed(word.ToLower());
        // One unknown word rejects the whole value, and `v` is written only once all words are
        // known.
        if (!flag) return false;
        flags |= *flag;
    }
    v = flags;
    return true;
}

const LanguageConfig::Settings* LanguageConfig::FindLast(const String& code) const {
    // Searched from the end, so a later entry for the same code wins. The pointer holds only until
    // `settings_` changes.
    const auto found = std::ranges::find(settings_.rbegin(), settings_.rend(), code, &Settings::code_);
    return found == settings_.rend() ? nullptr : &*found;
}

LanguageConfig::Settings LanguageConfig::GetLanguageSettings(const String& code) const {
    Settings settings(code, NO_PRIORITY, Empty);
    const String language = settings.code_.Split(u'-')[0];
    const Settings* listed = FindLast(settings.code_);
    if (listed == nullptr) listed = FindLast(language);
    if (listed != nullptr) settings = *listed;

    const Defaults defaults = DefaultsFor(language, enable_);
    if (settings.priority_ == NO_PRIORITY) settings.priority_ = defaults.priority;
    // The entry's own flag comes first, then the file's global one, then the default of the build.
    if (settings.flag_ == Empty) settings.flag_ = flag_ == Empty ? defaults.flag : flag_;
    return settings;
}

}  // namespace quorvel
