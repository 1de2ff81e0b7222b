// The key-value preference store. A key holds one value; read as another type it gives the default.
#pragma once

#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace host::preferences {

/// Forgets all values and reads the file, if there is one; a damaged file is set aside. With an empty path, and before
/// the first call, the store lives in memory only.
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

/// Replaces the file in one step if anything changed, or throws. The frame loop saves on pause and on quit.
void Save();

}  // namespace host::preferences
