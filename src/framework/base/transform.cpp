/*
 * Keeps a 4 by 4 matrix and applies it to points. Translating, scaling and rotating each build a
 * factor matrix and hand it to Multiply, so calls accumulate and their order matters, while LookAt
 * starts the matrix afresh. Invert runs a Gauss-Jordan elimination column by column on copies.
 * Arguments are checked before the matrix is touched, so a refused call leaves it as it was.
 */
#include "framework/base/transform.h"

#include <algorithm>
#include <cmath>

#include "framework/base/fast_math.h"
#include "runtime/runtime.h"

namespace quorvel {
namespace {

using Elements = Transform::Elements;
using Row = std::array<float, Transform::ORDER>;
constexpr int ORDER = Transform::ORDER;

// Elements lie row by row: Index(1, 3) is 7, the Y translation.
constexpr int Index(int row, int column) {
    return row * ORDER + column;
}

/// The matrix of these three rows over (0, 0, 0, 1).
Elements Affine(const Row& x, const Row& y, const Row& z) {
    return {x[0], x[1], x[2], x[3], y[0], y[1], y[2], y[3], z[0], z[1], z[2], z[3], 0, 0, 0, 1};
}

void RejectInfinity(std::initializer_list<float> values) {
    if (std::ranges::any_of(values, [](float value) { return std::isinf(value); })) throw ArgumentException();
}

void RequireFits(size_t count) {
    if (count > std::tuple_size_v<Elements>) throw ArgumentException("A transform has only 16 elements.");
}

/// A matrix beside the identity. The row operations that turn the one into the identity turn the other into its
/// inverse.
struct Elimination {
    Elements source;
    Elements inverse;

    // Expects the columns before this one to be cleared already, and leaves 1 on the diagonal and
    // 0 elsewhere in this column.
    void ClearColumn(int column) {
        SwapRows(column, FindPivot(column));
        const float pivot = source[Index(column, column)];
        // The pivot is the largest candidate, so 0 here means that no remaining row can supply
        // one.
        if (pivot == 0.0f) throw ArithmeticException("The transform has no inverse.");

        DivideRow(column, pivot);
        for (int row = 0; row < ORDER; row++) {
            // The pivot row now holds 1 in this column, so the row's own element is the factor
            // that brings it to 0. It is passed by value, because the subtraction overwrites that
            // element.
            if (row != column) SubtractRow(row, column, source[Index(row, column)]);
        }
    }

    int FindPivot(int column) const {
        int best = column;
        // Rows above are already the pivot rows of finished columns. Taking the largest magnitude
        // keeps rounding errors small.
        for (int row = column + 1; row < ORDER; row++) {
            if (std::abs(source[Index(row, column)]) > std::abs(source[Index(best, column)])) best = row;
        }
        return best;
    }

    void SwapRows(int a, int b) {
        for (int column = 0; column < ORDER; column++) {
            std::swap(source[Index(a, column)], source[Index(b, column)]);
            std::swap(inverse[Index(a, column)], inverse[Index(b, column)]);
        }
    }

    void DivideRow(int row, float divisor) {
        for (int column = 0; column < ORDER; column++) {
            source[Index(row, column)] /= divisor;
            inverse[Index(row, column)] /= divisor;
        }
    }

