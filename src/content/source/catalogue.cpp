/*
 * Reads the translation files under a folder into one list of rows. Each line is checked by itself
 * as it is read, and its file and line stay with the row for error messages. Texts with two
 * different translations are looked for only when all files are in, since the two may stand in
 * different files. The first mistake ends the reading with an exception.
 */
#include "content/source/catalogue.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "content/source/files.h"
#include "content/source/location.h"

namespace content {
namespace {

constexpr std::string_view COLOUR_TAG = "<co=";
constexpr size_t HEX_COLOUR_DIGITS = 6;

/// One short hexadecimal colour would make the game drop its whole table.
void CheckColours(const std::string& text, const Location& where) {
    for (size_t tag = text.find(COLOUR_TAG); tag != std::string::npos; tag = text.find(COLOUR_TAG, tag + 1)) {
        const size_t start = tag + COLOUR_TAG.size();
        const std::string colour = text.substr(start, text.find('>', start) - start);
        // A comma marks the form with three numbers, whose length may vary: `<co=ff80>` fails,
        // while `<co=9,9,9>` passes.
        if (colour.find(',') == std::string::npos && colour.size() < HEX_COLOUR_DIGITS) {
            throw ContentError(where, "a colour needs six hexadecimal digits, or three numbers");
        }
    }
}

Translation ReadRow(const std::string& line, bool isSoftLabel, const Location& where) {
    // Only the Japanese must not be empty: a line that ends with its tab gives an empty English.
    if (std::ranges::count(line, '\t') != 1 || line.starts_with('\t')) {
        throw ContentError(where, "a row is the Japanese, one tab and the English");
    }
    const size_t tab = line.find('\t');
    Translation row{line.substr(0, tab), line.substr(tab + 1), isSoftLabel, where};
    CheckColours(row.japanese, where);
    if (isSoftLabel && row.english.find_first_of(",|") != std::string::npos) {
        throw ContentError(where, "a soft label cannot hold \",\" or \"|\"");
    }
    return row;
}

/// A second English for the same text would be dead, and which one shows would hang on the order of the files.
void CheckUnique(const std::vector<Translation>& rows) {
    // Points into `rows`, which must not change meanwhile. The flag is part of the key, so a text
    // may read differently as a soft label.
    std::map<std::pair<std::string, bool>, const Translation*> first;
    for (const Translation& row : rows) {
        const auto [known, added] = first.try_emplace({row.japanese, row.isSoftLabel}, &row);
        if (added || known->second->english == row.english) continue;
        const Translation& earlier = *known->second;
        throw ContentError(row.where, "\"" + row.japanese + "\" is already \"" + earlier.english + "\" at " +
                                          earlier.where.Text() + ", and here \"" + row.english + "\"");
    }
}

}  // namespace

std::vector<Translation> ReadCatalogues(const std::string& folder) {
    std::vector<Translation> rows;
    for (const std::string& path : FindFiles(folder, ".tsv")) {
        const bool isSoftLabel = std::filesystem::path(path).filename().string().starts_with("soft_labels");
        Location where{std::make_shared<const std::string>(path), 0, nullptr};
        std::istringstream lines(ReadFile(path));
        for (std::string line; std::getline(lines, line);) {
            ++where.line;
            // Must come before the test for an empty line, or a blank line with a Windows ending
            // would be rejected as a row.
            if (line.ends_with('\r')) line.pop_back();
            if (!line.empty() && !line.starts_with("//")) rows.push_back(ReadRow(line, isSoftLabel, where));
        }
    }
    CheckUnique(rows);
    return rows;
}

}  // namespace content
