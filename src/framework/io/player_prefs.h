// The host's key-value preferences, with every key prefixed by the package that it belongs to.
#pragma once

#include "runtime/runtime.h"

/// `PlayerPrefs` has only statics, so it is a namespace.
namespace quorvel::PlayerPrefs {

/// The key as it is stored.
String GetKey(const String& key);

int GetInt(const String& key, int defaultValue = 0);
float GetFloat(const String& key, float defaultValue = 0.0f);
String GetString(const String& key, const String& defaultValue = "");

void SetInt(const String& key, int value);
void SetFloat(const String& key, float value);
void SetString(const String& key, const String& value);

bool HasKey(const String& key);
void DeleteKey(const String& key);

/// Throws while several packages share the store.
void DeleteAll();

/// Commits the changes. A desktop's settings file can fail to be kept where a phone's store does not: a failure is
/// never thrown, the values stay in memory, and `TakeTroubleText` tells of it.
void Save();

/// What to tell the player, once, of settings that could not be read or kept: the file and why. Null when there is
/// nothing new to tell.
String TakeTroubleText();

bool IsFileSystem();

}  // namespace quorvel::PlayerPrefs
