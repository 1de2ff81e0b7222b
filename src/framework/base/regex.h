// Regex: regular expressions over String, in the Perl syntax.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

/// One match, or the lack of one. Group 0 is the whole match; positions count UTF-16 units.
class RegexMatch {
public:
    bool Success() const { return !groups_.empty(); }
    explicit operator bool() const { return Success(); }

    /// Group 0 included; 0 without a match.
    int GroupCount() const { return static_cast<int>(groups_.size()); }

    /// Whether the group exists and took part in the match.
    bool HasGroup(int group) const;

    /// Empty, and at position 0, for a group that took no part.
    String Group(int group) const;
    String Value() const { return Group(0); }
    int Index(int group = 0) const;
    int Length(int group = 0) const;

private:
    friend class Regex;

    struct Range {
        int index = -1;
        int length = 0;
    };

    String text_;
    std::vector<Range> groups_;
};

/// A compiled pattern, cheap to copy; keep a constant one in a function's static. `\w`, `\d`, `\s` and `\b` follow
/// Unicode. Searching a null text throws.
class Regex {
public:
    /// Combine with `|`.
    enum Options { NONE = 0, IGNORE_CASE = 1, MULTILINE = 2, SINGLELINE = 4 };

    /// A malformed pattern throws ArgumentException.
    explicit Regex(const String& pattern, int options = NONE);

    /// A pattern that matches `text` literally.
    static String Escape(const String& text);

    bool IsMatch(const String& text) const { return Match(text).Success(); }

    /// The first match at or after `from`.
    RegexMatch Match(const String& text, int from = 0) const;

    /// All matches, left to right, without overlap.
    std::vector<RegexMatch> Matches(const String& text) const;

    /// Replaces every match. In `replacement`, "$1" or "${1}" is a group, "$0" or "$&" the match and "$$" a dollar.
    String Replace(const String& text, const String& replacement) const;

    /// Replaces every match by what `replacer` makes of it.
    String ReplaceEach(const String& text, const std::function<String(const RegexMatch&)>& replacer) const;

private:
    struct Program;

    std::shared_ptr<const Program> program_;
};

}  // namespace quorvel
