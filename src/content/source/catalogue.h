// The catalogues of translations: the English for the Japanese texts that stand in the game's code.
#pragma once

#include <string>
#include <vector>

#include "content/source/location.h"

namespace content {

struct Translation {
    std::string japanese;
    std::string english;
    /// For the label of a soft key, which the game looks up in a table of its own.
    bool isSoftLabel = false;
    Location where;
};

/// The rows of every ".tsv" file under `folder`, in the order of their paths.
///
/// A row is the Japanese, a tab and the English; empty lines and those that begin with "//" are left out. The files
/// whose names begin with "soft_labels" hold soft labels. One text may have only one English among the rows of its
/// kind: the game would show the first and the others never. Rows that repeat it exactly are allowed, so that each
/// topic's file can list the texts that it draws.
std::vector<Translation> ReadCatalogues(const std::string& folder);

}  // namespace content
