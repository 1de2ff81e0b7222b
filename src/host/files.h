// The host's file system: whole-file reads, writes that survive a crash, and the program's two folders.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/errors.h"

// Paths are UTF-8 with "/" between their parts. An access that the system refuses throws
// `UnauthorizedAccessException`; every other failure throws `IOException`. Both are of the kinds below, which say
// what a player can be told.
namespace host {

/// Why an access failed, in the kinds that a player can do something about. `InUse`: another program holds the file
/// for itself.
enum class FileTrouble { Other, DiskFull, Refused, NotAFile, LinkLoop, InUse };

/// The path that an access failed on, and why.
struct FileFailure {
    std::string path;
    FileTrouble trouble = FileTrouble::Other;
};

struct FileIOException : quorvel::IOException {
    FileIOException(const std::string& message, FileFailure failure)
        : IOException(message), failure_(std::move(failure)) {}
    FileFailure failure_;
};

struct FileAccessException : quorvel::UnauthorizedAccessException {
    FileAccessException(const std::string& message, FileFailure failure)
        : UnauthorizedAccessException(message), failure_(std::move(failure)) {}
    FileFailure failure_;
};

/// What an error thrown here, or one caused by such an error, says of the file; nothing for any other error.
std::optional<FileFailure> FailureOf(const quorvel::Exception& error);

/// Why the file or folder at `path` could not be read and written now, or a missing one created, as far as the system
/// tells before it is tried; nothing when nothing stands in the way.
std::optional<FileFailure> ExamineWritable(const std::string& path, bool folder);

/// Moves what lies at `path` aside when it is something other than a file that can be read (a folder, a pipe, a
/// device, a loop of links), under the first free name of "PATH.damaged", "PATH.damaged2" and so on. The name it
/// was given; nothing when there is a file or nothing at `path`, or when it cannot be moved.
std::optional<std::string> SetAsideIfNoFile(const std::string& path);

/// The whole file; nothing when there is no file at `path`.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path);

/// Reads the whole file straight into the buffer that `allocate` gives for its size, so that a large file is held once;
/// the count of bytes read, which is less than the size when the file shrank meanwhile. Nothing when there is no file.
std::optional<size_t> ReadFileInto(const std::string& path,
                                   const std::function<std::span<uint8_t>(size_t size)>& allocate);

/// True when the file holds exactly `data`. It is read a piece at a time, so that a large file is not held to be
/// compared; false when there is no file at `path`.
bool FileHolds(const std::string& path, std::span<const uint8_t> data);

/// Fills `data` from the bytes at `offset` of the file on; the count read, which is less than asked for where the file
/// ends. Nothing when there is no file at `path`.
std::optional<size_t> ReadFileRange(const std::string& path, int64_t offset, std::span<uint8_t> data);

/// Replaces the file, creating missing folders. Whatever fails, and whenever the process or the machine stops, the
/// path holds either the old content or the new; once this returns, the new content is on the disk.
void WriteFile(const std::string& path, std::span<const uint8_t> data);
/// Replaces the file as `WriteFile` does, but fails when its folder is missing rather than creating it.
void WriteFileInFolder(const std::string& path, std::span<const uint8_t> data);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

/// What is directly in a folder: the names of which `FileExists` holds, and those of which `FolderExists` does.
struct FolderListing {
    std::vector<std::string> files;
    std::vector<std::string> folders;
};

/// Empty when the folder is missing.
FolderListing ListFolder(const std::string& folder);

/// The length in bytes; nothing when there is no file at `path`.
std::optional<int64_t> FileSize(const std::string& path);

/// Creates the folder and its missing parents.
void CreateFolders(const std::string& path);

/// Deletes a file; does nothing when there is none.
void DeleteFile(const std::string& path);

/// Deletes a folder with all that it holds; does nothing when there is none.
void DeleteFolder(const std::string& path);

/// The files at every depth below `folder`, relative to it and sorted; empty when the folder is missing.
/// What an interrupted `WriteFile` left behind is not listed.
std::vector<std::string> ListFiles(const std::string& folder);
/// The folders at every depth below `folder`, empty ones included, relative to it and sorted.
std::vector<std::string> ListFolders(const std::string& folder);

/// The folder of the player's saves and settings: "torvane" under the XDG data folder unless it was set.
std::string GetDataFolder();
void SetDataFolder(const std::string& path);

/// The user's own folder for the programs' local data: the XDG data folder, in which each program keeps its own.
/// Nothing when there is no home folder.
std::optional<std::string> GetLocalAppDataFolder();

/// The folder for what the program can make again but keeps to save time: "torvane" under the XDG cache folder.
/// Nothing when there is no home folder to put it in.
std::optional<std::string> GetCacheFolder();

/// The folder that holds the packaged "Data/" folder: that of the running program, or for an installed one
/// PREFIX/share/torvane, unless it was set.
const std::string& GetPackageFolder();
void SetPackageFolder(const std::string& path);

/// Keeps every other instance of the program out of a data folder while it lives. The system lifts the lock when
/// the process dies, so a crash never locks the player out.
class InstanceLock {
public:
    /// Creates the folder when it is missing and clears away what interrupted writes left in it.
    /// Throws `IOException`, with a message for the player, when another instance holds the folder.
    explicit InstanceLock(const std::string& folder);
    ~InstanceLock();

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    int descriptor_ = -1;
};

}  // namespace host
