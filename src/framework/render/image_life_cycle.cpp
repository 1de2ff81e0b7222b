// Image: making the texture from its source, giving it back, and expiry.
#include <algorithm>
#include <new>

#include "framework/base/config.h"
#include "framework/base/log.h"
#include "framework/io/jar_inflater.h"
#include "framework/io/storage.h"
#include "framework/render/image.h"
#include "framework/render/image_atlas_manager.h"
#include "framework/render/resource_manager.h"
#include "host/script_probe.h"

namespace quorvel {
namespace {

constexpr int DECODE_TRIES = 3;

/// In choosing what to evict, one draw pass of disuse outweighs 100,000 pixels.
constexpr int64_t EVICTION_SCORE_PER_PASS = 1000;
constexpr int EVICTION_PIXELS_PER_POINT = 100;

Ref<host::Texture2D> DecodeWithRetries(const Bytes& data, Image::Format format, Image::Filter filter) {
    for (int tryCount = 1; tryCount <= DECODE_TRIES; ++tryCount) {
        try {
            return Image::DecodeByteArray(data, format, filter);
        } catch (const std::bad_alloc& error) {
            Image::CopeOutOfMemory(tryCount, error);
        }
    }
    throw Exception("Image.use(): out of memory");
}

int64_t EvictionScore(const Image& image) {
    const int64_t idlePasses = int64_t{Config::checkCount_} - image.checkCount_;
    return idlePasses * EVICTION_SCORE_PER_PASS - int64_t{image.width_} * image.height_ / EVICTION_PIXELS_PER_POINT;
}

bool IsOverLimits() {
    const int maxCount = Image::sourceImageMaxCount_;
    const int maxPixels = Image::sourceImageMaxPixels_;
    return (maxCount > 0 && std::ssize(Image::sourceImageList_) > maxCount) ||
           (maxPixels > 0 && Image::sourceImagePixels_ > maxPixels);
}

/// Only an image that holds a texture has anything to give back; one in an atlas does not, and choosing it would meet
/// the limit by dropping it from the list while every texture stayed.
Ref<Image> ChooseVictim(const Image& spared) {
    Ref<Image> victim;
    for (const Ref<Image>& image : Image::sourceImageList_) {
        if (image != &spared && image->image_ && (!victim || EvictionScore(*image) > EvictionScore(*victim))) {
            victim = image;
        }
    }
    return victim;
}

bool HasExpired(const Image& image) {
    const int own = image.localSourceImageValidateFrames_;
    const int validity = own == Image::DEFAULT_VALIDITY ? Image::sourceImageValidateFrames_ : own;
    return validity > 0 && !image.lockExpiration_ && Config::checkCount_ - image.checkCount_ > validity;
}

}  // namespace

struct Image::SourceData {
    Bytes picture;
    Bytes optimizeMap;
};

Image::SourceData Image::ReadSource() const {
    const auto exists = [this](const String& name) {
        return rsId_ == NO_RECORD ? Storage::Exists(Storage::MEDIA_RESOURCE, name)
                                  : ResourceManager::OpenJarCache(rsId_, rcId_)->Exist(name);
    };
    const auto read = [this](const String& name) {
        return rsId_ == NO_RECORD ? Storage::Read(Storage::MEDIA_RESOURCE, false, name)
                                  : ResourceManager::OpenJarCache(rsId_, rcId_)->GetData(name);
    };

    SourceData source{src_, optSrc_};
    if (!source.picture) {
        source.picture = read(file_);
        if (!paletteFile_.IsNull()) {
            OverwritePaletteData(source.picture, read(paletteFile_));
        }
    }
    if (!source.optimizeMap && !file_.IsNull() && !HasOptimize()) {
        const String optionFile = GetOptionFile(file_);
        source.optimizeMap = exists(optionFile) ? read(optionFile) : nullptr;
    }
    return source;
}

void Image::Use() {
    if (image_ || !HasSource()) {
        return;
    }
    const SourceData source = ReadSource();
    if (!source.picture) {
        Log::Info("Image.use() 失敗 [" + name_ + "]" + (file_.IsNull() ? String("") : " file=" + file_));
        host::probe::ReportMissingPicture(file_);  // Tells a scripted run only; outside one it does nothing.
        return;
    }

    Ref<host::Texture2D> texture = DecodeWithRetries(source.picture, requestFormat_, requestFilter_);
    // The map is read again with the images that its pieces already point into, not with none: a package image
    // whose pieces come from its neighbours would otherwise draw without them once it has been released and made
    // again from its kept data.
    LoadOptimize(source.optimizeMap, images_);
    SetTexture(std::move(texture));
    if (alphaType_ == ALPHATYPE_UNKNOWN) {
        alphaType_ = GetAlphaType(source.picture);
    }
    // Mend: an image still listed without a texture (its atlas gone) is not listed nor counted twice when made again.
    Watch();
    CountPixels(width_ * height_);
    CountArea(width_ * height_);
    EnforceLimits(*this);

    ImageAtlasManager& atlases = ImageAtlasManager::GetInstance();
    if (imageAtlasId_ != NO_ATLAS && atlases.enable_) {
        atlases.ImageToAtlas(imageAtlasId_, Self(this));
    }
}

void Image::CheckUse() {
    if (image_ || IsInAtlas()) {
        return;
    }
    // The reports of a missing picture below tell a scripted run only; outside one they do nothing.
    try {
        Use();
    } catch (const Exception& error) {
        Log::Info("imageCheckUse", error);
        host::probe::ReportMissingPicture(file_.IsNull() ? name_ : file_);
    } catch (const std::exception&) {
        Log::Info("imageCheckUse");
        host::probe::ReportMissingPicture(file_.IsNull() ? name_ : file_);
    }
}

void Image::Unuse() {
    if (!image_ || !(isCreateImage_ || HasSource())) {
        return;
    }
    const Ref<Image> keepAlive = Self(this);
    CountArea(-width_ * height_);
    Release();
    Unwatch();
    ImageAtlasManager& atlases = ImageAtlasManager::GetInstance();
    if (imageAtlasId_ != NO_ATLAS && atlases.enable_) {
        atlases.RemoveAtlas(*this);
    }
}

void Image::Dispose() {
    const auto keepAlive = weak_from_this().lock();
    // Whether `Unuse` would give the texture back or not, a texture still held takes its area off the statistics.
    if (image_) CountArea(-width_ * height_);
    Release();
    Unwatch();
    ImageAtlasManager& atlases = ImageAtlasManager::GetInstance();
    if (imageAtlasId_ != NO_ATLAS && atlases.enable_) {
        atlases.RemoveAtlas(*this);
    }
    // The whole map goes, not just its pieces and the images they point into: a map left with its slots but without
    // its pieces would make every later draw of the disposed image fail on an index.
    static_cast<OptimizeMap&>(*this) = {};
    src_ = nullptr;
    optSrc_ = nullptr;
    file_ = nullptr;
    paletteFile_ = nullptr;
    ReleaseTouchTasks();
    width_ = 0;
    height_ = 0;
    isDisposed_ = true;
    Unlink();
    held_ = nullptr;
}

void Image::SetExpiration(bool yes, int validateFrames) {
    if (!HasSource() && !isCreateImage_) {
        isForceExpiration_ = true;
        if (!yes) {
            Unwatch();
        } else if (image_) {
            Watch();
        } else {
            checkCount_ = Config::checkCount_;
        }
    }
    lockExpiration_ = !yes;
    localSourceImageValidateFrames_ = validateFrames;
}

void Image::UnuseExpirationImages() {
    // An image that expires takes only itself off the list, so the indexes below it stay good.
    for (size_t i = sourceImageList_.size(); i-- > 0;) {
        if (HasExpired(*sourceImageList_[i])) {
            const Ref<Image> image = sourceImageList_[i];
            image->Expire();
        }
    }
}

void Image::Expire() {
    if (isCreateImage_ || isForceExpiration_) {
        Dispose();
    } else {
        Unuse();
    }
}

void Image::EnforceLimits(const Image& loaded) {
    while (IsOverLimits()) {
        const Ref<Image> victim = ChooseVictim(loaded);
        if (!victim) {
            return;
        }
        if (Config::USE_UNUSE_CHECK && victim->checkCount_ == Config::checkCount_ - 1) {
            Log::Info("[" + victim->name_ + "] use-unuse");
        }
        victim->Expire();
        victim->Unwatch();  // Also one that cannot make its texture again, which `Unuse` keeps: else this never ends.
    }
}

void Image::Watch() {
    checkCount_ = Config::checkCount_;
    if (std::ranges::none_of(sourceImageList_, [this](const Ref<Image>& image) { return image == this; })) {
        sourceImageList_.push_back(Self(this));
    }
}

void Image::Unwatch() {
    CountPixels(0);
    std::erase_if(sourceImageList_, [this](const Ref<Image>& image) { return image == this; });
}

void Image::CountPixels(int pixels) {
    const int change = pixels - std::exchange(countedPixels_, pixels);
    sourceImagePixels_ += change;
}

void Image::CountArea(int pixels) {
    if (Config::COUNT_ENABLE) {
        Config::createImageArea_ += pixels;
    }
}

}  // namespace quorvel
