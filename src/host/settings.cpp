/*
 * Turns a TOML text into one flat map from dotted names to typed values, which the getters read.
 * Both sides check against `KnownKeys`: reading refuses an undeclared name or a wrong type in the
 * text, and `Lookup` refuses one in the calling code. The whole program shares the map, without a
 * lock.
 */
#include "host/settings.h"

#include <toml++/toml.h>

#include <algorithm>
#include <map>

#include "host/files.h"
#include "host/options.h"

namespace host::settings {

using namespace quorvel;

namespace {

using Value = std::variant<String, int, bool>;
using Values = std::map<std::string, Value, std::less<>>;

Values& CurrentValues() {
    static Values values;
    return values;
}

const Key* FindKey(std::string_view name) {
    const std::span<const Key> keys = KnownKeys();
    const auto found = std::ranges::find(keys, name, &Key::name);
    return found == keys.end() ? nullptr : &*found;
}

[[noreturn]] void Refuse(const toml::source_region& where, const String& complaint) {
    const String file = where.path ? *where.path : std::string();
    throw UsageError(Concat(file, ":", where.begin.line, ": ", complaint));
}

Value ReadValue(const std::string& name, const toml::node& node) {
    const Key* key = FindKey(name);
    if (key == nullptr) Refuse(node.source(), Concat("unknown setting \"", name, "\""));

    if (key->type == Type::Text && node.is_string()) return String(node.as_string()->get());
    if (key->type == Type::Boolean && node.is_boolean()) return node.as_boolean()->get();
    // 3000000000 is a whole number but does not fit an `int`, so it falls through to the refusal.
    if (key->type == Type::Integer && node.is_integer() && std::in_range<int>(node.as_integer()->get())) {
        return static_cast<int>(node.as_integer()->get());
    }
    // Indexed by `Type`, so the order must follow that enum's.
    constexpr std::array TYPE_NAMES{"a text in quotes", "a whole number", "true or false"};
    Refuse(node.source(), Concat("the setting \"", name, "\" must be ", At(TYPE_NAMES, static_cast<int>(key->type))));
}

void ReadTable(const toml::table& table, const std::string& prefix, Values& values) {
    for (const auto& [key, node] : table) {
        const std::string name = prefix + std::string(key.str());
        // `size` under `[window]` becomes "window.size". A table whose own name is declared is not
        // entered but refused as a value of the wrong type.
        if (node.is_table() && FindKey(name) == nullptr) {
            ReadTable(*node.as_table(), name + ".", values);
        } else {
            values[name] = ReadValue(name, node);
        }
    }
}

template <class T>
T Lookup(std::string_view name, Type type, const T& fallback) {
    const Key* key = FindKey(name);
    // Checked even when the file lacks the setting, so a misspelt name in the code fails at its
    // first lookup, whatever the file holds.
    if (key == nullptr || key->type != type) {
        throw KeyNotFoundException(Concat("No setting \"", name, "\" of that type is declared."));
    }
    const auto found = CurrentValues().find(name);
    return found == CurrentValues().end() ? fallback : Get<T>(found->second);
}

}  // namespace

void Parse(std::string_view toml, const std::string& sourceName) {
    // Filled apart and moved in at the end, so an exception leaves the earlier settings in force.
    Values values;
    try {
        ReadTable(toml::parse(toml, sourceName), "", values);
    } catch (const toml::parse_error& error) {
        Refuse(error.source(), error.description());
    }
    CurrentValues() = std::move(values);
}

void Load(const std::string& path) {
    // An empty text parses to no settings, so a missing file also clears those loaded before.
    const std::vector<uint8_t> bytes = ReadFile(path).value_or(std::vector<uint8_t>());
    Parse(std::string(bytes.begin(), bytes.end()), path);
}

String GetString(std::string_view key, const String& fallback) {
    return Lookup(key, Type::Text, fallback);
}

int GetInt(std::string_view key, int fallback) {
    return Lookup(key, Type::Integer, fallback);
}

bool GetBool(std::string_view key, bool fallback) {
    return Lookup(key, Type::Boolean, fallback);
}

}  // namespace host::settings
