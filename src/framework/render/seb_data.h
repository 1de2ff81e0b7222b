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

    /// A keyframe in eight bytes. An extended one keeps the record's index in `x`, and its colour in `y` to `w`.
    struct Entry {
        int8_t tex, x, y;
        uint8_t u, v, w, h;
        uint8_t flag;
    };

    /// The values of a keyframe that is blended, is a figure or does not fit bytes.
    struct ExtendedRecord {
        int16_t tex, x, y, u, v, w, h;
    };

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
    /// One past the layer's last entry.
    int LayerEnd(int layer) const;

    int maxFrame_ = 0;
    std::vector<int> layerHeads_;        ///< Each layer's first entry.
    std::vector<int16_t> spriteFrames_;  ///< Each entry's frame number.
    std::vector<Entry> spriteBuffer_;
    std::vector<ExtendedRecord> spritesBufferEx_;
    Rect boundingRect_{0, 0, 0, 0};
    std::vector<Rect> boundingRects_;       ///< By frame.
    std::vector<Rect> pixelBoundingRects_;  ///< By frame; empty when the file has none.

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
