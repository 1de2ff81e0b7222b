// The four inner margins of a box, in int and float.
#pragma once

#include "framework/base/size.h"

namespace quorvel {

// Four float margins plus the empty flag from EmptyFlag. The flag is separate from the values:
// PaddingF(0.0f) and Null hold the same zeros and differ only in it.
struct PaddingF : EmptyFlag {
    float Left = 0.0f;
    float Top = 0.0f;
    float Right = 0.0f;
    float Bottom = 0.0f;

    // Only declared here, because the struct is still incomplete inside its own body; the
    // definition follows the closing brace.
    static const PaddingF Null;

    constexpr PaddingF() = default;
    constexpr PaddingF(float left, float top, float right, float bottom, bool empty = false)
        : EmptyFlag(empty), Left(left), Top(top), Right(right), Bottom(bottom) {}
    constexpr explicit PaddingF(float all) : PaddingF(all, all, all, all) {}

    constexpr void Set(float all) { Set(all, all, all, all); }
    // Assigns a whole new value but passes the current empty_ on, so a copy of Null stays empty
    // after Set(4.0f).
    constexpr void Set(float left, float top, float right, float bottom) { *this = {left, top, right, bottom, empty_}; }

    /// The room that the margins take on each axis.
    constexpr SizeF Size() const { return {Left + Right, Top + Bottom}; }

    constexpr bool operator==(const PaddingF& other) const {
        // The margins are compared exactly, with no tolerance for rounding.
        return Matches(other, Left == other.Left && Top == other.Top && Right == other.Right && Bottom == other.Bottom);
    }

    String ToString() const;
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
};

inline constexpr PaddingF PaddingF::Null{0.0f, 0.0f, 0.0f, 0.0f, true};

// The int counterpart of PaddingF. Converting to float is implicit, but the way back is explicit
// because it loses fractions: 2.9f becomes 2 and -2.9f becomes -2.
struct Padding : EmptyFlag {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static const Padding Null;

    constexpr Padding() = default;
    constexpr Padding(int left, int top, int right, int bottom, bool empty = false)
        : EmptyFlag(empty), Left(left), Top(top), Right(right), Bottom(bottom) {}
    constexpr explicit Padding(int all) : Padding(all, all, all, all) {}
    /// Truncates toward zero.
    explicit Padding(const PaddingF& value)
        : Padding(ToInt(value.Left), ToInt(value.Top), ToInt(value.Right), ToInt(value.Bottom), value.empty_) {}

    constexpr void Set(int all) { Set(all, all, all, all); }
    constexpr void Set(int left, int top, int right, int bottom) { *this = {left, top, right, bottom, empty_}; }

    /// The room that the margins take on each axis.
    constexpr quorvel::Size Size() const { return {Left + Right, Top + Bottom}; }

    constexpr bool operator==(const Padding& other) const {
        return Matches(other, Left == other.Left && Top == other.Top && Right == other.Right && Bottom == other.Bottom);
    }
    // The flag goes along, so Null converts to an empty PaddingF. Values beyond 16777216 may be
    // rounded, as a float has 24 significant bits.
    constexpr operator PaddingF() const {
        return {static_cast<float>(Left), static_cast<float>(Top), static_cast<float>(Right),
                static_cast<float>(Bottom), empty_};
    }

    String ToString() const;
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
};

inline constexpr Padding Padding::Null{0, 0, 0, 0, true};

}  // namespace quorvel
