// DownloadFolder: a folder of the data folder that holds copies of files from the server.
#pragma once

#include <algorithm>

#include "framework/io/storage.h"

namespace game {

using namespace quorvel;

/// Whether a name that a server chose stays inside the folder that it is put into.
inline bool IsPlainFileName(const String& name) {
    const auto isForbidden = [](char16_t unit) {
        return unit < u' ' || unit == u'\x7F' || unit == u'/' || unit == u'\\' || unit == u':';
    };
    return !name.IsNullOrEmpty() && !name.Contains("..") && std::ranges::none_of(name, isForbidden);
}

struct DownloadFolder {
    bool ExistPreferences(const String& name) const { return Storage::Exists(Storage::MEDIA_DATAFOLDER, path + name); }

    /// Null for a missing file.
    Bytes GetPreferences(const String& name) const {
        return Storage::Read(Storage::MEDIA_DATAFOLDER, false, path + name);
    }

    /// Null writes an empty file.
    void PutPreferences(const String& name, const Bytes& data) const {
        Storage::Write(Storage::MEDIA_DATAFOLDER, false, path + name, data);
    }

    const char* path;  ///< With its final "/".
};

}  // namespace game
