// Reading a chip model from its line of "chips.txt".
#include <vector>

#include "game/core/records/chip_model.h"
#include "game/core/table_row.h"
#include "game/core/util.h"

namespace game {
namespace {

/// The table gives the growth terms of a formula in hundredths.
constexpr float HUNDREDTHS = 100.0f;

// Takes up exactly one cell, like the other reads, even though its text holds a whole set of
// grids.
Array<MoveMap> ReadBlocks(TableRow& cells) {
    return Util::GetInt3Array(cells.Text());
}

// Reading moves the row on to its next cell, so an unused column still has to be consumed or all
// later fields would get their neighbour's value.
void Skip(TableRow& cells) {
    cells.Text();
}

template <class Init>
void TakeFormula(const Array<int>& row, Init& init, float& add, float& mul) {
    // Only the two growth terms are scaled: {500, 120, 35} gives 500, 1.2 and 0.35, which Grow
    // then applies per level. The row needs all three numbers.
    init = row[0];
    add = static_cast<float>(row[1]) / HUNDREDTHS;
    mul = static_cast<float>(row[2]) / HUNDREDTHS;
}

void ReadKind(ChipModel& model, TableRow& cells) {
    model.id_ = cells.Int();
    model.name_ = cells.Text();
    model.tag_ = cells.Text();
    model.edit_ = cells.Int();
    model.editLink_ = cells.Int();
    Skip(cells);
    model.type_ = cells.Int();
    model.category_ = cells.Int();
    model.geology_ = cells.Int();
    model.terrainBlocks_ = cells.Rows();
    model.ripplesL_ = cells.Ints();
    model.ripplesS_ = cells.Ints();

    // The combined list holds the L frames first and then the S frames, with duplicates kept.
    std::vector<int> ripples(model.ripplesL_.begin(), model.ripplesL_.end());
    ripples.insert(ripples.end(), model.ripplesS_.begin(), model.ripplesS_.end());
    model.ripples_ = Array<int>::From(ripples);
}

void ReadSprites(ChipModel& model, TableRow& cells) {
    model.seb_ = cells.Int();
    model.sebNight_ = cells.Int();
    // Only the first number is used, further down, so the cell must hold at least one.
    const Array<int> frames = cells.Ints();
    model.randomFrames_ = cells.Ints();
    Skip(cells);
    model.productAnimation_ = cells.Ints();
    model.rotate_ = cells.Rows();

    // A negative start frame becomes 0.
    model.frame_ = std::max(frames[0], 0);
    for (const Array<int>& variant : model.rotate_) {
        // A variant with priority 1 overrides the start frame from the table; with several of them
        // the last one counts.
        if (variant[ChipModel::ROT_PRIORITY] == 1) model.frame_ = variant[ChipModel::ROT_FRAME];
    }
}

// Must run before ReadCosts, which multiplies a cost by the size read here.
void ReadShape(ChipModel& model, TableRow& cells) {
    model.sizeWidth_ = cells.Int();
    model.sizeHeight_ = cells.Int();
    model.moveMapFrames_ = cells.Rows();
    model.moveMapCells_ = ReadBlocks(cells);
    model.moveMapNodes_ = ReadBlocks(cells);
    model.depth_ = cells.Int();
    model.solidLayers_ = cells.Ints();
    model.height_ = cells.Int();
}

void ReadCosts(ChipModel& model, TableRow& cells) {
    model.firstHaveNum_ = cells.Int();
    model.explain_ = cells.Text();
    model.cost1_ = cells.Int() + 1;
    // The cell holds one less than the cost of a single map cell: 4 for a 2x3 model gives (4 + 1)
    // * 2 * 3 = 30. In cost1_ the size plays no part, so a 4 there gives 5.
    model.cost2_ = (cells.Int() + 1) * model.sizeWidth_ * model.sizeHeight_;
    model.buildCost_ = cells.Int();
    model.upkeepCost_ = cells.Int();
    model.removalCost_ = cells.Int();
    // In milliseconds, as GetBuildTime divides it by its minute constant.
    model.buildTime_ = cells.Long();
}

void ReadEffect(ChipModel& model, TableRow& cells) {
    model.productType_ = cells.Int();
    model.environment_ = cells.Int();
    model.environmentTeam_ = cells.Int();
    model.environmentBonus_ = cells.Int();
    model.environmentReduce_ = cells.Int();
    model.effName_ = cells.Text();
    model.effOmit_ = cells.Text();
    model.effUnit_ = cells.Text();
}

void ReadLevels(ChipModel& model, TableRow& cells) {
    model.levelMax_ = cells.Int();
    model.upgradeTable_ = cells.Rows();
    // One cell holds three rows whose order is fixed: upgrade cost, production time, effect. A
    // missing row would make the accesses below fail.
    const Array<Array<int>> formulas = cells.Rows();
    TakeFormula(formulas[0], model.upgradeCostInit_, model.upgradeCostAdd_, model.upgradeCostMul_);
    TakeFormula(formulas[1], model.upgradeProductInit_, model.upgradeProductAdd_, model.upgradeProductMul_);
    TakeFormula(formulas[2], model.upgradeEffectInit_, model.upgradeEffectAdd_, model.upgradeEffectMul_);
    // These two lists may be empty. Once filled, they replace the production and effect formulas
    // in GetProductTime and GetValue, and then need an entry for each level in use.
    model.productTimeTable_ = cells.Ints();
    model.productValueTable_ = cells.Ints();
}

void ReadScenery(ChipModel& model, TableRow& cells) {
    model.appliId_ = cells.Int();
    model.collisionType_ = cells.Int();
    model.data_ = cells.Ints();
    model.lightBrightness_ = cells.Int();
    // Light directions have an effect only if this list has entries, since MakeLightTable stops at
    // an empty one.
    model.lightPositions_ = cells.Rows();
    model.lightRange_ = cells.Int();
    model.lightDirections_ = cells.Rows();
    model.spaceFrames_ = cells.Ints();
    model.treeFrames_ = cells.Ints();
    // Only a 1 turns the loop on. It changes the meaning of the rows that follow: places in a
    // cycle instead of frame numbers.
    model.sightLineLoop_ = cells.Int() == 1;
    model.sightLine_ = cells.Rows();
    model.attentions_ = cells.Rows();
}

}  // namespace

// Makes a model without a table line. Its empty lists pass through BuildFrameTables too, where
// they give no terrain, light or sight lines.
ChipModel::ChipModel(int id) {
    id_ = id;
    // Blank, so that a pass over the table or a window that lists it reads empty texts and lists, never null ones.
    name_ = tag_ = explain_ = effName_ = effOmit_ = effUnit_ = "";
    terrainBlocks_ = rotate_ = moveMapFrames_ = upgradeTable_ = Array<Array<int>>(0);
    lightPositions_ = lightDirections_ = sightLine_ = attentions_ = Array<Array<int>>(0);
    ripplesL_ = ripplesS_ = ripples_ = randomFrames_ = productAnimation_ = solidLayers_ = Array<int>(0);
    productTimeTable_ = productValueTable_ = data_ = spaceFrames_ = treeFrames_ = sightLineTable_ = Array<int>(0);
    moveMapCells_ = moveMapNodes_ = moveMapTable_ = nodeMapTable_ = Array<MoveMap>(0);
    spaceTable_ = Array<bool>(0);
    depthLayers_ = Array<Array<Int2>>(0);
}

ChipModel::ChipModel(int no, const String& line) {
    Load(no, line);
}

// The calls follow the order of the columns, because TableRow hands out its cells from front to
// back. A new column has to be read at its exact place within these functions.
void ChipModel::Load(int no, const String& line) {
    TableRow cells(line);
    ReadKind(*this, cells);
    ReadSprites(*this, cells);
    ReadShape(*this, cells);
    ReadCosts(*this, cells);
    ReadEffect(*this, cells);
    ReadLevels(*this, cells);
    ReadScenery(*this, cells);
    flag_ = cells.Long();
    // Derived from the size, and only after the flags are read, as that assignment would wipe it
    // out. A 1x2 model is a building even if its line doesn't say so, while a 1x1 model is one
    // only through its own flags.
    if (sizeWidth_ > 1 || sizeHeight_ > 1) flag_ |= FLAG_BUILDING;
    sort_ = no;
}

}  // namespace game
