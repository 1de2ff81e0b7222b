// ResourceManager: reading a package's lists and loading their entries in time slices.
#include <algorithm>
#include <map>

#include "framework/app/sound_base.h"
#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "framework/io/asset_reader.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/record_store.h"
#include "framework/render/image_atlas_manager.h"
#include "framework/render/resource_list.h"
#include "framework/render/resource_manager.h"
#include "framework/text/language.h"
#include "host/audio.h"
#include "host/script_probe.h"
#include "runtime/clock.h"
#include "runtime/thread.h"

namespace quorvel {
namespace {

using ResourceList::Entry;

/// A language pack's version of a list need only name what it replaces.
Array<String> CompleteFromBaseList(JarInflater& jar, const String& name, const Array<String>& lines) {
    const bool usedLanguage = Language::UseResourceLanguage();
    Language::UseResourceLanguage(false);
    const Finally restore([&] { Language::UseResourceLanguage(usedLanguage); });
    try {
        return ResourceList::Merge(lines, StringUtil::LoadStringArray(jar, name));
    } catch (const Exception& error) {
        Log::Info(error);
        return lines;
    }
}

Array<String> ReadList(JarInflater& jar, const String& name) {
    const Array<String> lines = name.IsNullOrEmpty() ? nullptr : StringUtil::LoadStringArray(jar, name);
    if (lines && Language::GetLanguagePackFolders()) {
        return ResourceList::Trimmed(CompleteFromBaseList(jar, name, lines));
    }
    return ResourceList::Trimmed(lines);
}

}  // namespace

/// One run of `LoadStart`.
class ResourceManager::Loader {
public:
    Loader(ResourceManager& package, JarInflater& jar) : package_(package), jar_(jar), firstLoad_(!package.loaded_) {}

    void Run() {
        PrepareSlots();
        // Speed only, no step of the load: a folder's package looks up each entry among some twenty variants, and its
        // clips are read ahead; every entry, and every failure, comes out as it would without them.
        const AssetReader::ListedFolders listed;
        const host::AudioClipReadAhead clips(ListClips());
        while (next_ < jobs_.size()) {
            ui::Run([this] { RunSlice(); });
        }
        if (firstLoad_) {
            package_.list_ = InSlotOrder();
            MoveSlotsToTheirIndexes();
        }
        LoadOptionFiles();
        if (ImageAtlasManager::GetInstance().enable_) FillAtlases();
    }

private:
    struct Job {
        int list;
        Entry entry;
    };

    /// Lists the jobs. Every entry loads into the slot of its own line; a completed first load then moves the slots to
    /// the entries' indexes.
    void PrepareSlots() {
        for (int list = 0; list < RES_COUNT; ++list) {
            const Array<String>& lines = At(package_.list_, list);
            const std::vector<Entry>& entries = At(entries_, list) =
                firstLoad_ ? ResourceList::Parse(lines) : AtTheirLines(lines);
            if (firstLoad_) {
                // Split in place until the load ends, when the entries take the order of their slots.
                Array<String> split(static_cast<int>(entries.size()));
                for (size_t line = 0; line < entries.size(); ++line) {
                    split[static_cast<int>(line)] = entries[line].text;
                }
                At(package_.list_, list) = split;
            }
            if (list <= RES_SOUND) {
                for (size_t line = 0; line < entries.size(); ++line) {
                    jobs_.push_back({list, {static_cast<int>(line), entries[line].text}});
                    At(finalSlots_, list).push_back(entries[line].slot);
                }
            }
        }
        if (firstLoad_) {
            package_.loadCnt_ = 0;
            package_.img = Array<Ref<Image>>(package_.list_[RES_IMAGE].Length());
            package_.seb = Array<Ref<Seb>>(package_.list_[RES_SEB].Length());
            package_.sound = Array<Ref<SoundBase>>(package_.list_[RES_SOUND].Length());
        }
    }

