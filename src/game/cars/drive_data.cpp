/*
 * Holds a drive's fixed columns, read from a table row, beside the state a game changes: whether
 * it is found and whether it is new. `NewGame` resets that state, the stream methods save and
 * restore it, and `Find` changes it and announces the drive.
 */
#include "game/core/records/drive_data.h"

#include "framework/io/stream_util.h"
#include "game/core/form_stack.h"
#include "game/core/table_row.h"
#include "game/subwindow/get_item_kinds.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"

namespace game {

DriveData::DriveData(int id) {
    id_ = id;
    // Blank, so that a pass over the table or a window that lists it reads empty texts and lists, never null ones.
    name_ = engine_ = drive_ = explain_ = "";
    effect_ = Array<int>(0);
}

DriveData::DriveData(int id, const String& src) {
    id_ = id;
    Load(src);
}

// Each call takes the next cell, so the order here is the order of the columns.
void DriveData::Load(const String& src) {
    TableRow cells(src);
    name_ = cells.Text();
    effect_ = cells.Ints();
    price_ = cells.Int();
    engine_ = cells.Text();
    drive_ = cells.Text();
    explain_ = cells.Text();
    flag_ = cells.Int();
}

void DriveData::NewGame() {
    new_ = false;
    state_ = STATE_UNFINDED;
    // Goes through `ChangeState`, so drives found from the start are marked new.
    if (Check(FLAG_INIT_FIND)) ChangeState(STATE_FINDED);
}

// `Deserialize` must read the same fields in the same order and widths.
void DriveData::Serialize(OutputStream& os) {
    StreamUtil::WriteShort(os, state_);
    StreamUtil::WriteBoolean(os, new_);
}

void DriveData::Deserialize(InputStream& stream) {
    state_ = StreamUtil::ReadShort(stream);
    new_ = StreamUtil::ReadBoolean(stream);
}

void DriveData::ChangeState(int state) {
    // Finding a drive again does not mark it new again.
    if (state_ == STATE_UNFINDED && state == STATE_FINDED) new_ = true;
    state_ = state;
}

Ref<SubForm> DriveData::Find() {
    ChangeState(STATE_FINDED);
    const Ref<SubForm> window = Make<SubForm>(TYPE_GETITEM);
    window->list1_ = {GETITEM_DRIVE, id_};
    app::Push(window);
    if (!app::CheckAlreadyEvent(EVENT_GET_DRIVE)) app::ExecEvent(EVENT_GET_DRIVE, name_);
    return window;
}

}  // namespace game
