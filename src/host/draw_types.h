// The small value types of drawing: colours, points, rectangles, transforms and vertices.
#pragma once

#include <array>
#include <cstdint>

namespace host {

/// A colour with channels from 0 to 1, not premultiplied.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    bool operator==(const Color&) const = default;
};

inline constexpr Color COLOR_CLEAR{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color COLOR_BLACK{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color COLOR_WHITE{1.0f, 1.0f, 1.0f, 1.0f};

/// A colour as textures and vertices store it.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const Color32&) const = default;
};

/// Clamps and rounds one channel; NaN gives 0.
constexpr uint8_t ToChannelByte(float channel) {
    if (!(channel > 0.0f)) {
        return 0;
    }
    return channel >= 1.0f ? 255 : static_cast<uint8_t>(channel * 255.0f + 0.5f);
}

constexpr Color32 ToColor32(const Color& color) {
    return {ToChannelByte(color.r), ToChannelByte(color.g), ToChannelByte(color.b), ToChannelByte(color.a)};
}

constexpr Color ToColor(Color32 color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const Vector2&) const = default;
};

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    bool operator==(const Vector3&) const = default;
};

/// A rectangle of whole pixels. Each use says from which edge `y` counts.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

/// A rectangle of fractional pixels or of texture coordinates.
struct FloatRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const FloatRect&) const = default;
};

/// An affine transform of column vectors: `a * b` applies `b` first. It starts as the identity.
struct Matrix4 {
    /// Column after column.
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    /// Scales first, then translates.
    static constexpr Matrix4 TranslateScale(Vector3 offset, Vector3 scale) {
        return {{scale.x, 0, 0, 0, 0, scale.y, 0, 0, 0, 0, scale.z, 0, offset.x, offset.y, offset.z, 1}};
    }

    static constexpr Matrix4 Translate(Vector3 offset) { return TranslateScale(offset, {1.0f, 1.0f, 1.0f}); }

    constexpr Vector3 MultiplyPoint(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }

    Matrix4 operator*(const Matrix4& first) const;
    bool operator==(const Matrix4&) const = default;
};

/// One corner of a primitive: target pixels with y upwards, a depth (smaller is nearer), and v upwards.
struct Vertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
    Color32 color{255, 255, 255, 255};
};

}  // namespace host
