// JarInflater: the reader of the archives that hold resource packages, maps and data tables.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/io/asset_reader.h"
#include "runtime/runtime.h"

namespace quorvel {

class InputStream;

struct JarFormatException : Exception {
    JarFormatException() = default;
};

/// A file that is compiled into a code module, under a dotted name such as "module.res.package.dat.bytes".
struct EmbeddedResource {
    String name;
    Bytes data;
};

/// An archive is a reserved int, the size of its data block, the entry count, the names, the offsets, the sizes, the
/// flags and the data block, in which every entry follows its length. Names are matched without regard to case, and
/// a density or language variant wins over the plain name. A missing entry is no error.
class JarInflater : public Object {
public:
    /// Marks a compressed entry, which cannot be read.
    static constexpr int FLAG_DEFLATE = 1;

    struct FileInfo {
        String Name;
        int Offset = 0;
        int Size = 0;
        uint8_t Flag = 0;
    };

    explicit JarInflater(const Bytes& data);
    explicit JarInflater(InputStream& stream);

    /// The archive `name` among a module's resources, whose entries give way to packaged files under "lib/<name>/";
    /// failing that, the packaged file `name`. Pass `{}` for a module that embeds nothing.
    JarInflater(std::span<const EmbeddedResource> assembly, const String& name);

    /// The loose packaged files in `directory`, backed by "<directory>.dat" when there is one, of which only the index
    /// is held: each entry is read from the file when it is asked for.
    explicit JarInflater(const String& directory);

    bool Exist(const String& name) const;

    /// Null when absent.
    Bytes GetData(const String& name) const;
    Ref<InputStream> GetInputStream(const String& name) const;

    /// -1 when absent.
    int GetSize(const String& name) const;

    /// The entries' names in lower case; null for a folder.
    Array<String> GetFiles() const;

    /// The folder with its final "/"; null for any other archive.
    String GetDirectory() const { return directory_; }

    /// Frees the content: every later look-up finds nothing.
    void Close();
    void Dispose() { Close(); }

    /// A packaged file, tried also with ".bytes" appended; null when absent.
    Ref<InputStream> GetResourceAsStream(const String& file) const;
    bool CheckResourceAsStream(const String& file) const;

    /// The name under which a file is packaged.
    String ConvertExtension(const String& file) const;

    /// Whether entries pass through the active language packs.
    bool UseLanguagePack = true;

private:
    void Load(const Bytes& archive);
    void Load(InputStream& stream);
    void LoadIndex(AssetReader::PackagedFile file);
    /// Reads the index into `files_` and returns the size of the entries' data, which follows.
    int ReadHeader(InputStream& stream);
    const FileInfo* Search(const String& name) const;
    String FindPackagedName(const String& file) const;
    Bytes ReadLooseFile(const String& name) const;
    Bytes ReadOverride(const FileInfo& entry) const;
    Bytes ReadEntry(FileInfo entry, const String& name) const;
    /// The bytes stored at `offset` of the data block.
    Bytes ReadStored(int offset) const;

    /// Hashes and compares a name and a view of one alike, so that a name is looked up without a String.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view name) const { return std::hash<std::u16string_view>()(name); }
        size_t operator()(const String& name) const { return (*this)(name.Units()); }
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::u16string_view left, std::u16string_view right) const { return left == right; }
        bool operator()(const String& left, std::u16string_view right) const { return left.Units() == right; }
        bool operator()(std::u16string_view left, const String& right) const { return left == right.Units(); }
        bool operator()(const String& left, const String& right) const { return left == right; }
    };

    std::unordered_map<String, FileInfo, NameHash, NameEqual> files_;  ///< By lower-case name.
    std::vector<String> names_;                                        ///< The keys of `files_` in the archive's order.
    /// The entries' data: `dataSize_` bytes from `dataStart_` on, of `data_` or else of `file_`.
    Bytes data_;
    std::optional<AssetReader::PackagedFile> file_;
    int dataStart_ = 0;
    int dataSize_ = 0;
    String directory_;
    String customFolder_;
};

}  // namespace quorvel
