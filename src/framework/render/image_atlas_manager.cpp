// Makes and fills the runtime atlases, and dumps them for developers.
#include "framework/render/image_atlas_manager.h"

#include <algorithm>

#include "framework/base/log.h"
#include "framework/io/storage.h"
#include "runtime/thread.h"

namespace quorvel {
namespace {

// Keeps the atlases in a vector indexed by id, where a slot may be null, and spreads images over
// them. A batch raises `LockApply`, sorts its images and places each through
// `Image::SetImageAtlasId`, spilling what does not fit into the following ids. `EndBatch` then
// lowers the flag and applies the atlases that put it off. Work on textures goes through `ui::Run`
// or `ui::Call`, which may nest, as when `CreateImageAtlas` calls `Dispose`. The helpers at the
// top write the developer dump, a set of pictures and text files for each atlas.
constexpr const char* DUMP_FOLDER = "atlas/";

using Images = std::vector<Ref<Image>>;

/// Returns the images that did not fit.
Images Place(int id, const Images& images) {
    // Null entries are skipped and an image that reports `Failure` is dropped. Collecting just
    // `Over` lets the retry loop of `ImageToAtlas` end once nothing but failures is left.
    Images over;
    for (const Ref<Image>& image : images) {
        if (image && image->SetImageAtlasId(id) == Image::Result::Over) {
            over.push_back(image);
        }
    }
    return over;
}

bool HasLayout(const ImageAtlas& atlas, int width, int height) {
    // An atlas without a picture matches no size, so `CheckAtlas` has it made anew when a size is
    // asked for.
    return atlas.imgAtlas_ && atlas.imgAtlas_->width_ == width && atlas.imgAtlas_->height_ == height;
}

void WriteDumpFile(const String& name, const Bytes& data) {
    Storage::Write(Storage::MEDIA_DATAFOLDER, false, name, data);
}

void WriteDumpText(const String& name, const String& text) {
    // Empty text leaves no file, so a list of misfits or duplicates in the folder has at least one
    // entry.
    if (!text.IsNullOrEmpty()) {
        WriteDumpFile(name, Bytes::From(text.Utf8()));
    }
}

void ResetDumpFolder() {
    Storage::Delete(Storage::MEDIA_DATAFOLDER, DUMP_FOLDER);
    WriteDumpFile(DUMP_FOLDER, nullptr);
}

void Dump(const Ref<ImageAtlas>& atlas) {
    if (!atlas || atlas->regions_.empty()) {
        return;
    }
    String over;
    String duplicates;
    std::map<String, int> occurrences;
    for (const Ref<AtlasRegion>& region : atlas->regions_) {
        const String name = region->Image->GetFullName();
        if (!region->Valid) {
            over += name + "\n";
        }
        // Testing for exactly 2 lists a key once, at its second region: three regions with one key
        // still give a single line.
        if (++occurrences[ImageAtlas::GetHintKey(name, region->Width, region->Height)] == 2) {
            duplicates += Concat(name, " (", region->Width, "x", region->Height, ")\n");
        }
    }
    const String base = DUMP_FOLDER + atlas->imgAtlas_->name_;
    WriteDumpFile(base + ".png", atlas->GetPng(true));
    WriteDumpFile(base + "_check.png", atlas->GetPng(false));
    WriteDumpText(base + ".txt", atlas->GetHint());
    WriteDumpText(base + "_over.txt", over);
    WriteDumpText(base + "_重複.txt", duplicates);
}

}  // namespace

ImageAtlasManager& ImageAtlasManager::GetInstance() {
    static ImageAtlasManager instance;
    return instance;
}

Ref<ImageAtlas> ImageAtlasManager::FindAtlas(int id) const {
    // A negative id, an id past the end and an empty slot all give null, so callers need one test.
    return id >= 0 && id < GetAtlasCount() ? GetAtlas(id) : nullptr;
}

void ImageAtlasManager::CreateImageAtlas(int id, int width, int height, Image::Format format,
                                         Image::Filter filterMode) {
    ui::Run([&] {
        if (!enable_) {
            return;
        }
        const Ref<ImageAtlas> old = FindAtlas(id);
        // An atlas of the `Create` type with the same size and texture format is emptied and kept.
        // The requested format is converted first, since the texture stores the host's format.
        if (old && old->type_ == ImageAtlas::Types::Create && HasLayout(*old, width, height) &&
            old->imgAtlas_->image_->GetFormat() == Image::ToTextureFormat(format)) {
            // The images must leave before `Reset` empties the atlas that holds their pixels.
            old->AtlasToImages();
            old->Reset();
            old->imgAtlas_->SetFilterMode(filterMode);
            return;
        }
        if (old && old->type_ == ImageAtlas::Types::Create) old->AtlasToImages();
        Dispose(id);
        if (id >= GetAtlasCount()) {
            // The vector grows to reach the id and leaves null slots between: id 3 with one atlas
            // present gives four slots, of which 1 and 2 stay empty.
            imageAtlas_.resize(static_cast<size_t>(id) + 1);
        }
        At(imageAtlas_, id) = ImageAtlas::CreateImageAtlas(id, width, height, format, filterMode);
    });
}

void ImageAtlasManager::CheckAtlas(int id, int size) {
    const Ref<ImageAtlas> atlas = FindAtlas(id);
    // A size below 1 accepts whatever atlas is there. Any other size must match exactly, or the
    // atlas is replaced by a square one.
    if (atlas && (size < 1 || HasLayout(*atlas, size, size))) {
        return;
    }
    const int side = size < 1 ? DEFAULT_SIZE : size;
    CreateImageAtlas(id, side, side, Image::Format::ARGB32, Image::Filter::Default);
}

Image::Result ImageAtlasManager::ImageToAtlas(int id, const Ref<Image>& image) {
    return ui::Call([&] { return PlaceOnUiThread(id, image); });
}

Image::Result ImageAtlasManager::PlaceOnUiThread(int id, const Ref<Image>& image) {
    try {
        CheckAtlas(id, 0);
        const Ref<AtlasRegion> region = GetAtlas(id)->ImageToAtlas(image);
        // A region that is not valid still counts as a success when it came from the hint;
        // otherwise the caller may try another atlas.
        return region->Valid || region->Hint ? Image::Result::Success : Image::Result::Over;
    } catch (const Exception& error) {
        Log::Info(error);
        return Image::Result::Failure;
    }
}

void ImageAtlasManager::ImageToAtlas(int id, int size, const Array<Ref<Image>>& images, const String& hint) {
    ImageToAtlas(id, 1, size, images, hint);
}

void ImageAtlasManager::ImageToAtlas(int id, int max, int size, const Array<Ref<Image>>& images, const String& hint) {
    LockApply = true;
    // Declared before the work, so that an exception on the way also lowers `LockApply` and
    // applies what was placed.
    const Finally endBatch([this] { EndBatch(); });
    // Disabled, no atlas is made and every image reports a failure, but an existing atlas still takes the hint and the
    // images are still sorted.
    CheckAtlas(id, size);
    if (const Ref<ImageAtlas> atlas = FindAtlas(id); atlas && !hint.IsNull()) {
        atlas->SetHint(hint);
    }
    ImageAtlas::SortForAtlas(images);

    Images over = Place(id, Images(images.begin(), images.end()));
    // Each atlas gets two tries, one before and one after `RaiseHeightMap`. With `id` 2 and `max`
    // 3 the atlases 2, 3 and 4 are tried; `current` then reaches 5 and the remaining images are
    // given up.
    for (int current = id; !over.empty();) {
        GetAtlas(current)->RaiseHeightMap();
        over = Place(current, over);
        if (over.empty() || ++current >= id + max) {
            break;
        }
        CheckAtlas(current, size);
        over = Place(current, over);
    }
}

void ImageAtlasManager::EndBatch() {
    // `LockApply` is a plain flag, not a counter: the first batch to end lowers it.
    LockApply = false;
    for (const Ref<ImageAtlas>& atlas : imageAtlas_) {
        if (atlas && atlas->reservedApply_) {
            atlas->Apply();
        }
    }
}

void ImageAtlasManager::AtlasToImage(Image& image) {
    ui::Run([&] {
        // The region is tested inside the callback, on the thread that then uses it. An image
        // outside an atlas is left alone.
        if (image.atlasRegion_) {
            image.atlasRegion_->Atlas->AtlasToImage(image);
        }
    });
}

void ImageAtlasManager::RemoveAtlas(Image& image) {
    ui::Run([&] {
        if (image.atlasRegion_) {
            image.atlasRegion_->Atlas->RemoveAtlas(image);
        }
    });
}

void ImageAtlasManager::Compaction(int id) {
    ui::Run([&] {
        for (const Ref<ImageAtlas>& atlas : imageAtlas_) {
            // The atlas's own `id_` is compared, so an unknown id does nothing.
            if (atlas && (id == ALL_ATLASES || atlas->id_ == id)) {
                atlas->Compaction();
            }
        }
    });
}

void ImageAtlasManager::Dispose() {
    ui::Run([&] {
        for (int id = GetAtlasCount() - 1; id >= 0; --id) {
            Dispose(id);
        }
    });
}

void ImageAtlasManager::Dispose(int id) {
    ui::Run([&] {
        if (const Ref<ImageAtlas> atlas = FindAtlas(id)) {
            atlas->Dispose();
            // The slot is cleared, not erased, so the other atlases keep their ids and
            // `GetAtlasCount` does not shrink.
            At(imageAtlas_, id) = nullptr;
        }
    });
}

void ImageAtlasManager::LoadImageAtlas(int id, const Ref<Image>& image, const String& hint,
                                       const Array<String>& excludeFiles) {
    if (!enable_) {
        return;
    }
    isAtlasLoading_ = true;
    LockApply = true;
    const Finally endBatch([this] {
        isAtlasLoading_ = false;
        EndBatch();
    });
    // The atlas is a square whose side is the longer edge rounded up to a power of two: a 700 x
    // 300 picture asks for 1024 x 1024.
    CheckAtlas(id, Image::GetPowerOf2Value(std::max(image->width_, image->height_)));
    GetAtlas(id)->Load(image, hint, excludeFiles);
    // Reached only if `Load` did not throw, while the two batch flags are lowered either way.
    loadAtlas_ = true;
}

Ref<Image> ImageAtlasManager::LoadImageFromAtlas(const String& file, const Bytes& data) {
    for (const Ref<ImageAtlas>& atlas : imageAtlas_) {
        // Slots are asked in id order and the first match wins.
        if (const Ref<Image> image = atlas ? atlas->LoadImageFromAtlas(file, data) : nullptr) {
            return image;
        }
    }
    return nullptr;
}

void ImageAtlasManager::SavePng() const {
    ResetDumpFolder();
    // The loop runs over a copy of the vector, so its iterators stay good even if the slots change
    // while files are written.
    std::ranges::for_each(std::vector(imageAtlas_), Dump);
}

void ImageAtlasManager::SavePng(int id) const {
    // The whole folder is reset here too, so the files of other atlases from an earlier dump are
    // gone afterwards. An unknown id leaves no pictures.
    ResetDumpFolder();
    Dump(FindAtlas(id));
}

}  // namespace quorvel
