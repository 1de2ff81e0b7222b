// Conversions between the framework's colours and the bytes of a texture.
#pragma once

#include "framework/base/color.h"
#include "host/draw_types.h"

namespace quorvel {

// 0x80FF4020 gives red 255, green 64, blue 32 and alpha 128; each cast drops the bits above the
// lowest eight.
constexpr host::Color32 ArgbToTexel(int argb) {
    return {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb),
            static_cast<uint8_t>(argb >> 24)};
}

// An alpha of 128 or more sets the sign bit, so opaque colours are negative numbers.
constexpr int TexelToArgb(host::Color32 texel) {
    return texel.a << 24 | texel.r << 16 | texel.g << 8 | texel.b;
}

constexpr host::Color32 ColorToTexel(const ColorF& color) {
    return host::ToColor32({color.r, color.g, color.b, color.a});
}

constexpr ColorF TexelToColor(host::Color32 texel) {
    return Color(TexelToArgb(texel)).GetColor();
}

}  // namespace quorvel
