/*
 * Looks up files by name in an archive that is held in memory or read from the packaged assets, or
 * in a folder of loose files that may have such an archive beside or inside it. Loading reads the
 * header, two ints and an index, and leaves the entries to be read one by one when they are asked
 * for. A lookup converts the name, finds it in the lower-case index and reads from memory or from
 * the packaged file, whichever was loaded. Loose files and custom replacements are preferred to
 * the stored entry.
 */
#include "framework/io/jar_inflater.h"

#include <algorithm>
#include <limits>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/config.h"
#include "framework/base/exceptions.h"
#include "framework/base/jstring.h"
#include "framework/base/log.h"
#include "framework/io/asset_reader.h"
#include "framework/io/storage.h"
#include "framework/io/stream_util.h"
#include "framework/text/language.h"

namespace quorvel {
namespace {

/// What is read of a packaged archive for its index at first; twice as much each time that it proves too little.
constexpr int INDEX_PIECE = 16 * 1024;
/// An entry's stored length before its bytes.
constexpr int LENGTH_BYTES = 4;

[[noreturn]] void ThrowDamaged() {
    throw Exception("Jarファイルが破損しています");
}

/// An archive has no null blocks, so every negative length is damage.
/// A data block that the archive cuts short ends as a stream read of it would.
void CheckDataBlock(int dataSize, int64_t available) {
    if (dataSize > available) throw EOFException(Concat("request[", dataSize, "] read[", available, "]"));
}

/// The serializer's null block as the data size: an archive without data, none of whose entries can be read.
constexpr int NULL_BLOCK = -1;

Bytes ReadBlock(InputStream& stream, int length) {
    if (length < 0) ThrowDamaged();
    return StreamUtil::Read(stream, length);
}

std::vector<JarInflater::FileInfo> ReadIndex(InputStream& stream) {
    // The index is stored by column, not by entry: for entries A and B come the count 2, both
    // names with their lengths, then offsets A and B, sizes A and B, and one flag byte each. The
    // four loops must keep that order.
    const int count = StreamUtil::ReadInt(stream);
    if (count < 0) ThrowDamaged();

    std::vector<JarInflater::FileInfo> entries;
    for (int i = 0; i < count; i++) {
        const int length = StreamUtil::ReadInt(stream);
        entries.push_back({.Name = JString::New(ReadBlock(stream, length))});
    }
    for (JarInflater::FileInfo& entry : entries) {
        entry.Offset = StreamUtil::ReadInt(stream);
    }
    for (JarInflater::FileInfo& entry : entries) {
        entry.Size = StreamUtil::ReadInt(stream);
    }
    for (JarInflater::FileInfo& entry : entries) {
        entry.Flag = StreamUtil::ReadUnsignedByte(stream);
    }
    return entries;
}

Ref<InputStream> StreamOver(const Bytes& data) {
    if (!data) return nullptr;
    return Make<ByteArrayInputStream>(data);
}

String WithoutExtension(const String& name) {
    const int dot = name.LastIndexOf(u'.');
    return dot < 0 ? name : name.Substring(0, dot);
}

}  // namespace

JarInflater::JarInflater(const Bytes& data) {
    Load(data);
}

JarInflater::JarInflater(InputStream& stream) {
    Load(stream);
}

JarInflater::JarInflater(std::span<const EmbeddedResource> assembly, const String& name) {
    for (const EmbeddedResource& resource : assembly) {
        // The dot in front keeps "map.dat" from matching "worldmap.dat", while "res.map.dat" and
        // "res.map.dat.bytes" both match.
        if (resource.name.EndsWith("." + name) || resource.name.Contains("." + name + ".bytes")) {
            // Only this source sets the folder, so only embedded archives can have entries
            // replaced by custom files; for "map.dat" it is "lib\map".
            customFolder_ = "lib\\" + WithoutExtension(name);
            Load(resource.data);
            return;
        }
    }
    if (!Storage::Exists(Storage::MEDIA_RESOURCE, name)) throw Exception("No resource assmbly. \"" + name + "\"");
    Load(Storage::Read(Storage::MEDIA_RESOURCE, false, name));
}

JarInflater::JarInflater(const String& directory) : directory_(directory.EndsWith("/") ? directory : directory + "/") {
    // "a/map.dat" beside the folder, then "a/map/map.dat" inside it.
    const String archive = directory_.Substring(0, directory_.Length() - 1) + ".dat";
    const String archiveName = archive.Substring(archive.LastIndexOf(u'/') + 1);
    // The first candidate that opens is used. With neither, nothing is thrown and the object
    // serves the folder's loose files alone.
    for (const String& candidate : {archive, directory_ + archiveName}) {
        const String name = FindPackagedName(candidate);
        if (name.IsNull()) continue;
        std::optional<AssetReader::PackagedFile> file = AssetReader::PackagedFile::Open(name);
        if (!file) continue;
        LoadIndex(std::move(*file));
        return;
    }
}

void JarInflater::Load(const Bytes& archive) {
    if (!archive) throw ArgumentNullException("data");
    // The entries are read from the archive's own bytes, which are often large (a map, a package): no copy is made.
    ByteArrayInputStream stream(archive);
    const int dataSize = ReadHeader(stream);
    // What the header used up: with 100 bytes in all and 60 still unread, the data block begins at
    // 40, and entry offsets count from there.
    const int dataStart = archive.Length() - stream.Available();
    if (dataSize < NULL_BLOCK) ThrowDamaged();
    CheckDataBlock(dataSize, archive.Length() - dataStart);
    data_ = archive;
    dataStart_ = dataStart;
    dataSize_ = dataSize;
}

void JarInflater::Load(InputStream& stream) {
    const int dataSize = ReadHeader(stream);
    data_ = dataSize == NULL_BLOCK ? nullptr : ReadBlock(stream, dataSize);
    dataStart_ = 0;
    dataSize_ = dataSize;
}

void JarInflater::LoadIndex(AssetReader::PackagedFile file) {
    // In a large file, a header of 20 KiB fails with the first 16 KiB and succeeds with 32 KiB.
    // Each try parses again from the start of the file.
    for (int64_t piece = INDEX_PIECE;; piece *= 2) {
        const int length = static_cast<int>(std::min<int64_t>({piece, file.Size(), std::numeric_limits<int>::max()}));
        ByteArrayInputStream stream(file.Read(0, length));
        int dataSize = 0;
        try {
            dataSize = ReadHeader(stream);
        } catch (const EOFException&) {
            // With the whole file in hand a longer piece cannot help: the archive really is cut
            // short.
            if (length == file.Size()) throw;
            // The failed try left no entries behind, as ReadIndex finishes before ReadHeader
            // stores the first one.
            continue;
        }
        const int dataStart = length - stream.Available();
        if (dataSize < NULL_BLOCK) ThrowDamaged();
        CheckDataBlock(dataSize, file.Size() - dataStart);
        data_ = nullptr;
        file_ = std::move(file);
        dataStart_ = dataStart;
        dataSize_ = dataSize;
        return;
    }
}

int JarInflater::ReadHeader(InputStream& stream) {
    [[maybe_unused]] const int reserved = StreamUtil::ReadInt(stream);
    const int dataSize = StreamUtil::ReadInt(stream);
    for (const FileInfo& entry : ReadIndex(stream)) {
        const String key = entry.Name.ToLower();
        // Names that differ only in case share a key: the later entry replaces the earlier one,
        // and names_ lists the key once, at its first place.
        if (files_.insert_or_assign(key, entry).second) names_.push_back(key);
    }
    return dataSize;
}

bool JarInflater::Exist(const String& name) const {
    const String file = ConvertExtension(name);
    if (!directory_.IsNull()) return CheckResourceAsStream(directory_ + file);
    return Search(file) != nullptr;
}

// The sources in order: the folder's file in media storage, a custom replacement, a packaged loose
// file, the stored entry. The last three need the name to be in the index.
Bytes JarInflater::GetData(const String& name) const {
    const String file = ConvertExtension(name);
    if (const Bytes loose = ReadLooseFile(file)) return loose;
    const FileInfo* entry = Search(file);
    // Sized as `GetSize` sizes it: an entry that the index gives no size counts as missing, unless a custom file
    // replaces it.
    const Bytes replacement = entry != nullptr ? ReadOverride(*entry) : nullptr;
    if (entry == nullptr || (!replacement && entry->Size == -1)) {
        if (Config::PRINT) Log::Info("JarInflater.getData: [" + file + "]が見つかりません");
        return nullptr;
    }
    if (replacement) return replacement;
    // As `GetInputStream` answers: a loose file of the folder under the name with ".bytes" comes before the entry.
    if (!directory_.IsNull()) {
        if (const Ref<InputStream> loose = GetResourceAsStream(directory_ + file)) return StreamUtil::Read(*loose);
    }
    return ReadEntry(*entry, file);
}

Ref<InputStream> JarInflater::GetInputStream(const String& name) const {
    const String file = ConvertExtension(name);
    if (!directory_.IsNull()) {
        if (const Ref<InputStream> loose = GetResourceAsStream(directory_ + file)) return loose;
    }
    const FileInfo* entry = Search(file);
    return entry != nullptr ? StreamOver(ReadEntry(*entry, file)) : nullptr;
}

int JarInflater::GetSize(const String& name) const {
    const String file = ConvertExtension(name);
    if (const Bytes loose = ReadLooseFile(file)) return loose.Length();
    const FileInfo* entry = Search(file);
    if (entry == nullptr) return -1;
    const int storedSize = entry->Size;
    const Bytes replacement = ReadOverride(*entry);
    // A replacement's length is given, so that the size agrees with the bytes that GetData
    // returns. A result of -1 stands for a missing name and for an entry without a size alike.
    return replacement ? replacement.Length() : storedSize;
}

Array<String> JarInflater::GetFiles() const {
    return directory_.IsNull() ? Array<String>::From(names_) : nullptr;
}

void JarInflater::Close() {
    files_.clear();
    names_.clear();
    data_ = nullptr;
    file_.reset();
    dataStart_ = 0;
    dataSize_ = 0;
    directory_ = nullptr;
}

Ref<InputStream> JarInflater::GetResourceAsStream(const String& file) const {
    try {
        const String name = FindPackagedName(file);
        return name.IsNull() ? nullptr : AssetReader::GetInputStream(name);
    } catch (const Exception&) {
        // A loose file that does not open counts as absent, so GetData and GetInputStream go on to
        // the archive.
        return nullptr;
    }
}

bool JarInflater::CheckResourceAsStream(const String& file) const {
    try {
        return !FindPackagedName(file).IsNull();
    } catch (const Exception&) {
        return false;
    }
}

String JarInflater::ConvertExtension(const String& file) const {
    if (file.IsNull()) return nullptr;
    const String name = Config::ConvertExtension(file);
    if (directory_.IsNull()) return name;
    const String lower = name.ToLower();
    // In a folder "Stage.INI" becomes "Stage.txt". Names can pass through here more than once on
    // their way, and one that ends in ".txt" is left alone by this step.
    return lower.EndsWith(".inf") || lower.EndsWith(".ini") ? WithoutExtension(name) + ".txt" : name;
}

const JarInflater::FileInfo* JarInflater::Search(const String& name) const {
    if (name.IsNull() || files_.empty()) return nullptr;
    const FileInfo* found = nullptr;
    // Trimmed and in lower case to match the keys from ReadHeader. The result points into files_,
    // so it must not be kept beyond Close.
    AssetReader::VisitAccessFiles(ConvertExtension(name.Trim()).ToLower(), true, [&](std::u16string_view variant) {
        const auto entry = files_.find(variant);
        if (entry != files_.end()) found = &entry->second;
        return found != nullptr;
    });
    return found;
}

String JarInflater::FindPackagedName(const String& file) const {
    if (file.IsNull()) return nullptr;
    const String name = ConvertExtension(file);
    for (const String& candidate : {name, name + ".bytes"}) {
        if (AssetReader::Exist(candidate)) return candidate;
    }
    return nullptr;
}

Bytes JarInflater::ReadLooseFile(const String& name) const {
    if (directory_.IsNull()) return nullptr;
    return Storage::Read(Storage::MEDIA_RESOURCE, false, directory_ + name);
}

Bytes JarInflater::ReadOverride(const FileInfo& entry) const {
    if (customFolder_.IsNull()) return nullptr;
    return AssetReader::GetCustomResource(customFolder_, entry.Name);
}

Bytes JarInflater::ReadEntry(FileInfo entry, const String& name) const {
    // A replacement is returned as it is, without the test for compression or the language pack.
    if (const Bytes replacement = ReadOverride(entry)) return replacement;

    const Bytes content = ReadStored(entry.Offset);
    if ((entry.Flag & FLAG_DEFLATE) != 0 && entry.Size > 0) {
        throw Exception("JarInflater.getInputStream() 圧縮には対応していません");
    }
    return UseLanguagePack ? Language::ConvertLanguagePack(name, content) : content;
}

Bytes JarInflater::ReadStored(int offset) const {
    // After a null block dataSize_ is -1, so every offset fails here and the null data_ is never
    // read.
    if (offset < 0 || offset > dataSize_) ThrowDamaged();
    if (!file_) {
        ByteArrayInputStream stream(data_, dataStart_ + offset, dataSize_ - offset);
        const int length = StreamUtil::ReadInt(stream);
        return ReadBlock(stream, length);
    }
    // Only the entry is read, and no more than the data block holds.
    const int64_t start = static_cast<int64_t>(dataStart_) + offset;
    // Near the end of the block fewer than 4 bytes may be left: with dataSize_ 100 and offset 98
    // only 2 are read, and ReadInt fails instead of taking bytes from beyond the block.
    ByteArrayInputStream prefix(file_->Read(start, std::min(LENGTH_BYTES, dataSize_ - offset)));
    const int length = StreamUtil::ReadInt(prefix);
    if (length < 0) ThrowDamaged();
    // With dataSize_ 100 and offset 90, 6 bytes follow the prefix, so a length of 7 is refused.
    // Subtracting here, rather than adding to length, keeps a huge one from overflowing.
    if (length > dataSize_ - offset - LENGTH_BYTES) {
        throw EOFException(Concat("request[", length, "] read[", dataSize_ - offset - LENGTH_BYTES, "]"));
    }
    return file_->Read(start + LENGTH_BYTES, length);
}

}  // namespace quorvel
