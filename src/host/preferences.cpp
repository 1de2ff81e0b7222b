#include "host/preferences.h"

#include <fmt/core.h>
#include <toml++/toml.h>

#include <algorithm>
#include <sstream>

#include "host/files.h"
#include "runtime/thread.h"

namespace host::preferences {

using namespace quorvel;

namespace {

struct Store {
    std::string path;
    toml::table values;
    bool changed = false;
    /// Writing gives up the world lock, and an older state must not land after a newer one.
    Monitor writing;
    /// Each kind, and each file, is told of once in a run: a file that could not be read most often cannot be written
    /// either. What was told of, and what waits to be.
    std::vector<Trouble::Kind> told;
    std::vector<std::string> toldPaths;
    std::vector<Trouble> waiting;
};

Store& TheStore() {
    static Store store;
    return store;
}

template <class T>
std::optional<T> Find(const String& key) {
    return TheStore().values[key.Utf8()].value_exact<T>();
}

template <class T>
void Set(const String& key, const T& value) {
    if (Find<T>(key) == value) return;
    TheStore().values.insert_or_assign(key.Utf8(), value);
    TheStore().changed = true;
}

std::vector<uint8_t> Format(const toml::table& values) {
    // Escaped one-line strings are the only kind that carries every character unchanged.
    std::ostringstream text;
    text << toml::toml_formatter(values, toml::format_flags::none) << '\n';
    const std::string_view bytes = text.view();
    return {bytes.begin(), bytes.end()};
}

void Report(Trouble::Kind kind, const quorvel::Exception& error, const std::string& path) {
    Store& store = TheStore();
    const FileFailure failure = FailureOf(error).value_or(FileFailure{path});
    if (std::ranges::find(store.told, kind) != store.told.end() ||
        std::ranges::find(store.toldPaths, failure.path) != store.toldPaths.end()) {
        return;
    }
    const std::string message = error.Message().Utf8();
    fmt::print(stderr, "torvane: the preferences {}: {}\n",
               kind == Trouble::Kind::Unread ? "could not be read" : "could not be saved", message);
    store.told.push_back(kind);
    store.toldPaths.push_back(failure.path);
    store.waiting.push_back({kind, failure, message});
}

/// The file's bytes; nothing when there is none, or when it cannot be read (which is reported).
std::optional<std::vector<uint8_t>> ReadStored(const std::string& path) {
    try {
        return ReadFile(path);
    } catch (const Exception& error) {
        Report(Trouble::Kind::Unread, error, path);
        return std::nullopt;
    }
}

}  // namespace

void Open(const std::string& path) {
    Store& store = TheStore();
    store.path = path;
    store.values.clear();
    store.changed = false;
    store.told.clear();
    store.toldPaths.clear();
    store.waiting.clear();

    const std::optional<std::vector<uint8_t>> bytes = path.empty() ? std::nullopt : ReadStored(path);
    if (!bytes) return;
    try {
        store.values = toml::parse(std::string(bytes->begin(), bytes->end()));
    } catch (const toml::parse_error&) {
        const std::string asidePath = path + ".damaged";
        fmt::print(stderr, "torvane: {} is damaged; it is kept as {}\n", path, asidePath);
        store.changed = true;
        try {
            WriteFile(asidePath, *bytes);
        } catch (const Exception& error) {
            // The damaged values are of no use to the game; only someone who wants to see what happened loses them.
            Report(Trouble::Kind::Unread, error, asidePath);
        }
    }
}

String GetString(const String& key, const String& fallback) {
    const std::optional<std::string> value = Find<std::string>(key);
    return value ? String(*value) : fallback;
}

int GetInt(const String& key, int fallback) {
    return static_cast<int>(Find<int64_t>(key).value_or(fallback));
}

float GetFloat(const String& key, float fallback) {
    return static_cast<float>(Find<double>(key).value_or(static_cast<double>(fallback)));
}

void SetString(const String& key, const String& value) {
    Set(key, value.Utf8());
}

void SetInt(const String& key, int value) {
    Set(key, static_cast<int64_t>(value));
}

void SetFloat(const String& key, float value) {
    Set(key, static_cast<double>(value));
}

bool HasKey(const String& key) {
    return TheStore().values.contains(key.Utf8());
}

std::vector<String> GetKeys() {
    std::vector<String> keys;
    for (const auto& [key, value] : TheStore().values) {
        keys.emplace_back(key.str());
    }
    return keys;
}

void DeleteKey(const String& key) {
    TheStore().changed |= TheStore().values.erase(key.Utf8()) > 0;
}

void DeleteAll() {
    TheStore().values.clear();
    TheStore().changed = true;
}

void Save() {
    Store& store = TheStore();
    const Monitor::Guard guard(store.writing);
    if (!store.changed || store.path.empty()) return;
    store.changed = false;
    try {
        WriteFile(store.path, Format(store.values));
    } catch (const Exception& error) {
        store.changed = true;
        Report(Trouble::Kind::Unsaved, error, store.path);
    }
}

std::optional<Trouble> TakeTrouble() {
    Store& store = TheStore();
    if (store.waiting.empty()) return std::nullopt;
    Trouble first = store.waiting.front();
    store.waiting.erase(store.waiting.begin());
    return first;
}

}  // namespace host::preferences
