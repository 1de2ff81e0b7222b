/*
 * Reads a source by recursive descent: `ReadStatements` calls `ReadStatement`, which calls it back
 * for a body in braces. The readers take characters off the front of `rest_`, deciding by what
 * comes next, while `Next` keeps `line_` in step. Variables and expressions stay as written, and
 * the first mistake ends the parse with an exception.
 */
#include "content/source/parser.h"

#include <algorithm>

#include "content/source/command.h"
#include "content/source/words.h"

namespace content {
namespace {

class Parser {
public:
    Parser(std::shared_ptr<const std::string> path, std::string_view text) : path_(std::move(path)), rest_(text) {}

    std::vector<Statement> ReadFile() {
        std::vector<Statement> statements = ReadStatements();
        // `ReadStatements` stops early only at a closing brace, and at this level none has been
        // opened.
        if (!rest_.empty()) Fail(line_, "this } closes nothing");
        return statements;
    }

private:
    /// Reads up to a closing brace or the end of the text.
    std::vector<Statement> ReadStatements() {
        std::vector<Statement> statements;
        for (SkipBlanks(); !rest_.empty() && Peek() != '}'; SkipBlanks()) {
            if (Peek() == '\n' || Peek() == ';') {
                Next();
            } else {
                statements.push_back(Peek() == '|' ? ReadRow() : ReadStatement());
            }
        }
        return statements;
    }

    // A row is taken literally, so `//`, `;` and braces in it mean nothing special. One blank
    // after the bar is dropped and further ones count: `|  ab ` gives " ab".
    Statement ReadRow() {
        Next();
        if (Peek() == ' ') Next();
        std::string text(TakeLine());
        text.erase(text.find_last_not_of(" \r") + 1);
        return {{{"", std::string(Command::ROW), false}, {"", text, true}}, {}, line_};
    }

    Statement ReadStatement() {
        Statement statement{{}, {}, line_};
        // A closing brace ends the statement but is left in place, so in `a { b }` it is still
        // there for the statement that opened the body.
        for (; !IsOneOf(Peek(), "\n;{}"); SkipBlanks()) {
            statement.words.push_back(ReadWord());
        }
        if (statement.words.empty() || !statement.words[0].key.empty()) Fail(line_, "a command must come first");
        if (Peek() == '{') {
            Next();
            statement.body = ReadStatements();
            // The body ended either at the end of the text or at its brace, so if anything is left
            // it is that brace.
            if (rest_.empty()) Fail(statement.line, "this { is never closed");
            Next();
        }
        return statement;
    }

    // The key must go first, because only then does `Peek` show whether the value in `key="text"`
    // is quoted.
    Word ReadWord() {
        Word word;
        word.key = ReadKey();
        word.quoted = Peek() == '"';
        word.text = word.quoted ? ReadQuoted() : ReadBare();
        return word;
    }

    /// A key is a name, or any one sign (the legend of a pixel grid), followed by a single "=".
    std::string ReadKey() {
        const auto nameLength = static_cast<size_t>(std::ranges::find_if_not(rest_, IsNameCharacter) - rest_.begin());
        // `size=3` has the key "size" and `#=red` the key "#", while `a==b` has none and stays
        // whole. `rest_` holds at least one character here, as `ReadStatement` stops at the end of
        // the text, so `substr` stays in range.
        const size_t length = std::max<size_t>(nameLength, 1);
        const std::string_view after = rest_.substr(length);
        if (IsOneOf(Peek(), "\"=!<>") || !after.starts_with('=') || after.starts_with("==")) return "";
        std::string key(rest_.substr(0, length));
        rest_.remove_prefix(length + 1);
        return key;
    }

    std::string ReadQuoted() {
        std::string text;
        Next();
        while (Peek() != '"') {
            // This also catches the end of the text, before `Next` could read from an empty
            // `rest_`.
            if (Peek() == '\n') Fail(line_, "this text lacks its closing quotation mark");
            // Drops the backslash of `\"` and `\\` so that the sign after it is added without
            // being tested as the closing mark. Other backslashes stay in the text.
            if (rest_.starts_with("\\\"") || rest_.starts_with("\\\\")) Next();
            text += Next();
        }
        Next();
        return text;
    }

    /// Blanks and braces end a word, except inside `(...)` and `${...}`.
    std::string ReadBare() {
        std::string text;
        int depth = 0;
        while (depth > 0 || !IsOneOf(Peek(), " \t\r\n;{}")) {
            if (Peek() == '\n') Fail(line_, "a bracket is never closed in " + Quoted(text));
            // Takes the `$` first, so that the brace behind it counts as an opening bracket and
            // not as the start of a body: `n${i + 1}x` is one word.
            if (rest_.starts_with("${")) text += Next();
            if (IsOneOf(Peek(), "({")) ++depth;
            if (IsOneOf(Peek(), ")}")) --depth;
            text += Next();
        }
        return text;
    }

    /// Skips blanks, comments and line ends that follow a backslash.
    void SkipBlanks() {
        // A plain line end is not skipped, as it ends the statement. This runs only between words,
        // so `a//b` is one word and not the start of a comment.
        while (true) {
            if (rest_.starts_with("//")) {
                TakeLine();
            } else if (rest_.starts_with("\\\n")) {
                Next();
                Next();
            } else if (IsOneOf(Peek(), " \t\r")) {
                Next();
            } else {
                return;
            }
        }
    }

    // Leaves the line end itself to `Next`, which keeps the line count right and still ends the
    // statement before a comment.
    std::string_view TakeLine() {
        const std::string_view line = rest_.substr(0, rest_.find('\n'));
        rest_.remove_prefix(line.size());
        return line;
    }

    static bool IsOneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

    /// The end of the text reads as the end of a line.
    char Peek() const { return rest_.empty() ? '\n' : rest_.front(); }

    // `rest_` must not be empty.
    char Next() {
        const char c = rest_.front();
        rest_.remove_prefix(1);
        if (c == '\n') ++line_;
        return c;
    }

    [[noreturn]] void Fail(int line, const std::string& message) const {
        throw ContentError({path_, line, nullptr}, message);
    }

    std::shared_ptr<const std::string> path_;
    std::string_view rest_;
    int line_ = 1;
};

}  // namespace

// The statements hold copies, so `text` may go once this returns.
SourceFile Parse(const std::string& path, std::string_view text) {
    const auto sharedPath = std::make_shared<const std::string>(path);
    return {sharedPath, Parser(sharedPath, text).ReadFile()};
}

}  // namespace content
