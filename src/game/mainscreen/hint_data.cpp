#include "game/core/records/hint_data.h"

#include "framework/io/stream_util.h"
#include "framework/text/language.h"
#include "game/core/table_row.h"

namespace game {

HintData::HintData(int id) {
    id_ = id;
    // Blank, so that a pass over the table or a window that lists it reads empty texts and lists, never null ones.
    text_ = "";
    termScript_ = Script(0);
}

HintData::HintData(const String& src) {
    Load(src);
}

void HintData::Load(const String& src) {
    TableRow cells(src);
    id_ = cells.Int();
    text_ = cells.Text();
    ratio_ = cells.Int();
    force_ = cells.Int();
    termScript_ = cells.Script();
    flag_ = cells.Long();
    if (Check(FLAG_JP_ONLY) && !Language::Japanese()) ratio_ = 0;
}

void HintData::NewGame() {
    state_ = termScript_ && termScript_.Length() > 0 ? STATE_UNFINDED : STATE_FINDED;
}

void HintData::Deserialize(InputStream& stream) {
    state_ = StreamUtil::ReadInt(stream);
    count_ = StreamUtil::ReadInt(stream);
    notCount_ = StreamUtil::ReadInt(stream);
}

void HintData::Serialize(OutputStream& os) {
    StreamUtil::WriteInt(os, state_);
    StreamUtil::WriteInt(os, count_);
    StreamUtil::WriteInt(os, notCount_);
}

void HintData::ChangeState(int state) {
    state_ = state;
}

}  // namespace game
