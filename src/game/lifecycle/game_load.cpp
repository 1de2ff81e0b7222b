// Rebuilding a game from its save: the blobs are laid over the state of a new game, and then linked.

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/config.h"
#include "framework/base/exceptions.h"
#include "framework/base/log.h"
#include "framework/io/record_store.h"
#include "framework/io/stream_util.h"
#include "game/base/map_resources.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/game_save.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/new_game.h"
#include "game/core/owner.h"
#include "game/core/parts.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/limited_lottery_data.h"
#include "game/core/records/team_data.h"
#include "game/core/save_defaults.h"
#include "game/core/store.h"
#include "game/lifecycle/save_repairs.h"
#include "game/mainscreen/scripts.h"
#include "game/online/battle_log.h"
#include "game/online/online_team.h"
#include "game/online/quorvel_service.h"
#include "game/screen/popup_messages.h"
#include "game/staff/delay_event.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/history.h"
#include "game/staff/reserve_task.h"
#include "game/staff/touch_guides.h"

namespace game::app {
namespace {

using StreamUtil::ReadInt;
using StreamUtil::ReadInts;
// The byte counts of the garage, the crews and a popup's script are read unsigned, up to the 255 that the writer
// allows: read signed, a list of 128 to 255 would come back with a negative length and fail the whole save.
using StreamUtil::ReadUnsignedByte;

/// The last stage that a load completed, which a debug build logs when it fails.
enum class Progress {
    Start = 0,
    Container = 1,
    Map = 2,
    Strings = 3,
    Popups = 4,
    Characters = 6,
    Humans = 7,
    HumanTypes = 8,
    Events = 9,
    DelayEvents = 10,
    Reports = 16,
    Crews = 18,
    Garage = 25,
    CheckScript = 26,
    Packs = 27,
    Linked = 29
};

/// Record ids have 16 bits, so a longer table, or a character beyond it, can only be damage. Guards against growing a
/// table to billions of slots for a damaged length or index, which fails for want of memory, past every handler.
constexpr int MAX_TABLE_LENGTH = 0x10000;

/// Earlier saves also held the last play score and its details.
constexpr int SHORT_PLAYPOINT_VERSION = 24;
constexpr int OLD_PLAYPOINT_LONGS = 13;

template <class Record>
Table<Record> GrownTo(const Table<Record>& table, int64_t length) {
    if (length <= table.Length()) return table;
    if (length > MAX_TABLE_LENGTH) throw IOException(Concat("A save cannot hold a table of ", length));
    Table<Record> grown(static_cast<int>(length));
    std::ranges::copy(table, grown.begin());
    return grown;
}

/// Lists grow as they are read, so a damaged count runs out of data rather than out of memory.
template <class Read>
auto ReadList(InputStream& stream, int count, Read read) {
    Vector<decltype(read(stream))> list;
    for (int index = 0; index < count; index++) {
        list.Add(read(stream));
    }
    return list;
}

template <class T, auto... ARGUMENTS>
Ref<T> ReadNew(InputStream& stream) {
    Ref<T> object = Make<T>(ARGUMENTS...);
    object->Deserialize(stream);
    return object;
}

/// One entry of the popup buffer: its seven saved values, in their order, as one typed struct rather than boxed values.
Ref<PopupScript> ReadPopup(InputStream& stream) {
    Ref<PopupScript> popup = Make<PopupScript>();
    // Read unsigned: the writer stores up to 255 values in this byte, and a signed read would lose those past 127.
    popup->script = ReadInts(stream, ReadUnsignedByte(stream));
    popup->id = ReadInt(stream);
    popup->message = StreamUtil::ReadString(stream);
    popup->character = ReadInt(stream);
    popup->key = ReadInt(stream);
    popup->length = ReadInt(stream);
    popup->priority = ReadInt(stream);
    return popup;
}

AudienceGift ReadAudienceGift(InputStream& stream) {
    const int character = ReadInt(stream);
    return {character, ReadNew<DataPack>(stream)};
}

/// A record made from its id has none of the flags and sizes of its table line, by which some classes read part of
/// their state (a chip model's stock, an orb bonus's slots). Read so, it would leave the rest of its bytes to be taken
/// for the next record; so it reads within its own bytes, and what it leaves is skipped.
void ReadMadeRecord(InputStream& stream, int size, BaseData& record) {
    CheckRange(0, size, stream.Available());
    const int64_t end = stream.Available() - size;
    record.Deserialize(stream);
    const int64_t left = stream.Available() - end;
    if (left < 0) throw IllegalFileException(Concat("A saved record of ", size, " bytes reads ", size - left));
    stream.Skip(left);
}

/// A record that is not saved keeps its new-game state. One that the tables no longer have is made from its id (a
/// limited lottery made so is dropped once every table is read), and the table grows to the saved length; only a
/// record beyond that length is skipped, and a negative index fails the load. A table that grows or gains a record is a
/// copy, so that a load that fails can put the old one back.
void ReadRecords(InputStream& stream, const DataList& list) {
    const int length = ReadInt(stream);
    const int count = ReadInt(stream);
    Table<BaseData> records = GrownTo(list.records, length);
    if (records != list.records) SetDataList(list.listId, records);

    for (int read = 0; read < count; read++) {
        const int index = ReadInt(stream);
        const int size = ReadInt(stream);
        if (index < 0) throw IllegalFileException(Concat("A saved record at index ", index));
        if (index >= records.Length()) {
            // A length past the block's end skips to it: each block is a stream of its own.
            stream.Skip(size);
        } else if (records[index]) {
            records[index]->Deserialize(stream);
        } else {
            if (records == list.records) records = records.Clone();
            records[index] = list.makeRecord(index);
            SetDataList(list.listId, records);
            ReadMadeRecord(stream, size, *records[index]);
        }
    }
}

class GameLoader {
public:
    void Load(const Bytes& data) {
        try {
            Prepare(data);
            DataPack::BeginDeserialize();
            ReadPeople();
            ReadTeam();
            ReadQueues();
            Link();
        } catch (const Exception&) {
            if (Config::DEBUG) Log::Info(Concat("load err=", static_cast<int>(progress_)));
            RestoreTables();
            throw;
        }
    }

private:
    /// Saves from before a blob was introduced have it empty.
    bool Has(int id) const {
        const Bytes& block = state_.save_->bins[id];
        return block && block.Length() > 0;
    }