    /// The lists in the order of their slots; an index that names no slot fails here, when its slot is taken.
    std::array<Array<String>, RES_COUNT> InSlotOrder() const {
        std::array<Array<String>, RES_COUNT> lists;
        for (int list = 0; list < RES_COUNT; ++list) {
            At(lists, list) = ResourceList::InSlotOrder(At(entries_, list));
        }
        return lists;
    }

    /// Moves what each line loaded to the slot of its entry's index, in arrays as long as the lists in slot order.
    template <class T>
    static Array<T> InFinalSlots(const Array<T>& atLines, const std::vector<int>& slots, int count) {
        Array<T> moved(count);
        for (size_t line = 0; line < slots.size(); ++line) {
            moved[slots[line]] = atLines[static_cast<int>(line)];
        }
        return moved;
    }

    void MoveSlotsToTheirIndexes() {
        package_.img = InFinalSlots(package_.img, finalSlots_[RES_IMAGE], package_.list_[RES_IMAGE].Length());
        package_.seb = InFinalSlots(package_.seb, finalSlots_[RES_SEB], package_.list_[RES_SEB].Length());
        package_.sound = InFinalSlots(package_.sound, finalSlots_[RES_SOUND], package_.list_[RES_SOUND].Length());
    }

    static std::vector<Entry> AtTheirLines(const Array<String>& lines) {
        std::vector<Entry> entries;
        for (int line = 0; line < lines.Length(); ++line) {
            entries.push_back({line, lines[line]});
        }
        return entries;
    }

    /// The packaged clips that the sound entries will read, in their order.
    std::vector<String> ListClips() const {
        std::vector<String> clips;
        for (const Job& job : jobs_) {
            if (job.list != RES_SOUND || !package_.CheckFileEffective(job.entry.text)) {
                continue;
            }
            const String name = SoundName(job);
            if (const int kind = SoundKind(name); kind >= 0) {
                if (const String clip = SoundClipName(package_.directory_ + name, kind); !clip.IsNull()) {
                    clips.push_back(clip);
                }
            }
        }
        return clips;
    }

    static String SoundName(const Job& job) { return Config::ConvertExtension(GetFileName(job.entry.text).ToLower()); }

    /// The index of the name's extension in `SOUND_EXT`, or -1.
    static int SoundKind(const String& name) {
        const auto kind =
            std::ranges::find_if(SOUND_EXT, [&](const char* extension) { return name.EndsWith(extension); });
        return kind == SOUND_EXT.end() ? -1 : static_cast<int>(kind - SOUND_EXT.begin());
    }

    void RunSlice() {
        const int64_t start = Clock::SteadyMillis();
        while (next_ < jobs_.size()) {
            const Job& job = jobs_[next_++];
            const bool loaded = package_.CheckFileEffective(job.entry.text) && LoadEntry(job);
            // Mend: a later load of the deferred entries counts nothing, as the count goes on from the first load's:
            // counted again, the progress would pass its total (more than 100 %).
            if (firstLoad_) {
                ++package_.loadCnt_;
            }
            if (loaded && Clock::SteadyMillis() - start >= YieldTime) {
                return;
            }
        }
    }

    bool LoadEntry(const Job& job) {
        const String text = GetFileName(job.entry.text);
        switch (job.list) {
            case RES_IMAGE:
                return LoadImageEntry(ResourceList::ImageEntry(text), job.entry.slot);
            case RES_SEB:
                return LoadSebEntry(ResourceList::SebEntry(text), job.entry.slot);
            default:
                return LoadSoundEntry(SoundName(job), job.entry.slot);
        }
    }

    bool Records(int nameBit) const { return (package_.recordNameBits_ & nameBit) != 0; }

    /// A file the archive lacks fails its entry, which is logged as the entry's failure.
    Bytes ReadFile(const String& file) const {
        const Bytes data = jar_.GetData(file);
        if (!data) {
            throw IOException("the archive has no " + file);
        }
        return data;
    }

