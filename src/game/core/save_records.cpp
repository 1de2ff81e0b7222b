/*
 * Keeps a save in three records: Write stores the same bytes in the main record and its mirror in
 * one call, while BackUp copies the main record to the backup.
 */
#include "game/core/save_records.h"

#include "framework/io/record_store.h"
#include "game/core/save_defaults.h"

namespace game {

const SaveRecords GAME_SAVE_RECORDS = {RSSYS_SAVE, RSSYS_SAVE_BACKUP, RSSYS_SAVE_MIRROR, MakeDefaultSave};
const SaveRecords SYSTEM_SAVE_RECORDS = {RSSYS_SYSSAVE, RSSYS_SYSSAVE_BACKUP, RSSYS_SYSSAVE_MIRROR,
                                         MakeDefaultSystemSave};

void SaveRecords::BackUp() const {
    try {
        const Ref<RecordStore> store = RecordStore::OpenRecordStore(RS_SYSTEM);
        // The bytes are loaded into a throwaway set of defaults; the result is dropped, so only an
        // exception from Load matters.
        store->CopyRecord(record, backup, [this](const Bytes& stored) { makeDefaults()->Load(stored); });
    } catch (const Exception&) {
        // Nothing is stored yet, or it is damaged: the older backup stays.
    }
}

void SaveRecords::Write(const Bytes& data) const {
    RecordStore::OpenRecordStore(RS_SYSTEM)->WriteRecords({record, mirror}, data);
}

}  // namespace game
