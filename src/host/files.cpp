#include "host/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "runtime/runtime.h"

namespace host {
namespace {

namespace fs = std::filesystem;

/// Ends the name of a file that is still being written.
constexpr std::string_view PARTIAL_SUFFIX = ".torvane-partial";

/// How far below the data folder to look for such files: the player may have chosen a large folder.
constexpr int SWEEP_DEPTH = 2;

/// Where an installed game's "Data/" lies, from the prefix: not in share/torvane, which under the prefix ~/.local is
/// the folder of the saves, so that a player who deletes the saves to start again keeps the game.
constexpr std::string_view INSTALLED_PACKAGE_FOLDER = "share/games/torvane";

/// The saves, the settings and the service's record hold the player's credential: only the player may read them.
constexpr mode_t FILE_MODE = 0600;
constexpr mode_t FOLDER_MODE = 0777;

std::string dataFolder;
std::string packageFolder;

FileTrouble TroubleOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FileTrouble::DiskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return FileTrouble::Refused;
        case EISDIR:
            return FileTrouble::NotAFile;
        case ELOOP:
            return FileTrouble::LinkLoop;
        default:
            return FileTrouble::Other;
    }
}

std::string ParentOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

/// With `where`, the failure is of that folder rather than of the path.
[[noreturn]] void Fail(const char* action, const std::string& path, int error = errno, const std::string& where = "") {
    const std::string message = "Cannot " + (action + (" " + path)) + ": " + std::generic_category().message(error);
    FileFailure failure = {where.empty() ? path : where, TroubleOf(error)};
    // A folder on the way that may not be searched refuses, rather than the file.
    if (error == EACCES && where.empty()) {
        for (std::string folder = ParentOf(path); folder != ParentOf(folder); folder = ParentOf(folder)) {
            if (access(folder.c_str(), X_OK) != 0) failure.path = folder;
        }
    }
    if (failure.trouble == FileTrouble::Refused) throw FileAccessException(message, failure);
    throw FileIOException(message, failure);
}

bool MeansMissing(int error) {
    return error == ENOENT || error == ENOTDIR;
}

class OpenFile {
public:
    OpenFile(const std::string& path, int flags) : descriptor_(open(path.c_str(), flags | O_CLOEXEC, FILE_MODE)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile(OpenFile&& other) noexcept : descriptor_(other.Release()) {}
    ~OpenFile() {
        if (IsOpen()) close(descriptor_);
    }

    bool IsOpen() const { return descriptor_ >= 0; }
    int Descriptor() const { return descriptor_; }
    int Release() { return std::exchange(descriptor_, -1); }

private:
    int descriptor_;
};

std::optional<struct stat> Status(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) return status;
    if (MeansMissing(errno)) return std::nullopt;
    Fail("examine", path);
}

/// The file opened for reading, and what the system says of it; nothing when there is no file at `path`. The file is
/// opened before it is examined, which looks its path up once, and without waiting, so that a pipe at the path counts
/// as no file rather than blocking the reader.
std::optional<OpenFile> OpenToRead(const std::string& path, struct stat& status) {
    OpenFile file(path, O_RDONLY | O_NONBLOCK);
    if (!file.IsOpen()) {
        const int error = errno;
        if (MeansMissing(error)) return std::nullopt;
        // A path that cannot be examined fails as such, and one that is no file counts as none.
        if (const auto status = Status(path); !status || !S_ISREG(status->st_mode)) return std::nullopt;
        Fail("read", path, error);
    }
    if (fstat(file.Descriptor(), &status) != 0) Fail("read", path);
    if (!S_ISREG(status.st_mode)) return std::nullopt;
    return file;
}

/// Makes the folder's list of names durable. Some file systems cannot do that, and say so with EINVAL.
void SyncFolder(const std::string& path) {
    const OpenFile folder(path, O_RDONLY | O_DIRECTORY);
    if (!folder.IsOpen()) Fail("open", path);
    if (fsync(folder.Descriptor()) != 0 && errno != EINVAL) Fail("flush", path);
}

