/*
 * Builds the map of a base by running the commands of its body in order over a grid that starts as
 * plain ground. Later commands replace the cells of earlier ones, and a `sign` must come before
 * the `grid` that uses it. Only when the last command has run are the footprints and required
 * chips checked, since any cell may still change until then. The view is worked out last, from two
 * corners of the fence.
 */
#include "content/map/base_map.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "content/map/scatter.h"
#include "content/source/words.h"

namespace content {
namespace {

/// The frames of the fence from which the game finds the site.
constexpr int FENCE_BACK_CORNER = 5;
constexpr int FENCE_FRONT_CORNER = 8;
/// The game lets the view reach this many cells beyond the fence.
constexpr int VIEW_MARGIN = 11;

using Recipe = std::vector<ChipChoice>;

class BaseBuilder {
public:
    BaseBuilder(const Command& base, const ChipCatalogue& chips)
        : base_(base),
          chips_(chips),
          ground_(chips.Read(base, base.Text("ground"))),
          cells_({base.Int(1), base.Int(2)}),
          taken_(cells_.Size()) {
        // Each cell holds at least the ground from here on, and Lay keeps it so; CheckFootprints
        // relies on this when it takes the front chip.
        cells_.ForEach([&](GridPoint cell) { cells_[cell] = {ground_.At(cell)}; });
    }

    MapFile Build() {
        for (const Command& command : base_.body) {
            Run(command);
        }
        CheckFootprints();
        Require("CHIP_ENTRANCE", 1);
        Require("CHIP_ROAD_ENTER", 1);
        Require("CHIP_WAY_GATEWAY", 2);
        return {{}, {{{}, cells_}}, View()};
    }

private:
    void Run(const Command& command) {
        if (command.name == "sign") {
            command.Expect(1, Command::ANY_NUMBER);
            // Repeating a sign replaces its recipe for the grids that follow; cells already laid
            // keep their chips.
            legend_[command.Arg(0)] = ReadRecipe(command, 1);
        } else if (command.name == "grid") {
            LayGrid(command);
        } else if (command.name == "fill") {
            Fill(command);
        } else if (command.name == "scatter") {
            // `taken_` carries the cells laid by the `grid` and `fill` commands before this one.
            Scatter(command, chips_, static_cast<uint64_t>(base_.Int(0)), cells_, taken_);
        } else {
            command.FailUnknown("a base");
        }
    }

    /// The chips that the arguments name from `first` on, and the ground if it shows through the last of them.
    Recipe ReadRecipe(const Command& command, size_t first) const {
        Recipe recipe;
        for (size_t i = first; i < command.args.size(); ++i) {
            recipe.push_back(chips_.Read(command, command.args[i]));
        }
        // A recipe is never empty: without any chip it is just the ground, so a `fill` with four
        // arguments clears an area.
        if (recipe.empty() || chips_.FactsOf(recipe.back().model).isSeeThrough) recipe.push_back(ground_);
        return recipe;
    }

    /// `grid X Y { rows }`: a blank leaves its cell as it is.
    void LayGrid(const Command& command) {
        command.Expect(2, 2);
        // With `grid 3 5`, the third sign of the second row belongs to cell 5,6.
        GridPoint cell{0, command.Int(1)};
        for (const std::string& row : command.Rows()) {
            cell.x = command.Int(0);
            for (const std::string& sign : Characters(row)) {
                if (sign != " " && !legend_.contains(sign)) command.Fail("no `sign` explains " + Quoted(sign));
                if (sign != " ") Lay(command, cell, legend_[sign]);
                ++cell.x;
            }
            ++cell.y;
        }
    }

    /// `fill X Y COLUMNS ROWS CHIP...`.
    void Fill(const Command& command) {
        command.Expect(4, Command::ANY_NUMBER);
        const Recipe recipe = ReadRecipe(command, 4);
        const Area area{command.Int(0), command.Int(1), command.Int(2), command.Int(3)};
        area.ForEach([&](int x, int y) { Lay(command, {x, y}, recipe); });
    }

