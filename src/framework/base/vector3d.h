// A vector of three floats; the ground plane is (x, z) and y is the height.
#pragma once

namespace quorvel {

class InputStream;
class OutputStream;

/// A plain value: use `std::optional<Vector3D>` where there may be none, and a reference to change one in place.
struct Vector3D {
    float x_ = 0.0f;
    float y_ = 0.0f;
    float z_ = 0.0f;

    constexpr Vector3D() = default;
    constexpr Vector3D(float x, float y, float z) : x_(x), y_(y), z_(z) {}

    constexpr float GetX() const { return x_; }
    constexpr float GetY() const { return y_; }
    constexpr float GetZ() const { return z_; }
    constexpr void SetX(float x) { x_ = x; }
    constexpr void SetY(float y) { y_ = y; }
    constexpr void SetZ(float z) { z_ = z; }
    constexpr void Set(float x, float y, float z) { *this = {x, y, z}; }
    constexpr void Set(const Vector3D& v) { *this = v; }

    constexpr void Add(float x, float y, float z) { Set(x_ + x, y_ + y, z_ + z); }
    constexpr void Add(const Vector3D& v) { Add(v.x_, v.y_, v.z_); }

    /// Becomes u x v; either may be this vector.
    constexpr void Cross(const Vector3D& u, const Vector3D& v) {
        Set(u.y_ * v.z_ - u.z_ * v.y_, u.z_ * v.x_ - u.x_ * v.z_, u.x_ * v.y_ - u.y_ * v.x_);
    }
    constexpr void Cross(const Vector3D& v) { Cross(*this, v); }

    constexpr float Dot(const Vector3D& v) const { return x_ * v.x_ + y_ * v.y_ + z_ * v.z_; }
    static constexpr float Dot(const Vector3D& v1, const Vector3D& v2) { return v1.Dot(v2); }

    /// Scales to length 1 in place. The zero vector is an arithmetic error.
    void Normalize();

    constexpr Vector3D operator+(const Vector3D& v) const { return {x_ + v.x_, y_ + v.y_, z_ + v.z_}; }
    constexpr Vector3D operator-(const Vector3D& v) const { return {x_ - v.x_, y_ - v.y_, z_ - v.z_}; }
    constexpr Vector3D operator*(float f) const { return {x_ * f, y_ * f, z_ * f}; }
    constexpr Vector3D operator/(float f) const { return {x_ / f, y_ / f, z_ / f}; }
    constexpr bool operator==(const Vector3D&) const = default;

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
};

}  // namespace quorvel