void WriteAndSync(const OpenFile& file, std::span<const uint8_t> data, const std::string& path) {
    while (!data.empty()) {
        const ssize_t written = write(file.Descriptor(), data.data(), data.size());
        if (written < 0 && errno != EINTR) Fail("write", path);
        if (written > 0) data = data.subspan(static_cast<size_t>(written));
    }
    if (fsync(file.Descriptor()) != 0) Fail("write", path);
}

/// A name beside `path` that no other writer, in this process or another, is using.
std::string PartialNameFor(const std::string& path) {
    static std::atomic<unsigned> serial;
    return path + "." + std::to_string(getpid()) + "-" + std::to_string(serial++) + std::string(PARTIAL_SUFFIX);
}

bool IsPartial(const fs::path& path) {
    return path.native().ends_with(PARTIAL_SUFFIX);
}

/// Does what it can: a leftover that stays only wastes space.
void SweepPartialFiles(const std::string& folder) {
    std::error_code error;
    fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (entry.depth() >= SWEEP_DEPTH) entry.disable_recursion_pending();
        if (IsPartial(entry->path())) unlink(entry->path().c_str());
    }
}

std::string DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/torvane";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') throw quorvel::IOException("No folder for the saves: HOME is not set");
    return std::string(home) + "/.local/share/torvane";
}

fs::path ProgramFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) Fail("find", "the running program", error.value());
    return program.parent_path();
}

/// A build keeps "Data/" beside the programs; an installed game keeps it in the shared folder of its prefix.
std::string FindPackageFolder() {
    const fs::path programs = ProgramFolder();
    const fs::path installed = programs.parent_path() / INSTALLED_PACKAGE_FOLDER;
    if (!FolderExists(programs / "Data") && FolderExists(installed / "Data")) return installed.string();
    return programs.string();
}

}  // namespace

std::optional<FileFailure> FailureOf(const quorvel::Exception& error) {
    if (const auto* io = dynamic_cast<const FileIOException*>(&error)) return io->failure_;
    if (const auto* refusal = dynamic_cast<const FileAccessException*>(&error)) return refusal->failure_;
    if (!error.Cause()) return std::nullopt;
    try {
        std::rethrow_exception(error.Cause());
    } catch (const quorvel::Exception& cause) {
        return FailureOf(cause);
    }
}

std::optional<FileFailure> ExamineWritable(const std::string& path, bool folder) {
    struct stat entry {};
    if (stat(path.c_str(), &entry) != 0) {
        const int error = errno;
        if (!MeansMissing(error)) return FileFailure{path, TroubleOf(error)};
        const std::string parent = ParentOf(path);
        if (parent == path) return FileFailure{path, TroubleOf(error)};
        return ExamineWritable(parent, true);
    }
    if (folder ? !S_ISDIR(entry.st_mode) : !S_ISREG(entry.st_mode)) return FileFailure{path, FileTrouble::NotAFile};
    if (access(path.c_str(), folder ? R_OK | W_OK | X_OK : R_OK | W_OK) != 0) {
        return FileFailure{path, TroubleOf(errno)};
    }
    struct statvfs space {};
    if (statvfs(path.c_str(), &space) == 0 && space.f_bavail == 0) return FileFailure{path, FileTrouble::DiskFull};
    return std::nullopt;
}

std::optional<std::string> SetAsideIfNoFile(const std::string& path) {
    struct stat entry {};
    if (lstat(path.c_str(), &entry) != 0 || S_ISREG(entry.st_mode)) return std::nullopt;
    struct stat target {};
    // A link that leads to a file is as good as the file.
    if (S_ISLNK(entry.st_mode) && stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode)) return std::nullopt;
    constexpr int NAMES_TRIED = 20;
    for (int attempt = 1; attempt <= NAMES_TRIED; attempt++) {
        const std::string aside = path + ".damaged" + (attempt > 1 ? std::to_string(attempt) : "");
        struct stat taken {};
        if (lstat(aside.c_str(), &taken) == 0) continue;
        if (rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
        try {
            SyncFolder(ParentOf(path));
        } catch (const quorvel::Exception&) {
            // The move is made; only whether it outlives a crash is in doubt, and it is made again then.
        }
        return aside;
    }
    return std::nullopt;
}

