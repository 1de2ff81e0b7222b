// Reading a chip model from its line of "chips.txt".
#include "framework/base/boxed.h"
#include "game/base/chip_model.h"
#include "game/core/string_array_stream.h"
#include "game/core/util.h"

namespace game {
namespace {

/// The table gives the growth terms of a formula in hundredths.
constexpr float HUNDREDTHS = 100.0f;

Array<int> ReadList(StringArrayStream& cells) {
    return Util::GetIntArray(cells.GetString());
}

Array<Array<int>> ReadRows(StringArrayStream& cells) {
    return Util::GetInt2Array(cells.GetString());
}

Array<MoveMap> ReadBlocks(StringArrayStream& cells) {
    return Util::GetInt3Array(cells.GetString());
}

int64_t ReadLong(StringArrayStream& cells) {
    return JLong::ParseLong(cells.GetString());
}

void Skip(StringArrayStream& cells) {
    cells.GetString();
}

template <class Init>
void TakeFormula(const Array<int>& row, Init& init, float& add, float& mul) {
    init = row[0];
    add = static_cast<float>(row[1]) / HUNDREDTHS;
    mul = static_cast<float>(row[2]) / HUNDREDTHS;
}

void ReadKind(ChipModel& model, StringArrayStream& cells) {
    model.id_ = cells.GetInt();
    model.name_ = cells.GetString();
    model.tag_ = cells.GetString();
    model.edit_ = cells.GetInt();
    model.editLink_ = cells.GetInt();
    Skip(cells);
    model.type_ = cells.GetInt();
    model.category_ = cells.GetInt();
    model.geology_ = cells.GetInt();
    model.terrainBlocks_ = ReadRows(cells);
    model.ripplesL_ = ReadList(cells);
    model.ripplesS_ = ReadList(cells);

    std::vector<int> ripples(model.ripplesL_.begin(), model.ripplesL_.end());
    ripples.insert(ripples.end(), model.ripplesS_.begin(), model.ripplesS_.end());
    model.ripples_ = Array<int>::From(ripples);
}

void ReadSprites(ChipModel& model, StringArrayStream& cells) {
    model.seb_ = cells.GetInt();
    model.sebNight_ = cells.GetInt();
    const Array<int> frames = ReadList(cells);
    model.randomFrames_ = ReadList(cells);
    Skip(cells);
    model.productAnimation_ = ReadList(cells);
    model.rotate_ = ReadRows(cells);

    model.frame_ = frames.Length() > 0 ? std::max(frames[0], 0) : 0;
    for (const Array<int>& variant : model.rotate_) {
        if (variant[ChipModel::ROT_PRIORITY] == 1) model.frame_ = variant[ChipModel::ROT_FRAME];
    }
}

void ReadShape(ChipModel& model, StringArrayStream& cells) {
    model.sizeWidth_ = cells.GetInt();
    model.sizeHeight_ = cells.GetInt();
    model.moveMapFrames_ = ReadRows(cells);
    model.moveMapCells_ = ReadBlocks(cells);
    model.moveMapNodes_ = ReadBlocks(cells);
    model.depth_ = cells.GetInt();
    model.solidLayers_ = ReadList(cells);
    model.height_ = cells.GetInt();
}

void ReadCosts(ChipModel& model, StringArrayStream& cells) {
    model.firstHaveNum_ = cells.GetInt();
    model.explain_ = cells.GetString();
    model.cost1_ = cells.GetInt() + 1;
    model.cost2_ = (cells.GetInt() + 1) * model.sizeWidth_ * model.sizeHeight_;
    model.buildCost_ = cells.GetInt();
    model.upkeepCost_ = cells.GetInt();
    model.removalCost_ = cells.GetInt();
    model.buildTime_ = ReadLong(cells);
}

void ReadEffect(ChipModel& model, StringArrayStream& cells) {
    model.productType_ = cells.GetInt();
    model.environment_ = cells.GetInt();
    model.environmentTeam_ = cells.GetInt();
    model.environmentBonus_ = cells.GetInt();
    model.environmentReduce_ = cells.GetInt();
    model.effName_ = cells.GetString();
    model.effOmit_ = cells.GetString();
    model.effUnit_ = cells.GetString();
}

void ReadLevels(ChipModel& model, StringArrayStream& cells) {
    model.levelMax_ = cells.GetInt();
    model.upgradeTable_ = ReadRows(cells);
    const Array<Array<int>> formulas = ReadRows(cells);
    if (formulas.Length() > 0) {
        TakeFormula(formulas[0], model.upgradeCostInit_, model.upgradeCostAdd_, model.upgradeCostMul_);
        TakeFormula(formulas[1], model.upgradeProductInit_, model.upgradeProductAdd_, model.upgradeProductMul_);
        TakeFormula(formulas[2], model.upgradeEffectInit_, model.upgradeEffectAdd_, model.upgradeEffectMul_);
    }
    model.productTimeTable_ = ReadList(cells);
    model.productValueTable_ = ReadList(cells);
}

void ReadScenery(ChipModel& model, StringArrayStream& cells) {
    model.appliId_ = cells.GetInt();
    model.collisionType_ = cells.GetInt();
    model.data_ = ReadList(cells);
    model.lightBrightness_ = cells.GetInt();
    model.lightPositions_ = ReadRows(cells);
    model.lightRange_ = cells.GetInt();
    model.lightDirections_ = ReadRows(cells);
    model.spaceFrames_ = ReadList(cells);
    model.treeFrames_ = ReadList(cells);
    model.sightLineLoop_ = cells.GetInt() == 1;
    model.sightLine_ = ReadRows(cells);
    model.attentions_ = ReadRows(cells);
}

}  // namespace

ChipModel::ChipModel(int no, const String& line) {
    Load(no, line);
}

void ChipModel::Load(int no, const String& line) {
    StringArrayStream cells(line);
    ReadKind(*this, cells);
    ReadSprites(*this, cells);
    ReadShape(*this, cells);
    ReadCosts(*this, cells);
    ReadEffect(*this, cells);
    ReadLevels(*this, cells);
    ReadScenery(*this, cells);
    flag_ = ReadLong(cells);
    if (sizeWidth_ > 1 || sizeHeight_ > 1) flag_ |= FLAG_BUILDING;
    sort_ = no;
}

}  // namespace game
