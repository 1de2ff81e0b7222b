// A 4 x 4 float matrix for views and projections.
#pragma once

#include <array>
#include <span>

#include "framework/base/vector3d.h"

namespace quorvel {

/// Row-major, acting on column vectors. Every operation multiplies from the right, so the last one made is the first
/// applied to a point. An infinite argument is an argument error, and no failure changes the matrix.
class Transform {
public:
    static constexpr int ORDER = 4;
    using Elements = std::array<float, ORDER * ORDER>;

    void SetIdentity() { mtx_ = identityMatrix_; }
    void Set(const Transform& t) { mtx_ = t.mtx_; }
    /// Replaces as many elements as `matrix` has.
    void Set(std::span<const float> matrix);
    void Set(int index, float value);
    /// Copies out as many elements as `matrix` has room for.
    void Get(std::span<float> matrix) const;
    float Get(int index) const;

    void Multiply(const Transform& t);
    void Translate(float x, float y, float z);
    void Translate(const Vector3D& v) { Translate(v.x_, v.y_, v.z_); }
    void Scale(float x, float y, float z);
    void Scale(const Vector3D& v) { Scale(v.x_, v.y_, v.z_); }
    /// Rotates by `angle` degrees about the axis (x, y, z), which must not be zero.
    void Rotate(float x, float y, float z, float angle);
    void Rotate(const Vector3D& v, float angle) { Rotate(v.x_, v.y_, v.z_, angle); }
    /// Rotates by a quaternion, which must not be zero.
    void RotateQuat(float x, float y, float z, float w);
    void RotateQuat(const Vector3D& v, float w) { RotateQuat(v.x_, v.y_, v.z_, w); }

    /// Becomes the view from `position` toward `look`, with y pointing down the screen. Normalises `up`.
    void LookAt(const Vector3D& position, const Vector3D& look, Vector3D& up);
    void Transpose();
    /// A singular matrix is an arithmetic error.
    void Invert();

    /// Transform a point; the bottom row is not used, so there is no perspective division.
    void TransVector(float& x, float& y, float& z) const;
    void TransVector(const Vector3D& v, Vector3D& result) const;
    void TransVectorXY(float& x, float& y) const;
    void TransVectorXZ(float& x, float& z) const;

private:
    static constexpr Elements identityMatrix_ = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    void Multiply(const Elements& factor);

    Elements mtx_ = identityMatrix_;
};

}  // namespace quorvel
