// The sprite record: what one layer of an animation shows at one frame.
#pragma once

#include <array>
#include <cstddef>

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

/// One sprite record, or none: false in a condition when the layer shows nothing at that frame.
/// It is a value, so it stays good however many records are looked up afterwards. Reading an empty one throws.
class Sprite : public SpriteConstants {
public:
    using Record = std::array<int, SP_END>;

    Sprite() = default;
    Sprite(std::nullptr_t) {}
    Sprite(const Record& sp) : value_(sp), present_(true) {}

    bool IsEmpty() const { return !present_; }
    explicit operator bool() const { return present_; }
    operator const Record&() const {
        RequireRecord();
        return value_;
    }
    bool operator==(const Sprite& other) const { return present_ == other.present_ && value_ == other.value_; }
    bool operator==(std::nullptr_t) const { return !present_; }

    /// The element at an `SP_` index.
    int operator[](int index) const {
        RequireRecord();
        return At(value_, index);
    }
    int& operator[](int index) {
        RequireRecord();
        return At(value_, index);
    }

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

    /// True for a record that puts something on the screen: an image, a rectangle or a line.
    bool IsVisible() const {
        return present_ && (TexId() >= 0 || TexId() == TEXID_FRECT || TexId() == TEXID_RECT || TexId() == TEXID_LINE);
    }

private:
    void RequireRecord() const {
        if (!present_) {
            ThrowNullReference();
        }
    }

    Record value_{};
    bool present_ = false;
};

}  // namespace quorvel
