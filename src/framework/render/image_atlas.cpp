// ImageAtlas: packing images, taking them out again, and compaction.
#include "framework/render/image_atlas.h"

#include <algorithm>
#include <new>

#include "framework/app/application.h"
#include "framework/base/log.h"
#include "framework/render/image_atlas_manager.h"

namespace quorvel {
namespace {

constexpr int TRANSPARENT_BLACK = 0;
/// In the order of skyline points and of images, one row weighs as much as this many columns.
constexpr int ROW_WEIGHT = 100;
/// A space scores this for each pixel of the corner that an image would leave over.
constexpr int64_t SPACE_SCORE_PER_PIXEL = 1001;
/// A space that scores less is taken without trying the skyline.
constexpr int64_t SPACE_SCORE_SNUG = 5000;

int SizeKey(int width, int height) {
    return width + height * ROW_WEIGHT;
}

int64_t SpaceScore(const AtlasRegion& space, const AtlasRegion& region) {
    return int64_t{space.Width - region.Width} * (space.Height - region.Height) * SPACE_SCORE_PER_PIXEL;
}

Ref<AtlasRegion> FindBestSpace(const std::vector<Ref<AtlasRegion>>& spaces, const AtlasRegion& region) {
    Ref<AtlasRegion> best;
    for (const Ref<AtlasRegion>& space : spaces) {
        const bool fits = space->Width >= region.Width && space->Height >= region.Height;
        if (fits && (!best || SpaceScore(*space, region) < SpaceScore(*best, region))) {
            best = space;
        }
    }
    return best;
}

/// True when the rectangle shares a pixel with the region; it takes the two rectangles as arguments, not the shared
/// array of eight numbers.
bool CheckHitRect(int x, int y, int width, int height, const AtlasRegion& region) {
    return region.X < x + width && x < region.X + region.Width && region.Y < y + height && y < region.Y + region.Height;
}

void TakePixels(AtlasRegion& region) {
    if (region.Pixels.empty()) {
        region.Pixels = region.Image->ReadTexels(0, 0, region.Width, region.Height);
    }
}

/// Drops the region's pixel copy. An image that has its pixels nowhere else gets them as a texture of its own.
void ReturnPixels(AtlasRegion& region) {
    const host::PixelVector pixels = std::exchange(region.Pixels, {});
    if (!region.Valid && !pixels.empty() && !region.Image->image_) {
        const auto texture = Make<host::Texture2D>(region.Width, region.Height);
        texture->SetPixels(pixels);
        region.Image->image_ = texture;
    }
}

}  // namespace

void AtlasRegion::Dispose() {
    if (Image) {
        // Mend: an image served from a prepared atlas borrows its texture; kept without the region, it would draw the
        // picture's top-left corner, another image's pixels, so it lets the texture go.
        if (Valid && Atlas && Image->image_ == Atlas->imgAtlas_->image_) {
            Image->Release();
        }
        Image->atlasRegion_ = nullptr;
    }
    Pixels = {};
    Valid = false;
    Hint = false;
    Atlas = nullptr;
    Image = nullptr;
}

Ref<ImageAtlas> ImageAtlas::CreateImageAtlas(int id, int width, int height, Image::Format format,
                                             Image::Filter filterMode) {
    width = Image::GetPowerOf2Value(width);
    height = Image::GetPowerOf2Value(height);
    const auto atlas = Make<ImageAtlas>();
    atlas->id_ = id;
    if (!ImageAtlasManager::GetInstance().isAtlasLoading_) {
        atlas->SetTextureImage(Make<Image>(
            Make<host::Texture2D>(width, height, Image::ToTextureFormat(format), Image::ToTextureFilter(filterMode))));
    }
    atlas->heightMap_.resize(static_cast<size_t>(std::max(width, 0)));
    // An atlas smaller than a cell still gets one cell: with none, the clamped cell range of every placement would
    // point before the grid.
    atlas->bspMap_.resize(static_cast<size_t>(std::max(height / BSP_HEIGHT, 1)));
    for (auto& row : atlas->bspMap_) {
        row.resize(static_cast<size_t>(std::max(width / BSP_WIDTH, 1)));
    }
    atlas->ResetLayout();
    return atlas;
}

void ImageAtlas::SetTextureImage(Ref<Image> image) {
    image->name_ = Concat("ImageAtlas", id_);
    imgAtlas_ = std::move(image);
}

Array<Ref<Image>> ImageAtlas::SortForAtlas(const Array<Ref<Image>>& images) {
    std::ranges::stable_sort(images, std::greater(), [](const Ref<Image>& image) {
        return image && image->imageAtlasId_ != Image::NO_ATLAS ? SizeKey(image->width_, image->height_) : 0;
    });
    return images;
}

bool ImageAtlas::Holds(const Image& image) const {
    return image.atlasRegion_ && image.atlasRegion_->Atlas == this;
}

Ref<AtlasRegion> ImageAtlas::AddRegion(const Ref<Image>& image, int width, int height) {
    const auto region = Make<AtlasRegion>();
    region->Atlas = Self(this);
    region->Image = image;
    region->Width = width;
    region->Height = height;
    regions_.push_back(region);
    image->atlasRegion_ = region;
    return region;
}

Ref<AtlasRegion> ImageAtlas::ImageToAtlas(const Ref<Image>& image) {
    if (Holds(*image)) {
        return image->atlasRegion_;
    }
    image->GetAlphaType();
    // Packing an image at its size is making its region and packing that.
    const Ref<AtlasRegion> region = AddRegion(image, image->width_, image->height_);
    Pack(region);
    if (region->Valid) {
        reservedApply_ = true;
        if (!ImageAtlasManager::GetInstance().LockApply) {
            Apply();
        }
    }
    return region;
}

void ImageAtlas::Apply() {
    imgAtlas_->Apply();
    reservedApply_ = false;
}

void ImageAtlas::Pack(const Ref<AtlasRegion>& region) {
    const Finally dropCopy([&] { ReturnPixels(*region); });
    region->Valid = false;
    if (PackByHint(*region)) {
        return;
    }
    change_ = true;
    const Ref<AtlasRegion> space = FindBestSpace(spaces_, *region);
    const bool snug = space && SpaceScore(*space, *region) < SPACE_SCORE_SNUG;
    if (snug || !PackOnSkyline(*region)) {
        if (!space) {
            return;
        }
        PackInSpace(*region, space);
    }
    RegistBSP(region);
}

bool ImageAtlas::PackByHint(AtlasRegion& region) {
    const auto found = hintRegions_.find(GetHintKey(region.Image->GetFullName(), region.Width, region.Height));
    if (found == hintRegions_.end()) {
        return false;
    }
    const AtlasRegion& hint = *found->second;
    region.Hint = true;
    region.X = hint.X;
    region.Y = hint.Y;
    if (hint.X != AtlasRegion::UNPLACED) {
        PlaceAt(region, hint.X, hint.Y);
    }
    return true;
}

bool ImageAtlas::PackOnSkyline(AtlasRegion& region) {
    const auto found = std::ranges::find_if(heightMap_, [&](const HeightPoint& point) {
        return point.X + region.Width <= imgAtlas_->width_ && point.Y + region.Height <= imgAtlas_->height_ &&
               !Collides(point, region.Width, region.Height);
    });
    if (found == heightMap_.end()) {
        return false;
    }
    PlaceAt(region, found->X, found->Y);
    for (HeightPoint& point : heightMap_) {
        if (point.X >= region.X && point.X < region.X + region.Width) {
            point.Y = region.Y + region.Height + MARGIN;
        }
    }
    std::ranges::stable_sort(heightMap_, {}, [](const HeightPoint& point) { return SizeKey(point.X, point.Y); });
    return true;
}

void ImageAtlas::PackInSpace(AtlasRegion& region, const Ref<AtlasRegion>& space) {
    PlaceAt(region, space->X, space->Y);
    UnregistBSP(space);
    std::erase(spaces_, space);
}

void ImageAtlas::PlaceAt(AtlasRegion& region, int x, int y) {
    // An image placed for the first time copies its own texture, whose data, if it gave its pixels up, is decoded
    // straight into the atlas. The alpha type is measured while the image still has that texture, on those pixels.
    const Ref<host::Texture2D> own =
        region.Pixels.empty() && !region.Image->IsInAtlas() ? As<host::Texture2D>(region.Image->image_) : nullptr;
    if (own && own != imgAtlas_->image_ && own->GetWidth() == region.Width && own->GetHeight() == region.Height) {
        imgAtlas_->WriteTexels(x, y, *own);
    } else {
        TakePixels(region);
        imgAtlas_->WriteTexels(x, y, region.Width, region.Height, region.Pixels);
    }
    region.Image->GetAlphaType(region.Pixels);
    region.X = x;
    region.Y = y;
    region.Valid = true;
    region.Image->Release();
}

/// The cell range is worked out in locals, in place of the shared rectangle `GetBspRect_Result`.
template <class Visit>
bool ImageAtlas::VisitCells(int x, int y, int width, int height, const Visit& visit) {
    const int left = std::max((x - MARGIN) / BSP_WIDTH, 0);
    const int top = std::max((y - MARGIN) / BSP_HEIGHT, 0);
    const int right = std::min((x + width + BSP_WIDTH) / BSP_WIDTH, static_cast<int>(bspMap_.front().size()) - 1);
    const int bottom = std::min((y + height + BSP_HEIGHT) / BSP_HEIGHT, static_cast<int>(bspMap_.size()) - 1);
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            if (visit(At(At(bspMap_, row), column))) {
                return true;
            }
        }
    }
    return false;
}