    void Lay(const Command& command, GridPoint cell, const Recipe& recipe) {
        // Checked for each cell, so a `fill` or `grid` that reaches over the border is reported
        // with the first cell outside.
        if (!cells_.Contains(cell)) command.Fail(fmt::format("the cell {},{} lies off the map", cell.x, cell.y));
        cells_[cell].clear();
        for (const ChipChoice& choice : recipe) {
            cells_[cell].push_back(choice.At(cell));
        }
        // Set even when the recipe is only ground, so a cleared cell counts as laid too.
        taken_[cell] = true;
    }

    /// The other cells of a large facility must hold nothing but ground.
    void CheckFootprints() const {
        // Shared by all facilities, so that two footprints cannot claim the same cell.
        Grid<bool> covered(cells_.Size());
        cells_.ForEach([&](GridPoint anchor) {
            // The first chip of the stack decides how large the facility is; chips further down
            // are not looked at.
            const GridPoint size = chips_.FactsOf(cells_[anchor].front().model).size;
            if (size == GridPoint{1, 1}) return;
            // Bare means a stack of a single chip, whichever chip that is. The anchor is exempt
            // because it holds the facility itself.
            const auto isBare = [&](GridPoint cell) { return cell == anchor || cells_[cell].size() == 1; };
            if (TryTake(covered, anchor, size) && std::ranges::all_of(Footprint(anchor, size), isBare)) return;
            base_.Fail(fmt::format("there is no room for the facility at {},{}", anchor.x, anchor.y));
        });
    }

    template <typename Test>
    std::vector<GridPoint> FindCells(Test matches) const {
        std::vector<GridPoint> found;
        cells_.ForEach([&](GridPoint cell) {
            // A cell is listed once even if several of its chips match, so Require counts cells
            // and not chips.
            if (std::ranges::any_of(cells_[cell], matches)) found.push_back(cell);
        });
        return found;
    }

    void Require(const std::string& name, size_t least) const {
        const int model = chips_.Find(base_, name);
        // Any frame of the model counts here, whereas FindFenceCorner compares the frame as well.
        if (FindCells([&](Chip chip) { return chip.model == model; }).size() < least) {
            base_.Fail(fmt::format("a base needs at least {} of {}", least, name));
        }
    }

    GridPoint FindFenceCorner(int frame) const {
        const Chip corner{chips_.Find(base_, "CHIP_SITE_WALL"), frame};
        const std::vector<GridPoint> found = FindCells([&](Chip chip) { return chip == corner; });
        if (found.size() != 1) base_.Fail(fmt::format("the fence needs exactly one corner in frame {}", frame));
        return found.front();
    }

    Area View() const {
        const GridPoint back = FindFenceCorner(FENCE_BACK_CORNER);
        const GridPoint front = FindFenceCorner(FENCE_FRONT_CORNER);
        // The same number of steps serves both directions, as the map is drawn as a diamond. With
        // the back corner at 10,10 and the front one at 30,25 it is 20 + 15 + 2 + 22 = 59, and the
        // view starts at -26 steps across and 9 down.
        const int span = front.x - back.x + front.y - back.y + 2 + 2 * VIEW_MARGIN;
        return {(back.x - front.y - VIEW_MARGIN) * STEP_X, (back.x + back.y - VIEW_MARGIN) * STEP_Y, span * STEP_X,
                span * STEP_Y};
    }

    const Command& base_;
    const ChipCatalogue& chips_;
    ChipChoice ground_;
    Grid<ChipStack> cells_;
    Grid<bool> taken_;
    std::map<std::string, Recipe> legend_;
};

}  // namespace

MapFile CompileBase(const Command& base, const ChipCatalogue& chips) {
    base.Expect(3, 3, "ground");
    // Has to come before the builder, whose constructor already creates grids of this size.
    if (std::min(base.Int(1), base.Int(2)) < 1 || std::max(base.Int(1), base.Int(2)) > MAX_MAP_COUNT) {
        base.Fail("a map has from 1 to 127 columns and rows");
    }
    return BaseBuilder(base, chips).Build();
}

}  // namespace content
