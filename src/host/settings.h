// The player's optional settings.toml. Every key, such as "window.size", is declared with its type in
// settings_keys.cpp; its default is given where it is used.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "runtime/runtime.h"

namespace host::settings {

enum class Type { Text, Integer, Boolean };

struct Key {
    std::string_view name;
    Type type;
};

std::span<const Key> KnownKeys();

/// Replaces the settings by those of a TOML text. For bad syntax, an unknown key or a value of the wrong type it throws
/// a `UsageError` that names the culprit, and changes nothing.
void Parse(std::string_view toml, const std::string& sourceName = "settings.toml");

/// The same from a file; a missing file holds no settings.
void Load(const std::string& path);

/// Each throws for a key that is not declared with that type.
quorvel::String GetString(std::string_view key, const quorvel::String& fallback = "");
int GetInt(std::string_view key, int fallback);
bool GetBool(std::string_view key, bool fallback);

}  // namespace host::settings
