/*
 * Holds one technology: the fixed data that Load reads from a table row, and the found state, new
 * mark and level that change during play. Serialize and Deserialize carry just those three, so the
 * rest has to come from the table. The lists of costs and laboratory limits are read through
 * EntryAt, and -1 means no entry, whether it stands in the list or lies past its end.
 */
#include "game/core/records/technology_data.h"

#include "framework/base/graph.h"
#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/map.h"
#include "game/core/table_row.h"
#include "game/subwindow/script_runner.h"

namespace game {

namespace {

/// -1 past the end of the list.
int EntryAt(const Array<int>& list, int index) {
    return index < list.Length() ? list[index] : -1;
}

// Drops only the -1 entries at the end: {100, 200, -1, -1} gives 2, while a -1 between two costs
// still counts as a level.
int CountLevels(const Array<int>& costs) {
    int levels = costs.Length();
    while (levels > 0 && costs[levels - 1] == -1) {
        levels--;
    }
    return levels;
}

// Needs the factory map, which GetLevelLimit checks first; 0 when there is no laboratory.
int GetBestLaboratoryLevel() {
    int level = 0;
    for (const Ref<Building>& laboratory : App().mapFactory_->modelBuildings_[app::CHIP_LABORATORY]) {
        level = std::max(level, laboratory->level_);
    }
    return level;
}

}  // namespace

TechnologyData::TechnologyData(int id) {
    id_ = id;
    // Blank, so that a pass over the table or a window that lists it reads empty texts and lists, never null ones.
    name_ = explain_ = "";
    laboLevels_ = levelCost_ = Array<int>(0);
    termsScript_ = findsScript_ = Array<Array<int>>(0);
}

TechnologyData::TechnologyData(int id, const String& line) {
    id_ = id;
    Load(line);
}

void TechnologyData::Load(const String& line) {
    // The cells are taken one after another, so the order of these reads is the order of the
    // table's columns.
    TableRow cells(line);
    name_ = cells.Text();
    icon_ = cells.Int();
    laboLevels_ = cells.Ints();
    levelCost_ = cells.Ints();
    reinforceType_ = cells.Int();
    reinforceValue_ = cells.Int();
    timing_ = cells.Int();
    termsScript_ = cells.Script();
    findsScript_ = cells.Script();
    explain_ = cells.Text();
    flag_ = cells.Int();
    levelMax_ = CountLevels(levelCost_);
}

int TechnologyData::GetTiming() {
    return timing_;
}

// More than a check: when the terms hold, it finds the technology and runs its finds script,
// whatever the state was before. CheckNotFind tells whether that is still to come.
bool TechnologyData::CheckTerm() {
    if (!app::CheckTermScript(termsScript_)) return false;
    Find();
    return true;
}

bool TechnologyData::CheckNotFind() {
    return state_ == STATE_UNFINDED;
}

void TechnologyData::NewGame() {
    state_ = STATE_UNFINDED;
    new_ = false;
    level_ = 0;
    levelMax_ = CountLevels(levelCost_);
    const bool inFirstLaboratory = EntryAt(laboLevels_, 0) == 1 || EntryAt(laboLevels_, 1) == 1;
    // ChangeState instead of Find, so the finds script does not run at the start of a game; the
    // new mark is still set.
    if (Check(FLAG_INIT_FIND) || inFirstLaboratory) ChangeState(STATE_FINDED);
}

void TechnologyData::Serialize(OutputStream& os) {
    // Deserialize reads the same three values in this order and with these widths, so both have to
    // change together.
    StreamUtil::WriteByte(os, state_);
    StreamUtil::WriteBoolean(os, new_);
    StreamUtil::WriteByte(os, level_);
}

void TechnologyData::Deserialize(InputStream& stream) {
    state_ = StreamUtil::ReadByte(stream);
    new_ = StreamUtil::ReadBoolean(stream);
    level_ = StreamUtil::ReadByte(stream);
}

void TechnologyData::ChangeState(int state) {
    if (state_ == STATE_UNFINDED && state == STATE_FINDED) new_ = true;
    state_ = state;
}

void TechnologyData::Find(bool popup) {
    ChangeState(STATE_FINDED);
    app::ExecuteScript(findsScript_, popup, name_);
}

int TechnologyData::GetLevelLimit(const Ref<Building>& labo) const {
    if (!App().mapFactory_) return 0;
    // Walks down to the nearest level that has an entry: with {0, 1, -1, 3}, laboratory level 2
    // gives 1. A level past the end of the list falls back to the last real entry in the same way.
    for (int level = labo ? labo->level_ : GetBestLaboratoryLevel(); level >= 0; level--) {
        if (const int limit = EntryAt(laboLevels_, level); limit != -1) return limit;
    }
    return 0;
}

int TechnologyData::GetLevelUpCost() const {
    return EntryAt(levelCost_, level_);
}

int TechnologyData::GetReinforceValue(int level) const {
    if (reinforceType_ == -1) return 0;
    return Graph::Easing(0, reinforceValue_, levelMax_, level == -1 ? level_ : level, 0);
}

}  // namespace game