    /// The stream holds until the next call.
    InputStream& Open(int id) { return block_.emplace(state_.save_->bins[id]); }

    template <class Read>
    auto ReadListBlock(int id, Read read) {
        InputStream& stream = Open(id);
        return ReadList(stream, ReadInt(stream), read);
    }

    template <class Read>
    auto ReadOptionalListBlock(int id, Read read) {
        using List = decltype(ReadListBlock(id, read));
        return Has(id) ? ReadListBlock(id, read) : List();
    }

    template <class T>
    Vector<T> ReadOptionalArrayBlock(int id) {
        const Array<T> stored = Has(id) ? StreamUtil::ReadArray<Array<T>>(Open(id)) : nullptr;
        return stored ? Vector<T>::From(stored) : Vector<T>();
    }

    /// Resetting the people finds the first fans again, which must not count a second time: the counter is read with
    /// the save, so otherwise every load would raise it, and with it the hope of every fan found afterwards.
    static auto KeepAudienceFinds() {
        return Finally([saved = SaveInt(SAVEI_AUDIENCE_FINDS)] { SaveInt(SAVEI_AUDIENCE_FINDS) = saved; });
    }

    void Prepare(const Bytes& data) {
        state_.SaveSystem();
        state_.salePartsList_ = {};
        const Bytes stored = data ? data : RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SAVE);
        state_.save_ = MakeDefaultSave();
        state_.save_->Load(stored);
        progress_ = Progress::Container;

        const auto keepFinds = KeepAudienceFinds();
        NewData();
        state_.mapFactory_ = LoadMap(GetFactoryMapFile(), false, nullptr);
        progress_ = Progress::Map;
    }

    void ReadPeople() {
        state_.strTable_ = ReadOptionalListBlock(SAVEB_STRTBLE, StreamUtil::ReadString);
        progress_ = Progress::Strings;
        state_.popupScriptBuffer_ = ReadListBlock(SAVEB_POPUP_BUFFER, ReadPopup);
        progress_ = Progress::Popups;
        ReadCharacters();
        progress_ = Progress::Characters;
        state_.allHumans_ = DeserializeHumans(Open(SAVEB_HUMANS));
        state_.keepChindons_ = ReadOptionalListBlock(SAVEB_CHINDON, ReadNew<Human>);
        progress_ = Progress::Humans;
        // A list saved as absent fails the load here, where sorting the people by type would reach through a null.
        if (!state_.allHumans_) throw IllegalFileException("A save holds no list of the people on the base");
        SortHumansByType();
        progress_ = Progress::HumanTypes;
    }

    void ReadTeam() {
        ReadEventCounters();
        progress_ = Progress::Events;
        state_.delayEvents_ = ReadListBlock(SAVEB_DELAY_EVENTS, ReadNew<DelayEvent>);
        progress_ = Progress::DelayEvents;
        ReadReports();
        progress_ = Progress::Reports;
        ReadCrews();
        progress_ = Progress::Crews;
        state_.history_->Deserialize(Open(SAVEB_HISTORY));
        ReadTables();
        ReadGarage();
        progress_ = Progress::Garage;
        state_.store_->Deserialize(Open(SAVEB_STORE));
        state_.owner_ = ReadNew<Owner>(Open(SAVEB_OWNER));
        state_.mapFactory_->Deserialize(Open(SAVEB_MAP));
    }

