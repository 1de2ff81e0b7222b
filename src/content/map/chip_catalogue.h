// The chip table as the map compiler sees it: chips by name, and the few columns that laying them needs.
#pragma once

#include <string>
#include <vector>

#include "content/map/map_file.h"
#include "content/table/tables.h"

namespace content {

struct ChipFacts {
    /// The row of its package times 1000, plus the animation.
    int sprite = 0;
    int defaultFrame = 0;
    /// The footprint, which reaches up-left and up-right from the chip's cell.
    GridPoint size;
    /// The kind of ground that cars feel on it; below 0 for none.
    int ground = 0;
    /// Lies flat, beneath everything that stands.
    bool isLowest = false;
    /// Shows the chip beneath in all of its frames.
    bool isSeeThrough = false;
};

/// A chip in any of several frames: `tree`, `tree:2` or `tree:0..3`.
struct ChipChoice {
    int model = 0;
    int firstFrame = 0;
    int frameCount = 1;

    /// The same for the same cell in every run.
    Chip At(GridPoint cell) const;
};

class ChipCatalogue {
public:
    /// Fails at `author` when `tables` hold no chips.
    ChipCatalogue(const Tables& tables, const Command& author);

    /// The id of the chip that `name` of `command` stands for.
    int Find(const Command& command, const std::string& name) const;
    ChipChoice Read(const Command& command, const std::string& word) const;
    const ChipFacts& FactsOf(int model) const { return facts_[static_cast<size_t>(model)]; }

private:
    const Tables& tables_;
    std::vector<ChipFacts> facts_;
};

}  // namespace content