bool ImageAtlas::Collides(const HeightPoint& point, int width, int height) {
    const auto touches = [&](const Ref<AtlasRegion>& other) {
        return (other->Valid || other->Hint) &&
               CheckHitRect(point.X - MARGIN, point.Y - MARGIN, width + 2 * MARGIN, height + 2 * MARGIN, *other);
    };
    return VisitCells(point.X, point.Y, width, height,
                      [&](const auto& cell) { return std::ranges::any_of(cell, touches); });
}

void ImageAtlas::RegistBSP(const Ref<AtlasRegion>& region) {
    VisitCells(region->X, region->Y, region->Width, region->Height, [&](auto& cell) {
        cell.push_back(region);
        return false;
    });
}

void ImageAtlas::UnregistBSP(const Ref<AtlasRegion>& region) {
    VisitCells(region->X, region->Y, region->Width, region->Height, [&](auto& cell) {
        std::erase(cell, region);
        return false;
    });
}

void ImageAtlas::RaiseHeightMap() {
    int highest = 0;
    for (const HeightPoint& point : heightMap_) {
        highest = std::max(highest, point.Y);
    }
    for (HeightPoint& point : heightMap_) {
        point.Y = highest;
    }
    std::ranges::stable_sort(heightMap_, {}, &HeightPoint::X);
}

