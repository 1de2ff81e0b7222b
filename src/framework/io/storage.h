// Storage: whole files by name, on the data folder, the record folder, the heap or the packaged resources.
#pragma once

#include <string>

#include "runtime/runtime.h"

namespace quorvel {

/// Every name first passes through `Config::ConvertExtension`. In the two folders a name that ends with "/" means a
/// sub-folder, and a name that could lead outside (with ":" or a ".." segment) throws `IOException`; one with a
/// leading "/" stays inside.
/// An access that the file system refuses throws `NotPermitException`.
class Storage : public Object {
public:
    static constexpr int MEDIA_MEMORY = 0;
    static constexpr int MEDIA_DATAFOLDER = 1;
    static constexpr int MEDIA_HEAP = 2;
    static constexpr int MEDIA_RESOURCE = 3;
    static constexpr int MEDIA_RECORDSTORE = 4;

    static constexpr int ACCESS_UIM = 1;
    static constexpr int ACCESS_PLATFORM = 2;
    static constexpr int ACCESS_SERIES = 4;
    static constexpr int SHARE_APPLICATION = 8;
    static constexpr int SHARE_CONTENTS_PROVIDER = 16;

    /// The limits of a classic short name. (The C library has taken the name FILENAME_MAX.)
    static constexpr int FILESTEM_MAX = 8;
    static constexpr int FILEEXT_MAX = 3;

    static void Setup(int access, int share, const String& root);

    /// The base folder of `MEDIA_DATAFOLDER` or `MEDIA_RECORDSTORE`; null for the other media.
    static String GetFolder(int media);

    /// Null for an unknown medium and for `MEDIA_MEMORY`. The sub-folder is that of `assemblyName` when there is one,
    /// otherwise that of `Config::ROOT_FOLDER`.
    static Ref<Storage> Open(int media, bool security, const String& assemblyName = nullptr);

    static Bytes Read(int media, bool security, const String& filename);
    static void Write(int media, bool security, const String& filename, const Bytes& data);
    static bool Exists(int media, const String& filename);
    static void Delete(int media, const String& filename);

    /// True for a classic short name: 1 to 8 characters, and up to 3 more after a ".".
    static bool _filenameCheck(const String& filename);

    /// `folder` is the storage's whole folder, sub-folder included, or null when it has none; `Open` composes it.
    Storage(const String& folder, int media, bool security, const String& assemblyName = nullptr);

    /// The classic form that takes an object in place of the folder: `owner` names no folder and is not kept, so the
    /// storage has none.
    Storage(const Ref<Object>& owner, int media, bool security);

    /// Null when the file does not exist.
    Bytes Read(const String& filename) const;

    /// Replaces the file atomically and durably; null writes an empty one. Other threads run meanwhile.
    /// An action replay must leave the saves alone, so nothing is written to the folders while one runs.
    void Write(const String& filename, const Bytes& data);

    bool Exists(const String& filename) const;
    /// Moves aside what lies at the name when it is no file that can be read (a folder, a pipe, a device, a loop of
    /// links), so that the name can be written again. True when something was moved.
    bool SetAsideIfNoFile(const String& filename) const;
    /// True when the file holds exactly `data`, as `Read` would give it; a file in a folder is compared as it is read.
    /// The record store asks it so that a save written again unchanged does not wait for the disk.
    bool Holds(const String& filename, const Bytes& data) const;
    void Delete(const String& filename);

    /// -1 when the file does not exist.
    int GetSize(const String& filename) const;

    /// Every file, those in sub-folders too; null for the packaged resources.
    Array<String> GetFiles() const;

    /// The position of a name on the heap medium, or -1.
    int _SearchHeapFile(const String& filename) const;

    void Close();

private:
    std::string PathOf(const String& name) const;

    String folder_;
    int media_;
    bool security_;
};

}  // namespace quorvel
