// The game's English as a whole: the names of the glossary, figures spaced from their words, and one system of units.
#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

#include "content/source/catalogue.h"
#include "content/source/files.h"
#include "support/paths.h"

namespace content {
namespace {

/// One text of the game in both languages, and where it is written.
struct Text {
    std::string japanese;
    std::string english;
    std::string where;
};

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool In(const std::vector<std::string>& list, const std::string& item) {
    return std::ranges::find(list, item) != list.end();
}

/// Without its colour, picture and line-break tags, which hold no words.
std::string Words(const std::string& english) {
    static const std::regex tags(R"(<(co|pic|po)=[^>]*>|</co>|<br>|\\n)");
    return std::regex_replace(english, tags, " ");
}

/// The translations of the code's texts, and the "English|Japanese" texts of the tables. Texts that templates
/// build from variables are left out, and so is the developers' menu, which players never see.
std::vector<Text> ReadTexts() {
    const std::string folder = test::SourceFolder() + "/content";
    std::vector<Text> texts;
    for (const Translation& row : ReadCatalogues(folder + "/text")) {
        if (row.where.Text().find("debug_menu") == std::string::npos) {
            texts.push_back({row.japanese, row.english, row.where.Text()});
        }
    }
    static const std::regex quoted(R"re("((?:[^"\\]|\\.)*)")re");
    for (const std::string& path : FindFiles(folder + "/tables", ".tv")) {
        const std::string source = ReadFile(path);
        int line = 1;
        auto counted = source.begin();
        for (std::sregex_iterator it(source.begin(), source.end(), quoted), end; it != end; ++it) {
            line += static_cast<int>(std::count(counted, source.begin() + it->position(), '\n'));
            counted = source.begin() + it->position();
            const std::string text = (*it)[1];
            const size_t bar = text.find('|');
            if (bar == std::string::npos || text.find('$') != std::string::npos) continue;
            const std::string english = text.substr(0, bar);
            const std::string japanese = text.substr(bar + 1);
            texts.push_back({japanese == "=" ? english : japanese, english, path + ":" + std::to_string(line)});
        }
    }
    return texts;
}

/// The table of the names on screen: each Japanese word with the English names and forms that may stand for it.
/// Rows whose forms are a dash are ordinary words as well, and are not held.
std::map<std::string, std::vector<std::string>> ReadGlossary() {
    const std::string page = ReadFile(test::SourceFolder() + "/docs/glossary.md");
    const size_t start = page.find("| Japanese | English | where it shows | also written |");
    EXPECT_NE(start, std::string::npos) << "glossary.md has no table of the names on screen";
    std::map<std::string, std::vector<std::string>> names;
    std::istringstream lines(page.substr(start == std::string::npos ? page.size() : start));
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line) && line.starts_with("| ")) {
        std::vector<std::string> cells;
        std::istringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) {
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
        }
        if (cells.size() < 4 || cells[3] == "—") continue;
        std::vector<std::string>& forms = names[cells[0]];
        forms.push_back(Lower(cells[1]));
        std::istringstream also(cells[3]);
        for (std::string form; std::getline(also, form, ',');) {
            form.erase(0, form.find_first_not_of(' '));
            if (!form.empty()) forms.push_back(Lower(form));
        }
    }
    return names;
}

TEST(English, TextsUseTheNamesOfTheGlossary) {
    const auto names = ReadGlossary();
    ASSERT_GT(names.size(), 40u);
    std::vector<std::string> longestFirst;
    for (const auto& [japanese, forms] : names)
        longestFirst.push_back(japanese);
    std::ranges::stable_sort(longestFirst, std::ranges::greater{}, &std::string::size);

    for (const Text& text : ReadTexts()) {
        std::string japanese = text.japanese;
        const std::string english = Lower(Words(text.english));
        for (const std::string& word : longestFirst) {
            bool named = false;
            for (size_t at = japanese.find(word); at != std::string::npos; at = japanese.find(word, at)) {
                japanese.replace(at, word.size(), "\t");
                named = true;
            }
            const std::vector<std::string>& forms = names.at(word);
            const bool used = std::ranges::any_of(forms, [&](const std::string& form) { return Has(english, form); });
            EXPECT_TRUE(!named || used) << text.where << ": \"" << text.english << "\" names " << word
                                        << ", but not as \"" << forms.front() << "\"";
        }
    }
}

TEST(English, FiguresStandApartFromTheirWords) {
    // A figure or a "<0>" may carry an ordinal, a unit or a count mark; any other word is kept a space away.
    static const std::regex after(R"((\d|<\d>)([A-Za-z]+))");
    static const std::regex before(R"(([A-Za-z]+)(\d|<\d>))");
    const std::vector<std::string> suffixes = {"st", "nd", "rd", "th", "d", "h", "m", "s", "p", "wd", "x"};
    const std::vector<std::string> prefixes = {"x", "lv", "no", "vs", "gp"};
    for (const Text& text : ReadTexts()) {
        const std::string words = Words(text.english);
        for (std::sregex_iterator it(words.begin(), words.end(), after), end; it != end; ++it) {
            EXPECT_TRUE(In(suffixes, Lower((*it)[2]))) << text.where << ": \"" << text.english << "\"";
        }
        for (std::sregex_iterator it(words.begin(), words.end(), before), end; it != end; ++it) {
            EXPECT_TRUE(In(prefixes, Lower((*it)[1]))) << text.where << ": \"" << text.english << "\"";
        }
    }
}

TEST(English, MeasuresInUsUnits) {
    // The game converts its metric unit texts into US units as it shows them, so those are the only English texts
    // that may name a metric unit; a temperature follows its template into Fahrenheit.
    static const std::regex metric(
        R"((^|[^A-Za-z])(km|kms|ml|l|kg|g|cm|kilomet\w*|millilit\w*|lit[er][er]s?|grams?|°C|celsius)([^A-Za-z]|$))",
        std::regex::icase);
    static const std::regex convertedUnit(R"((<0> )?(ml|g))");
    bool temperature = false;
    for (const Text& text : ReadTexts()) {
        if (text.japanese == "<0>℃") {
            temperature = true;
            EXPECT_TRUE(Has(text.english, "°F")) << text.where;
        }
        EXPECT_FALSE(Has(text.english, "℃")) << text.where << ": \"" << text.english << "\"";
        if (std::regex_match(text.english, convertedUnit)) continue;
        EXPECT_FALSE(std::regex_search(Words(text.english), metric)) << text.where << ": \"" << text.english << "\"";
    }
    EXPECT_TRUE(temperature) << "the temperature template has no English";
}

}  // namespace
}  // namespace content
