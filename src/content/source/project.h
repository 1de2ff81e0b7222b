// All content sources, read and expanded, and sorted into the packages that they add to.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/source/catalogue.h"
#include "content/source/command.h"
#include "content/source/named_indexes.h"

namespace content {

/// One command of an `in PACKAGE { ... }` block.
struct Item {
    Command command;
    /// The source file whose expansion gave it.
    std::string origin;
    /// Packages with several sets of index lists ("img2.inf") tell them apart by this; usually empty.
    std::string set;
};

struct PackageSource {
    /// The `package NAME options` command.
    Command declaration;
    /// In the order of their files' paths, then of writing.
    std::vector<Item> items;

    const std::string& Name() const { return declaration.Arg(0); }
};

struct Project {
    NamedIndexes indexes;
    /// The `ramp` and `font` commands.
    std::vector<Command> artTools;
    std::map<std::string, PackageSource> packages;
    /// The `sketch` commands: drawings that only previews show.
    std::vector<Item> sketches;
    std::vector<Translation> translations;
};

/// Reads every ".tv" and ".tsv" file under `sourceFolder` and every header under `gameFolder`.
///
/// The templates and variables of the files under "lib/" are seen by all; those of any other file are its own.
/// The files under "tables/" see "tables/lib/" instead, so that no template for art can hide a kind of record.
Project LoadProject(const std::string& sourceFolder, const std::string& gameFolder);

}  // namespace content
