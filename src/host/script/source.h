// Reading a script: its lines, from nested files or standard input, and the words of a line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace host::script {

/// A step that failed, or that makes no sense.
struct ScriptError : quorvel::Exception {
    using Exception::Exception;
};

struct Line {
    std::string file;
    int number = 0;
    std::string text;
};

class Source {
public:
    /// "-" is standard input; while that has no line yet, `keepWaiting` is asked several times a second.
    Source(const std::string& path, std::function<bool()> keepWaiting);

    /// Reads on in another file, named relative to the present one, and then comes back.
    void Include(const std::string& path);

    std::optional<Line> NextLine();

private:
    struct File {
        std::string path;
        std::string unread;
        int linesRead = 0;
    };

    void Open(const std::string& path);
    void AwaitLine(std::string& unread);

    std::vector<File> files_;
    std::function<bool()> keepWaiting_;
};

/// The words of a line, taken from left to right. Each taker throws when the next word is not what it wants.
/// A word in double quotes may hold spaces, \" , \\ and \n; outside quotes, # begins a comment.
class Words {
public:
    explicit Words(const std::string& line);

    bool AtEnd() const { return next_ == words_.size(); }
    bool NextIsQuoted() const { return !AtEnd() && words_[next_].quoted; }

    std::string TakeWord(const char* meaning);
    quorvel::String TakeQuoted();
    int TakeInt(const char* meaning);
    int TakeIntOr(int fallback, const char* meaning) { return AtEnd() ? fallback : TakeInt(meaning); }
    /// A span of time such as 500ms, 30s, 90m, 2h or -1d, in milliseconds.
    int64_t TakeDuration();
    void RequireEnd() const;

private:
    struct Word {
        std::string text;
        bool quoted;
    };

    std::vector<Word> words_;
    size_t next_ = 0;
};

}  // namespace host::script
