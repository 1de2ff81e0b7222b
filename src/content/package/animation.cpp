/*
 * Turns an animation into bytes, layer by layer instead of frame by frame. EncodeAnimation checks
 * the frame count, takes the largest layer count of the frames, and for each layer writes the
 * number of keys that KeysOf keeps, then each key through PutKey. Wide sprites and frame boxes are
 * counted as well, and the finished bytes are returned only if neither count outgrows its side
 * table.
 */
#include "content/package/animation.h"

#include <algorithm>
#include <utility>

#include "content/package/big_endian.h"

namespace content {
namespace {

constexpr int VERSION_1 = -1;
/// Frame numbers from here on ask for a mirrored frame.
constexpr size_t MAX_FRAMES = 10000;
/// The game keeps records and frame boxes that outgrow a byte in side tables, which a byte indexes.
constexpr int MAX_WIDE_ENTRIES = 256;

struct Key {
    int frame;
    SpriteRecord record;
};

template <typename Integer>
bool AllFit(std::initializer_list<int> values) {
    return std::ranges::all_of(values, [](int value) { return std::in_range<Integer>(value); });
}

bool IsWide(const SpriteRecord& r) {
    // A texture of 128 is wide since a signed byte ends at 127, while a source width of 255 still
    // fits its unsigned byte.
    return r.blend != Blend::NONE || r.texture == TEXTURE_FILLED_RECTANGLE || !AllFit<int8_t>({r.texture, r.x, r.y}) ||
           !AllFit<uint8_t>({r.source.x, r.source.y, r.source.width, r.source.height});
}

bool HasWideBox(const std::vector<SpriteRecord>& frame) {
    Area box;
    for (const SpriteRecord& record : frame) {
        // A depth marker gives a height, not a drawn rectangle, so it must not widen the box.
        if (record.texture != TEXTURE_DEPTH_MARKER) box = box.United(record.Target());
    }
    return !AllFit<int8_t>({box.x, box.x - 1, box.y, box.width, box.height});
}

/// The game slides a layer between keys and hides it outside them, so a run of equal frames is keyed at both ends.
std::vector<Key> KeysOf(const Animation& animation, size_t layer) {
    std::vector<SpriteRecord> records;
    for (const std::vector<SpriteRecord>& frame : animation.frames) {
        // A frame with fewer layers gives an empty record here, so the layer has one entry for
        // each frame and the index is the frame number.
        records.push_back(layer < frame.size() ? frame[layer] : SpriteRecord{});
    }
    std::vector<Key> keys;
    for (size_t i = 0; i < records.size(); ++i) {
        const bool inner = i > 0 && i + 1 < records.size();
        // With records A A A B the keys are 0, 2 and 3: frame 1 equals both neighbours and is
        // dropped. The first and the last frame always keep a key.
        if (inner && records[i] == records[i - 1] && records[i] == records[i + 1]) continue;
        keys.push_back({static_cast<int>(i), records[i]});
    }
    return keys;
}

void PutKey(Blob& out, const Key& key, const Location& where) {
    const SpriteRecord& r = key.record;
    if (!AllFit<int16_t>({r.texture, r.x, r.y, r.source.x, r.source.y, r.source.width, r.source.height})) {
        throw ContentError(where, "a sprite of this animation is too large or too far from the origin");
    }
    const bool isImage = r.texture >= 0;
    PutShort(out, key.frame);
    PutShort(out, r.texture);
    PutShort(out, r.x);
    PutShort(out, r.y);
    PutByte(out, static_cast<int>(r.blend));
    // The colour is written, alpha first, for filled rectangles even when opaque, and for images
    // only when they blend; marks and empty records go without.
    if (r.texture == TEXTURE_FILLED_RECTANGLE || (isImage && r.blend != Blend::NONE)) {
        for (const uint8_t channel : {r.color.a, r.color.r, r.color.g, r.color.b}) {
            PutByte(out, channel);
        }
    }
    if (isImage) {
        PutShort(out, r.source.x);
        PutShort(out, r.source.y);
    }
    PutShort(out, r.source.width);
    PutShort(out, r.source.height);
    if (isImage) PutByte(out, (r.flipX ? 1 : 0) | (r.flipY ? 2 : 0));
}

}  // namespace

Blob EncodeAnimation(const Animation& animation, const Location& where) {
    if (animation.frames.empty() || animation.frames.size() >= MAX_FRAMES) {
        throw ContentError(where, "an animation has from 1 to 9999 frames");
    }
    size_t layers = 1;
    for (const std::vector<SpriteRecord>& frame : animation.frames) {
        layers = std::max(layers, frame.size());
    }

    Blob out;
    PutByte(out, VERSION_1);
    PutShort(out, static_cast<int64_t>(layers));
    PutShort(out, std::ssize(animation.frames));
    int wideRecords = 0;
    for (size_t layer = 0; layer < layers; ++layer) {
        const std::vector<Key> keys = KeysOf(animation, layer);
        PutShort(out, std::ssize(keys));
        for (const Key& key : keys) {
            PutKey(out, key, where);
            if (IsWide(key.record)) ++wideRecords;
        }
    }
    if (wideRecords > MAX_WIDE_ENTRIES || std::ranges::count_if(animation.frames, HasWideBox) > MAX_WIDE_ENTRIES) {
        throw ContentError(where, "an animation holds at most 256 blended, large or far-off sprites");
    }
    return out;
}

}  // namespace content