    void ReadQueues() {
        state_.lotteryGiftBuffer_ = ReadOptionalListBlock(SAVEB_LOTTERY_GIFT, ReadNew<DataPack>);
        state_.usingItems_ = ReadOptionalArrayBlock<Array<int64_t>>(SAVEB_USING_ITEMS);
        state_.touchGuide_ = StreamUtil::ReadArray(Open(SAVEB_TOUCH_GUIDE), MakeGrid<int>(TGUIDE_END, TGUIDEPARAM_END));
        state_.audienceGifts_ = ReadOptionalListBlock(SAVEB_AUDIENCE_GIFT, ReadAudienceGift);
        ReadMatchLogs();
        ReadOnlineTeams();
        state_.reserveTask_ = ReadListBlock(SAVEB_RESERVE_TASKS, ReadNew<ReserveTask>);
        state_.salePartsList_ = ReadListBlock(SAVEB_SALE_PARTS, ReadNew<Parts>);
        state_.compensations_ = ReadOptionalArrayBlock<String>(SAVEB_COMPENSATIONS);
        ReadPlayPoint();
        ReadCheckScript();
        progress_ = Progress::CheckScript;
    }

    void Link() {
        for (const Ref<Group>& crew : state_.groups_) {
            crew->Deserialize2();
        }
        DataPack::EndDeserialize();
        progress_ = Progress::Packs;

        std::ranges::for_each(loadedCharacters_, &Character::DeserializeFinal);
        std::ranges::for_each(Records(state_.teamData_), &TeamData::DeserializeFinal);
        std::ranges::for_each(Records(state_.entryData_), &EntryData::DeserializeFinal);
        state_.mapFactory_->DeserializeFinal();
        state_.mapFactory_->Setup(0, false);
        for (const Ref<EntryData>& entry : Records(state_.entryData_)) {
            if (entry->type_ == EntryData::TYPE_FREE || entry->type_ == EntryData::TYPE_GRANDPRIX)
                AssignRacerTeams(*entry);
        }
        progress_ = Progress::Linked;
    }

    void ReadCharacters() {
        const auto keepFinds = KeepAudienceFinds();
        RebuildCharacters();
        ResetCharaStatus();
        std::ranges::for_each(Records(state_.characters_), &Character::NewGame);

        InputStream& stream = Open(SAVEB_CHARAS);
        for (int left = ReadInt(stream); left > 0; left--) {
            const int index = ReadInt(stream);
            if (index < 0) throw IllegalFileException(Concat("A save holds the character ", index));
            state_.characters_ = GrownTo(state_.characters_, int64_t{index} + 1);
            if (!state_.characters_[index]) state_.characters_[index] = Make<Character>(index);
            state_.characters_[index]->Deserialize(stream);
            loadedCharacters_.push_back(state_.characters_[index]);
        }
    }

    void SortHumansByType() {
        state_.humans_ = Array<Vector<Ref<Human>>>(AppData::HUMAN_TYPES);
        for (const Ref<Human>& human : state_.allHumans_) {
            state_.humans_[human->type_].Add(human);
        }
    }

    void ReadEventCounters() {
        const Array<int>& saved = state_.save_->pros[SAVEP_EVENT_NUM]->ints;
        state_.eventNum_ = Array<int>(state_.eventData_.Length());
        if (saved)
            std::copy_n(saved.begin(), std::min(saved.Length(), state_.eventNum_.Length()), state_.eventNum_.begin());
    }

    void ReadReports() {
        state_.recordReports_ = MakeRecordReports();
        try {
            InputStream& stream = Open(SAVEB_RECORD);
            for (const Array<Array<int64_t>>& report : state_.recordReports_) {
                for (const Array<int64_t>& sums : report) {
                    std::ranges::generate(sums, [&] { return StreamUtil::ReadLong(stream); });
                }
            }
        } catch (const Exception&) {
            // The statistics are not worth a game.
        }
    }

    void ReadCrews() {
        InputStream& stream = Open(SAVEB_GROUPS);
        // Read unsigned: the writer stores up to 255 crews in this byte, and a signed read would refuse such a save.
        state_.groups_ = Array<Ref<Group>>(ReadUnsignedByte(stream));
        for (int id = 0; id < state_.groups_.Length(); id++) {
            state_.groups_[id] = Make<Group>(id);
            state_.groups_[id]->Deserialize(stream);
        }
    }

