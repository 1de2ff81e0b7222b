#include "content/table/literals.h"

#include <algorithm>
#include <array>
#include <set>

#include "content/source/files.h"
#include "content/source/words.h"

namespace content {
namespace {

constexpr std::array<std::string_view, 3> UNSHOWN_MARKS = {"Log::", "throw ", "// not shown"};

struct Literal {
    /// As written, with its escapes.
    std::string text;
    size_t offset = 0;
};

/// The position after the quotation mark that closes the one at `open`.
size_t SkipQuoted(std::string_view code, size_t open) {
    size_t i = open + 1;
    while (i < code.size() && code[i] != code[open] && code[i] != '\n') {
        i += code[i] == '\\' ? 2 : 1;
    }
    return std::min(i + 1, code.size());
}

/// Literals with only blanks between them count as one, as they do for the C++ compiler.
std::vector<Literal> FindLiterals(std::string_view code) {
    std::vector<Literal> literals;
    bool continues = false;
    for (size_t i = 0; i < code.size();) {
        const bool partsDigits = i > 0 && IsNameCharacter(code[i - 1]) && code[i - 1] != 'u';
        if (code.substr(i).starts_with("//")) {
            i = code.find('\n', i);
        } else if (code.substr(i).starts_with("/*")) {
            i = code.find("*/", i);
        } else if (code[i] == '"') {
            const size_t end = SkipQuoted(code, i);
            if (!continues) literals.push_back({"", i});
            literals.back().text += code.substr(i + 1, end - i - 2);
            continues = true;
            i = end;
        } else {
            continues = continues && (code[i] == ' ' || code[i] == '\n');
            i = code[i] == '\'' && !partsDigits ? SkipQuoted(code, i) : i + 1;
        }
    }
    return literals;
}

/// True when `text` holds kana or kanji. Signs alone, such as brackets, need no translation.
bool IsJapanese(std::string_view text) {
    return std::ranges::any_of(Characters(text), [](const std::string& c) {
        return (c >= "ぁ" && c <= "ヺ") || (c >= "一" && c <= "龥") || (c >= "ｦ" && c <= "ﾝ");
    });
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t i = text.find(from); i != std::string::npos; i = text.find(from, i + to.size())) {
        text.replace(i, from.size(), to);
    }
    return text;
}

/// Drops the differences that the game's lookup ignores.
std::string LookupKey(std::string text) {
    if (text.starts_with("<po=")) text.erase(0, text.find('>') + 1);
    return ReplaceAll(ReplaceAll(text, "<br>", "\\n"), "\\\"", "\"");
}

bool IsShown(std::string_view code, size_t offset) {
    const size_t start = code.rfind('\n', offset) + 1;
    const std::string_view line = code.substr(start, code.find('\n', offset) - start);
    return std::ranges::none_of(UNSHOWN_MARKS, [&](auto mark) { return line.find(mark) != std::string_view::npos; });
}

/// Each text is reported once: `known` takes it in.
void CheckFile(const std::string& path, std::set<std::string>& known, std::vector<std::string>& messages) {
    const std::string code = ReadFile(path);
    for (const Literal& literal : FindLiterals(code)) {
        if (!IsJapanese(literal.text) || !IsShown(code, literal.offset)) continue;
        if (known.contains(LookupKey(ReplaceAll(literal.text, "\\t", "¥t")))) continue;
        // The game translates the pieces between tabs one by one.
        for (const std::string& piece : Split(ReplaceAll(literal.text, "\\t", "\t"), '\t')) {
            if (!IsJapanese(piece) || !known.insert(LookupKey(piece)).second) continue;
            const auto line = std::ranges::count(std::string_view(code).substr(0, literal.offset), '\n') + 1;
            messages.push_back(path + ":" + std::to_string(line) + ": no English for\t" + piece);
        }
    }
}

}  // namespace

std::vector<std::string> FindUntranslated(const std::string& gameFolder, const std::vector<Translation>& translations) {
    std::set<std::string> known;
    for (const Translation& row : translations) {
        known.insert(LookupKey(row.japanese));
    }
    std::vector<std::string> messages;
    for (const std::string_view extension : {".h", ".cpp"}) {
        for (const std::string& path : FindFiles(gameFolder, extension)) {
            CheckFile(path, known, messages);
        }
    }
    return messages;
}

}  // namespace content
