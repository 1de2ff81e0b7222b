// The compact form in which an animation file is held in memory, and its reader. Internal to Seb.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/base/rect.h"
#include "framework/render/sprite.h"

namespace quorvel {

class InputStream;

/// The keyframes and rectangles of one file, shared by every animation made from it.
struct SebData {
    /// Extended records and frame rectangles beyond one byte are numbered with one byte.
    static constexpr int EXTENDED_MAX = 256;
    /// The texture id of an entry whose values are in an extended record.
    static constexpr int8_t EXTENDED = INT8_MIN;

    /// A keyframe's entry in `spriteBuffer_`: eight signed bytes. An extended one has `EXTENDED` as its texture id,
    /// the index of its record in place of x, and the colour's alpha, red, green and blue in place of y, u, v and w.
    static constexpr int SPBUF_TEX = 0;
    static constexpr int SPBUF_X = 1;
    static constexpr int SPBUF_Y = 2;
    static constexpr int SPBUF_U = 3;  ///< This and the three that follow are read as 0 to 255.
    static constexpr int SPBUF_V = 4;
    static constexpr int SPBUF_W = 5;
    static constexpr int SPBUF_H = 6;
    static constexpr int SPBUF_FLAG =
        7;  ///< The blend in bits 0 to 3, mirrored top to bottom in bit 5, left to right in 6.
    static constexpr int SPBUF_END = 8;

    /// The values of a keyframe that is blended, is a figure or does not fit bytes: seven shorts in
    /// `spritesBufferEx_`.
    static constexpr int SPBUFEX_TEX = 0;
    static constexpr int SPBUFEX_X = 1;
    static constexpr int SPBUFEX_Y = 2;
    static constexpr int SPBUFEX_U = 3;
    static constexpr int SPBUFEX_V = 4;
    static constexpr int SPBUFEX_W = 5;
    static constexpr int SPBUFEX_H = 6;
    static constexpr int SPBUFEX_END = 7;

    /// Reads the header and the layers.
    void ReadLayers(InputStream& stream);
    /// The same from the bytes of a file, without a call for each field; answers how many bytes they took.
    int ReadLayers(std::span<const uint8_t> file);
    /// Reads the chunks that end the file; `boundingRects_` must be measured by then.
    void ReadChunks(InputStream& stream);

    /// Keyframe `index`, unmirrored.
    /// Decodes entry `index` into the `SP_END` elements of `sp`.
    void Decode(int index, std::span<int> sp) const;
    int LayerCount() const { return static_cast<int>(layerHeads_.size()); }
    int EntryCount() const { return static_cast<int>(spriteBuffer_.size()) / SPBUF_END; }
    /// One past the layer's last entry.
    int LayerEnd(int layer) const;

    int maxFrame_ = 0;
    std::vector<int> layerHeads_;           ///< Each layer's first entry.
    std::vector<int16_t> spriteFrames_;     ///< Each entry's frame number.
    std::vector<int8_t> spriteBuffer_;      ///< `SPBUF_END` bytes per entry.
    std::vector<int16_t> spritesBufferEx_;  ///< `SPBUFEX_END` shorts per extended record.
    /// The whole animation's rectangle in four 16-bit fields: left in the top bits, then top, width and height.
    int64_t boundingRect_ = 0;
    /// Four bytes per frame: left, top, width and height. A rectangle that does not fit them, or whose left is
    /// `EXTENDED`, is `EXTENDED` and the index of its four values in `boundingRectsEx_`.
    std::vector<int8_t> boundingRects_;
    std::vector<int16_t> boundingRectsEx_;
    std::vector<Rect> pixelBoundingRects_;  ///< By frame; empty when the file has none.

    /// Appends the rectangle of the next frame; false when it needed an extended form beyond `EXTENDED_MAX`.
    bool AddFrameRect(const Rect& rect);
    Rect GetFrameRect(int frame) const;
    void SetWholeRect(const Rect& rect);
    Rect GetWholeRect() const;

private:
    template <class Fields>
    void ReadLayersFrom(Fields& in);
    void Store(Sprite sp);
    void ReadPixelRects(InputStream& chunk);
};

/// The smallest rectangle around the rectangles added to it.
class RectUnion {
public:
    void Add(const Rect& rect);
    void Add(const Sprite& sp) { Add(Rect(sp.X(), sp.Y(), sp.W(), sp.H())); }
    bool IsEmpty() const { return empty_; }
    /// 0, 0, 0, 0 when nothing was added.
    Rect ToRect() const { return Rect(left_, top_, right_ - left_, bottom_ - top_); }

private:
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
    bool empty_ = true;
};

}  // namespace quorvel
