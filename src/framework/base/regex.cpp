#include "framework/base/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <array>
#include <optional>

#include "runtime/utf8.h"

namespace quorvel {
namespace {

constexpr std::u16string_view SPECIAL_UNITS = uR"(\^$.|?*+()[]{}#- )";

PCRE2_SPTR UnitsOf(const String& text) {
    return reinterpret_cast<PCRE2_SPTR>(text.begin());
}

String ErrorText(int code) {
    std::array<PCRE2_UCHAR, 256> units;
    const int length = pcre2_get_error_message(code, units.data(), units.size());
    return std::u16string(units.begin(), units.begin() + std::max(length, 0));
}

uint32_t CompileFlags(int options) {
    // A text may hold half a surrogate pair, which then just matches nothing.
    uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (options & Regex::IGNORE_CASE) flags |= PCRE2_CASELESS;
    if (options & Regex::MULTILINE) flags |= PCRE2_MULTILINE;
    if (options & Regex::SINGLELINE) flags |= PCRE2_DOTALL;
    return flags;
}

/// What the reference that follows a dollar stands for, taking it off `rest`; nothing when there is none.
std::optional<String> TakeReference(std::u16string_view& rest, const RegexMatch& match) {
    if (rest.starts_with(u'$') || rest.starts_with(u'&')) {
        const String text = rest.front() == u'$' ? "$" : match.Value();
        rest.remove_prefix(1);
        return text;
    }
    const bool braced = rest.starts_with(u'{');
    const size_t firstDigit = braced ? 1 : 0;
    size_t end = firstDigit;
    int group = 0;
    for (; end < rest.size() && rest[end] >= u'0' && rest[end] <= u'9'; end++) {
        group = group * 10 + (rest[end] - u'0');
        if (group >= match.GroupCount()) return std::nullopt;
    }
    if (end == firstDigit || (braced && !rest.substr(end).starts_with(u'}'))) return std::nullopt;
    rest.remove_prefix(braced ? end + 1 : end);
    return match.Group(group);
}

String Expand(const String& replacement, const RegexMatch& match) {
    std::u16string expanded;
    std::u16string_view rest = replacement.Units();
    for (size_t dollar = rest.find(u'$'); dollar != rest.npos; dollar = rest.find(u'$')) {
        expanded += rest.substr(0, dollar);
        rest.remove_prefix(dollar + 1);
        expanded += TakeReference(rest, match).value_or("$").Units();
    }
    expanded += rest;
    return expanded;
}

/// Where the search goes on: behind the match, and one character further when that was empty.
int NextStart(const String& text, const RegexMatch& match) {
    const int end = match.Index() + match.Length();
    if (match.Length() > 0) return end;
    const bool pair = end + 1 < text.Length() && IsHighSurrogate(text[end]) && IsLowSurrogate(text[end + 1]);
    return end + (pair ? 2 : 1);
}

}  // namespace

bool RegexMatch::HasGroup(int group) const {
    return group >= 0 && group < GroupCount() && groups_[group].index >= 0;
}

String RegexMatch::Group(int group) const {
    return HasGroup(group) ? text_.Substring(Index(group), Length(group)) : "";
}

int RegexMatch::Index(int group) const {
    return HasGroup(group) ? groups_[group].index : 0;
}

int RegexMatch::Length(int group) const {
    return HasGroup(group) ? groups_[group].length : 0;
}

struct Regex::Program {
    std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code{nullptr, pcre2_code_free};
};

Regex::Regex(const String& pattern, int options) {
    const auto program = std::make_shared<Program>();
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    program->code.reset(
        pcre2_compile(UnitsOf(pattern), pattern.Length(), CompileFlags(options), &error, &errorOffset, nullptr));
    if (!program->code) throw ArgumentException("Bad pattern \"" + pattern + "\": " + ErrorText(error));
    program_ = program;
}

String Regex::Escape(const String& text) {
    std::u16string escaped;
    for (const char16_t unit : text) {
        if (SPECIAL_UNITS.find(unit) != SPECIAL_UNITS.npos) escaped += u'\\';
        escaped += unit;
    }
    return escaped;
}

RegexMatch Regex::Match(const String& text, int from) const {
    CheckRange(from, 0, text.Length());
    const pcre2_code* const code = program_->code.get();
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(code, nullptr), pcre2_match_data_free);
    const int result = pcre2_match(code, UnitsOf(text), text.Length(), from, 0, data.get(), nullptr);
    if (result == PCRE2_ERROR_NOMATCH) return {};
    if (result < 0) throw InvalidOperationException("A pattern search failed: " + ErrorText(result));

    RegexMatch match;
    match.text_ = text;
    match.groups_.resize(pcre2_get_ovector_count(data.get()));
    const PCRE2_SIZE* const bounds = pcre2_get_ovector_pointer(data.get());
    for (int group = 0; group < result; group++) {
        const PCRE2_SIZE start = bounds[2 * group];
        if (start == PCRE2_UNSET) continue;
        match.groups_[group] = {static_cast<int>(start), static_cast<int>(bounds[2 * group + 1] - start)};
    }
    return match;
}

std::vector<RegexMatch> Regex::Matches(const String& text) const {
    std::vector<RegexMatch> matches;
    for (int from = 0; from <= text.Length();) {
        RegexMatch match = Match(text, from);
        if (!match) break;
        from = NextStart(text, match);
        matches.push_back(std::move(match));
    }
    return matches;
}

String Regex::Replace(const String& text, const String& replacement) const {
    return ReplaceEach(text, [&](const RegexMatch& match) { return Expand(replacement, match); });
}

String Regex::ReplaceEach(const String& text, const std::function<String(const RegexMatch&)>& replacer) const {
    const std::vector<RegexMatch> matches = Matches(text);
    if (matches.empty()) return text;

    std::u16string result;
    int position = 0;
    for (const RegexMatch& match : matches) {
        result += text.Units().substr(position, match.Index() - position);
        const String replacement = replacer(match);
        if (!replacement.IsNull()) result += replacement.Units();
        position = match.Index() + match.Length();
    }
    result += text.Units().substr(position);
    return result;
}

}  // namespace quorvel
