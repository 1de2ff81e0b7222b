#include "content/table/table_compiler.h"

#include <set>

#include "content/table/tables.h"

namespace content {
namespace {

/// In English the game prefers an entry of this folder to the one of the same name at the top.
const std::string ENGLISH_FOLDER = "English.lproj/";

/// The catalogues may repeat a row in the file of each topic that draws its text; the game needs it once.
std::string TranslationFile(const std::vector<Translation>& translations, bool softLabels) {
    std::string text;
    std::set<std::string> seen;
    for (const Translation& row : translations) {
        if (row.isSoftLabel != softLabels || !seen.insert(row.japanese).second) continue;
        text += (text.empty() ? "" : "\n") + row.japanese + "\t" + row.english;
    }
    return text;
}

}  // namespace

Package CompileTables(const PackageSource& source, const Project& project, const ArtKit&) {
    Package package(source.declaration);
    const Tables tables(source, project.indexes);
    for (const auto& [kind, table] : tables.All()) {
        const Cell text = table.Text();
        const Command& author = table.layout->declaration;
        package.AddFile(table.FileName(), text.japanese, author);
        package.AddFile(ENGLISH_FOLDER + table.FileName(), text.english, author);
    }
    package.AddFile(ENGLISH_FOLDER + "text.txt", TranslationFile(project.translations, false), source.declaration);
    package.AddFile(ENGLISH_FOLDER + "softkey.txt", TranslationFile(project.translations, true), source.declaration);
    return package;
}

}  // namespace content
