// Width and height, in int and float.
#pragma once

#include "framework/base/empty_flag.h"

namespace quorvel {

struct SizeF : EmptyFlag {
    float Width = 0.0f;
    float Height = 0.0f;

    constexpr SizeF() = default;
    constexpr SizeF(float width, float height, bool empty = false) : EmptyFlag(empty), Width(width), Height(height) {}

    // Passes empty_ along, because the constructor's default would reset the flag to false.
    constexpr void Set(float width, float height) { *this = {width, height, empty_}; }
    constexpr bool operator==(const SizeF& other) const {
        return Matches(other, Width == other.Width && Height == other.Height);
    }

    String ToString() const;
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
};

struct Size : EmptyFlag {
    int Width = 0;
    int Height = 0;

    static const Size Null;

    constexpr Size() = default;
    constexpr Size(int width, int height, bool empty = false) : EmptyFlag(empty), Width(width), Height(height) {}

    constexpr void Set(int width, int height) { *this = {width, height, empty_}; }
    constexpr bool operator==(const Size& other) const {
        return Matches(other, Width == other.Width && Height == other.Height);
    }
    // A float holds every whole number only up to 16777216, so a width of 16777217 arrives as
    // 16777216.
    constexpr operator SizeF() const { return {static_cast<float>(Width), static_cast<float>(Height), empty_}; }

    String ToString() const;
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
};

// Defined outside the struct because Size is still incomplete within its own body, where a
// constexpr member of that type cannot be initialized. Its flag is set, unlike that of Size(0, 0).
inline constexpr Size Size::Null{0, 0, true};

}  // namespace quorvel
