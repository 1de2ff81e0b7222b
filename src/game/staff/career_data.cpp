/*
 * Fills a career record from one table line, and resets, saves and restores only its discovery
 * state and newness mark, so a save holds none of the table's columns.
 */
#include "game/core/records/career_data.h"

#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/core/table_row.h"

namespace game {

CareerData::CareerData(int id) {
    id_ = id;
    // Blank, so that a pass over the table or a window that lists it reads empty texts and lists, never null ones.
    name_ = call_ = explain_ = "";
    body_ = cap_ = Array<int>(0);
}

CareerData::CareerData(const String& line) {
    Load(line);
}

void CareerData::Load(const String& line) {
    TableRow cells(line);
    // The cells are taken in sequence, so these reads must keep the order of the table's columns.
    id_ = cells.Int();
    name_ = cells.Text();
    call_ = cells.Text();
    body_ = cells.Ints();
    cap_ = cells.Ints();
    money_ = cells.Int();
    point_ = cells.Int();
    skill_ = cells.Int();
    aub_ = cells.Int();
    explain_ = cells.Text();
    flag_ = cells.Int();
}

void CareerData::NewGame() {
    // Set before ChangeState, which raises new_ only on leaving this state.
    state_ = STATE_UNFINDED;
    new_ = false;
    if (Check(FLAG_INIT_FIND)) ChangeState(STATE_FINDED);
}

void CareerData::Serialize(OutputStream& os) {
    StreamUtil::WriteShort(os, state_);
    StreamUtil::WriteBoolean(os, new_);
}

void CareerData::Deserialize(InputStream& stream) {
    // Must mirror Serialize: a short, then a boolean.
    state_ = StreamUtil::ReadShort(stream);
    new_ = StreamUtil::ReadBoolean(stream);
}

void CareerData::ChangeState(int state) {
    // Finding a career again leaves new_ as it was.
    if (state_ == STATE_UNFINDED && state == STATE_FINDED) new_ = true;
    state_ = state;
}

Ref<SkillData> CareerData::GetSKill() const {
    return App().skillData_[skill_];
}

}  // namespace game
