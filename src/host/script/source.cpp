/*
 * Hands out script lines from a stack of open files and cuts each line into words. An included
 * file goes on top of the stack and is read to its end before its includer goes on. Files are read
 * whole when opened, whereas standard input is read piece by piece, as lines are asked for. Words
 * are then taken from left to right, and a wrong one throws a `ScriptError`.
 */
#include "host/script/source.h"

#include <poll.h>
#include <unistd.h>

#include <charconv>

#include "host/files.h"

namespace host::script {

using namespace quorvel;

namespace {

constexpr std::string_view STANDARD_INPUT = "-";
// Counts the open files, the first script among them, and so also stops a script that includes
// itself.
constexpr size_t MAX_INCLUDE_DEPTH = 16;
constexpr int POLL_MILLIS = 100;
constexpr const char* BLANKS = " \t\r";

constexpr std::pair<std::string_view, int64_t> MILLIS_PER_UNIT[] = {
    {"ms", 1}, {"s", 1000}, {"m", 60 * 1000}, {"h", 60 * 60 * 1000}, {"d", 24 * 60 * 60 * 1000},
};

/// Takes a quoted word off the front of `rest`.
std::string TakeQuotedWord(std::string_view& rest) {
    std::string word;
    for (size_t i = 1; i < rest.size(); i++) {
        if (rest[i] == '"') {
            // A word ends at its closing quote even with no blank after it: "a"b gives the two
            // words a and b.
            rest.remove_prefix(i + 1);
            return word;
        }
        if (rest[i] == '\\' && i + 1 < rest.size()) {
            i++;
            // Only n is special after a backslash; any other character stands for itself, which
            // covers quotes and backslashes.
            word += rest[i] == 'n' ? '\n' : rest[i];
        } else {
            word += rest[i];
        }
    }
    throw ScriptError("a quote is not closed");
}

/// Takes an integer off the front of `text`.
std::optional<int> TakeNumber(std::string_view& text) {
    int value = 0;
    // Accepts a minus but no plus and no leading blanks, and fails on a number too large for an
    // int. From "30s" it takes 30 and leaves "s" for the caller.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    text.remove_prefix(end - text.data());
    return value;
}

}  // namespace

Source::Source(const std::string& path, std::function<bool()> keepWaiting) : keepWaiting_(std::move(keepWaiting)) {
    if (path == STANDARD_INPUT) {
        files_.push_back({path});
    } else {
        Open(path);
    }
}

void Source::Include(const std::string& path) {
    if (files_.size() >= MAX_INCLUDE_DEPTH) throw ScriptError("includes are nested too deeply");
    const std::string& includer = files_.back().path;
    const size_t slash = includer.rfind('/');
    // A copy, since opening a file grows `files_` and may move the path that `includer` refers to.
    // From "tests/a.txt", the name "b.txt" becomes "tests/b.txt".
    const std::string folder = slash == std::string::npos ? "./" : includer.substr(0, slash + 1);
    Open(path.starts_with('/') ? path : folder + path);
}

void Source::Open(const std::string& path) {
    const std::optional<std::vector<uint8_t>> bytes = ReadFile(path);
    if (!bytes) throw ScriptError("there is no script " + path);
    files_.push_back({path, std::string(bytes->begin(), bytes->end())});
}

std::optional<Line> Source::NextLine() {
    for (; !files_.empty(); files_.pop_back()) {
        File& file = files_.back();
        if (file.path == STANDARD_INPUT) AwaitLine(file.unread);
        if (file.unread.empty()) continue;

        // Without a line break `find` gives a huge value, so the minimum takes the whole rest as
        // the last line.
        const size_t length = std::min(file.unread.find('\n'), file.unread.size());
        const Line line{file.path, ++file.linesRead, file.unread.substr(0, length)};
        file.unread.erase(0, length + 1);
        return line;
    }
    return std::nullopt;
}

// Returns when a whole line is there, when the input ends or when the run is ending. Whatever was
// read by then still counts as a line, even without its line break.
void Source::AwaitLine(std::string& unread) {
    while (unread.find('\n') == std::string::npos && keepWaiting_()) {
        pollfd input{.fd = STDIN_FILENO, .events = POLLIN};
        // The timeout brings the loop back to `keepWaiting_` about ten times a second while
        // nothing is typed.
        if (poll(&input, 1, POLL_MILLIS) <= 0) continue;
        std::array<char, 4096> chunk;
        const ssize_t length = read(STDIN_FILENO, chunk.data(), chunk.size());
        if (length <= 0) return;
        unread.append(chunk.data(), length);
    }
}

Words::Words(const std::string& line) {
    std::string_view rest = line;
    while (true) {
        rest.remove_prefix(std::min(rest.find_first_not_of(BLANKS), rest.size()));
        // A comment begins only where a word could, so a#b is one word.
        if (rest.empty() || rest.front() == '#') return;
        if (rest.front() == '"') {
            words_.push_back({TakeQuotedWord(rest), true});
        } else {
            const std::string_view word = rest.substr(0, rest.find_first_of(BLANKS));
            words_.push_back({std::string(word), false});
            rest.remove_prefix(word.size());
        }
    }
}

// Takes quoted words too, so a file name with spaces can be given in quotes.
std::string Words::TakeWord(const char* meaning) {
    if (AtEnd()) throw ScriptError(Concat("expected ", meaning));
    return words_[next_++].text;
}

String Words::TakeQuoted() {
    if (!NextIsQuoted()) throw ScriptError("expected a text in quotes");
    return words_[next_++].text;
}

int Words::TakeInt(const char* meaning) {
    const std::string word = TakeWord(meaning);
    std::string_view rest = word;
    const std::optional<int> value = TakeNumber(rest);
    if (!value || !rest.empty()) throw ScriptError(Concat("expected ", meaning, ", not ", word));
    return *value;
}

int64_t Words::TakeDuration() {
    constexpr const char* MEANING = "a time such as 500ms, 30s, 90m, 2h or 1d";
    const std::string word = TakeWord(MEANING);
    std::string_view rest = word;
    const std::optional<int> amount = TakeNumber(rest);
    for (const auto& [unit, millis] : MILLIS_PER_UNIT) {
        // Multiplied in 64 bits, so even the largest int in days fits. 90m gives 90 * 60000 =
        // 5400000.
        if (amount && rest == unit) return *amount * millis;
    }
    throw ScriptError(Concat("expected ", MEANING, ", not ", word));
}

void Words::RequireEnd() const {
    if (!AtEnd()) throw ScriptError("unexpected " + words_[next_].text);
}

}  // namespace host::script
