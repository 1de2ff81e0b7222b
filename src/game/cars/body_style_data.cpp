#include "game/core/records/body_style_data.h"

#include "framework/io/stream_util.h"
#include "game/cars/catalogue.h"
#include "game/core/table_row.h"

namespace game {

BodyStyleData::BodyStyleData(int id) {
    id_ = id;
    // Blank, so that a pass over the table or a window that lists it reads empty texts and lists, never null ones.
    name_ = omit_ = explain_ = "";
}

BodyStyleData::BodyStyleData(int id, const String& src) {
    id_ = id;
    Load(src);
}

void BodyStyleData::Load(const String& src) {
    TableRow cells(src);
    name_ = cells.Text();
    omit_ = cells.Text();
    icon_ = cells.Int();
    masterly_ = cells.Int();
    explain_ = cells.Text();
    flag_ = cells.Int();
}

void BodyStyleData::NewGame() {
    gradeLimit_ = 0;
    levelLimit_ = FIRST_LEVEL_LIMIT;
    levelHigh_ = 1;
}

void BodyStyleData::Serialize(OutputStream& os) {
    StreamUtil::WriteShort(os, gradeLimit_);
    StreamUtil::WriteShort(os, levelLimit_);
    StreamUtil::WriteShort(os, levelHigh_);
}

void BodyStyleData::Deserialize(InputStream& stream) {
    gradeLimit_ = StreamUtil::ReadShort(stream);
    if (catalogue::GetSaveVersion() < catalogue::LEVEL_LIMITS_VERSION) return;
    levelLimit_ = StreamUtil::ReadShort(stream);
    levelHigh_ = StreamUtil::ReadShort(stream);
}

}  // namespace game
