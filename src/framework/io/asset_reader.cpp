#include "framework/io/asset_reader.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/config.h"
#include "framework/base/exceptions.h"
#include "framework/base/jlocale.h"
#include "framework/base/jstring.h"
#include "framework/base/string_util.h"
#include "framework/io/encrypter.h"
#include "framework/platform/display_metrics.h"
#include "framework/text/language.h"
#include "host/files.h"
#include "runtime/thread.h"
#include "runtime/utf8.h"

namespace quorvel::AssetReader {
namespace {

/// Each with its final "/".
constexpr std::array<const char*, 4> DPI_FOLDERS = {"drawable-ldpi/", "drawable-mdpi/", "drawable-hdpi/",
                                                    "drawable-xhdpi/"};

/// The dots per inch of density factor 1, and those at which the classes begin.
constexpr float BASE_DPI = 160.0f;
constexpr int MDPI_FROM = 140;
/// From here to the start of the next class a display keeps the class that it had.
constexpr int MDPI_UNTIL = 180;
constexpr int HDPI_FROM = 190;
constexpr int XHDPI_FROM = 250;

/// The packaged names without their last extension; empty when the package has no list of them.
std::optional<std::unordered_set<String>> filelist_;

bool encrypt_ = false;
/// Kept as handed over; no look-up consults it.
Array<int64_t> crcTable_;

/// The device's density class, 0 until the reader is initialised.
int dpi_ = DPI_LDPI;
/// The device locale's country in lower case; null until the reader is initialised, and read by nothing else.
String country_;

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

using Names = std::unordered_set<std::string, TextHash, std::equal_to<>>;

/// What a folder holds, listed once.
struct ListedFolder {
    std::string path;
    Names files;
    Names folders;
};

/// The folders listed while a `ListedFolders` lives, the last one looked at first; and how many such live.
std::vector<ListedFolder> listedFolders;
int listingScopes = 0;

/// The listing of the folder that holds `path`, and the name in it; no listing where the file system must answer, as
/// for a path that ends in "/", "." or "..", or while no `ListedFolders` lives.
std::pair<const ListedFolder*, std::string_view> ListingOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (listingScopes == 0 || slash == std::string_view::npos) return {nullptr, {}};
    const std::string_view folder = path.substr(0, slash);
    const std::string_view name = path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return {nullptr, {}};
    auto listed = std::ranges::find(listedFolders, folder, &ListedFolder::path);
    if (listed == listedFolders.end()) {
        host::FolderListing listing = host::ListFolder(std::string(folder));
        const auto names = [](std::vector<std::string>& list) {
            return Names(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
        };
        listedFolders.push_back({std::string(folder), names(listing.files), names(listing.folders)});
        listed = std::prev(listedFolders.end());
    }
    if (listed != listedFolders.begin()) {
        std::iter_swap(listed, listedFolders.begin());
        listed = listedFolders.begin();
    }
    return {&*listed, name};
}

bool IsPackagedFile(const std::string& path) {
    const auto [listing, name] = ListingOf(path);
    return listing ? listing->files.contains(name) : host::FileExists(path);
}

bool IsPackagedFolder(const std::string& path) {
    const auto [listing, name] = ListingOf(path);
    return listing ? listing->folders.contains(name) : host::FolderExists(path);
}

/// Done once, on the first call that needs the density class, so that a run never mixes the pictures of two classes.
void _init() {
    if (!country_.IsNull()) return;
    dpi_ = GetDensityClass(DisplayMetrics::Density, dpi_);
    country_ = JLocale::GetDefault().GetCountry().ToLower();
}

int DeviceDensityClass() {
    _init();
    return dpi_;
}

String WithoutExtension(const String& name) {
    const int dot = name.LastIndexOf(u'.');
    return dot < 0 ? name : name.Substring(0, dot);
}

/// The folder below which the packaged files lie. It is built again only when the package's folder or the root of
/// storage has changed, as a test may change them; nearly every look-up of a packaged name starts from it.
const std::string& PackageRoot() {
    static std::string packageFolder;
    static String rootFolder;
    static std::string root;
    const std::string& currentFolder = host::GetPackageFolder();
    if (root.empty() || currentFolder != packageFolder || rootFolder != Config::ROOT_FOLDER) {
        packageFolder = currentFolder;
        rootFolder = Config::ROOT_FOLDER;
        root = packageFolder + "/Data/" + rootFolder.Utf8();
    }
    return root;
}

/// The package's folders that one look-up of a name's variants has found present or missing. Most variants lie in
/// folders that the package lacks, and one look at a missing folder rules out every variant in it. A look-up of one
/// name alone looks at its file only.
class PackageFolders {
public:
    explicit PackageFolders(bool variants) : root_(PackageRoot()), variants_(variants) {}

