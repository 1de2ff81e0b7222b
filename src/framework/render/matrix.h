// The 3 x 3 affine transform of the 2D drawing layer.
#pragma once

#include <array>
#include <functional>
#include <span>

namespace quorvel {

/// Points are row vectors (p' = p x M), so in the product A x B the transform A acts first.
/// Angles are degrees; a positive angle turns clockwise on the y-down screen.
/// A NaN argument throws and leaves the matrix as it was.
class Matrix {
public:
    /// Row by row; the translation lives in elements 6 and 7.
    using Values = std::array<float, 9>;

    static Matrix Translate(float x, float y);
    static Matrix Scale(float x, float y, float px = 0, float py = 0);
    static Matrix Rotate(float angle, float px = 0, float py = 0);

    /// For a matrix that is handed straight to `Graphics::PushMatrix`. A matrix is a value, so these return one in
    /// place of the shared `TranslateTempMatrix_`, `ScaleTemporaryMatrix_` and `RotateTempMatrix_`.
    static Matrix TranslateTemporary(float x, float y) { return Translate(x, y); }
    static Matrix ScaleTemporary(float x, float y, float px = 0, float py = 0) { return Scale(x, y, px, py); }
    static Matrix RotateTemporary(float angle, float px = 0, float py = 0) { return Rotate(angle, px, py); }

    Matrix& Reset() { return *this = Matrix(); }
    Matrix& Set(const Matrix& transform) { return *this = transform; }
    /// Copies at most nine values into the front of the matrix.
    Matrix& SetValues(std::span<const float> values);
    /// Fills `values` with at most nine values from the front of the matrix.
    void GetValues(std::span<float> values) const;
    const Values& GetValues() const { return mtx_; }
    /// An exact comparison: a full turn is not the identity.
    bool IsIdentity() const { return mtx_ == identityMatrix_; }

    /// True only for this very matrix: another one is unequal whatever its values.
    bool Equals(const Matrix& other) const { return this == &other; }
    /// The hash of this matrix's identity, not of its values.
    size_t GetHashCode() const { return std::hash<const Matrix*>{}(this); }

    /// `Post` operations act after this transform, `Pre` operations before it, `Set` operations replace it.
    Matrix& PostConcat(const Values& transform);
    Matrix& PostConcat(const Matrix& transform) { return PostConcat(transform.mtx_); }
    Matrix& PreConcat(const Values& transform);
    Matrix& PreConcat(const Matrix& transform) { return PreConcat(transform.mtx_); }
    /// a x b. Either may be this matrix's own values: the product is worked out before they change, where copying `a`
    /// in first would leave a second reading of `a` in place of `b`.
    Matrix& SetConcat(const Values& a, const Values& b);
    Matrix& SetConcat(const Matrix& a, const Matrix& b) { return SetConcat(a.mtx_, b.mtx_); }

    Matrix& PostTranslate(float x, float y);
    Matrix& PreTranslate(float x, float y);
    Matrix& SetTranslate(float x, float y) { return Reset().PostTranslate(x, y); }

    /// (px, py) is the pivot, the point that stays where it is; a pivot of exactly (0, 0) skips the translations to
    /// and from it.
    Matrix& PostScale(float x, float y, float px = 0, float py = 0);
    Matrix& PreScale(float x, float y, float px = 0, float py = 0);
    Matrix& SetScale(float x, float y, float px = 0, float py = 0) { return Reset().PostScale(x, y, px, py); }

    Matrix& PostRotate(float angle, float px = 0, float py = 0);
    Matrix& PreRotate(float angle, float px = 0, float py = 0);
    Matrix& SetRotate(float angle, float px = 0, float py = 0) { return Reset().PostRotate(angle, px, py); }

    /// Maps one point in place.
    void MapPoints(float& x, float& y) const {
        const float mappedX = x * mtx_[0] + y * mtx_[3] + mtx_[6];
        y = x * mtx_[1] + y * mtx_[4] + mtx_[7];
        x = mappedX;
    }
    /// Maps x, y pairs in place.
    void MapPoints(std::span<float> points) const { MapPoints(points, points); }
    /// Maps the x, y pairs of `src` into the same places of `dst`, which may be `src`.
    void MapPoints(std::span<const float> src, std::span<float> dst) const;

private:
    static constexpr Values identityMatrix_ = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    /// A product or a rotation is worked out in a local array, in place of the scratch `mul_` and `set_` that each
    /// matrix would keep.
    Values mtx_ = identityMatrix_;
};

}  // namespace quorvel
