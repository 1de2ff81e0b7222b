// Getting at the saves whatever state they are in, and moving them as a whole: for backups and for another device.
#pragma once

#include <functional>

#include "runtime/runtime.h"

namespace game {

using namespace quorvel;

/// Loads the system save, or its mirror, or its backup, or else starts from the defaults, and each time hands what it
/// loaded to `readParts`, which reads the blobs that other parts of the game keep there: a copy that it cannot read
/// is as damaged as one that fails its checksum. On the very first start it makes the records, and sets `firstBoot`
/// as soon as their store is created, so that a later failure of the set-up leaves it set; otherwise it leaves it be.
void LoadOrRepairSystemSave(const std::function<void()>& readParts, bool& firstBoot);

/// The system save says that there is a game to continue.
bool HasGameSave();

/// Hands the game save to `load`, and its mirror if that throws; a mirror that loads replaces the save. When neither
/// loads it throws the first failure.
void LoadGameOrMirror(const std::function<void(const Bytes&)>& load);

/// Whether the game save's backup is anything other than the save itself.
bool HasOtherGameBackup();

/// Makes the backup the game save, and keeps what that was as the backup; either one that is empty or damaged is not
/// written over the other, so a save with no backup becomes its own backup.
void SwapGameSaveAndBackup();

/// Both saves, as they travel to the server and back.
struct SaveBundle {
    static SaveBundle ReadRecords();
    /// Throws unless both are there and can be read.
    static SaveBundle Parse(const Bytes& data);

    Bytes ToByteArray() const;
    /// Replaces this device's saves.
    void WriteRecords() const;

    Bytes system;
    Bytes game;  ///< Empty if no game has been saved.
};

}  // namespace game