// Mend: an image served from a prepared atlas holds that atlas's texture, not one of its own; it gets its pixels
// copied too, or taken out it would draw nothing.
void ImageAtlas::AtlasToImage(Image& image) {
    if (!Holds(image) || !image.IsInAtlas() || image.isDisposed_) {
        RemoveAtlas(image);
        return;
    }
    const AtlasRegion& region = *image.atlasRegion_;
    const auto texture = Make<host::Texture2D>(region.Width, region.Height);
    texture->SetPixels(image.ReadTexels(0, 0, region.Width, region.Height));
    image.image_ = texture;
    RemoveAtlas(image);
}

void ImageAtlas::AtlasToImages() {
    for (const Ref<AtlasRegion>& region : std::vector(regions_)) {
        AtlasToImage(*region->Image);
    }
}

void ImageAtlas::RemoveAtlas(Image& image) {
    image.imageAtlasId_ = Image::NO_ATLAS;
    if (!Holds(image)) {
        return;
    }
    const Ref<AtlasRegion> region = image.atlasRegion_;
    UnregistBSP(region);
    // Mend: a prepared picture keeps its pixels, or the same image served from it again would be blank.
    const bool prepared = type_ == Types::Load && region->Hint;
    if (region->Valid && !prepared) {
        imgAtlas_->Clear(region->X, region->Y, region->Width, region->Height, TRANSPARENT_BLACK);
        change_ = true;
    }
    // Guards against overwritten pixels: a hint keeps the place for the image's return, which would land on any other
    // image packed into a space left there.
    if (region->Valid && !region->Hint) {
        spaces_.push_back(Make<AtlasRegion>(*region));
        spaces_.back()->Image = nullptr;
        RegistBSP(spaces_.back());
    }
    std::erase(regions_, region);
    region->Dispose();
}

