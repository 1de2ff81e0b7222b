/*
 * Builds, combines and applies transforms held as nine floats, row by row. Concatenations and
 * rotations go through one full product, while translations and scales update the affected entries
 * in place. The static factories run a `Post` operation on a fresh identity, and pivoted
 * operations are chains of the simpler ones, so the order of those calls decides the result.
 */
#include "framework/render/matrix.h"

#include <algorithm>
#include <cmath>

#include "framework/base/fast_math.h"
#include "runtime/runtime.h"

namespace quorvel {
namespace {

constexpr size_t SIDE = 3;

// Infinities pass; NaN alone is refused. Callers run this before their first write, which is what
// keeps a failed call from changing the matrix.
void RequireNumbers(std::initializer_list<float> arguments) {
    if (std::ranges::any_of(arguments, [](float value) { return std::isnan(value); })) {
        throw ArgumentException("A transform cannot be made from NaN");
    }
}

/// Each term added in turn to a zero, which makes a product of -0 a +0: drawing code calls this a few hundred times a
/// frame, so it is written out for the optimiser.
Matrix::Values Multiply(const Matrix::Values& left, const Matrix::Values& right) {
    const auto entry = [&](size_t row, size_t column) {
        float sum = 0.0f;
        sum += left[row * SIDE] * right[column];
        sum += left[row * SIDE + 1] * right[SIDE + column];
        sum += left[row * SIDE + 2] * right[2 * SIDE + column];
        return sum;
    };
    return {entry(0, 0), entry(0, 1), entry(0, 2), entry(1, 0), entry(1, 1),
            entry(1, 2), entry(2, 0), entry(2, 1), entry(2, 2)};
}

/// A pivot of exactly (0, 0) needs no translations to and from it.
bool IsPivot(float px, float py) {
    return px != 0 || py != 0;
}

// With row vectors the sine sits in the first row: at 90 degrees (1, 0) goes to about (0, 1),
// which is down on the screen.
Matrix::Values Rotation(float angle) {
    const float sine = FastMath::Sin(angle);
    const float cosine = FastMath::Cos(angle);
    return {cosine, sine, 0, -sine, cosine, 0, 0, 0, 1};
}

}  // namespace

Matrix Matrix::Translate(float x, float y) {
    return Matrix().PostTranslate(x, y);
}

Matrix Matrix::Scale(float x, float y, float px, float py) {
    return Matrix().PostScale(x, y, px, py);
}

Matrix Matrix::Rotate(float angle, float px, float py) {
    return Matrix().PostRotate(angle, px, py);
}

// A shorter span replaces just the front: four values leave elements 4 to 8 as they were.
Matrix& Matrix::SetValues(std::span<const float> values) {
    std::copy_n(values.begin(), std::min(values.size(), mtx_.size()), mtx_.begin());
    return *this;
}

void Matrix::GetValues(std::span<float> values) const {
    std::copy_n(mtx_.begin(), std::min(values.size(), mtx_.size()), values.begin());
}

Matrix& Matrix::PostConcat(const Values& transform) {
    return SetConcat(mtx_, transform);
}

Matrix& Matrix::PreConcat(const Values& transform) {
    return SetConcat(transform, mtx_);
}

Matrix& Matrix::SetConcat(const Values& a, const Values& b) {
    mtx_ = Multiply(a, b);
    return *this;
}

// The product with a translation on the right, written in place: each row gains its third element
// times x and y. In an affine matrix that element is 0, 0, 1, so just elements 6 and 7 move.
Matrix& Matrix::PostTranslate(float x, float y) {
    RequireNumbers({x, y});
    for (size_t row = 0; row < mtx_.size(); row += SIDE) {
        mtx_[row] += x * mtx_[row + 2];
        mtx_[row + 1] += y * mtx_[row + 2];
    }
    return *this;
}

// The offset passes through the existing transform first: after a scale by 2, an x of 5 adds 10 to
// element 6.
Matrix& Matrix::PreTranslate(float x, float y) {
    RequireNumbers({x, y});
    for (size_t column = 0; column < SIDE; ++column) {
        mtx_[2 * SIDE + column] += x * mtx_[column] + y * mtx_[SIDE + column];
    }
    return *this;
}

Matrix& Matrix::PostScale(float x, float y, float px, float py) {
    // The scale factors are checked here too, since `PostTranslate` sees the pivot alone and would
    // already have moved the matrix.
    RequireNumbers({x, y, px, py});
    const bool pivoted = IsPivot(px, py);
    // Scaling the identity by 2 about (10, 0) takes element 6 from -10 to -20 and back to -10, so
    // x = 10 maps to 20 - 10 = 10.
    if (pivoted) PostTranslate(-px, -py);
    for (size_t row = 0; row < mtx_.size(); row += SIDE) {
        mtx_[row] *= x;
        mtx_[row + 1] *= y;
    }
    return pivoted ? PostTranslate(px, py) : *this;
}

Matrix& Matrix::PreScale(float x, float y, float px, float py) {
    RequireNumbers({x, y, px, py});
    const bool pivoted = IsPivot(px, py);
    // The signs are swapped against `PostScale` because the last `Pre` call acts first on a point.
    if (pivoted) PreTranslate(px, py);
    for (size_t column = 0; column < SIDE; ++column) {
        mtx_[column] *= x;
        mtx_[SIDE + column] *= y;
    }
    return pivoted ? PreTranslate(-px, -py) : *this;
}

Matrix& Matrix::PostRotate(float angle, float px, float py) {
    RequireNumbers({angle, px, py});
    if (!IsPivot(px, py)) return PostConcat(Rotation(angle));
    return PostTranslate(-px, -py).PostConcat(Rotation(angle)).PostTranslate(px, py);
}

Matrix& Matrix::PreRotate(float angle, float px, float py) {
    RequireNumbers({angle, px, py});
    if (!IsPivot(px, py)) return PreConcat(Rotation(angle));
    return PreTranslate(px, py).PreConcat(Rotation(angle)).PreTranslate(-px, -py);
}

void Matrix::MapPoints(std::span<const float> src, std::span<float> dst) const {
    CheckRange(0, std::ssize(src), std::ssize(dst));
    // An odd last value is skipped and its place in `dst` left alone. Writing the test as `i + 1 <
    // size` also avoids an unsigned wrap on an empty span.
    for (size_t i = 0; i + 1 < src.size(); i += 2) {
        dst[i] = src[i];
        dst[i + 1] = src[i + 1];
        MapPoints(dst[i], dst[i + 1]);
    }
}

}  // namespace quorvel