    bool LoadImageEntry(const ResourceList::ImageEntry& entry, int slot) {
        try {
            const Ref<Image> image = MakeImage(entry);
            if (!image) {
                throw IOException("no image was made of " + entry.file);
            }
            image->Resource = RefOf(package_);
            image->SetStandardResolution(entry.standardWidth, entry.standardHeight);
            image->renderQueue_ = entry.renderQueue;
            image->imageAtlasId_ = entry.atlasId;
            if (Records(NAME_IMAGE)) {
                image->name_ = entry.file;
            }
            package_.img[slot] = image;
            return true;
        } catch (const Exception& error) {
            Log::Error("loadImageに失敗:" + entry.file, error);
            ReportMissing(entry.file);
            return false;
        }
    }

    Ref<Image> MakeImage(const ResourceList::ImageEntry& entry) const {
        if (package_.rsId_ != Image::NO_RECORD) {
            return Make<Image>(package_.rsId_, package_.rcId_, entry.file, entry.paletteFile, entry.format,
                               entry.filter);
        }
        if (entry.fromResource) {
            return Make<Image>(jar_.GetDirectory() + entry.file, entry.paletteFile, entry.format, entry.filter);
        }
        if (!firstLoad_ && !jar_.Exist(entry.file)) {
            return nullptr;
        }
        const Bytes data = ReadFile(entry.file);
        if (const Ref<Image> prepared = entry.keepBytes ? nullptr : TakeFromLoadedAtlas(entry.file, data)) {
            return prepared;
        }
        if (!entry.paletteFile.IsNull()) {
            Image::OverwritePaletteData(data, jar_.GetData(entry.paletteFile));
        }
        if (!entry.keepBytes) {
            return LoadImage(data, entry.format, entry.filter);
        }
        const auto kept = Make<Image>(data, entry.format, entry.filter);
        kept->useBin_ = true;
        return kept;
    }

    Ref<Image> TakeFromLoadedAtlas(const String& file, const Bytes& data) const {
        ImageAtlasManager& atlases = ImageAtlasManager::GetInstance();
        if (!atlases.loadAtlas_) {
            return nullptr;
        }
        const String& folder = package_.folderName_;
        const Ref<Image> image =
            folder.IsNullOrEmpty() ? nullptr : atlases.LoadImageFromAtlas(folder + "/" + file, data);
        return image ? image : atlases.LoadImageFromAtlas(file, data);
    }

    bool LoadSebEntry(const ResourceList::SebEntry& entry, int slot) {
        try {
            Ref<Seb>& earlier = sebsByFile_[entry.file];
            const Ref<Seb> animation = earlier ? Make<Seb>(earlier) : LoadSeb(ReadFile(entry.file));
            if (!earlier) {
                earlier = animation;  // Later entries of the file copy the animation first read, not a copy.
            }
            if (Records(NAME_SEB)) {
                animation->name_ = entry.file;
            }
            animation->Resource = RefOf(package_);
            animation->Reverse(entry.reverseU, entry.reverseV);
            if (entry.cacheSize > 0) {
                animation->SetCacheSize(entry.cacheSize);
            }
            package_.seb[slot] = animation;
            return true;
        } catch (const Exception& error) {
            Log::Error("loadSebに失敗:" + entry.file, error);
            ReportMissing(entry.file);
            return false;
        }
    }

    bool LoadSoundEntry(const String& name, int slot) {
        const int kind = SoundKind(name);
        if (kind < 0) {
            return false;
        }
        try {
            const Ref<SoundBase> loaded = LoadSound(package_.directory_ + name, kind);
            if (loaded && Records(NAME_SOUND)) {
                loaded->name_ = name;
            }
            package_.sound[slot] = loaded;
            return true;
        } catch (const Exception& error) {
            Log::Error("loadSoundに失敗:" + name, error);
            return false;
        }
    }

    /// Tells the script probe, which only a scripted run listens to; a player sees nothing of it. A later load takes
    /// only what its archive happens to have.
    void ReportMissing(const String& file) const {
        if (firstLoad_) {
            host::probe::ReportMissingPicture(file);
        }
    }

