// Saving and loading a game. An explicit save is `App().SaveGame(false, true)`.
#pragma once

#include "framework/base/vector.h"
#include "game/core/base_data.h"

namespace game {
class Human;
}

namespace game::app {

/// Asks for a background save; call it after any change that is worth keeping.
void AutoSave();

/// What to tell the player of a save that failed: at which step, and which file failed and why, or else the error's
/// own text cut to 256 characters. A file's error text is the system's, in English, and names neither what to do nor,
/// for a full disk, which file; so where a file stopped the save, its path and a reason in the player's language
/// stand in its place, the same words as at any other file that cannot be written. On a desktop the save folder is
/// the player's own to free or mend, which a phone's private storage is not, so the file is named.
String DescribeSaveFailure(const Exception& error);

/// Saves at once. A save that a file stops (a full disk, a folder that cannot be written) leaves the saves on disk as
/// they were and play goes on: false then. It is told of in a window, or while the game is hidden or ends, only in
/// the program's output. Any other failure is thrown.
bool SaveGameOrTell(bool inWindow = true);

/// Rebuilds the game from `data`, or with null from the stored record. A failure throws and leaves it half built.
void LoadGame(Bytes data);

// The steps of a save, in the order in which the recorder calls them. They may run on its worker.

/// Keeps the stored save as the backup if it parses. Never fails.
void PreSaveGame();
void PrePackSave();

/// The bytes of a SAVEB_ blob. It throws when a list is too long for the format, so the stored save stays.
Bytes PackSave(int id);
void PostPackSave(const Array<Bytes>& bins);

/// Stores the save and its mirror, and the summary that the title screen shows.
void PostSaveGame(const Bytes& save);

/// The list may be null.
void SerializeHumans(OutputStream& os, const Vector<Ref<Human>>& humans);

/// A damaged actor ends the list there.
Vector<Ref<Human>> DeserializeHumans(InputStream& is);

void SerializeScripts(OutputStream& os, const Vector<Array<int>>& scripts);
Vector<Array<int>> DeserializeScripts(InputStream& is);

}  // namespace game::app
