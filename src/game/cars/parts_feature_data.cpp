#include "game/core/records/parts_feature_data.h"

#include "framework/io/stream_util.h"
#include "game/core/table_row.h"

namespace game {

PartsFeatureData::PartsFeatureData(int id) {
    id_ = id;
    // Blank, so that a pass over the table or a window that lists it reads empty texts and lists, never null ones.
    name_ = explain_ = "";
}

PartsFeatureData::PartsFeatureData(int /*id*/, const String& src) {
    Load(src);
}

void PartsFeatureData::Load(const String& src) {
    TableRow cells(src);
    id_ = cells.Int();
    name_ = cells.Text();
    ratio_ = cells.Int();
    value_ = cells.Int();
    explain_ = cells.Text();
    flag_ = cells.Int();
}

void PartsFeatureData::NewGame() {
    new_ = false;
    state_ = STATE_UNFINDED;
    if (Check(FLAG_INIT_FIND)) ChangeState(STATE_FINDED);
}

void PartsFeatureData::Serialize(OutputStream& os) {
    StreamUtil::WriteByte(os, state_);
    StreamUtil::WriteBoolean(os, new_);
}

void PartsFeatureData::Deserialize(InputStream& stream) {
    state_ = StreamUtil::ReadByte(stream);
    new_ = StreamUtil::ReadBoolean(stream);
}

void PartsFeatureData::ChangeState(int state) {
    if (state_ == STATE_UNFINDED && state == STATE_FINDED) new_ = true;
    state_ = state;
}

}  // namespace game