    void LoadOptionFiles() const {
        for (int slot = 0; slot < package_.img.Length(); ++slot) {
            const Ref<Image>& image = package_.img[slot];
            const String file = image ? GetFileName(package_.list_[RES_IMAGE][slot]).Split(u',')[0] : "";
            // Mend: a name without "." has no option file: asked for one, it would fail the whole package's load.
            if (file.Contains(u'.') && jar_.Exist(Image::GetOptionFile(file))) {
                image->LoadOptimize(jar_.GetData(Image::GetOptionFile(file)), package_.img);
            }
        }
    }

    void FillAtlases() const {
        std::map<int, std::vector<Ref<Image>>> byAtlas;
        for (const Ref<Image>& image : package_.img) {
            if (image && image->imageAtlasId_ != Image::NO_ATLAS && !image->atlasRegion_) {
                byAtlas[image->imageAtlasId_].push_back(image);
            }
        }
        for (const auto& group : byAtlas) {
            ui::Run([&] {
                ImageAtlasManager::GetInstance().ImageToAtlas(group.first, -1, Array<Ref<Image>>::From(group.second),
                                                              nullptr);
            });
        }
    }

    ResourceManager& package_;
    JarInflater& jar_;
    bool firstLoad_;
    std::vector<Job> jobs_;
    std::array<std::vector<Entry>, RES_COUNT> entries_;       ///< By list, each line's entry and slot.
    std::array<std::vector<int>, RES_SOUND + 1> finalSlots_;  ///< By list and line, the slot of each entry's index.
    size_t next_ = 0;
    std::map<String, Ref<Seb>> sebsByFile_;
};

void ResourceManager::Load(const Bytes& data, int m3dVer) {
    JarInflater jar(data);
    Load(jar, m3dVer);
}

void ResourceManager::Load(const String& directory, int m3dVer) {
    const int extension = directory.LastIndexOf(u'.');
    JarInflater jar(extension < 0 ? directory : directory.Substring(0, extension));
    Load(jar, m3dVer);
}

void ResourceManager::LoadEmbedded(const String& name) {
    JarInflater jar({}, name);
    Load(jar);
}

void ResourceManager::Load(int rsId, int rcId, int m3dVer) {
    JarInflater jar(RecordStore::ReadRecord(rsId, rcId));
    rsId_ = rsId;
    rcId_ = rcId;
    LoadReady(jar);
    LoadStart(jar, m3dVer);
}

void ResourceManager::Load(JarInflater& jar, int m3dVer) {
    // Mend: a load from another archive forgets the record, or its images would read a record that lacks their files
    // and draw nothing. The images made from the record keep their own.
    rsId_ = rcId_ = Image::NO_RECORD;
    LoadReady(jar);
    LoadStart(jar, m3dVer);
}

void ResourceManager::LoadReady(const Bytes& data) {
    JarInflater jar(data);
    LoadReady(jar);
}

void ResourceManager::LoadReady(JarInflater& jar) {
    if (loaded_) {
        return;
    }
    Dispose(false);
    if (const String folder = jar.GetDirectory(); !folder.IsNull()) {
        directory_ = "Data/" + Config::ROOT_FOLDER + folder;
        if (folderName_.IsNull()) {
            SetFolderName(folder);
        }
    }
    for (int type = 0; type < RES_COUNT; ++type) {
        SetLoadFileList(type, ReadList(jar, At(listFile_, type)));
    }
}

void ResourceManager::SetLoadFileList(int type, const Array<String>& list) {
    Array<String>& lines = At(list_, type);
    loadNum_ -= lines.Length();
    lines = ResourceList::Trimmed(list);
    loadNum_ += lines.Length();
}

void ResourceManager::LoadStart(const Bytes& data, int m3dVer) {
    JarInflater jar(data);
    LoadStart(jar, m3dVer);
}

void ResourceManager::LoadStart(JarInflater& jar, int /*m3dVer*/) {
    const Ref<ResourceManager> self = Self(this);
    all_.push_back(self);
    Loader(*this, jar).Run();
    loaded_ = true;
}

}  // namespace quorvel