std::optional<size_t> ReadFileInto(const std::string& path,
                                   const std::function<std::span<uint8_t>(size_t size)>& allocate) {
    struct stat status {};
    const std::optional<OpenFile> file = OpenToRead(path, status);
    if (!file) return std::nullopt;

    const std::span<uint8_t> data = allocate(static_cast<size_t>(status.st_size));
    size_t total = 0;
    while (total < data.size()) {
        const ssize_t count = read(file->Descriptor(), data.data() + total, data.size() - total);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) Fail("read", path);
        if (count > 0) total += static_cast<size_t>(count);
    }
    return total;
}

bool FileHolds(const std::string& path, std::span<const uint8_t> data) {
    // A piece that fits the stack: a save read whole to be compared had cost a block mapped and a page fault for each
    // of its pages at every write.
    constexpr size_t PIECE_BYTES = 16 * 1024;
    struct stat status {};
    const std::optional<OpenFile> file = OpenToRead(path, status);
    if (!file || static_cast<uint64_t>(status.st_size) != data.size()) return false;
    std::array<uint8_t, PIECE_BYTES> piece;
    size_t compared = 0;
    while (compared < data.size()) {
        const ssize_t count = read(file->Descriptor(), piece.data(), std::min(piece.size(), data.size() - compared));
        if (count == 0) return false;
        if (count < 0) {
            if (errno == EINTR) continue;
            Fail("read", path);
        }
        const auto length = static_cast<size_t>(count);
        if (!std::equal(piece.begin(), piece.begin() + static_cast<ptrdiff_t>(length),
                        data.begin() + static_cast<ptrdiff_t>(compared))) {
            return false;
        }
        compared += length;
    }
    return true;
}

std::optional<size_t> ReadFileRange(const std::string& path, int64_t offset, std::span<uint8_t> data) {
    struct stat status {};
    const std::optional<OpenFile> file = OpenToRead(path, status);
    if (!file) return std::nullopt;
    size_t total = 0;
    while (total < data.size()) {
        const ssize_t count =
            pread(file->Descriptor(), data.data() + total, data.size() - total, offset + static_cast<int64_t>(total));
        if (count == 0) break;
        if (count < 0 && errno != EINTR) Fail("read", path);
        if (count > 0) total += static_cast<size_t>(count);
    }
    return total;
}

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
    std::vector<uint8_t> data;
    const std::optional<size_t> total = ReadFileInto(path, [&](size_t size) {
        data.resize(size);
        return std::span<uint8_t>(data);
    });
    if (!total) return std::nullopt;
    data.resize(*total);
    return data;
}

void WriteFile(const std::string& path, std::span<const uint8_t> data) {
    CreateFolders(ParentOf(path));
    WriteFileInFolder(path, data);
}

