// The sprite record: what one layer of an animation shows at one frame.
#pragma once

#include <cstddef>
#include <utility>

#include "runtime/runtime.h"

namespace quorvel {

/// The element indexes and texture-id codes of a sprite record; `Seb` and `Sprite` both offer them.
struct SpriteConstants {
    static constexpr int SP_FRAME_NO = 0;
    static constexpr int SP_TEX_ID = 1;  ///< Index into the package's images, or a negative `TEXID_` code.
    static constexpr int SP_U = 2;
    static constexpr int SP_V = 3;
    static constexpr int SP_W = 4;
    static constexpr int SP_H = 5;
    static constexpr int SP_TRANS_X = 6;
    static constexpr int SP_TRANS_Y = 7;
    static constexpr int SP_REVERS_U = 8;
    static constexpr int SP_REVERS_V = 9;
    static constexpr int SP_BLEND = 10;
    static constexpr int SP_COLOR = 11;  ///< ARGB: a figure's colour and, with a blend, the opacity.
    static constexpr int SP_END = 12;

    static constexpr int TEXID_NONE = -1;
    static constexpr int TEXID_FRECT = -2;     ///< Filled rectangle.
    static constexpr int TEXID_RECT = -3;      ///< Rectangle outline.
    static constexpr int TEXID_LINE = -4;      ///< Line from the offset, by (W, H).
    static constexpr int TEXID_HIDELINE = -8;  ///< Depth line: never drawn.
    static constexpr int TEXID_HIDERECT = -9;  ///< Depth marker rectangle: never drawn.

    static constexpr int SPBLEND_NONE = 0;
    static constexpr int SPBLEND_ALPHA = 1;
    static constexpr int SPBLEND_ADD = 2;
    static constexpr int SPBLEND_SUB = 3;
};

/// A view over one sprite record of `SP_END` elements, or over none: false in a condition when the layer shows nothing
/// at that frame. The view shares the record, so writing an element changes it for every view and for the animation
/// that handed it out. Records that an animation hands out are its scratch: they hold until the next lookup of the
/// same kind on the same animation, and a caller that keeps or changes one copies it first. Reading an empty view
/// throws.
class Sprite : public SpriteConstants {
public:
    Sprite() = default;
    Sprite(std::nullptr_t) {}
    Sprite(Array<int> sp) : value_(std::move(sp)) {}

    bool IsEmpty() const { return value_.IsNull(); }
    explicit operator bool() const { return !IsEmpty(); }
    /// The viewed record, or null.
    operator Array<int>() const { return value_; }
    /// Views are equal when they view the very same record; equal contents in two records are not.
    bool operator==(const Sprite& other) const { return value_ == other.value_; }
    bool operator==(const Array<int>& record) const { return value_ == record; }
    bool operator==(std::nullptr_t) const { return IsEmpty(); }

    /// The element at an `SP_` index, in the record itself.
    int& operator[](int index) const { return value_[index]; }

    int FrameNo() const { return (*this)[SP_FRAME_NO]; }
    int TexId() const { return (*this)[SP_TEX_ID]; }
    int U() const { return (*this)[SP_U]; }
    int V() const { return (*this)[SP_V]; }
    int W() const { return (*this)[SP_W]; }
    int H() const { return (*this)[SP_H]; }
    int X() const { return TransX(); }
    int Y() const { return TransY(); }
    int TransX() const { return (*this)[SP_TRANS_X]; }
    int TransY() const { return (*this)[SP_TRANS_Y]; }
    int ReverseU() const { return (*this)[SP_REVERS_U]; }
    int ReverseV() const { return (*this)[SP_REVERS_V]; }
    int Blend() const { return (*this)[SP_BLEND]; }
    int Color() const { return (*this)[SP_COLOR]; }

    /// True for a record that puts something on the screen: an image, a rectangle or a line. Internal: the animation's
    /// drawing, bounds and depth passes share this test.
    bool IsVisible() const {
        return !IsEmpty() && (TexId() >= 0 || TexId() == TEXID_FRECT || TexId() == TEXID_RECT || TexId() == TEXID_LINE);
    }

private:
    Array<int> value_;
};

}  // namespace quorvel
