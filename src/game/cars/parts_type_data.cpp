/*
 * Keeps one parts type: its definition, read from a table row by Load, and the player's progress
 * with it, which NewGame resets and the save stores. Serialize and Deserialize must match in order
 * and width.
 */
#include "game/core/records/parts_type_data.h"

#include "framework/io/stream_util.h"
#include "game/cars/catalogue.h"
#include "game/core/table_row.h"

namespace game {

PartsTypeData::PartsTypeData(int id) {
    id_ = id;
    // Blank, so that a pass over the table or a window that lists it reads empty texts and lists, never null ones.
    name_ = explain_ = "";
}

PartsTypeData::PartsTypeData(int id, const String& src) {
    id_ = id;
    // Needs id_ already set, since Load derives equipMax_ from it.
    Load(src);
}

void PartsTypeData::Load(const String& src) {
    TableRow cells(src);
    name_ = cells.Text();
    icon_ = cells.Int();
    offset_ = cells.Int();
    explain_ = cells.Text();
    flag_ = cells.Int();

    equipMax_ = id_ == ID_OPTION ? -1 : 1;
}

void PartsTypeData::NewGame() {
    new_ = false;
    gradeLimit_ = 0;
    levelLimit_ = FIRST_LEVEL_LIMIT;
    levelHigh_ = 1;
    state_ = STATE_UNFINDED;
    // Goes through ChangeState after state_ is reset, so that a type found from the start is also
    // marked new.
    if (Check(FLAG_INIT_FIND)) ChangeState(STATE_FINDED);
}

void PartsTypeData::Serialize(OutputStream& os) {
    StreamUtil::WriteByte(os, state_);
    StreamUtil::WriteBoolean(os, new_);
    StreamUtil::WriteShort(os, gradeLimit_);
    StreamUtil::WriteShort(os, levelLimit_);
    StreamUtil::WriteShort(os, levelHigh_);
}

void PartsTypeData::Deserialize(InputStream& stream) {
    state_ = StreamUtil::ReadByte(stream);
    new_ = StreamUtil::ReadBoolean(stream);
    gradeLimit_ = StreamUtil::ReadShort(stream);
    // Older saves hold no level fields here. Reading on would eat the bytes of whatever follows,
    // so both keep their present values.
    if (catalogue::GetSaveVersion() < catalogue::LEVEL_LIMITS_VERSION) return;
    levelLimit_ = StreamUtil::ReadShort(stream);
    levelHigh_ = StreamUtil::ReadShort(stream);
}

void PartsTypeData::ChangeState(int state) {
    if (state_ == STATE_UNFINDED && state == STATE_FINDED) new_ = true;
    state_ = state;
}

}  // namespace game