    void ReadTables() {
        for (const DataList& list : GetDataList()) {
            if (!list.records || list.blockId == DataList::NOT_SAVED || !Has(list.blockId)) continue;
            keptTables_.emplace_back(list.listId, list.records);
            ReadRecords(Open(list.blockId), list);
        }
        // A lottery without a name was in the save but is no longer in the table.
        for (Ref<LimitedLotteryData>& lottery : state_.limitedLotData_) {
            if (lottery && lottery->name_.IsNull()) lottery = nullptr;
        }
    }

    void ReadGarage() {
        state_.garage_ = {};
        InputStream& stream = Open(SAVEB_GARAGE);
        // Read unsigned: the writer stores up to 255 cars in this byte, and a signed read would lose those past 127.
        state_.garage_ = ReadList(stream, ReadUnsignedByte(stream), ReadNew<Car, TeamData::ID_PLAYER>);
    }

    void ReadMatchLogs() {
        state_.matchLog_ = {};
        if (!Has(SAVEB_MATCHRACE_LOGS)) return;
        try {
            InputStream& stream = Open(SAVEB_MATCHRACE_LOGS);
            for (Vector<Ref<BattleLog>>& logs : state_.matchLog_) {
                const auto stored = StreamUtil::ReadArray<Array<Ref<BattleLog>>>(stream);
                logs = stored ? Vector<Ref<BattleLog>>::From(stored) : Vector<Ref<BattleLog>>();
            }
            for (const Vector<Ref<BattleLog>>& logs : state_.matchLog_) {
                for (const Ref<BattleLog>& log : logs) {
                    log->UnpackInfo();
                }
            }
        } catch (const Exception& e) {
            // The logs hold other players' data, which must never cost this one the game.
            if (Config::PRINT) Log::Info(e);
            state_.matchLog_ = {};
        }
    }

    void ReadOnlineTeams() {
        InputStream& stream = Open(SAVEB_ONLINE_TEAMS);
        // A later build may save more teams than this one has; their bytes end the block and are left unread.
        const int count = std::min(ReadInt(stream), state_.defaultOnlineTeams_.Length());
        for (int index = 0; index < count; index++) {
            state_.defaultOnlineTeams_[index]->Deserialize(stream);
        }
    }

    void ReadPlayPoint() {
        state_.lastPlayPoint_ = GetPlayPoint();
        state_.lastPlayPointDetails_ = GetPlayPointDetails();
        state_.playPointHighScore_ = 0;
        if (!Has(SAVEB_PLAYPOINT)) return;

        InputStream& stream = Open(SAVEB_PLAYPOINT);
        if (SaveInt(SAVEI_SAVEDATA_VERSION) < SHORT_PLAYPOINT_VERSION)
            ReadList(stream, OLD_PLAYPOINT_LONGS, StreamUtil::ReadLong);
        state_.playPointHighScore_ = StreamUtil::ReadLong(stream);
    }

    void ReadCheckScript() {
        InitCheckScriptData();
        InputStream& stream = Open(SAVEB_CHECKSCRIPT);
        state_.checkScriptWait_ = ReadInt(stream);
        state_.checkScriptIndex_ = ReadInts(stream, state_.checkScriptIndex_.Length());
    }

    /// Guards against a damaged save that leaves grown tables or made records behind for the next load, of the mirror
    /// or the backup, to save again.
    void RestoreTables() {
        for (const auto& [listId, records] : keptTables_) {
            SetDataList(listId, records);
        }
    }

    AppData& state_ = App();
    Progress progress_ = Progress::Start;
    std::vector<std::pair<int, Table<BaseData>>> keptTables_;
    std::optional<ByteArrayInputStream> block_;
    std::vector<Ref<Character>> loadedCharacters_;
};

}  // namespace

void LoadGame(Bytes data) {
    GameLoader().Load(data);
    AppData& state = App();
    QuorvelService::GetInstance().LoadGame(state.save_->bins[SAVEB_QUORVEL_SERVICE]);
    state.objects_.Clear();
    state.save_->DisposeBin();
    RepairLoadedGame();
}

Vector<Ref<Human>> DeserializeHumans(InputStream& is) {
    const int count = ReadInt(is);
    if (count == StreamUtil::NULL_LENGTH) return nullptr;
    Vector<Ref<Human>> humans;
    // Each person is made as it is read, rather than all of them first: a damaged count would make millions of empty
    // people, or fail for want of memory, before the first read found that the block ends.
    try {
        while (humans.Size() < count) {
            humans.Add(ReadNew<Human>(is));
        }
    } catch (const Exception&) {
        // The game goes on without the rest.
    }
    return humans;
}

Vector<Array<int>> DeserializeScripts(InputStream& is) {
    return ReadList(is, ReadInt(is), [](InputStream& stream) { return ReadInts(stream, ReadInt(stream)); });
}

}  // namespace game::app
