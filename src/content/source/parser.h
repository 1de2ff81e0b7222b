// Reads the text of a content source into statements, as they are written.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace content {

/// `text`, `"text"`, `key=text` or `key="text"`.
struct Word {
    std::string key;
    std::string text;
    bool quoted = false;
};

struct Statement {
    /// Never empty: the first word names the command.
    std::vector<Word> words;
    std::vector<Statement> body;
    int line = 0;

    const std::string& Name() const { return words.front().text; }
};

struct SourceFile {
    std::shared_ptr<const std::string> path;
    std::vector<Statement> statements;
};

SourceFile Parse(const std::string& path, std::string_view text);

}  // namespace content
