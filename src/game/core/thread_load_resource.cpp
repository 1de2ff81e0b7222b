/*
 * Loads each listed package in a pool job, then puts the images of the packed ones into atlases,
 * either where earlier hint data places them or by packing from scratch, and returns new hint
 * data. The configuration is shared: `Init` resets it, so the registering calls belong after it,
 * and `Load` works on a copy. Packing starts once the pool has drained, since it collects the
 * images from the stored packages. It borrows the caller's progress counters and then restores
 * them.
 */
#include "game/core/thread_load_resource.h"

#include <bit>
#include <map>
#include <set>

#include "framework/base/log.h"
#include "framework/io/record_store.h"
#include "framework/render/image_atlas_manager.h"
#include "framework/render/resource_manager.h"
#include "game/core/exchange_sort.h"
#include "game/core/save_slots.h"
#include "game/core/thread_pool.h"

namespace game::ThreadLoadResource {
namespace {

using Images = ImageAtlasUtil::Images;

constexpr int ATLAS_SIZE_MIN = 256;
constexpr int MODEL_VERSION = 3;
constexpr std::array PACKING_COLOR = {128, 255, 128};

struct Setup {
    /// None until `Init` gives one.
    std::optional<std::vector<PackageEntry>> loadList_;
    GetResourceManager getRes_;
    SetResourceManager setRes_;
    LoadImage loadImg_;
    LoadSound loadSound_;
    int rsSndId_ = -1;
};

Setup& GetSetup() {
    static Setup setup;
    return setup;
}

/// The images of one package that may go into its atlases.
struct Batch {
    int atlasSize = 0;
    Images all;     ///< Every image of the package.
    Images images;  ///< Those whose names no other image shares.

