/*
 * Builds the affine matrix that places an image and tells where its origin lands. The setters only
 * store numbers; GetTransform combines them on demand into a fixed-point array kept in the object,
 * and GetPoint turns its two translation elements back into whole pixels. The sine and cosine are
 * recomputed only when the angle differs from the last one computed, whichever transform that was
 * for.
 */
#include "framework/render/image_transform.h"

#include "framework/base/fast_math.h"
#include "runtime/runtime.h"

namespace quorvel {
namespace {

// 0.5 becomes 2048. From 524288 upwards the product no longer fits a 32-bit int, which bounds the
// coordinates.
int ToFixed(float value) {
    return ToInt(value * ImageTransform::ONE);
}

}  // namespace

// Takes over the inputs but not the computed array, which stays as it was until the next
// GetTransform of this object.
void ImageTransform::Copy(const ImageTransform& from) {
    Set(from.x, from.y, from.scaleX, from.scaleY, from.rotate, from.localX, from.localY, from.imageTransX_,
        from.imageTransY_, from.imageScaleX_, from.imageScaleY_);
}

void ImageTransform::Set(int newX, int newY, float newScaleX, float newScaleY, float newRotate, int newLocalX,
                         int newLocalY, int imageTransX, int imageTransY, float imageScaleX, float imageScaleY) {
    SetPosition(newX, newY);
    SetScale(newScaleX, newScaleY);
    SetRotate(newRotate);
    SetLocalOffset(newLocalX, newLocalY);
    imageTransX_ = imageTransX;
    imageTransY_ = imageTransY;
    imageScaleX_ = imageScaleX;
    imageScaleY_ = imageScaleY;
}

void ImageTransform::SetPosition(int newX, int newY) {
    x = newX;
    y = newY;
}

void ImageTransform::SetScale(float sx, float sy) {
    scaleX = sx;
    scaleY = sy;
}

void ImageTransform::SetLocalOffset(int offsetX, int offsetY) {
    localX = offsetX;
    localY = offsetY;
}

const std::array<int, 6>& ImageTransform::GetTransform(bool translate) {
    if (rotate != cacheRotate) {
        cacheRotate = rotate;
        cacheSin = FastMath::Sin(rotate);
        cacheCos = FastMath::Cos(rotate);
    }
    const float sine = cacheSin;
    const float cosine = cacheCos;
    const float cosX = cosine * scaleX;
    const float sinX = sine * scaleX;
    const float cosY = cosine * scaleY;
    const float sinY = sine * scaleY;
    if (!translate) {
        transform[0] = ToFixed(cosX * imageScaleX_);
        transform[1] = ToFixed(-sinY * imageScaleY_);
        transform[3] = ToFixed(sinX * imageScaleX_);
        transform[4] = ToFixed(cosY * imageScaleY_);
    }
    // The image scale is left out, so it does not stretch the offsets. With sine 0, cosine 1,
    // scaleX 2, localX 3, imageTransX 4 and x 10 the sum is 6 + 8 + 10 = 24, stored as 98304.
    transform[2] = ToFixed(cosX * localX + (cosX * imageTransX_ - sinY * imageTransY_) - sinY * localY + x);
    transform[5] = ToFixed(sinX * imageTransX_ + cosY * imageTransY_ + sinX * localX + cosY * localY + y);
    return transform;
}

std::array<int, 2> ImageTransform::GetPoint() {
    const std::array<int, 6>& transform = GetTransform(true);
    // Integer division drops the fraction towards zero: 6144 gives 1 and -6144 gives -1.
    return {transform[2] / ONE, transform[5] / ONE};
}

std::array<int, 2> ImageTransform::GetPoint(int x, int y, float scaleX, float scaleY, float rotate, int localX,
                                            int localY) {
    ImageTransform transform;
    transform.Set(x, y, scaleX, scaleY, rotate, localX, localY);
    return transform.GetPoint();
}

}  // namespace quorvel
