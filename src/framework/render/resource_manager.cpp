// ResourceManager: access, disposal, the tasks over all images, and the cache of open archives.
#include "framework/render/resource_manager.h"

#include <algorithm>
#include <vector>

#include "framework/app/sound_ogg.h"
#include "framework/base/config.h"
#include "framework/base/data_error.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/record_store.h"
#include "runtime/clock.h"
#include "runtime/thread.h"

namespace quorvel {
namespace {

constexpr int64_t TASK_SLICE_MILLIS = 200;

/// An open archive of a record-store package. It and the cache live in this file, in place of a nested type and a
/// static member of the package, as nothing else reads them.
struct JarCache {
    int RsId;
    int RcId;
    Ref<JarInflater> Jar;
};

/// The archives opened since the end of the last draw pass.
std::vector<JarCache> jarCache_;

String ResolveListName(const String& name, const char* byDefault) {
    if (name.IsNull()) {
        return byDefault;
    }
    // Null has to be handled before this, since IsNullOrEmpty holds for it too. A dot anywhere
    // counts as an extension: "pics" becomes "pics.inf", "pics.v2" stays.
    return name.IsNullOrEmpty() || name.Contains(u'.') ? name : name + ".inf";
}

/// Such an entry is left for a later load, from another archive.
bool IsDeferred(const String& file) {
    return file.StartsWith("../") || file.StartsWith("..\\");
}

template <class T, class Action>
void ForEachInSlices(Array<Ref<T>> things, const Action& action) {
    if (things.Length() == 0) {
        return;
    }
    ResourceManager::StartAsyncTask(TASK_SLICE_MILLIS, [&](int index) {
        // A null slot, left by an entry that failed to load, is skipped but still returns true, so
        // it does not end the walk. The end is the first index past the array.
        if (index < things.Length() && things[index]) {
            action(*things[index]);
        }
        return index < things.Length();
    });
}

void KeepEncodedData(Image& image) {
    // Images of the same record share one open archive through the cache, so a walk over a package
    // reads its record once as long as the cache is not closed in between.
    const Ref<JarInflater> jar = ResourceManager::OpenJarCache(image.rsId_, image.rcId_);
    image.src_ = jar->GetData(image.file_);
    if (!image.paletteFile_.IsNull()) {
        Image::OverwritePaletteData(image.src_, jar->GetData(image.paletteFile_));
    }
    const String optionFile = Image::GetOptionFile(image.file_);
    // Set to null when the archive has no option file, so that no earlier bytes stay behind.
    image.optSrc_ = jar->Exist(optionFile) ? jar->GetData(optionFile) : nullptr;
}

}  // namespace

ResourceManager::ResourceManager(const String& imgList, const String& sebList, const String& sndList,
                                 const String& figList, const String& actList, const String& texList,
                                 const String& grpList)
    : listFile_{imgList, sebList, sndList, figList, actList, texList, grpList} {
    // Pairs each name with the default at the same position, so the constructor's initialiser must
    // keep the order of the `RES_` numbers.
    std::ranges::transform(listFile_, LIST_FILE, listFile_.begin(), ResolveListName);
    _init(false);
}

// Drops the arrays without disposing what is in them; Dispose does that first. Clearing `loaded_`
// makes CheckFileEffective accept the plain entries again. The folder name and the record numbers
// are kept.
void ResourceManager::_init(bool keepFileList) {
    img = Array<Ref<Image>>(0);
    seb = Array<Ref<Seb>>(0);
    sound = Array<Ref<SoundBase>>(0);
    if (!keepFileList) {
        list_.fill(Array<String>(0));
    }
    loaded_ = false;
    loadNum_ = 0;
    loadCnt_ = 0;
    CustomImages.clear();
}

void ResourceManager::Dispose(bool keepFileList) {
    // The entry in `all_` may be the last reference to this package. Without this one, the erase
    // could destroy the object before `_init` writes to it. Locking a weak reference gives null,
    // rather than throwing, for a package that no Ref owns.
    const auto keepAlive = weak_from_this().lock();
    ForEachInSlices(sound, [](SoundBase& thing) { thing.Dispose(); });
    ForEachInSlices(seb, [](Seb& thing) { thing.Dispose(); });
    ForEachInSlices(img, [](Image& thing) { thing.Dispose(); });
    // A package that is not listed has nothing to erase, and erasing end() would be undefined.
    if (const auto listed = std::ranges::find(all_, this, &Ref<ResourceManager>::Get); listed != all_.end()) {
        all_.erase(listed);
    }
    _init(keepFileList);
}

Ref<Image> ResourceManager::LoadImage(const Bytes& src, Image::Format format, Image::Filter filterMode) {
    return Image::Load(src, format, filterMode);
}

Ref<Image> ResourceManager::LoadImage(InputStream& stream, Image::Format format, Image::Filter filterMode) {
    return Image::Load(stream, format, filterMode);
}

Ref<Seb> ResourceManager::LoadSeb(const Bytes& src) {
    return Make<Seb>(src);
}

Ref<Seb> ResourceManager::LoadSeb(InputStream& stream) {
    return Make<Seb>(stream);
}

Ref<SoundBase> ResourceManager::LoadSound(const String& file, int format) {
    return format == SOUND_OGG ? SoundOGG::Load(Config::ConvertExtension(file)) : nullptr;
}

String ResourceManager::SoundClipName(const String& file, int format) {
    // Has to convert the name just as LoadSound does, or a clip read ahead would not be the one
    // that is then asked for.
    return format == SOUND_OGG ? SoundOGG::ClipName(Config::ConvertExtension(file)) : nullptr;
}

Ref<SoundBase> ResourceManager::LoadSound(const Bytes& /*src*/, int /*format*/) {
    throw Exception("loadSound:バイナリからのロードは対応していません。");
}

Ref<SoundBase> ResourceManager::LoadSound(InputStream& /*stream*/, int /*format*/) {
    throw Exception("loadSound:ストリームからのロードは対応していません。");
}

Ref<Image> ResourceManager::GetImage(int texId) const {
    const auto custom = CustomImages.find(texId);
    // A custom image that is null or disposed counts as absent. The index must then lie within
    // `img`, and the result may be null if that slot failed to load.
    if (custom != CustomImages.end() && custom->second && !custom->second->isDisposed_) {
        return custom->second;
    }
    return img[texId];
}

void ResourceManager::SetFolderName(const String& folderName) {
    if (folderName.IsNull()) {
        folderName_ = nullptr;
        return;
    }
    // A dot takes precedence over a slash: "data/pack.bin" gives "data/pack", and "data/pack"
    // gives "data". With neither, the whole name is kept.
    const int end = folderName.LastIndexOf(folderName.Contains(u'.') ? u'.' : u'/');
    folderName_ = end < 0 ? folderName : folderName.Substring(0, end);
}

String ResourceManager::GetFileName(const String& file) {
    // For a plain entry the -1 makes the substring start at 0, so "sub/a.png" keeps its folder,
    // while "../common/a.png" becomes "a.png".
    const int folderEnd = IsDeferred(file) ? std::max(file.LastIndexOf(u'\\'), file.LastIndexOf(u'/')) : -1;
    return file.Substring(folderEnd + 1).Trim();
}

bool ResourceManager::CheckFileEffective(const String& file) const {
    // The first load takes the plain entries and later ones the "../" entries, as `loaded_` flips
    // the comparison. Empty entries are refused in both.
    return !file.IsNullOrEmpty() && IsDeferred(file) == loaded_;
}

void ResourceManager::CheckContent(const String& file) const {
    const auto check = [&](const char* kind, const Array<String>& list, const auto& slots) {
        // Deferred entries are not counted, so a package that lists nothing but "../" names passes
        // before they are loaded.
        const auto listed = std::ranges::count_if(
            list, [](const String& entry) { return !entry.IsNullOrEmpty() && !IsDeferred(entry); });
        // This also holds for an array of no slots, so a list with entries whose array was never
        // filled is reported too.
        const bool none = std::ranges::none_of(slots, [](const auto& slot) { return slot != nullptr; });
        if (listed > 0 && none) throw DataErrorException(file, Concat("none of its ", listed, " ", kind, " loaded"));
    };
    check("pictures", At(list_, RES_IMAGE), img);
    check("animations", At(list_, RES_SEB), seb);
    // Its animations would draw pictures that it does not have, as when its own list of them is lost.
    const bool ownsPictures = !At(listFile_, RES_IMAGE).IsNullOrEmpty();
    const bool animated = std::ranges::any_of(seb, [](const Ref<Seb>& animation) { return animation != nullptr; });
    if (ownsPictures && animated && img.Length() == 0) throw DataErrorException(file, "its list of pictures is lost");
}

Ref<ResourceManager> ResourceManager::SetRecordNameBits(int bits) {
    recordNameBits_ = bits;
    return Self(this);
}

void ResourceManager::UseAllImages() {
    ForEachInSlices(img, [](Image& image) { image.Use(); });
}

void ResourceManager::UnuseAllImages() {
    ForEachInSlices(img, [](Image& image) { image.Unuse(); });
}

// A record-store package is told by its images' own record, which they keep while the package forgets its own after
// the load.
void ResourceManager::LoadJarImages() {
    ForEachInSlices(img, [](Image& image) {
        // Images that keep their bytes get them from the record without being decoded here; the
        // others are put to use now and locked against expiry.
        if (image.useBin_ && image.rsId_ != Image::NO_RECORD) {
            KeepEncodedData(image);
        } else {
            image.Use();
            image.lockExpiration_ = true;
        }
    });
}

void ResourceManager::DisposeJarImages() {
    ForEachInSlices(img, [](Image& image) {
        image.Unuse();
        // Bytes are dropped just for images with a record, from which KeepEncodedData can fetch
        // them again.
        if (image.rsId_ != Image::NO_RECORD) {
            image.src_ = nullptr;
            image.optSrc_ = nullptr;
        }
        image.lockExpiration_ = true;
    });
}

void ResourceManager::StartAsyncTask(int64_t yieldTime, const AsyncProcessMethod& method) {
    // Lives outside the slices, which capture it by reference, so each slice resumes where the
    // last one stopped.
    int index = 0;
    const auto runSlice = [&] {
        const int64_t start = Clock::SteadyMillis();
        while (method(index)) {
            ++index;
            // Checked after a step, so every slice gets at least one step done even with a
            // `yieldTime` of 0, and a long step can overrun it. Returning true asks for another
            // slice, which gives the UI thread back in between.
            if (Clock::SteadyMillis() - start >= yieldTime) {
                return true;
            }
        }
        return false;
    };
    for (bool more = true; more;) {
        more = ui::Call(runSlice);
    }
}

Ref<JarInflater> ResourceManager::OpenJarCache(int rsId, int rcId) {
    for (const JarCache& cached : jarCache_) {
        if (cached.RsId == rsId && cached.RcId == rcId) return cached.Jar;
    }
    // Cached only once it is built, so a record that fails to read leaves no entry behind. The
    // caller shares the archive with the cache and must not read from it after CloseJarCache.
    const auto jar = Make<JarInflater>(RecordStore::ReadRecord(rsId, rcId));
    jarCache_.push_back({rsId, rcId, jar});
    return jar;
}

void ResourceManager::CloseJarCache() {
    for (auto cached = jarCache_.rbegin(); cached != jarCache_.rend(); ++cached) {
        // Closed explicitly, latest first, because clearing the cache only drops its references
        // and a caller may still hold one.
        cached->Jar->Close();
    }
    jarCache_.clear();
}

}  // namespace quorvel
