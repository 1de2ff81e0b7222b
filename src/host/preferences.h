// The key-value preference store. A key holds one value; read as another type it gives the default.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/files.h"
#include "runtime/runtime.h"

namespace host::preferences {

/// Forgets all values and reads the file, if there is one; a damaged file is set aside. A file that cannot be read
/// leaves the defaults, and is told of by `TakeTrouble`. With an empty path, and before the first call, the store
/// lives in memory only.
void Open(const std::string& path);

quorvel::String GetString(const quorvel::String& key, const quorvel::String& fallback = "");
int GetInt(const quorvel::String& key, int fallback = 0);
float GetFloat(const quorvel::String& key, float fallback = 0.0f);

/// A null value is stored as empty.
void SetString(const quorvel::String& key, const quorvel::String& value);
void SetInt(const quorvel::String& key, int value);
void SetFloat(const quorvel::String& key, float value);

bool HasKey(const quorvel::String& key);
std::vector<quorvel::String> GetKeys();
void DeleteKey(const quorvel::String& key);
void DeleteAll();

/// Replaces the file in one step if anything changed. It never throws: it is called from clean-ups, among others. A
/// save that fails keeps the values in memory, to be saved again with the next change, and is told of by
/// `TakeTrouble`. The frame loop saves on pause and on quit.
void Save();

/// What went wrong with the file, for the player to be told once of each kind.
struct Trouble {
    enum class Kind { Unread, Unsaved };
    Kind kind;
    FileFailure failure;
    std::string message;
};

/// The first trouble of a kind that has not been taken yet; nothing when there is none.
std::optional<Trouble> TakeTrouble();

}  // namespace host::preferences