    void SubtractRow(int row, int other, float factor) {
        for (int column = 0; column < ORDER; column++) {
            source[Index(row, column)] -= factor * source[Index(other, column)];
            inverse[Index(row, column)] -= factor * inverse[Index(other, column)];
        }
    }
};

}  // namespace

void Transform::Set(std::span<const float> matrix) {
    // An array longer than the matrix is refused before anything is copied: no failure leaves the matrix half set.
    RequireFits(matrix.size());
    // A shorter span replaces only the leading elements and keeps the rest.
    std::ranges::copy(matrix, mtx_.begin());
}

void Transform::Set(int index, float value) {
    At(mtx_, index) = value;
}

void Transform::Get(std::span<float> matrix) const {
    std::copy_n(mtx_.begin(), std::min(matrix.size(), mtx_.size()), matrix.begin());
}

float Transform::Get(int index) const {
    return At(mtx_, index);
}

void Transform::Multiply(const Transform& t) {
    Multiply(t.mtx_);
}

// The factor goes on the right, so the transform added last acts on a point first: after
// Translate(5, 0, 0) and Scale(2, 2, 2), x = 1 becomes 2 and then 7. The product is built apart
// because factor may be this very matrix.
void Transform::Multiply(const Elements& factor) {
    Elements product{};
    for (int row = 0; row < ORDER; row++) {
        for (int column = 0; column < ORDER; column++) {
            for (int i = 0; i < ORDER; i++) {
                product[Index(row, column)] += mtx_[Index(row, i)] * factor[Index(i, column)];
            }
        }
    }
    mtx_ = product;
}

void Transform::Translate(float x, float y, float z) {
    RejectInfinity({x, y, z});
    Multiply(Affine({1, 0, 0, x}, {0, 1, 0, y}, {0, 0, 1, z}));
}

void Transform::Scale(float x, float y, float z) {
    RejectInfinity({x, y, z});
    Multiply(Affine({x, 0, 0, 0}, {0, y, 0, 0}, {0, 0, z, 0}));
}

void Transform::Rotate(float axisX, float axisY, float axisZ, float angle) {
    RejectInfinity({axisX, axisY, axisZ, angle});
    Vector3D axis(axisX, axisY, axisZ);
    if (axis == Vector3D() && angle != 0.0f) throw ArgumentException();
    axis.Normalize();

    const auto [x, y, z] = axis;
    const float s = FastMath::Sin(angle);
    const float c = FastMath::Cos(angle);
    const float t = 1.0f - c;
    const Row first = {c + x * x * t, x * y * t - s * z, s * y + x * z * t, 0};
    const Row second = {s * z + x * y * t, c + y * y * t, y * z * t - s * x, 0};
    const Row third = {x * z * t - s * y, s * x + y * z * t, c + z * z * t, 0};
    Multiply(Affine(first, second, third));
}

void Transform::RotateQuat(float x, float y, float z, float w) {
    RejectInfinity({x, y, z, w});
    const float norm = x * x + y * y + z * z + w * w;
    if (norm == 0.0f) throw ArgumentException();

    // Dividing by the squared length spares normalising: (0, 0, 2, 0) has norm 4 and s = 0.5,
    // which gives the diagonal -1, -1, 1, a half turn about Z.
    const float s = 2.0f / norm;
    const Row first = {1.0f - s * (y * y + z * z), s * (x * y - z * w), s * (x * z + y * w), 0};
    const Row second = {s * (x * y + z * w), 1.0f - s * (x * x + z * z), s * (y * z - x * w), 0};
    const Row third = {s * (x * z - y * w), s * (y * z + x * w), 1.0f - s * (x * x + y * y), 0};
    Multiply(Affine(first, second, third));
}

void Transform::LookAt(const Vector3D& position, const Vector3D& look, Vector3D& up) {
    // Refused before anything changes, as every failing transform is; the steps alone would normalise `up` and write
    // the rows in place before the closing translation fails.
    RejectInfinity({position.x_, position.y_, position.z_});
    Vector3D forward = look - position;
    forward.Normalize();
    up.Normalize();

    Vector3D side;
    side.Cross(forward, up);
    Vector3D top;
    top.Cross(side, forward);

    const auto toRow = [](const Vector3D& v) { return Row{v.x_, v.y_, v.z_, 0}; };
    // The row for Y is the negated top, so Y grows downwards in the view.
    mtx_ = Affine(toRow(side), toRow(top * -1.0f), toRow(forward));
    Translate(position * -1.0f);
}

void Transform::Transpose() {
    for (int row = 0; row < ORDER; row++) {
        // Stopping below the diagonal swaps each pair once; a second swap would undo the first.
        for (int column = 0; column < row; column++) {
            std::swap(mtx_[Index(row, column)], mtx_[Index(column, row)]);
        }
    }
}

void Transform::Invert() {
    // Only a completed elimination is copied back, so a matrix without an inverse throws and stays
    // unchanged.
    Elimination elimination = {mtx_, identityMatrix_};
    for (int column = 0; column < ORDER; column++) {
        elimination.ClearColumn(column);
    }
    mtx_ = elimination.inverse;
}

void Transform::TransVector(float& x, float& y, float& z) const {
    const Vector3D point(x, y, z);
    // The bottom row is not read: the point's fourth component counts as 1, and there is no
    // perspective division.
    x = mtx_[3] + point.Dot({mtx_[0], mtx_[1], mtx_[2]});
    y = mtx_[7] + point.Dot({mtx_[4], mtx_[5], mtx_[6]});
    z = mtx_[11] + point.Dot({mtx_[8], mtx_[9], mtx_[10]});
}

void Transform::TransVector(const Vector3D& v, Vector3D& result) const {
    result = v;
    TransVector(result.x_, result.y_, result.z_);
}

void Transform::TransVectorXY(float& x, float& y) const {
    // Takes z as 0. x is overwritten before y is computed, so its old value is kept for the second
    // line.
    const float oldX = x;
    x = mtx_[3] + oldX * mtx_[0] + y * mtx_[1];
    y = mtx_[7] + oldX * mtx_[4] + y * mtx_[5];
}

void Transform::TransVectorXZ(float& x, float& z) const {
    const float oldX = x;
    x = mtx_[3] + oldX * mtx_[0] + z * mtx_[2];
    z = mtx_[11] + oldX * mtx_[8] + z * mtx_[10];
}

}  // namespace quorvel