void ImageAtlas::Compaction() {
    ui::Run([this] {
        if (!change_ || !ImageAtlasManager::GetInstance().enable_) {
            return;
        }
        const Finally finish([this] {
            for (const Ref<AtlasRegion>& region : regions_) {
                // Mend: a compaction that fails midway would leave the images not yet packed again with no pixels
                // anywhere; their copies become textures of their own, where the copy alone would just be dropped.
                ReturnPixels(*region);
            }
            Apply();
        });
        try {
            Repack();
            change_ = false;
        } catch (const std::bad_alloc&) {
            Log::Info("ImageAtlas.Compaction : OutOfMemory");
        }
    });
}

void ImageAtlas::Repack() {
    std::vector<Ref<AtlasRegion>> order;
    for (const Ref<AtlasRegion>& region : regions_) {
        TakePixels(*region);
        // Mend: an image with no pixels left to give (no texture and no valid place) stays out; packed, it would have
        // nothing to write, and the compaction would end in an exception.
        if (!region->Pixels.empty()) {
            order.push_back(region);
        }
    }
    // Stable: the order of a bubble sort that never swaps equal keys.
    std::ranges::stable_sort(order, std::greater(),
                             [](const Ref<AtlasRegion>& region) { return SizeKey(region->Width, region->Height); });
    for (const Ref<AtlasRegion>& region : regions_) {
        region->Valid = false;
    }
    ResetLayout();
    imgAtlas_->Clear(TRANSPARENT_BLACK);

    const auto packLeftOvers = [&] {
        for (const Ref<AtlasRegion>& region : order) {
            Pack(region);
        }
        std::erase_if(order, [](const Ref<AtlasRegion>& region) { return region->Valid; });
    };
    packLeftOvers();
    if (!order.empty()) {
        RaiseHeightMap();
        packLeftOvers();
    }
}

/// The rectangles of a hint go back into the grid and its skyline over the flat one, on a reset and on a compaction
/// alike: a compaction that forgot them would pack the other images over those that the hint placed.
void ImageAtlas::ResetLayout() {
    spaces_.clear();
    for (auto& row : bspMap_) {
        std::ranges::fill(row, std::vector<Ref<AtlasRegion>>());
    }
    for (size_t column = 0; column < heightMap_.size(); ++column) {
        heightMap_[column] = {static_cast<int>(column), 0};
    }
    if (hintRegions_.empty()) {
        return;
    }
    for (const auto& [key, hint] : hintRegions_) {
        if (hint->X != AtlasRegion::UNPLACED) {
            RegistBSP(hint);
        }
    }
    CopyHintSkyline();
}

void ImageAtlas::CopyHintSkyline() {
    std::copy_n(hintHeightMap_.begin(), std::min(hintHeightMap_.size(), heightMap_.size()), heightMap_.begin());
}

void ImageAtlas::Reset() {
    for (const Ref<AtlasRegion>& region : std::exchange(regions_, {})) {
        region->Dispose();
    }
    ResetLayout();
    change_ = false;
}

void ImageAtlas::Dispose() {
    hintRegions_.clear();
    hintHeightMap_.clear();
    const bool terminating = IApplication::instance_ && IApplication::instance_->termination_;
    if (type_ == Types::Create && !terminating) {
        AtlasToImages();
    }
    Reset();
    if (imgAtlas_) {
        imgAtlas_->Dispose();
    }
    type_ = Types::Create;
}

ImageAtlas::AtlasInfo ImageAtlas::GetAtlasInfo() const {
    AtlasInfo info;
    info.totalPixels = imgAtlas_->width_ * imgAtlas_->height_;
    info.totalImages = static_cast<int>(regions_.size());
    for (const Ref<AtlasRegion>& space : spaces_) {
        info.fragmentPixels += space->Width * space->Height;
    }
    for (const Ref<AtlasRegion>& region : regions_) {
        if (region->Valid) {
            info.usedPixels += region->Width * region->Height;
            ++info.atlasImages;
        }
    }
    return info;
}

}  // namespace quorvel