void WriteFileInFolder(const std::string& path, std::span<const uint8_t> data) {
    // The rename would replace a device or a pipe just as readily as a file.
    if (const auto status = Status(path); status && !S_ISREG(status->st_mode)) {
        throw FileIOException("Cannot write " + path + ": it is not a file", {path, FileTrouble::NotAFile});
    }
    const std::string folder = ParentOf(path);

    const std::string partial = PartialNameFor(path);
    const OpenFile file(partial, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
    if (!file.IsOpen()) {
        const int error = errno;
        // A new file that cannot be made is the folder's refusal.
        Fail("write", path, error, error == EACCES || error == EROFS ? folder : "");
    }
    const quorvel::Finally discardOnFailure([&] { unlink(partial.c_str()); });

    WriteAndSync(file, data, path);
    if (rename(partial.c_str(), path.c_str()) != 0) Fail("replace", path);
    SyncFolder(folder);
}

bool FileExists(const std::string& path) {
    return FileSize(path).has_value();
}

bool FolderExists(const std::string& path) {
    const auto status = Status(path);
    return status && S_ISDIR(status->st_mode);
}

FolderListing ListFolder(const std::string& folder) {
    FolderListing listing;
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(opendir(folder.c_str()), closedir);
    if (!entries) {
        if (MeansMissing(errno)) return listing;
        Fail("list", folder);
    }
    errno = 0;
    for (const dirent* entry = readdir(entries.get()); entry != nullptr; entry = readdir(entries.get())) {
        const std::string name = entry->d_name;
        // A link counts by what it leads to, and some file systems leave the kind to be asked for.
        const bool ask = entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN;
        if (entry->d_type == DT_REG || (ask && FileExists(folder + "/" + name))) {
            listing.files.push_back(name);
        } else if (name != "." && name != ".." &&
                   (entry->d_type == DT_DIR || (ask && FolderExists(folder + "/" + name)))) {
            listing.folders.push_back(name);
        }
        errno = 0;
    }
    if (errno != 0) Fail("list", folder);
    return listing;
}

std::optional<int64_t> FileSize(const std::string& path) {
    const auto status = Status(path);
    if (!status || !S_ISREG(status->st_mode)) return std::nullopt;
    return status->st_size;
}

void CreateFolders(const std::string& path) {
    if (FolderExists(path)) return;
    const std::string parent = ParentOf(path);
    if (parent != path) CreateFolders(parent);
    if (mkdir(path.c_str(), FOLDER_MODE) != 0) {
        const int error = errno;
        if (!FolderExists(path)) Fail("create", path, error);
    }
    SyncFolder(parent);
}

void DeleteFile(const std::string& path) {
    if (!FileExists(path)) return;
    if (unlink(path.c_str()) != 0) Fail("delete", path);
}

void DeleteFolder(const std::string& path) {
    if (!FolderExists(path)) return;
    std::error_code error;
    fs::remove_all(path, error);
    if (error) Fail("delete", path, error.value());
}

std::vector<std::string> ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    if (!FolderExists(folder)) return names;

    std::error_code error;
    fs::recursive_directory_iterator entry(folder, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const fs::path& path = entry->path();
        if (!IsPartial(path) && FileExists(path)) names.push_back(path.lexically_relative(folder).string());
    }
    if (error) Fail("list", folder, error.value());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ListFolders(const std::string& folder) {
    std::vector<std::string> names;
    if (!FolderExists(folder)) return names;

    std::error_code error;
    fs::recursive_directory_iterator entry(folder, error);
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (FolderExists(entry->path().string())) names.push_back(entry->path().lexically_relative(folder).string());
    }
    if (error) Fail("list", folder, error.value());
    std::sort(names.begin(), names.end());
    return names;
}

std::string GetDataFolder() {
    return dataFolder.empty() ? DefaultDataFolder() : dataFolder;
}

void SetDataFolder(const std::string& path) {
    dataFolder = path;
}

std::optional<std::string> GetLocalAppDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg);
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return std::nullopt;
    return std::string(home) + "/.local/share";
}

std::optional<std::string> GetCacheFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/torvane";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return std::nullopt;
    return std::string(home) + "/.cache/torvane";
}

const std::string& GetPackageFolder() {
    if (packageFolder.empty()) packageFolder = FindPackageFolder();
    return packageFolder;
}

void SetPackageFolder(const std::string& path) {
    packageFolder = path;
}

InstanceLock::InstanceLock(const std::string& folder) {
    CreateFolders(folder);
    OpenFile handle(folder, O_RDONLY | O_DIRECTORY);
    if (!handle.IsOpen()) Fail("open", folder);
    if (flock(handle.Descriptor(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) Fail("lock", folder);
        throw quorvel::IOException("Torvane is already running with the saves in " + folder +
                                   ". Close it first, or choose another folder with --data-dir.");
    }
    SweepPartialFiles(folder);
    descriptor_ = handle.Release();
}

InstanceLock::~InstanceLock() {
    close(descriptor_);
}

}  // namespace host
