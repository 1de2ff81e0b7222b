/*
 * Compiles declared packages, computes a hash over what each is made from, and lists game
 * constants that nothing fills. The constructor comes first in every path: it turns the project's
 * art tools into the palette and fonts and hashes them on the way. The const methods then only
 * read that shared state. Compile picks a function from a table by the declared kind, while
 * Fingerprint starts from the tool hash and adds the sources on top.
 */
#include "content/driver/compiler.h"

#include <algorithm>
#include <array>
#include <set>

#include "content/map/map_compiler.h"
#include "content/package/resource_compiler.h"
#include "content/source/words.h"
#include "content/table/table_compiler.h"
#include "content/table/tables.h"

namespace content {
namespace {

/// What `kind=` of a `package` command selects.
struct PackageKind {
    std::string_view name;
    Package (*compile)(const PackageSource&, const Project&, const ArtKit&);
};

/// The first is the default.
constexpr std::array PACKAGE_KINDS = {
    PackageKind{"resources", CompileResources},
    PackageKind{"tables", CompileTables},
    PackageKind{"maps", CompileMaps},
};

/// Feeds `hash` the value of every index constant that `command` names.
void AddNamedIndexes(const Command& command, const NamedIndexes& indexes, Hash& hash) {
    // The number is hashed because a command's own text stays the same when a constant is
    // renumbered. Only a whole argument or option value counts here; words that are no constant
    // add nothing.
    const auto add = [&](const std::string& word) {
        const auto found = indexes.All().find(word);
        if (found != indexes.All().end()) hash.Add(static_cast<uint64_t>(found->second));
    };
    std::ranges::for_each(command.args, add);
    std::ranges::for_each(command.options, add, &Option::value);
    for (const Command& child : command.body) {
        AddNamedIndexes(child, indexes, hash);
    }
}

bool IsTables(const PackageSource& source) {
    return source.declaration.Text("kind") == "tables";
}

/// Tables may name any constant of the game inside their words, and they carry the translations.
void AddTableInputs(const Project& project, Hash& hash) {
    // Names go in with their values, so a renamed constant changes the hash even if its number
    // stays.
    for (const auto& [name, value] : project.indexes.All()) {
        hash.Add(name).Add(static_cast<uint64_t>(value));
    }
    for (const Translation& row : project.translations) {
        hash.Add(row.japanese).Add(row.english).Add(uint64_t{row.isSoftLabel});
    }
}

/// Constants name animations and sounds by their number, and images only where an `index=` uses the name.
struct FilledIndexes {
    std::set<int> numbers;
    std::set<std::string> imageNames;
};

FilledIndexes FindFilledIndexes(const PackageSource& source, const NamedIndexes& indexes) {
    FilledIndexes filled;
    for (const Item& item : source.items) {
        const Command& command = item.command;
        if (command.name == "anim" || command.name == "sound") {
            // Resolving to a number means that one item fills all constants sharing that number.
            filled.numbers.insert(indexes.Resolve(command, command.Arg(0)));
        }
        filled.imageNames.insert(command.Text("index"));
    }
    return filled;
}

}  // namespace

Compiler::Compiler(Project project) : project_(std::move(project)) {
    for (const Command& command : project_.artTools) {
        command.AddTo(kitHash_);
        // Any command other than `ramp` is taken as a font named by its first argument. `emplace`
        // keeps the first font of a name, so a second one is reported instead of replacing it.
        if (command.name == "ramp") {
            kit_.palette.AddRamp(command);
        } else if (!kit_.fonts.emplace(command.Arg(0), PixelFont(command)).second) {
            command.Fail("there is already a font of this name");
        }
    }
}

Package Compiler::Compile(const PackageSource& source) const {
    const std::string name = source.declaration.Text("kind", PACKAGE_KINDS.front().name);
    const auto kind = std::ranges::find(PACKAGE_KINDS, name, &PackageKind::name);
    if (kind == PACKAGE_KINDS.end()) source.declaration.Fail("there is no kind of package " + Quoted(name));
    return kind->compile(source, project_, kit_);
}

uint64_t Compiler::Fingerprint(const PackageSource& source) const {
    // A copy, so that each fingerprint starts from the art tools alone and not from packages
    // hashed before.
    Hash hash = kitHash_;
    AddSource(source, hash);
    // Only the packages listed here are added; their own `needs` are not followed.
    for (const std::string& name : Split(source.declaration.Text("needs"), ',')) {
        const auto needed = project_.packages.find(name);
        if (needed == project_.packages.end()) source.declaration.Fail("no package " + Quoted(name) + " is declared");
        AddSource(needed->second, hash);
    }
    return hash.Value();
}

std::vector<std::string> Compiler::FindMissingIndexes() const {
    std::vector<std::string> missing;
    for (const auto& [packageName, source] : project_.packages) {
        if (IsTables(source)) {
            std::ranges::copy(Tables(source, project_.indexes).FindMissingIds(), std::back_inserter(missing));
        }
        const auto prefix = source.declaration.Find("names");
        // Without a `names=` prefix no constant can be assigned to the package, so there is
        // nothing to compare.
        if (!prefix) continue;
        const FilledIndexes filled = FindFilledIndexes(source, project_.indexes);
        for (const auto& [name, index] : project_.indexes.All()) {
            // With `names=SND_`, the constant SND_END is taken as the count of the others and
            // needs no item.
            const bool isCount = name == *prefix + "END";
            if (!name.starts_with(*prefix) || isCount || filled.numbers.contains(index) ||
                filled.imageNames.contains(name))
                continue;
            const std::string message = packageName + " lacks " + name + " (" + std::to_string(index) + ")";
            // The error is built for its text and not thrown, so one call reports all gaps, each
            // with the place of the declaration.
            missing.emplace_back(ContentError(source.declaration.where, message).what());
        }
    }
    return missing;
}

void Compiler::AddSource(const PackageSource& source, Hash& hash) const {
    source.declaration.AddTo(hash);
    if (IsTables(source)) AddTableInputs(project_, hash);
    for (const Item& item : source.items) {
        // The set goes in before the command, so moving an unchanged item to another set changes
        // the hash.
        item.command.AddTo(hash.Add(item.set));
        AddNamedIndexes(item.command, project_.indexes, hash);
    }
}

}  // namespace content