    const std::string& Root() const { return root_; }

    /// The root followed by the text that `append` adds, in a buffer that serves every variant of the look-up.
    template <class Append>
    std::string& PathBelowRoot(const Append& append) {
        path_.assign(root_);
        append(path_);
        return path_;
    }

    /// Whether every folder on the way to `name`, a path below the root, may be there.
    bool CanHold(std::string_view name) {
        if (!variants_) return true;
        for (size_t slash = name.find('/'); slash != std::string_view::npos; slash = name.find('/', slash + 1)) {
            const std::string_view folder = name.substr(0, slash);
            auto known = present_.find(folder);
            if (known == present_.end()) {
                const bool present = IsPackagedFolder(root_ + std::string(folder));
                known = present_.emplace(folder, present).first;
            }
            if (!known->second) return false;
        }
        return true;
    }

private:
    std::string root_;
    std::string path_;
    bool variants_;
    struct FolderHash {
        using is_transparent = void;
        size_t operator()(std::string_view folder) const { return std::hash<std::string_view>()(folder); }
    };
    std::unordered_map<std::string, bool, FolderHash, std::equal_to<>> present_;
};

/// Appends the name in UTF-8. Packaged names are nearly all ASCII, whose units are their own bytes.
void AppendUtf8(std::string& path, std::u16string_view units) {
    if (std::ranges::all_of(units, [](char16_t unit) { return unit < 0x80; })) {
        const size_t end = path.size();
        path.resize(end + units.size());
        std::ranges::transform(units, path.begin() + static_cast<std::ptrdiff_t>(end),
                               [](char16_t unit) { return static_cast<char>(unit); });
        return;
    }
    path += EncodeUtf8(units);
}

/// Whether `load` takes the packaged file at `path`; a load that fails counts as no file.
template <class Load>
bool Loads(const std::string& path, const Load& load) {
    try {
        return IsPackagedFile(path) && load(path);
    } catch (const Exception&) {
        return false;
    }
}

/// Where a name is packaged and `load` takes it, as given or else without its last extension. The name is encoded once:
/// the name without its extension is a prefix of it, as a dot is one byte in UTF-8 and no other character's bytes hold
/// one.
template <class Load>
std::optional<std::string> _getTextAsset(const String& file, PackageFolders& folders, const Load& load) {
    const String name = Config::ConvertExtension(file).Trim();
    const std::u16string_view units = name.Units();
    // A name that climbs out of the package with "../" would read any file of the disk as a packaged one.
    if (units.starts_with(u"../") || units.find(u"/../") != std::u16string_view::npos) return std::nullopt;
    try {
        const size_t start = folders.Root().size();
        std::string& path = folders.PathBelowRoot([&](std::string& root) { AppendUtf8(root, units); });
        const bool held = folders.CanHold(std::string_view(path).substr(start));
        if (held && Loads(path, load)) return path;
        const size_t dot = path.rfind('.');
        // Without a dot the name has been looked at already.
        if (dot == std::string::npos || dot < start) return std::nullopt;
        // A dot after the last "/" leaves the folders as they were, which cannot hold the name when they could not
        // hold it with its extension.
        const size_t slash = path.rfind('/');
        if (!held && slash != std::string::npos && slash < dot && slash >= start) return std::nullopt;
        path.resize(dot);
        if (folders.CanHold(std::string_view(path).substr(start)) && Loads(path, load)) return path;
    } catch (const Exception&) {
        // What cannot be reached counts as not packaged.
    }
    return std::nullopt;
}

/// The file read once, into the array that is handed on: an archive can be megabytes.
Bytes ReadAssetFile(const std::string& path) {
    Bytes data;
    const std::optional<size_t> count = host::ReadFileInto(path, [&](size_t size) {
        if (size > static_cast<size_t>(std::numeric_limits<int>::max())) throw IOException("Too large: " + path);
        // What the read leaves short is cut off below, so nothing unset is handed on.
        data = Bytes::ForOverwrite(static_cast<int>(size));
        return data.Span();
    });
    if (!count) return nullptr;
    return *count == static_cast<size_t>(data.Length()) ? data : Bytes::From(data.Span(0, static_cast<int>(*count)));
}

/// The size of a packaged file that opens and fits an array, as `_getData` reads it; nothing for any other.
std::optional<int64_t> ReadableSize(const std::string& path) {
    const std::optional<int64_t> size = host::FileSize(path);
    if (!size || *size > std::numeric_limits<int>::max() || !host::ReadFileRange(path, 0, {})) return std::nullopt;
    return size;
}

/// One name on the UI thread: its bytes, or null when it is not packaged or cannot be read.
Bytes _getData(const String& file, PackageFolders& folders) {
    Bytes data;
    _getTextAsset(file, folders, [&](const std::string& path) {
        data = ReadAssetFile(path);
        return !data.IsNull();
    });
    return data;
}

Bytes LoadBestVariant(const String& folder, const String& file) {
    const Array<String> variants = GetAccessFilesList(file);
    return ui::Call([&]() -> Bytes {
        PackageFolders folders(true);
        for (const String& variant : variants) {
            const bool packaged = !folder.IsNull() && folder.Length() == 0;
            const Bytes data = _getData(packaged ? variant : (folder + variant).Replace(u'\\', u'/'), folders);
            if (data) return data;
        }
        return nullptr;
    });
}

std::unordered_set<String> LoadFileList() {
    std::unordered_set<String> names;
    PackageFolders folders(false);
    const Bytes text = _getData("filelist", folders);
    if (!text) return names;
    for (const String& line : JString::New(text).Split(u'\n')) {
        const String name = line.Trim();
        if (name.Length() > 0) names.insert(WithoutExtension(name));
    }
    return names;
}

bool IsProtected(const String& file) {
    if (!encrypt_ || file.Contains(u'/')) return false;
    if (Config::DEBUG && file == "save.bytes") return false;
    return file.EndsWith(".dat") || file.EndsWith(".bytes");
}

/// Best first, each with its final "/"; the last is no folder at all.
std::vector<String> LanguageFolders() {
    std::vector<String> folders;
    const Array<String> packFolders = Language::GetLanguagePackFolders();
    if (packFolders && Language::UseResourceLanguage()) {
        for (const String& folder : packFolders) {
            folders.push_back(folder + "/");
        }
    }
    folders.push_back(Language::GetFolder() + "/");
    folders.push_back("");
    return folders;
}

/// The same for densities: the device's own, the finer ones, then the coarser ones.
std::vector<String> DensityFolders() {
    std::vector<String> folders;
    for (int dpi = DeviceDensityClass(); dpi <= DPI_XHDPI; dpi++) {
        folders.emplace_back(At(DPI_FOLDERS, dpi));
    }
    for (int dpi = DeviceDensityClass() - 1; dpi >= DPI_LDPI; dpi--) {
        folders.emplace_back(At(DPI_FOLDERS, dpi));
    }
    folders.push_back("");
    return folders;
}

/// The folders that come between a name's folder and its file in its variants, density and then language, best
/// first, as they stand and in lower case. They are worked out again only when the language or its pack changes.
struct VariantFolders {
    int language = -1;
    bool packUsed = false;
    std::vector<String> pack;
    std::vector<std::u16string> plain;
    std::vector<std::u16string> lower;
};

const VariantFolders& CurrentVariantFolders() {
    static VariantFolders current;
    const Array<String> pack = Language::GetLanguagePackFolders();
    const bool packUsed = pack && Language::UseResourceLanguage();
    const int language = Language::Get();
    if (current.language == language && current.packUsed == packUsed &&
        (!packUsed || std::ranges::equal(pack, current.pack))) {
        return current;
    }
    current = {.language = language, .packUsed = packUsed};
    if (packUsed) current.pack.assign(pack.begin(), pack.end());
    for (const String& density : DensityFolders()) {
        for (const String& folder : LanguageFolders()) {
            const String between = density + folder;
            current.plain.emplace_back(between.Units());
            current.lower.emplace_back(between.ToLower().Units());
        }
    }
    return current;
}

}  // namespace

/// The reader's `exist` itself.
bool Exist(const String& file) {
    // Run on the calling thread: every caller holds the world lock, so none sees the list half filled, and the files
    // are the host's, which any thread may look at.
    if (!filelist_) filelist_ = LoadFileList();
    _init();
    if (filelist_->empty()) {
        // Whether `_getData` would find bytes, asked of the file without reading an archive of megabytes twice over:
        // it finds them when the file opens and fits an array.
        PackageFolders folders(false);
        return _getTextAsset(file, folders, [](const std::string& path) { return ReadableSize(path).has_value(); })
            .has_value();
    }
    const String name = Config::ConvertExtension(file).Trim();
    return filelist_->contains(name) || filelist_->contains(WithoutExtension(name));
}

Bytes GetData(const String& file) {
    const Bytes data = LoadBestVariant("", file);
    if (data && IsProtected(file)) Encrypter::Decode(data);
    return data;
}

Ref<InputStream> GetInputStream(const String& file) {
    if (!Exist(file)) return nullptr;
    // A listed file that no variant holds fails here, as a stream over no bytes does.
    return Make<ByteArrayInputStream>(GetData(file));
}

ListedFolders::ListedFolders() {
    ++listingScopes;
}

ListedFolders::~ListedFolders() {
    if (--listingScopes == 0) listedFolders.clear();
}

PackagedFile::PackagedFile(std::string path, int64_t size, bool scrambled)
    : path_(std::move(path)), size_(size), scrambled_(scrambled) {}

std::optional<PackagedFile> PackagedFile::Open(const String& file) {
    const Array<String> variants = GetAccessFilesList(file);
    return ui::Call([&]() -> std::optional<PackagedFile> {
        PackageFolders folders(true);
        for (const String& variant : variants) {
            std::optional<int64_t> size;
            const std::optional<std::string> path = _getTextAsset(variant, folders, [&](const std::string& found) {
                size = ReadableSize(found);
                return size.has_value();
            });
            if (path) return PackagedFile(*path, *size, IsProtected(file));
        }
        return std::nullopt;
    });
}

Bytes PackagedFile::Read(int64_t offset, int length) const {
    if (length < 0 || offset < 0 || offset > size_ - length) {
        throw EOFException(Concat("request[", length, "] at[", offset, "] of[", size_, "]"));
    }
    const Bytes piece = Bytes::ForOverwrite(length);
    const std::optional<size_t> count = ui::Call([&] { return host::ReadFileRange(path_, offset, piece.Span()); });
    if (count != static_cast<size_t>(length)) throw EOFException("The packaged file " + path_ + " has shrunk");
    if (scrambled_) Encrypter::DecodeAt(piece, offset);
    return piece;
}

Array<String> GetAccessFilesList(const String& file) {
    std::vector<String> variants;
    VisitAccessFiles(file, false, [&](std::u16string_view variant) {
        variants.emplace_back(variant);
        return false;
    });
    return Array<String>::From(variants);
}

bool VisitAccessFiles(const String& file, bool lowerCase, const std::function<bool(std::u16string_view)>& visit) {
    // Lower case maps unit by unit and makes no "/" and no space or control of any other unit, so the name can be
    // mapped before it is split.
    const String converted = Config::ConvertExtension(file);
    const String name = lowerCase ? converted.ToLower() : converted;
    std::u16string_view prefix;
    std::u16string_view leaf;
    std::u16string trimmed;
    const std::u16string_view units = name.Units();
    if (std::ranges::none_of(units, [](char16_t unit) { return unit <= u' '; })) {
        // No piece has a space or a control to trim: the folders are the name up to its last "/".
        const size_t slash = units.rfind(u'/');
        const size_t leafStart = slash == std::u16string_view::npos ? 0 : slash + 1;
        prefix = units.substr(0, leafStart);
        leaf = units.substr(leafStart);
    } else {
        // Each piece is trimmed of its spaces and controls.
        const Array<String> pieces = StringUtil::Split(name, "/");
        for (int index = 0; index + 1 < pieces.Length(); index++) {
            trimmed.append(pieces[index].Units()).push_back(u'/');
        }
        const size_t folderLength = trimmed.size();
        if (pieces.Length() > 0) trimmed.append(pieces[pieces.Length() - 1].Units());
        prefix = std::u16string_view(trimmed).substr(0, folderLength);
        leaf = std::u16string_view(trimmed).substr(folderLength);
    }

    const VariantFolders& folders = CurrentVariantFolders();
    std::u16string variant;
    for (const std::u16string& between : lowerCase ? folders.lower : folders.plain) {
        variant.assign(prefix);
        variant.append(between).append(leaf);
        if (visit(variant)) return true;
    }
    return false;
}

Bytes GetCustomResource(const String& customFolder, const String& file) {
    return LoadBestVariant(customFolder + "/", file);
}

void SetSecurity(const Array<int64_t>& crcTable, bool encrypt) {
    crcTable_ = crcTable;
    encrypt_ = encrypt;
}

void ClearFileList() {
    filelist_.emplace();
}

int GetDensityClass(float density, int previous) {
    const int dpi = ToInt(density * BASE_DPI + 0.5f);
    if (dpi >= XHDPI_FROM) return DPI_XHDPI;
    if (dpi >= HDPI_FROM) return DPI_HDPI;
    if (dpi >= MDPI_UNTIL && dpi < HDPI_FROM) return previous;
    return dpi >= MDPI_FROM ? DPI_MDPI : DPI_LDPI;
}

}  // namespace quorvel::AssetReader
