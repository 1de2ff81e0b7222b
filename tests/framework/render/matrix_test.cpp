/*
 * Checks matrix steps and image transforms by the points and values they give. Matrix cases map
 * one fixed point through chains of steps, then cover refused NaN input, equality by identity and
 * the skipping of zero pivots. The image transform cases check fixed-point output, where 4096
 * stands for 1, and the angle data that separate transforms share.
 */
#include "framework/render/matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "framework/render/image_transform.h"
#include "runtime/runtime.h"

namespace quorvel {
namespace {

// Post steps act after what the matrix already does and Pre steps before it. For the point (2, 1),
// translating by 5 and then PostScale by 2 gives (14, 2), while PreScale by 2 about (1, 1) first
// gives (3, 1) and then (8, 1).
TEST(Matrix, StepsActInTheirOrderAndAboutTheirPivots) {
    struct Case {
        Matrix matrix;
        float x, y;
    };
    Matrix squared = Matrix::Translate(1, 2);
    // The matrix is its own operand here and in the SetConcat below, so a product written in place
    // before its inputs are read would give wrong numbers.
    squared.PostConcat(squared);
    Matrix afterItself = Matrix::Scale(2, 2);
    // The first argument acts first: (2, 1) moves to (3, 1) and is then doubled to (6, 2). The
    // other order would give (5, 2).
    afterItself.SetConcat(Matrix::Translate(1, 0), afterItself);
    const Case images[] = {
        {Matrix::Rotate(90), -1, 2},
        {Matrix::Rotate(90, 2, 0), 1, 0},
        {Matrix::Scale(2, 3, 1, 0), 3, 3},
        {Matrix::Translate(5, 0).PostScale(2, 2), 14, 2},
        {Matrix::Translate(5, 0).PreScale(2, 2, 1, 1), 8, 1},
        {Matrix::Translate(5, 0).PreRotate(90, 2, 0), 6, 0},
        {Matrix::Scale(2, 2).PreTranslate(1, 1), 6, 4},
        {squared, 4, 5},
        {afterItself, 6, 2},
    };
    for (const Case& c : images) {
        std::array point = {2.0f, 1.0f};
        c.matrix.MapPoints(point);
        EXPECT_NEAR(point[0], c.x, 1e-5) << "case " << &c - images;
        EXPECT_NEAR(point[1], c.y, 1e-5) << "case " << &c - images;
    }
}

TEST(Matrix, RefusesNanAndStaysAsItWas) {
    Matrix matrix;
    EXPECT_THROW(matrix.PostTranslate(NAN, 0), ArgumentException);
    EXPECT_THROW(matrix.PreScale(NAN, 2, 1, 1), ArgumentException);
    EXPECT_THROW(matrix.PostRotate(10, 1, NAN), ArgumentException);
    // The refused scale and rotation have pivots and so consist of several steps; none of them may
    // remain in the matrix after the throw.
    EXPECT_TRUE(matrix.IsIdentity());

    // A replacing operation resets first, so a refused one leaves the identity rather than what was there.
    for (const auto& set : std::initializer_list<std::function<void(Matrix&)>>{
             [](Matrix& m) { m.SetTranslate(NAN, 0); }, [](Matrix& m) { m.SetScale(2, NAN); },
             [](Matrix& m) { m.SetRotate(NAN); }}) {
        // Moves the matrix off the identity first, since otherwise the check below would pass
        // without any reset.
        matrix.PostTranslate(3, 4);
        EXPECT_THROW(set(matrix), ArgumentException);
        EXPECT_TRUE(matrix.IsIdentity());
    }
}

// Equality and hash code follow the object and not its nine values, so a copy is neither equal to
// its source nor found under its hash.
TEST(Matrix, EqualsOnlyItself) {
    const Matrix matrix = Matrix::Translate(1, 2);
    const Matrix copy = matrix;
    EXPECT_TRUE(matrix.Equals(matrix));
    EXPECT_FALSE(matrix.Equals(copy));
    EXPECT_EQ(matrix.GetHashCode(), matrix.GetHashCode());
    EXPECT_NE(matrix.GetHashCode(), copy.GetHashCode());
}

// An infinite third column shows which translations run: a step by (0, 0) still runs and makes 0 x inf a NaN, while a
// pivot of (0, 0) is skipped.
TEST(Matrix, AZeroPivotIsSkippedButAZeroStepIsTaken) {
    const std::array<float, 9> values = {1, 0, INFINITY, 0, 1, 0, 0, 0, 1};
    Matrix stepped;
    stepped.SetValues(values).PostTranslate(0, 0);
    EXPECT_TRUE(std::isnan(stepped.GetValues()[0]));
    Matrix scaled;
    scaled.SetValues(values).PostScale(2, 2, 0, 0).PreScale(2, 2, 0, 0);
    // Infinity times 2 stays infinite, so the scaling alone leaves no NaN to be mistaken for a
    // translation.
    EXPECT_FALSE(std::ranges::any_of(scaled.GetValues(), [](float value) { return std::isnan(value); }));
}

TEST(ImageTransform, ScalesTheImageButNotItsOffsets) {
    ImageTransform transform;
    // The last two factors scale the image alone: 2 x 0.5 = 1 and 1 x 3 = 3. The offsets 10 + 1
    // and 0 + 1 take just the first scales, giving 3 + 11 x 2 = 25 and -5 + 1 x 1 = -4.
    transform.Set(3, -5, 2, 1, 0, 10, 0, 1, 1, 0.5f, 3);
    EXPECT_EQ(transform.GetTransform(), (std::array{4096, 0, 25 * 4096, 0, 3 * 4096, -4 * 4096}));
    EXPECT_EQ(ImageTransform::GetPoint(0, 5, 1, 1, 90, 10, 0), (std::array{0, 15}));
}

// The sine and cosine are kept for the last angle only, so transforms that turn by turns must each get their own.
TEST(ImageTransform, TransformsThatTurnByTurnsEachKeepTheirAngle) {
    ImageTransform upright;
    upright.Set(0, 0, 1, 1, 0, 10, 0);
    ImageTransform turned;
    turned.Set(0, 0, 1, 1, 90, 10, 0);
    for (int round = 0; round < 2; round++) {
        // The angle used last belongs to the other transform at this point, in both rounds, so 0
        // degrees has to be worked out again. A stale 90 would give (0, 10).
        EXPECT_EQ(upright.GetPoint(), (std::array{10, 0})) << round;
        EXPECT_EQ(turned.GetPoint(), (std::array{0, 10})) << round;
        turned.SetRotate(180);
        EXPECT_EQ(turned.GetPoint(), (std::array{-10, 0})) << round;
        turned.SetRotate(90);
    }
}

}  // namespace
}  // namespace quorvel
