// How both saves are kept safe on disk: each has its record, a mirror of that, and a backup of the one before.
#pragma once

#include "framework/io/property.h"
#include "game/core/save_slots.h"

namespace game {

struct SaveRecords {
    int record;
    int backup;
    int mirror;
    Ref<Property> (*makeDefaults)();

    /// Copies the stored record to the backup, but only if it parses, so the backup is always good. Never fails.
    void BackUp() const;

    /// Writes the record, then its mirror.
    void Write(const Bytes& data) const;
};

extern const SaveRecords GAME_SAVE_RECORDS;
extern const SaveRecords SYSTEM_SAVE_RECORDS;

}  // namespace game
