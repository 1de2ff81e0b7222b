#include "game/core/save_recovery.h"

#include <vector>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/config.h"
#include "framework/base/exceptions.h"
#include "framework/base/log.h"
#include "framework/io/record_store.h"
#include "framework/io/storage.h"
#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/core/save_defaults.h"
#include "game/core/save_records.h"
#include "game/core/system_save.h"

namespace game {
namespace {

constexpr int NO_SAVE_DATE = -1;
constexpr int SYSTEM_RECORD_SIZE = 4096;
constexpr int GAME_RECORD_SIZE = 102400;

Bytes Read(int record) {
    return RecordStore::ReadRecord(RS_SYSTEM, record);
}

void Write(int record, const Bytes& data) {
    RecordStore::WriteRecord(RS_SYSTEM, record, data);
}

/// A record that fails its checksum counts as empty.
Bytes ReadIntact(int record) {
    try {
        return Read(record);
    } catch (const IllegalFileException&) {
        return Bytes(0);
    }
}

/// Throws unless `data` is a save of that kind.
Ref<Property> ParseSave(const SaveRecords& kind, const Bytes& data) {
    const Ref<Property> save = kind.makeDefaults();
    save->Load(data);
    return save;
}

/// Loads a copy of a save and makes it the save; false when it is missing or damaged too.
bool RestoreFrom(int copy, const SaveRecords& kind, const std::function<void(const Bytes&)>& load) {
    try {
        const Bytes data = Read(copy);
        if (data.Length() == 0) return false;
        ParseSave(kind, data);
        load(data);
        Write(kind.record, data);
        return true;
    } catch (const Exception& e) {
        Log::Info(e);
        return false;
    }
}

std::vector<Bytes> SplitBlobs(const Bytes& data) {
    ByteArrayInputStream stream(data);
    std::vector<Bytes> blobs;
    while (stream.Available() > 0) {
        blobs.push_back(StreamUtil::Read(stream, true));
    }
    return blobs;
}

void Summarize(const Property& save) {
    SysSaveInt(SYSSAVEI_SAVE_DATE) =
        save.ints[SAVEI_YEAR] * 10000 + save.ints[SAVEI_MONTH] * 100 + save.ints[SAVEI_WEEK];
    SysSaveString(SYSSAVES_SAVE_MONEY) = String::Of(save.lngs[SAVEL_MONEY]);
    SysSaveString(SYSSAVES_SAVE_NAME) = save.strs[SAVES_NAME];
}

/// A debug build may come with records to start from.
void InstallPackagedSaves() {
    const Bytes packaged = Storage::Read(Storage::MEDIA_RESOURCE, false, "save.bin");
    if (!packaged) return;
    const std::vector<Bytes> records = SplitBlobs(packaged);
    for (int record = 0; record < std::ssize(records); record++) {
        Write(record, At(records, record));
        if (record == RSSYS_SYSSAVE) continue;
        try {
            Summarize(*ParseSave(GAME_SAVE_RECORDS, At(records, record)));
        } catch (const Exception& e) {
            Log::Info(e);
        }
    }
    try {
        App().SaveSystem();
    } catch (const Exception& e) {
        Log::Info(e);
    }
}

void InitApp(bool& firstBoot) {
    RecordStore::CreateRecordStore();
    firstBoot = true;
    {
        const Ref<RecordStore> store = RecordStore::OpenRecordStore(RS_SYSTEM);
        // Closed however the adding ends; an error goes on after it.
        const Finally close([&store] { store->CloseRecordStore(); });
        // The saves, their backups and their mirrors.
        for (int pair = 0; pair < 3; pair++) {
            store->AddRecord(SYSTEM_RECORD_SIZE);
            store->AddRecord(GAME_RECORD_SIZE);
        }
    }
    app::InitSystemSaveData();
    App().SaveSystem();
    if (Config::DEBUG && !Config::PTW) InstallPackagedSaves();
}

void RepairSystemSave(const std::function<void()>& readParts) {
    const auto load = [&readParts](const Bytes& data) {
        app::LoadSystem(data);
        readParts();
    };
    for (const int copy : {RSSYS_SYSSAVE_MIRROR, RSSYS_SYSSAVE_BACKUP}) {
        if (RestoreFrom(copy, SYSTEM_SAVE_RECORDS, load)) return;
    }
    app::InitSystemSaveData();
    App().SaveSystem();
    readParts();
}

/// A system save that has forgotten the game must not lead the player to start a new one over it. The mirror is asked
/// as well as the save and its backup: guards against a new game written over a mirror that holds the only whole copy
/// of the game, which continuing would have loaded.
void RepairSaveMarker() {
    if (HasGameSave()) return;
    try {
        for (const int record : {RSSYS_SAVE, RSSYS_SAVE_BACKUP, RSSYS_SAVE_MIRROR}) {
            if (ReadIntact(record).Length() > 0) SysSaveInt(SYSSAVEI_SAVE_DATE) = 0;
        }
    } catch (const Exception& e) {
        Log::Info(e);
    }
}

}  // namespace

void LoadOrRepairSystemSave(const std::function<void()>& readParts, bool& firstBoot) {
    try {
        if (!app::LoadSystem(nullptr)) InitApp(firstBoot);
        // A record of the other kind, or one written wrong, can pass its checksum and fail only here.
        readParts();
    } catch (const Exception& e) {
        Log::Info(e);
        RepairSystemSave(readParts);
    }
    RepairSaveMarker();
}

bool HasGameSave() {
    return SysSaveInt(SYSSAVEI_SAVE_DATE) != NO_SAVE_DATE;
}

void LoadGameOrMirror(const std::function<void(const Bytes&)>& load) {
    try {
        load(Read(RSSYS_SAVE));
    } catch (const Exception&) {
        // The previous good copy is not tried here: going back to it is the player's choice.
        if (RestoreFrom(RSSYS_SAVE_MIRROR, GAME_SAVE_RECORDS, load)) return;
        throw;
    }
}

// The save has just failed to load, most often for its checksum: read as it is, that failure would leave the title
// for the fatal error dialog, so a damaged record counts as missing here.
bool HasOtherGameBackup() {
    const Bytes save = ReadIntact(RSSYS_SAVE);
    const Bytes backup = ReadIntact(RSSYS_SAVE_BACKUP);
    return save.Length() != backup.Length() || (save.Length() > 0 && !save.SameElements(backup));
}

void SwapGameSaveAndBackup() {
    const Bytes save = ReadIntact(RSSYS_SAVE);
    const Bytes backup = ReadIntact(RSSYS_SAVE_BACKUP);
    if (backup.Length() > 0) Write(RSSYS_SAVE, backup);
    if (save.Length() > 0) Write(RSSYS_SAVE_BACKUP, save);
}

SaveBundle SaveBundle::ReadRecords() {
    return {Read(RSSYS_SYSSAVE), Read(RSSYS_SAVE)};
}

SaveBundle SaveBundle::Parse(const Bytes& data) {
    const std::vector<Bytes> blobs = SplitBlobs(data);
    const SaveBundle bundle = {At(blobs, RSSYS_SYSSAVE), At(blobs, RSSYS_SAVE)};
    ParseSave(SYSTEM_SAVE_RECORDS, bundle.system);
    if (bundle.game.Length() > 0) ParseSave(GAME_SAVE_RECORDS, bundle.game);
    return bundle;
}

Bytes SaveBundle::ToByteArray() const {
    ByteArrayOutputStream os;
    StreamUtil::Write(os, system, true);
    StreamUtil::Write(os, game, true);
    return os.ToByteArray();
}

/// The mirrors too, or a later repair would bring back the saves that these replace.
void SaveBundle::WriteRecords() const {
    SYSTEM_SAVE_RECORDS.Write(system);
    GAME_SAVE_RECORDS.Write(game);
}

}  // namespace game
