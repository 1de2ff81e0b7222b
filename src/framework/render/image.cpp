// Image: construction, queries, the place in an atlas, and the render tasks.
#include "framework/render/image.h"

#include <algorithm>

#include "framework/app/surface_base.h"
#include "framework/app/touch_component.h"
#include "framework/io/storage.h"
#include "framework/io/stream_util.h"
#include "framework/render/graphics.h"
#include "framework/render/image_atlas_manager.h"
#include "framework/render/offscreen.h"
#include "framework/render/resource_manager.h"
#include "framework/text/balloon.h"
#include "runtime/clock.h"
#include "runtime/thread.h"

namespace quorvel {
namespace {

/// What an image with a file reports as its width and height until it is loaded.
constexpr int UNLOADED_SIZE = 240;

// A worker sleeps this long before its first look at the frame's budget, then looks again every
// ASYNC_POLL_MILLIS. The budget decides only whether a creation may start: with 9 ms charged one
// still does, and if it takes 40 ms the total of 49 holds back later ones until the counter is
// reset.
constexpr int ASYNC_START_DELAY_MILLIS = 50;
constexpr int ASYNC_POLL_MILLIS = 10;
constexpr int ASYNC_FRAME_BUDGET_MILLIS = 9;

/// Keeps a scaled coordinate from falling just short of a whole number.
constexpr float TOUCH_ROUNDING = 0.01f;

/// One asynchronous creation at a time. Kept here rather than as a member: nothing outside this file takes it.
Monitor asyncImageLock_;

}  // namespace

// The task owns its balloon but refers to the off-screen target weakly, so a queued task does not
// keep the target alive. A null target is allowed.
Image::BalloonRenderTask::BalloonRenderTask(const quorvel::Balloon& balloon, float x, float y,
                                            quorvel::Offscreen* offscreen)
    : Balloon(Make<quorvel::Balloon>(balloon)), X(x), Y(y), Offscreen(offscreen ? RefOf(*offscreen) : nullptr) {}

Image::TouchTask::TouchTask(const Ref<SurfaceBase>& surface, Ref<TouchComponent> component)
    : Surface(surface), Component(std::move(component)) {
    // The loop goes through the member, as the parameter has been moved from. The component is
    // shared, not copied, so a second task built from it scales again: at a ratio of 150, a width
    // of 100 becomes 150 and then 225.
    for (int* value : {&Component->x, &Component->y, &Component->width, &Component->height}) {
        *value = ToInt(static_cast<float>(*value) * surface->scaleRatio_ / 100 + TOUCH_ROUNDING);
    }
}

// Puts the image at the head of the list: the former head becomes its older neighbour and is
// linked back to it.
Image::Image() : older_(std::exchange(newest_, this)) {
    if (older_ != nullptr) {
        older_->newer_ = this;
    }
}

Image::Image(Ref<host::Texture> texture) : Image() {
    SetTexture(std::move(texture));
}

Image::Image(Bytes src, Format format, Filter filter) : Image() {
    // The size must be read before src is moved away. If a damaged header throws here, the
    // delegated constructor has already finished, so the destructor runs and takes the image off
    // the list.
    const auto [width, height] = GetAreaSize(src);
    width_ = width;
    height_ = height;
    src_ = std::move(src);
    requestFormat_ = format;
    requestFilter_ = filter;
}

Image::Image(const String& file, Format format, Filter filter) : Image(file, nullptr, format, filter) {}

Image::Image(const String& file, const String& paletteFile, Format format, Filter filter)
    : Image(NO_RECORD, NO_RECORD, file, paletteFile, format, filter) {}

Image::Image(int rsId, int rcId, const String& file, const String& paletteFile, Format format, Filter filter)
    : Image() {
    // Nothing is opened here, so a missing file or record goes unnoticed until the image is
    // loaded.
    rsId_ = rsId;
    rcId_ = rcId;
    file_ = file;
    paletteFile_ = paletteFile;
    width_ = UNLOADED_SIZE;
    height_ = UNLOADED_SIZE;
    requestFormat_ = format;
    requestFilter_ = filter;
}

Image::Image(const Array<int>& rgb, int width, int height, Format format, Filter filter)
    : Image(Make<host::Texture2D>(width, height, ToTextureFormat(format, Format::RGB24), ToTextureFilter(filter))) {
    // Pixel writes need a texture, which the delegated constructor has set by now. No source is
    // kept, so these pixels cannot be made again once the texture is dropped.
    SetRGBPixels(0, 0, width, height, rgb);
}

Image::~Image() {
    Unlink();
}

// Joins the two neighbours: with A older than B and B older than C, removing B links C to A.
// Clearing the image's own links makes a repeated call harmless.
void Image::Unlink() {
    if (newest_ == this) {
        newest_ = older_;
    }
    if (older_ != nullptr) {
        older_->newer_ = newer_;
    }
    if (newer_ != nullptr) {
        newer_->older_ = older_;
    }
    older_ = nullptr;
    newer_ = nullptr;
}

std::vector<Ref<Image>> Image::All() {
    std::vector<Ref<Image>> all;
    for (Image* image = newest_; image != nullptr; image = image->older_) {
        // An image is on the list before its first Ref exists and until its destructor runs; Self
        // cannot give a Ref at either time, so such images are passed over.
        if (!image->weak_from_this().expired()) {
            all.push_back(Self(image));
        }
    }
    std::ranges::reverse(all);
    return all;
}

// The texture must not be null, and is read before it is moved. The cast relies on Format using
// the same numbers as the texture's format.
void Image::SetTexture(Ref<host::Texture> texture) {
    width_ = texture->GetWidth();
    height_ = texture->GetHeight();
    format_ = static_cast<Format>(texture->GetFormat());
    image_ = std::move(texture);
}

Ref<Image> Image::CreateImage(int width, int height, Format format, Filter filter) {
    const auto image = Make<Image>(
        Make<host::Texture2D>(width, height, ToTextureFormat(format, Format::RGB24), ToTextureFilter(filter)));
    image->isCreateImage_ = true;
    // Without a source, expiry would dispose the image, so it is locked before it is watched.
    image->lockExpiration_ = true;
    image->Watch();
    image->CountPixels(width * height);
    return image;
}

Ref<Image> Image::Load(const Bytes& data, Format format, Filter filter) {
    const auto image = Make<Image>(DecodeByteArray(data, format, filter));
    image->alphaType_ = GetAlphaType(data);
    return image;
}

Ref<Image> Image::Load(InputStream& stream, Format format, Filter filter) {
    return Load(StreamUtil::Read(stream), format, filter);
}

Ref<Image> Image::Load(const String& path, Format format, Filter filter) {
    return Load(Storage::Read(Storage::MEDIA_RESOURCE, false, path), format, filter);
}

Ref<Image> Image::CreateAsyncImage(CreateAsyncMethod method) {
    const auto image = Make<Image>();
    const auto create = [image, method = std::move(method)] {
        Thread::Sleep(ASYNC_START_DELAY_MILLIS);
        while (asyncImageTime_ > ASYNC_FRAME_BUDGET_MILLIS) {
            Thread::Sleep(ASYNC_POLL_MILLIS);
        }
        const Monitor::Guard guard(asyncImageLock_);
        const int64_t start = Clock::SteadyMillis();
        // Declared after the guard, so the time is added while the lock is still held, and also
        // when method throws. The clock starts after locking, so waiting for another creation is
        // not charged.
        const Finally charge([start] { asyncImageTime_ += Clock::SteadyMillis() - start; });
        ui::Run([&] { image->TakeOver(*method()); });
    };
    Make<Thread>(create)->Start();
    return image;
}

void Image::TakeOver(Image& made) {
    // The list links, held_ and countedPixels_ are left out because they belong to one object:
    // copied links would corrupt the list, and a copied share would count the same pixels twice.
    // The texture is shared, not duplicated.
    static_cast<OptimizeMap&>(*this) = made;
    image_ = made.image_;
    Resource = made.Resource;
    name_ = made.name_;
    width_ = made.width_;
    height_ = made.height_;
    format_ = made.format_;
    requestFormat_ = made.requestFormat_;
    requestFilter_ = made.requestFilter_;
    src_ = made.src_;
    optSrc_ = made.optSrc_;
    file_ = made.file_;
    paletteFile_ = made.paletteFile_;
    rsId_ = made.rsId_;
    rcId_ = made.rcId_;
    // The flags are those of keeping and expiry: the empty image keeps its own disposed flag, as nothing disposed it.
    useBin_ = made.useBin_;
    lockExpiration_ = made.lockExpiration_;
    checkCount_ = made.checkCount_;
    isCreateImage_ = made.isCreateImage_;
    isForceExpiration_ = made.isForceExpiration_;
    standardWidth_ = made.standardWidth_;
    standardHeight_ = made.standardHeight_;
    transparentColor_ = made.transparentColor_;
    alpha_ = made.alpha_;
    alphaType_ = made.alphaType_;
    renderQueue_ = made.renderQueue_;
    imageAtlasId_ = made.imageAtlasId_;
}

String Image::GetFullName() const {
    // The package is held only for this call; if it is gone, the plain name is returned. Folder
    // "ui" and name "button" give "ui/button".
    const Ref<ResourceManager> package = Resource.Lock();
    if (!package || package->GetFolderName().IsNullOrEmpty()) {
        return name_;
    }
    return package->GetFolderName() + "/" + name_;
}

String Image::ToString() const {
    return "[" + name_ + "] quorvel.tessel.ui.Image";
}

void Image::SetStandardResolution(int width, int height) {
    standardWidth_ = width;
    standardHeight_ = height;
}

Ref<host::Texture2D> Image::GetTexture2D() const {
    Ref<host::Texture2D> texture = As<host::Texture2D>(image_);
    // The cast gives null both for no texture and for another kind, so image_ tells the two apart.
    if (image_ && !texture) {
        throw InvalidOperationException("GetTexture2D was called for something other than a 2D texture");
    }
    return texture;
}

Ref<Graphics> Image::GetGraphics() {
    return ui::Call([this] { return image_ ? Make<Graphics>(Self(this)) : nullptr; });
}

bool Image::IsInAtlas() const {
    return atlasRegion_ && atlasRegion_->Valid;
}

Image::Result Image::SetImageAtlasId(int id) {
    ImageAtlasManager& atlases = ImageAtlasManager::GetInstance();
    if (!atlases.enable_) {
        return Result::Failure;
    }
    // The texture has to exist before it can move, and CheckUse does not throw, hence the test of
    // image_ at the end. The pixels leave the old atlas while imageAtlasId_ still names it. The
    // new id stays set even if the move then fails.
    CheckUse();
    atlases.AtlasToImage(*this);
    imageAtlasId_ = id;
    if (id == NO_ATLAS) {
        return Result::Success;
    }
    return image_ ? atlases.ImageToAtlas(id, Self(this)) : Result::Failure;
}

void Image::ReleaseTouchTasks() {
    for (const TouchTask& task : touchTasks_) {
        // Neither TouchTask nor AddTouchTask raises these counts, so whoever queues a task must
        // have done so. A component queued twice is counted down twice, and clearing the list
        // keeps a later call from doing it again.
        --task.Component->hasCount;
        if (task.Component->option) {
            --task.Component->option->hasCount;
        }
    }
    touchTasks_.clear();
}

}  // namespace quorvel
