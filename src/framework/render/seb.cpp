// Seb: loading, looking up sprite records, and the rectangles of frames.
#include "framework/render/seb.h"

#include <algorithm>
#include <utility>

#include "framework/app/application.h"
#include "framework/base/byte_array_input_stream.h"
#include "framework/render/image.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb_data.h"

namespace quorvel {
namespace {

/// Offsets are interpolated in fixed point with 12 fraction bits.
constexpr int FIXED_ONE = 4096;

/// The record elements that one mirroring changes.
struct MirrorAxis {
    int reverse, offset, source, size;
};
constexpr MirrorAxis LEFT_RIGHT{Seb::SP_REVERS_U, Seb::SP_TRANS_X, Seb::SP_U, Seb::SP_W};
constexpr MirrorAxis TOP_BOTTOM{Seb::SP_REVERS_V, Seb::SP_TRANS_Y, Seb::SP_V, Seb::SP_H};

void Mirror(Sprite& sp, const MirrorAxis& axis) {
    sp[axis.reverse] ^= 1;
    if (sp.TexId() == Seb::TEXID_HIDELINE) {
        for (const int element : {axis.offset, axis.source, axis.size}) {
            sp[element] = -sp[element];
        }
    } else {
        sp[axis.offset] = Seb::MirrorSpan(sp[axis.offset], sp[axis.size]);
    }
}

/// The record `from`, moved to where it is at `frame` on its way to `to`.
Sprite Interpolate(Sprite from, const Sprite& to, int frame) {
    for (const int element : {Seb::SP_TRANS_X, Seb::SP_TRANS_Y}) {
        const int step = Div((to[element] - from[element]) * FIXED_ONE, to.FrameNo() - from.FrameNo());
        from[element] += step * (frame - from.FrameNo()) / FIXED_ONE;
    }
    from[Seb::SP_FRAME_NO] = frame;
    return from;
}

/// The first of the entries `low` to `high` whose frame is `frame` or later; `high` is known to be such.
int FindKeyframe(const std::vector<int16_t>& frames, int low, int high, int frame) {
    while (low < high) {
        const int middle = (low + high) / 2;
        if (At(frames, middle) < frame) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

/// A layer's record at a frame; `decode` turns an entry's index into its record.
template <class Decode>
Sprite LookUp(const SebData& data, int frame, int layer, const Decode& decode) {
    const std::vector<int16_t>& frames = data.spriteFrames_;
    const int first = At(data.layerHeads_, layer);
    const int last = data.LayerEnd(layer) - 1;
    if (last < first || frame < At(frames, first) || frame > At(frames, last)) {
        return nullptr;
    }
    const int index = FindKeyframe(frames, first, last, frame);
    const Sprite keyframe = decode(index);
    return keyframe.FrameNo() == frame ? keyframe : Interpolate(decode(index - 1), keyframe, frame);
}

bool CountsForBounds(const Sprite& sp) {
    return sp && sp.TexId() != Seb::TEXID_NONE && sp.TexId() != Seb::TEXID_HIDELINE &&
           sp.TexId() != Seb::TEXID_HIDERECT;
}

bool IsExtended(const Rect& rect) {
    return rect.X == SebData::EXTENDED || !std::in_range<int8_t>(rect.X) || !std::in_range<int8_t>(rect.Y) ||
           !std::in_range<int8_t>(rect.Width) || !std::in_range<int8_t>(rect.Height);
}

Rect MeasureFrame(const SebData& data, int frame) {
    RectUnion bounds;
    for (int layer = 0; layer < data.LayerCount(); ++layer) {
        const Sprite sp = LookUp(data, frame, layer, [&](int index) { return data.Decode(index); });
        if (CountsForBounds(sp)) {
            bounds.Add(sp);
        }
    }
    return bounds.ToRect();
}

/// Empty frames count as well, which draws the whole rectangle to the origin.
void MeasureFrames(SebData& data) {
    RectUnion whole;
    for (int frame = 0; frame < data.maxFrame_; ++frame) {
        data.boundingRects_.push_back(MeasureFrame(data, frame));
        whole.Add(data.boundingRects_.back());
    }
    if (std::ranges::count_if(data.boundingRects_, IsExtended) > SebData::EXTENDED_MAX) {
        throw Exception("Seb: too many extended frame rectangles");
    }
    data.boundingRect_ = whole.ToRect();
}

std::array<int, 4> ToArray(const Rect& rect) {
    return {rect.X, rect.Y, rect.Width, rect.Height};
}

}  // namespace

Seb::Seb(InputStream& stream) {
    _load(stream);
}

Seb::Seb(const Bytes& data) {
    _load(data);
}

Seb::Seb(const Ref<Seb>& seb)
    : name_(seb->name_), maxFrame_(seb->maxFrame_), Resource(seb->Resource), data_(seb->data_) {}

void Seb::_load(const Bytes& data) {
    if (!data) {
        ByteArrayInputStream stream(data);
        _load(stream);
        return;
    }
    Dispose();
    // The layers are many small fields, read straight from the bytes.
    const auto parsed = std::make_shared<SebData>();
    const int layersEnd = parsed->ReadLayers(data.Span());
    ByteArrayInputStream rest(data, layersEnd, data.Length() - layersEnd);
    LoadChunks(parsed, rest);
}

void Seb::_load(InputStream& stream) {
    Dispose();
    const auto parsed = std::make_shared<SebData>();
    parsed->ReadLayers(stream);
    LoadChunks(parsed, stream);
}

void Seb::LoadChunks(const std::shared_ptr<SebData>& parsed, InputStream& stream) {
    MeasureFrames(*parsed);
    parsed->ReadChunks(stream);
    data_ = parsed;
    maxFrame_ = parsed->maxFrame_;
    pixelBoundingRect_ = Rect::Null;
}

void Seb::Dispose() {
    const auto rest = std::make_shared<SebData>();
    if (data_) {
        rest->boundingRect_ = data_->boundingRect_;
        rest->boundingRects_ = data_->boundingRects_;
    }
    data_ = rest;
    currentFrame_ = 0;
    maxFrame_ = 0;
    cacheSize_ = 0;
    cache_.clear();
    depthInfoList_.clear();
}

void Seb::Reverse(bool u, bool v) {
    flipHorizontal_ = u;
    flipVertical_ = v;
    EmptyCache();
}

void Seb::SetFlip(bool flip) {
    if (std::exchange(flipImages_, flip) != flip) {
        EmptyCache();
    }
}

void Seb::SetCacheSize(int size) {
    cacheSize_ = size;
    cache_.assign(data_->layerHeads_.size(), {});
}

void Seb::EmptyCache() {
    for (std::vector<CachedSprite>& layer : cache_) {
        layer.clear();
    }
}

String Seb::ToString() const {
    return "[" + name_ + "] quorvel.tessel.ui.Seb";
}

Ref<ResourceManager> Seb::GetManager() const {
    return Resource.Lock();
}

Array<Ref<Image>> Seb::img() const {
    const Ref<ResourceManager> package = GetManager();
    return package ? package->img : nullptr;
}

Ref<Image> Seb::GetImage(int texId) const {
    const Ref<ResourceManager> package = GetManager();
    return package ? package->GetImage(texId) : nullptr;
}

int Seb::GetLayersNum() const {
    return data_->LayerCount();
}

void Seb::Frame() {
    if (AutoAnimation || !IApplication::commonFramesUpdate_) {
        return;
    }
    ++currentFrame_;
    if (maxFrame_ > 0) {
        currentFrame_ %= maxFrame_;
    }
}

bool Seb::CheckEmpty(int frame) {
    return std::ranges::none_of(GetSprites(GetRemoveFlipFrame(frame)),
                                [](const Sprite& sp) { return sp.IsVisible() && (sp.W() != 0 || sp.H() != 0); });
}

Sprite Seb::GetSprite(int frameNo, int lineNo) {
    if (cacheSize_ < 1) {
        return DecodeSprite(frameNo, lineNo);
    }
    std::vector<CachedSprite>& recent = At(cache_, lineNo);
    auto found = std::ranges::find(recent, frameNo, &CachedSprite::frameNo);
    if (found == recent.end()) {
        if (std::ssize(recent) == cacheSize_) {
            recent.pop_back();
        }
        found = recent.insert(recent.end(), {frameNo, DecodeSprite(frameNo, lineNo)});
    }
    std::rotate(recent.begin(), found, found + 1);
    return recent.front().sprite;
}

std::vector<Sprite> Seb::GetSprites(int frameNo) {
    std::vector<Sprite> sprites;
    sprites.reserve(data_->layerHeads_.size());
    for (int layer = 0; layer < GetLayersNum(); ++layer) {
        sprites.push_back(GetSprite(frameNo, layer));
    }
    return sprites;
}

Sprite Seb::DecodeSprite(int frameNo, int lineNo) const {
    const bool flip = IsFlipFrame(frameNo);
    Sprite sp =
        LookUp(*data_, GetRemoveFlipFrame(frameNo), lineNo, [&](int index) { return ConvBufferToSprite(index, flip); });
    if (sp && flipImages_) {
        sp[SP_REVERS_U] ^= 1;
    }
    return sp;
}

Sprite Seb::ConvBufferToSprite(int index, bool flip) const {
    Sprite sp = data_->Decode(index);
    if (flip != flipHorizontal_) {
        Mirror(sp, LEFT_RIGHT);
    }
    if (flipVertical_) {
        Mirror(sp, TOP_BOTTOM);
    }
    return sp;
}

Rect Seb::Mirrored(const Rect& rect, bool flipFrame) const {
    const int x = flipFrame != flipHorizontal_ ? MirrorSpan(rect.X, rect.Width) : rect.X;
    const int y = flipVertical_ ? MirrorSpan(rect.Y, rect.Height) : rect.Y;
    return Rect(x, y, rect.Width, rect.Height);
}

Rect Seb::GetBRect() const {
    return Mirrored(data_->boundingRect_, false);
}

Rect Seb::GetBRect(int frame) const {
    return Mirrored(At(data_->boundingRects_, GetRemoveFlipFrame(frame)), IsFlipFrame(frame));
}

Rect Seb::GetBRect(int frame, int layer) {
    const Sprite sp = GetSprite(frame, layer);
    return sp ? Rect(sp.X(), sp.Y(), sp.W(), sp.H()) : Rect::Null;
}

std::array<int, 4> Seb::GetBoundingRect() const {
    return ToArray(GetBRect());
}

std::array<int, 4> Seb::GetBoundingRect(int frame) const {
    return ToArray(GetBRect(frame));
}

Rect Seb::GetPixelRect(int frame) const {
    const int index = GetRemoveFlipFrame(frame);
    if (index >= std::ssize(data_->pixelBoundingRects_)) {
        return GetBRect(frame);
    }
    return Mirrored(At(data_->pixelBoundingRects_, index), IsFlipFrame(frame));
}

Rect Seb::GetPixelRect() {
    if (pixelBoundingRect_.IsEmpty()) {
        RectUnion all;
        for (const Rect& rect : data_->pixelBoundingRects_) {
            all.Add(rect);
        }
        pixelBoundingRect_ = all.IsEmpty() ? GetBRect() : Mirrored(all.ToRect(), false);
    }
    return pixelBoundingRect_;
}

}  // namespace quorvel
