// A colour packed as 32-bit ARGB, and its form as four floats.
#pragma once

#include <algorithm>
#include <cstdint>

#include "framework/io/serializable.h"
#include "host/draw_types.h"
#include "runtime/runtime.h"

namespace quorvel {

class InputStream;
class OutputStream;

/// A colour as the renderer takes it: each channel runs from 0 to 1.
using ColorF = host::Color;

/// Packed like the int colours of `Graphics`, to and from which it converts freely. The default is transparent black.
/// An `ISerializable` by its two operations, as value types are, rather than by deriving: it stays one plain int.
class Color {
public:
    constexpr Color() = default;
    constexpr Color(int argb) : color_(argb) {}
    constexpr Color(uint32_t argb) : color_(static_cast<int>(argb)) {}
    /// Clamps each channel to 0..255.
    constexpr Color(int r, int g, int b, int a = CHANNEL_MAX) { Set(r, g, b, a); }
    Color(const ColorF& color)
        : Color(ToChannel(color.r), ToChannel(color.g), ToChannel(color.b), ToChannel(color.a)) {}

    /// Clamps each channel to 0..255.
    constexpr void Set(int r, int g, int b, int a = CHANNEL_MAX) {
        SetA(std::clamp(a, 0, CHANNEL_MAX));
        SetR(std::clamp(r, 0, CHANNEL_MAX));
        SetG(std::clamp(g, 0, CHANNEL_MAX));
        SetB(std::clamp(b, 0, CHANNEL_MAX));
    }

    constexpr int A() const { return Channel(ALPHA_SHIFT); }
    constexpr int R() const { return Channel(RED_SHIFT); }
    constexpr int G() const { return Channel(GREEN_SHIFT); }
    constexpr int B() const { return Channel(BLUE_SHIFT); }

    /// The single-channel setters keep the low 8 bits of the value instead of clamping it.
    constexpr void SetA(int value) { SetChannel(ALPHA_SHIFT, value); }
    constexpr void SetR(int value) { SetChannel(RED_SHIFT, value); }
    constexpr void SetG(int value) { SetChannel(GREEN_SHIFT, value); }
    constexpr void SetB(int value) { SetChannel(BLUE_SHIFT, value); }

    constexpr int GetArgb() const { return color_; }
    constexpr ColorF GetColor() const { return {ToUnit(R()), ToUnit(G()), ToUnit(B()), ToUnit(A())}; }
    constexpr operator int() const { return color_; }
    constexpr operator ColorF() const { return GetColor(); }

    String ToString() const;
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

private:
    static constexpr int CHANNEL_MAX = 255;
    static constexpr int ALPHA_SHIFT = 24;
    static constexpr int RED_SHIFT = 16;
    static constexpr int GREEN_SHIFT = 8;
    static constexpr int BLUE_SHIFT = 0;
    /// Keeps n / 255 from coming back as n - 1.
    static constexpr float ROUNDING_BIAS = 0.001f;

    static int ToChannel(float unit) { return ToInt(unit * CHANNEL_MAX + ROUNDING_BIAS); }
    static constexpr float ToUnit(int channel) { return static_cast<float>(channel) / CHANNEL_MAX; }

    constexpr int Channel(int shift) const { return (color_ >> shift) & CHANNEL_MAX; }
    constexpr void SetChannel(int shift, int value) {
        color_ = (color_ & ~(CHANNEL_MAX << shift)) | ((value & CHANNEL_MAX) << shift);
    }

    int color_ = 0;
};

static_assert(Serializable<Color>);

}  // namespace quorvel