    /// Those that are small enough.
    Vector<Ref<Image>> GetFitting() const {
        Vector<Ref<Image>> fitting;
        for (const Ref<Image>& image : images) {
            // Both comparisons are strict: a 256 by 100 image does not fit an atlas of 256.
            if (image->Width() < atlasSize && image->Height() < atlasSize) fitting.Add(image);
        }
        return fitting;
    }
};

void AdjustAtlasSize(PackageEntry& entry) {
    // The minimum is tested before the rounding, so 200 throws although it would round up to 256,
    // while 300 passes and becomes 512.
    if (entry.atlasSize < ATLAS_SIZE_MIN) throw Exception(Log::Info("アトラスサイズは256以上に設定してください"));
    const int size = AdjustImgSize(entry.atlasSize);
    if (size == entry.atlasSize) return;
    Log::Info(Concat("rsId ", entry.rsId, " のアトラスサイズ調整 ", entry.atlasSize, " → ", size));
    entry.atlasSize = size;
}

void LoadResource(int rsId) {
    const Setup setup = GetSetup();
    // The old package is disposed of before the new one is filled, and the new one is registered
    // at the end, once its loading has succeeded.
    if (const Ref<ResourceManager> old = setup.getRes_(rsId)) old->Dispose();
    const auto package = Make<ResourceManager>();
    if (rsId == setup.rsSndId_) {
        setup.loadSound_(*package);
    } else if (setup.loadImg_) {
        setup.loadImg_(rsId, *package);
    } else {
        package->Load(RecordStore::ReadRecord(RS_RESOURCE, rsId), MODEL_VERSION);
    }
    setup.setRes_(rsId, package);
}

/// A hint knows an image by its name alone, so the images that share one are left out.
std::vector<Batch> CollectBatches(const Setup& setup) {
    std::vector<Batch> batches;
    std::map<String, int> uses;
    for (const PackageEntry& entry : *setup.loadList_) {
        if (!entry.IsPacked()) continue;
        Batch& batch = batches.emplace_back(Batch{entry.atlasSize, {}});
        for (const Ref<Image>& image : setup.getRes_(entry.rsId)->img) {
            if (!image) continue;
            batch.all.push_back(image);
            batch.images.push_back(image);
            // The first use of a name passes silently. With three images of one name the log gets
            // two lines, yet the count of 3 removes all three below.
            if (++uses[image->GetName()] == 1) continue;
            Log::Info(Concat("rsId : ", entry.rsId, " ", image->GetName(),
                             " は画像名が重複してるためアトラス化しません"));  // not shown
        }
    }
    // Removal waits until the counts are complete, because a later package can repeat a name from
    // an earlier one.
    for (Batch& batch : batches) {
        std::erase_if(batch.images, [&](const Ref<Image>& image) { return uses[image->GetName()] > 1; });
    }
    return batches;
}

/// The pool job that puts an image into the atlas that its hint names.
void SetImageAtlas(const Ref<Image>& image, int id) {
    image->SetImageAtlasId(id);
}

void PackByHints(const std::vector<Batch>& batches, int& loadCnt) {
    for (const Batch& batch : batches) {
        const std::vector<std::pair<Ref<Image>, int>> images = ImageAtlasUtil::GetImgList(batch.all);
        for (const auto& [image, id] : images) {
            ThreadPool::QueueThread([image, id] { SetImageAtlas(image, id); });
        }
        LoadWait(loadCnt, static_cast<int>(images.size()));
    }
}

/// The largest images go first. Every package starts an atlas, and goes on to another when that is full.
void PackAfresh(const std::vector<Batch>& batches, int& loadCnt) {
    // Ids are counted across packages: the first atlas is 0, and a new package takes the next
    // number instead of starting over.
    int id = -1;
    const auto startAtlas = [&](int size) {
        ImageAtlasManager::GetInstance().CreateImageAtlas(++id, size, size, Image::Format::ARGB32,
                                                          Image::Filter::Default);
    };
    const auto area = [](const Ref<Image>& image) { return image->Width() * image->Height(); };
    for (const Batch& batch : batches) {
        startAtlas(batch.atlasSize);
        for (const Ref<Image>& image : Sort(true, batch.GetFitting(), area)) {
            // Every image packed here is narrower and lower than the atlas, so an empty one always takes it.
            while (image->SetImageAtlasId(id) == Image::Result::Over) {
                startAtlas(batch.atlasSize);
            }
            loadCnt++;
        }
    }
}

void Pack(const Setup& setup, const Bytes& atlasDat, int& loadCnt, int& loadMax) {
    const std::vector<Batch> batches = CollectBatches(setup);
    const auto isHinted = [&](const Batch& batch) { return ImageAtlasUtil::Check(batch.atlasSize, batch.images); };
    // One batch that fails the check sends all of them to fresh packing; the two modes are not
    // mixed within a run.
    const bool hinted = ImageAtlasUtil::Load(atlasDat, *setup.loadList_) && std::ranges::all_of(batches, isHinted);
    if (hinted) {
        Log::Info("[ use hint mode ]");
        ImageAtlasUtil::SetHint();
    }

    // The counters are copied here, before they are reset, and come back even when packing throws.
    const Finally giveCountersBack([&, count = loadCnt, max = loadMax] {
        LOAD_ATLAS_COLOR.reset();
        loadCnt = count;
        loadMax = max;
    });
    int images = 0;
    for (const Batch& batch : batches) {
        images += batch.GetFitting().Size();
    }
    // With nothing to pack, the bar keeps the caller's figures instead of showing a maximum of 0.
    if (images > 0) {
        LOAD_ATLAS_COLOR = PACKING_COLOR;
        loadCnt = 0;
        loadMax = images;
    }

    if (hinted) {
        PackByHints(batches, loadCnt);
    } else {
        PackAfresh(batches, loadCnt);
    }
}

}  // namespace

void Init(std::vector<PackageEntry> list, GetResourceManager get, SetResourceManager set) {
    Setup& setup = GetSetup();
    // The members not named here fall back to their defaults, so the sound id is -1 again.
    setup = {std::move(list), std::move(get), std::move(set), nullptr, nullptr};
    for (PackageEntry& entry : *setup.loadList_) {
        if (entry.IsPacked()) AdjustAtlasSize(entry);
    }
    std::set<int> ids;
    for (const PackageEntry& entry : *setup.loadList_) {
        if (!ids.insert(entry.rsId).second) throw Exception("リストの中に同じリソースIDがあります");
    }
}

void RegistGetFunc(GetResourceManager get) {
    GetSetup().getRes_ = std::move(get);
}

void RegistSetFunc(SetResourceManager set) {
    GetSetup().setRes_ = std::move(set);
}

void RegistLoadImage(LoadImage img) {
    GetSetup().loadImg_ = std::move(img);
}

void RegistLoadSound(int rsId, LoadSound sound) {
    GetSetup().rsSndId_ = rsId;
    GetSetup().loadSound_ = std::move(sound);
}

Bytes Load(const Bytes& atlasDat, int& loadCnt, int& loadMax) {
    const Setup setup = GetSetup();
    if (!setup.loadList_ || !setup.getRes_ || !setup.setRes_) throw Exception("必須情報が設定されていません");
    for (const PackageEntry& entry : *setup.loadList_) {
        ThreadPool::QueueThread([rsId = entry.rsId] { LoadResource(rsId); });
    }
    // A failed job makes this wait throw, so packing does not begin on an incomplete set.
    LoadWait(loadCnt, static_cast<int>(setup.loadList_->size()));
    Pack(setup, atlasDat, loadCnt, loadMax);
    return ImageAtlasUtil::Save(*setup.loadList_);
}

void LoadWait(int& count, int max) {
    // Progress is the fall in the number of pending jobs. From a count of 10 with 3 pending, one
    // job left gives 10 + 3 - 1 = 12.
    const int start = count;
    const int pending = ThreadPool::GetWorkCount();
    // The pool is polled without pause; each look yields the world lock, so that the pool's threads may run.
    ThreadPool::Wait([&] { count = std::max(count, start + pending - ThreadPool::GetWorkCount()); });
    count = start + max;
}

int AdjustImgSize(int size) {
    // `bit_ceil` keeps a power of two as it is: 256 stays 256, 257 becomes 512. Sizes below 1 are
    // caught before the cast, which would turn a negative one into a huge number.
    return size < 1 ? 0 : static_cast<int>(std::bit_ceil(static_cast<unsigned>(size)));
}

int pow(int x, int y) {
    int result = 1;
    for (int left = y; left > 0; left--) {
        result *= x;
    }
    return result;
}

}  // namespace game::ThreadLoadResource
