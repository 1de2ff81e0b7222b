/*
 * Builds the project in a fixed order: constants from the headers, then sources parsed and
 * expanded, then packages declared, then the commands handed out. Expanded commands wait in their
 * own `Source`, so expanding files in parallel does not affect the order of the result.
 */
#include "content/source/project.h"

#include <filesystem>

#include "content/source/expander.h"
#include "content/source/files.h"
#include "content/source/parallel.h"
#include "content/source/words.h"

namespace content {
namespace {

struct Source {
    SourceFile file;
    bool isLibrary = false;
    bool isTables = false;
    std::vector<Command> commands;
};

std::vector<Source> ParseAll(const std::string& folder) {
    // Checked here because `FindFiles` answers a missing folder with an empty list, which would
    // pass for an empty project.
    if (!std::filesystem::is_directory(folder)) throw ContentError("there is no folder " + folder);
    std::vector<Source> sources;
    for (const std::string& path : FindFiles(folder, ".tv")) {
        // The generic form has forward slashes on every platform, which the prefixes below rely
        // on.
        const std::string name = std::filesystem::path(path).lexically_relative(folder).generic_string();
        const bool isLibrary = name.starts_with("lib/") || name.starts_with("tables/lib/");
        sources.push_back({Parse(path, ReadFile(path)), isLibrary, name.starts_with("tables/"), {}});
    }
    return sources;
}

// Scopes are chained from a file's own through one of the two libraries to the constants. They
// refer to the statements in `sources`, which must therefore stay in place until this returns.
void ExpandAll(std::vector<Source>& sources, const NamedIndexes& indexes) {
    Scope constants;
    for (const auto& [name, value] : indexes.All()) {
        constants.Set(name, std::to_string(value));
    }
    Scope artLibrary(&constants);
    Scope tableLibrary(&constants);
    const auto shared = [&](const Source& source) -> Scope& { return source.isTables ? tableLibrary : artLibrary; };
    // Templates of the libraries are defined before any library is expanded, so library files can
    // call each other's whatever their order.
    for (const Source& source : sources) {
        if (source.isLibrary) DefineTemplates(source.file, shared(source));
    }
    // One after another, because expansion leaves variables in the shared scope. A library file
    // sees the variables of those whose paths sort before its own.
    for (Source& source : sources) {
        if (source.isLibrary) source.commands = Expand(source.file, shared(source));
    }
    // From here on the shared scopes are only looked into. Each call writes to its own scope and
    // its own `commands`, so no lock is needed.
    ParallelFor(sources.size(), [&](size_t i) {
        if (sources[i].isLibrary) return;
        Scope own(&shared(sources[i]));
        DefineTemplates(sources[i].file, own);
        sources[i].commands = Expand(sources[i].file, own);
    });
}

void DeclarePackage(const Command& command, Project& project) {
    command.Expect(1, 1, "kind file folder images image_sets first_sheet names needs require_english");
    // `emplace` leaves an existing entry alone, so `earlier` still tells where the first
    // declaration stands.
    const auto [earlier, added] = project.packages.emplace(command.Arg(0), PackageSource{command, {}});
    if (!added) command.Fail("this package is already declared at " + earlier->second.declaration.where.Text());
}

void AddItems(Command& block, const std::string& origin, Project& project) {
    block.Expect(1, 1, "set");
    const auto package = project.packages.find(block.Arg(0));
    if (package == project.packages.end()) block.Fail("no package " + Quoted(block.Arg(0)) + " is declared");
    // The commands are moved out, so the block is used up afterwards. Files arrive in path order,
    // which gives the items theirs.
    for (Command& command : block.body) {
        package->second.items.push_back({std::move(command), origin, block.Text("set")});
    }
}

void AddCommand(Command& command, const std::string& origin, Project& project) {
    if (command.name == "in") {
        AddItems(command, origin, project);
    } else if (command.name == "ramp" || command.name == "font") {
        project.artTools.push_back(std::move(command));
    } else if (command.name == "sketch") {
        // Sketches belong to no package and so have no set.
        project.sketches.push_back({std::move(command), origin, ""});
    } else if (command.name != "package") {
        command.FailUnknown("a file's top level");
    }
}

}  // namespace

Project LoadProject(const std::string& sourceFolder, const std::string& gameFolder) {
    Project project;
    for (const std::string& header : FindFiles(gameFolder, ".h")) {
        project.indexes.ReadHeader(ReadFile(header));
    }
    std::vector<Source> sources = ParseAll(sourceFolder);
    project.translations = ReadCatalogues(sourceFolder);
    ExpandAll(sources, project.indexes);
    // A pass of its own, so that an `in` block can name a package that a later file declares.
    for (const Source& source : sources) {
        for (const Command& command : source.commands) {
            if (command.name == "package") DeclarePackage(command, project);
        }
    }
    for (Source& source : sources) {
        for (Command& command : source.commands) {
            AddCommand(command, *source.file.path, project);
        }
    }
    return project;
}

}  // namespace content
