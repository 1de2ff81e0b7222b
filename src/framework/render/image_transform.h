// A position, scale, rotation and offsets, turned into a fixed-point affine transform.
#pragma once

#include <array>
#include <limits>

namespace quorvel {

/// The image is scaled by the image scale, shifted by the local offset and the image translation, scaled by the outer
/// scale, rotated and moved to (x, y).
class ImageTransform {
public:
    /// The value of 1.0 in a transform.
    static constexpr int ONE = 4096;

    void Init() { Set(0, 0, 1, 1, 0); }
    void Copy(const ImageTransform& from);
    void Set(int newX, int newY, float newScaleX, float newScaleY, float newRotate, int newLocalX = 0,
             int newLocalY = 0, int imageTransX = 0, int imageTransY = 0, float imageScaleX = 1, float imageScaleY = 1);
    void SetPosition(int newX, int newY);
    void SetScale(float scale) { SetScale(scale, scale); }
    void SetScale(float sx, float sy);
    void SetRotate(float angle) { rotate = angle; }
    void SetLocalOffset(int offsetX, int offsetY);

    /// (u, v) maps to (t0 u + t1 v + t2, t3 u + t4 v + t5) / ONE. With `translate` only t2 and t5 are brought up to
    /// date.
    const std::array<int, 6>& GetTransform(bool translate = false);
    /// The transformed origin in whole pixels, returned by value in place of a shared `getPoint_result`.
    std::array<int, 2> GetPoint();
    /// The same for a transform made for the call, which stands for the shared `getPoint_transform`.
    static std::array<int, 2> GetPoint(int x, int y, float scaleX, float scaleY, float rotate, int localX, int localY);

    int x = 0;
    int y = 0;
    float scaleX = 1;
    float scaleY = 1;
    float rotate = 0;  ///< Degrees.
    int localX = 0;
    int localY = 0;

private:
    int imageTransX_ = 0;
    int imageTransY_ = 0;
    float imageScaleX_ = 1;
    float imageScaleY_ = 1;
    /// Owned by the transform and overwritten by each GetTransform.
    std::array<int, 6> transform{};

    /// One sine and cosine shared by every transform, for the angle last computed: most draws in a row turn by the
    /// same angle. NaN makes the first GetTransform compute. Every thread that draws holds the world lock.
    static inline float cacheRotate = std::numeric_limits<float>::quiet_NaN();
    static inline float cacheSin = 0;
    static inline float cacheCos = 0;
};

}  // namespace quorvel
