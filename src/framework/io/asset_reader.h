// The reader of the packaged, read-only files under "Data/", with their density and language variants.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/runtime.h"

namespace quorvel {
class InputStream;
}

// Any thread may call these. A missing file is never an error.
// `AssetReader` has only statics, so it is a namespace.
namespace quorvel::AssetReader {

inline constexpr int DPI_LDPI = 0;
inline constexpr int DPI_MDPI = 1;
inline constexpr int DPI_HDPI = 2;
inline constexpr int DPI_XHDPI = 3;

/// Whether the plain name is in the package; variants do not count.
bool Exist(const String& file);

/// The best variant of the file, or null. A ".dat" or ".bytes" file outside any folder is unscrambled.
Bytes GetData(const String& file);

Ref<InputStream> GetInputStream(const String& file);

/// A packaged file read a piece at a time, of which only the pieces asked for are held: the variant that `GetData`
/// would read, unscrambled as it would be.
class PackagedFile {
public:
    /// Nothing when the file is absent. It stands for the reader's `_open` and `_getInputStream` (which tries each
    /// variant on the UI thread and answers the first): a packaged file here is a file of the disk, opened by its path.
    static std::optional<PackagedFile> Open(const String& file);

    int64_t Size() const { return size_; }

    /// `length` bytes from `offset` on; throws EOFException when the file holds fewer.
    Bytes Read(int64_t offset, int length) const;

private:
    PackagedFile(std::string path, int64_t size, bool scrambled);

    std::string path_;
    int64_t size_;
    bool scrambled_;
};

/// While one lives, whether a packaged file or folder is there is answered from a listing of the folder above it, read
/// once, rather than by asking the file system for each name: a run of look-ups in a large folder, or of the variants
/// of many names, asks once. What the package gains or loses meanwhile may be missed.
class ListedFolders {
public:
    ListedFolders();
    ~ListedFolders();
    ListedFolders(const ListedFolders&) = delete;
    ListedFolders& operator=(const ListedFolders&) = delete;
};

/// The variant names of a file, best first; the plain name comes last.
Array<String> GetAccessFilesList(const String& file);

/// Gives the same variants to `visit`, in lower case with `lowerCase`, each as a view that lasts for the call, until
/// `visit` answers true; answers whether it did. A lookup so makes no String of each variant.
bool VisitAccessFiles(const String& file, bool lowerCase, const std::function<bool(std::u16string_view)>& visit);

/// The best variant of the file under `customFolder`, as it is stored; or null.
Bytes GetCustomResource(const String& customFolder, const String& file);

/// With `encrypt`, protected files are unscrambled from now on.
void SetSecurity(const Array<int64_t>& crcTable, bool encrypt);

/// Stops relying on the package's name list, which is not that of a hosted application.
void ClearFileList();

/// The density class of a display whose density factor is 1 at 160 dots per inch; from 180 to 189 dots per inch it is
/// `previous`.
int GetDensityClass(float density, int previous = DPI_LDPI);

}  // namespace quorvel::AssetReader
