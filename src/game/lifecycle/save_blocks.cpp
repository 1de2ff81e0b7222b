// Packing the game's state into the blobs of its save. game_load.cpp reads them back.

#include "framework/base/byte_array_output_stream.h"
#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/game_save.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/owner.h"
#include "game/core/parts.h"
#include "game/core/records/character.h"
#include "game/core/store.h"
#include "game/online/battle_log.h"
#include "game/online/online_team.h"
#include "game/online/quorvel_service.h"
#include "game/screen/popup_messages.h"
#include "game/staff/delay_event.h"
#include "game/staff/group.h"
#include "game/staff/history.h"
#include "game/staff/reserve_task.h"

namespace game::app {
namespace {

using StreamUtil::WriteArray;
using StreamUtil::WriteInt;
using StreamUtil::WriteInts;

// This and the overload for Vector let the list writers below take either container.
template <class T>
int CountOf(const Array<T>& list) {
    return list.Length();
}

template <class T>
int CountOf(const Vector<T>& list) {
    return list.Size();
}

// WriteArray takes an Array, so lists held as a Vector are copied for it.
template <class T>
Array<T> ToArray(const Vector<T>& list) {
    Array<T> array(list.Size());
    list.CopyInto(array);
    return array;
}

/// A count that wrapped would save without complaint and then load as a shorter list.
void WriteByteCount(OutputStream& os, int count) {
    // A byte holds 0 to 255: without the check a list of 256 would be stored as 0 and one of 300
    // as 44. Throwing stops the packing instead.
    if (!std::in_range<uint8_t>(count)) throw OverflowException(Concat("A save cannot hold a list of ", count));
    StreamUtil::WriteByte(os, count);
}

// Writes no count and does not test for null, so the caller stores the count and the list must
// have no gaps. Tables with gaps go through WriteCharacters or WriteRecords.
template <class List>
void WriteEach(OutputStream& os, const List& objects) {
    for (const auto& object : objects) {
        object->Serialize(os);
    }
}

template <class List>
void WriteList(OutputStream& os, const List& objects) {
    WriteInt(os, CountOf(objects));
    WriteEach(os, objects);
}

// As WriteList, but with the count in a single byte, so more than 255 objects throw. The two
// layouts are not interchangeable for a reader.
template <class List>
void WriteShortList(OutputStream& os, const List& objects) {
    WriteByteCount(os, CountOf(objects));
    WriteEach(os, objects);
}

// The count is that of the characters present, not of the slots, and each is preceded by its
// index. With only slots 0 and 2 filled the blob is 2, 0, character, 2, character. No length is
// stored, so unlike with WriteRecords a reader has to parse each character to get to the next.
void WriteCharacters(OutputStream& os, const Table<Character>& characters) {
    WriteInt(os, Records(characters).Length());
    for (int index = 0; index < characters.Length(); index++) {
        if (!characters[index]) continue;
        WriteInt(os, index);
        characters[index]->Serialize(os);
    }
}

// No sizes are written; the reader must know the shape that MakeRecordReports gives.
void WriteReports(OutputStream& os, const Array<Array<Array<int64_t>>>& reports) {
    for (const Array<Array<int64_t>>& report : reports) {
        for (const Array<int64_t>& sums : report) {
            for (const int64_t sum : sums) {
                StreamUtil::WriteLong(os, sum);
            }
        }
    }
}

void WritePopups(OutputStream& os, const Vector<Ref<PopupScript>>& popups) {
    WriteInt(os, popups.Size());
    for (const Ref<PopupScript>& popup : popups) {
        // The script's length takes one byte, so a popup script of more than 255 numbers makes the
        // save fail.
        WriteByteCount(os, popup->script.Length());
        WriteInts(os, popup->script);
        WriteInt(os, popup->id);
        StreamUtil::WriteString(os, popup->message);
        WriteInts(os, {popup->character, popup->key, popup->length, popup->priority});
    }
}

void WriteLotteryGifts(OutputStream& os, const Vector<Ref<DataPack>>& gifts) {
    WriteInt(os, gifts.Size());
    for (const Ref<DataPack>& gift : gifts) {
        gift->Serialize(os, true);
    }
}

// The gifts are plain values and not references, so WriteList does not fit; each is the
// character's number followed by the pack.
void WriteAudienceGifts(OutputStream& os, const Vector<AudienceGift>& gifts) {
    WriteInt(os, gifts.Size());
    for (const AudienceGift& gift : gifts) {
        WriteInt(os, gift.character);
        gift.pack->Serialize(os, true);
    }
}

// The indices are written without a count, so the reader has to know how many there are.
void WriteCheckScript(OutputStream& os, const AppData& state) {
    WriteInt(os, state.checkScriptWait_);
    WriteInts(os, state.checkScriptIndex_);
}

// Each list of logs is one array, but the number of lists is not stored.
void WriteMatchLogs(OutputStream& os, const AppData& state) {
    for (const Vector<Ref<BattleLog>>& logs : state.matchLog_) {
        WriteArray(os, ToArray(logs));
    }
}

/// Every record carries its length, so that a reader can skip the ones it has no place for.
void WriteRecords(OutputStream& os, const Table<BaseData>& records) {
    WriteInt(os, records.Length());
    WriteInt(os, Records(records).Length());
    ByteArrayOutputStream state;
    for (int index = 0; index < records.Length(); index++) {
        if (!records[index]) continue;
        // One buffer serves all records; without the reset each would also carry the bytes of
        // those before it.
        state.Reset();
        records[index]->Serialize(state);
        WriteInt(os, index);
        // As StreamUtil::Write with its length, without a copy of the bytes.
        WriteInt(os, static_cast<int>(state.Size()));
        // A record without data still has its index and a length of 0, so the count above stays
        // true.
        if (state.Size() > 0) os.WriteBlock(state.Contents());
    }
}

/// A blob that no table claims stays empty.
void WriteTableOfBlock(OutputStream& os, int id) {
    if (const std::optional<DataList> list = FindDataList(id)) WriteRecords(os, list->records);
}

// A blob with a case of its own is written by that case even if a table is listed for its id. Each
// case fixes a layout, so a change to one needs the same change in the reading code.
void WriteBlock(OutputStream& os, int id, const AppData& state) {
    // clang-format off
    switch (id) {
        case SAVEB_DELAY_EVENTS:   return WriteList(os, state.delayEvents_);
        case SAVEB_HUMANS:         return SerializeHumans(os, state.allHumans_);
        case SAVEB_CHARAS:         return WriteCharacters(os, state.characters_);
        case SAVEB_RECORD:         return WriteReports(os, state.recordReports_);
        case SAVEB_POPUP_BUFFER:   return WritePopups(os, state.popupScriptBuffer_);
        case SAVEB_GROUPS:         return WriteShortList(os, state.groups_);
        case SAVEB_GARAGE:         return WriteShortList(os, state.garage_);
        case SAVEB_STORE:          return state.store_->Serialize(os);
        case SAVEB_OWNER:          return state.owner_->Serialize(os);
        case SAVEB_MAP:            return state.mapFactory_->Serialize(os);
        case SAVEB_LOTTERY_GIFT:   return WriteLotteryGifts(os, state.lotteryGiftBuffer_);
        case SAVEB_TOUCH_GUIDE:    return WriteArray(os, state.touchGuide_);
        case SAVEB_CHECKSCRIPT:    return WriteCheckScript(os, state);
        case SAVEB_AUDIENCE_GIFT:  return WriteAudienceGifts(os, state.audienceGifts_);
        case SAVEB_MATCHRACE_LOGS: return WriteMatchLogs(os, state);
        case SAVEB_ONLINE_TEAMS:   return WriteList(os, state.defaultOnlineTeams_);
        case SAVEB_RESERVE_TASKS:  return WriteList(os, state.reserveTask_);
        case SAVEB_USING_ITEMS:    return WriteArray(os, ToArray(state.usingItems_));
        case SAVEB_SALE_PARTS:     return WriteList(os, state.salePartsList_);
        case SAVEB_HISTORY:        return state.history_->Serialize(os);
        case SAVEB_CHINDON:        return WriteList(os, state.keepChindons_);
        case SAVEB_COMPENSATIONS:  return WriteArray(os, ToArray(state.compensations_));
        case SAVEB_PLAYPOINT:      return StreamUtil::WriteLong(os, state.playPointHighScore_);
        default:                   return WriteTableOfBlock(os, id);
    }
    // clang-format on
}

}  // namespace

// The service produces its finished bytes itself and so bypasses the stream used for the other
// blobs.
Bytes PackSave(int id) {
    if (id == SAVEB_QUORVEL_SERVICE) return QuorvelService::GetInstance().WriteGame();
    ByteArrayOutputStream os;
    WriteBlock(os, id, App());
    return os.ToByteArray();
}

// Keeps a missing list apart from an empty one: null is stored as NULL_LENGTH, an empty list as
// the count 0.
void SerializeHumans(OutputStream& os, const Vector<Ref<Human>>& humans) {
    if (humans) {
        WriteList(os, humans);
    } else {
        WriteInt(os, StreamUtil::NULL_LENGTH);
    }
}

// Every script has its length in front as a full int, so the one-byte limit of the popup scripts
// does not apply here.
void SerializeScripts(OutputStream& os, const Vector<Array<int>>& scripts) {
    WriteInt(os, scripts.Size());
    for (const Array<int>& script : scripts) {
        WriteInt(os, script.Length());
        WriteInts(os, script);
    }
}

}  // namespace game::app
