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

void Mirror(std::span<int> sp, const MirrorAxis& axis) {
    At(sp, axis.reverse) ^= 1;
    if (At(sp, Seb::SP_TEX_ID) == Seb::TEXID_HIDELINE) {
        for (const int element : {axis.offset, axis.source, axis.size}) {
            At(sp, element) = -At(sp, element);
        }
    } else {
        At(sp, axis.offset) = Seb::MirrorSpan(At(sp, axis.offset), At(sp, axis.size));
    }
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

/// Decodes a layer's record at a frame into `target`, its offset interpolated between keyframes; false, leaving
/// `target` as it was, outside the layer's frames. `decode` decodes an entry's index into a record.
template <class Decode>
bool LookUp(const SebData& data, int frame, int layer, std::span<int> target, const Decode& decode) {
    const std::vector<int16_t>& frames = data.spriteFrames_;
    const int first = At(data.layerHeads_, layer);
    const int last = data.LayerEnd(layer) - 1;
    if (last < first || frame < At(frames, first) || frame > At(frames, last)) {
        return false;
    }
    const int index = FindKeyframe(frames, first, last, frame);
    // `from` and `to`, the two keyframes of an interpolation, are locals in place of the thread's shared
    // `getSprite_sp1` and `getSprite_sp2`.
    std::array<int, Seb::SP_END> to{};
    decode(index, std::span<int>(to));
    if (to[Seb::SP_FRAME_NO] != frame) {
        // Between two keyframes the record is the earlier one, moved part of the way to the later one.
        std::array<int, Seb::SP_END> from{};
        decode(index - 1, std::span<int>(from));
        for (const int element : {Seb::SP_TRANS_X, Seb::SP_TRANS_Y}) {
            const int step =
                Div((to[element] - from[element]) * FIXED_ONE, to[Seb::SP_FRAME_NO] - from[Seb::SP_FRAME_NO]);
            from[element] += step * (frame - from[Seb::SP_FRAME_NO]) / FIXED_ONE;
        }
        from[Seb::SP_FRAME_NO] = frame;
        to = from;
    }
    std::ranges::copy(to, target.begin());
    return true;
}

bool CountsForBounds(const Sprite& sp) {
    return sp && sp.TexId() != Seb::TEXID_NONE && sp.TexId() != Seb::TEXID_HIDELINE &&
           sp.TexId() != Seb::TEXID_HIDERECT;
}

Rect MeasureFrame(const SebData& data, int frame, const Sprite& target) {
    RectUnion bounds;
    for (int layer = 0; layer < data.LayerCount(); ++layer) {
        const bool found = LookUp(data, frame, layer, Array<int>(target).Span(),
                                  [&](int index, std::span<int> sp) { data.Decode(index, sp); });
        const Sprite sp = found ? target : nullptr;
        if (CountsForBounds(sp)) {
            bounds.Add(sp);
        }
    }
    return bounds.ToRect();
}

/// Empty frames count as well, which draws the whole rectangle to the origin.
void MeasureFrames(SebData& data) {
    RectUnion whole;
    const Sprite target = Array<int>(Seb::SP_END);
    for (int frame = 0; frame < data.maxFrame_; ++frame) {
        const Rect rect = MeasureFrame(data, frame, target);
        if (!data.AddFrameRect(rect)) {
            throw Exception("Seb: too many extended frame rectangles");
        }
        whole.Add(rect);
    }
    data.SetWholeRect(whole.ToRect());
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
    : name_(seb->name_),
      maxFrame_(seb->maxFrame_),
      Resource(seb->Resource),
      data_(seb->data_),
      pixelBoundingRect_(seb->pixelBoundingRect_) {}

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
    // A reload forgets the whole pixel rectangle and the depth runs kept from the frames it replaces, which would
    // otherwise be handed out for the new ones.
    pixelBoundingRect_ = Rect::Null;
    depthInfoList_.clear();
}

void Seb::Dispose() {
    const auto rest = std::make_shared<SebData>();
    if (data_) {
        rest->boundingRect_ = data_->boundingRect_;
        rest->boundingRects_ = data_->boundingRects_;
        rest->boundingRectsEx_ = data_->boundingRectsEx_;
    }
    data_ = rest;
    currentFrame_ = 0;
    maxFrame_ = 0;
    cacheSize_ = 0;
    cache_.clear();
}

void Seb::Reverse(bool u, bool v) {
    flip_ = static_cast<int8_t>((u ? FLIP_HORIZONTAL : 0) + (v ? FLIP_VERTICAL : 0));
    EmptyCache();
}

void Seb::SetFlip(bool flip) {
    // Cached records were decoded with the old setting, and would otherwise keep it.
    if (std::exchange(flipImages_, flip) != flip) {
        EmptyCache();
    }
}

void Seb::SetCacheSize(int size) {
    cacheSize_ = size;
    cache_.assign(data_->layerHeads_.size(), {});
    for (std::vector<CachedSprite>& layer : cache_) {
        layer.resize(static_cast<size_t>(std::max(size, 0)));
        for (CachedSprite& slot : layer) {
            slot.record = Array<int>(SP_END);
        }
    }
}

void Seb::EmptyCache() {
    for (std::vector<CachedSprite>& layer : cache_) {
        for (CachedSprite& slot : layer) {
            slot.frameNo = CachedSprite::EMPTY;
        }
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

namespace {

/// A thread's decode targets and result lists for the local lookups, by the layer count of the animation: the
/// thread's `WorkStaticValue` (`threadLocalStatic_`), with `works_` and `result_` as `works` and `results`. Its other
/// holders are not kept: the interpolation's keyframes are locals, and `GetBoundingRect` returns a value.
struct LocalScratch {
    std::vector<std::vector<Array<int>>> works;
    std::vector<std::vector<Sprite>> results;
};

LocalScratch& ThreadScratch(int layers) {
    static constexpr int SPARE_LAYER_COUNTS = 5;
    thread_local LocalScratch scratch;
    if (std::ssize(scratch.works) <= layers) {
        scratch.works.resize(static_cast<size_t>(layers + SPARE_LAYER_COUNTS));
        scratch.results.resize(scratch.works.size());
    }
    std::vector<Array<int>>& works = At(scratch.works, layers);
    if (std::ssize(works) != layers) {
        works.resize(static_cast<size_t>(layers));
        for (Array<int>& record : works) {
            record = Array<int>(Seb::SP_END);
        }
        At(scratch.results, layers).resize(static_cast<size_t>(layers));
    }
    return scratch;
}

}  // namespace

Sprite Seb::GetSprite(int frameNo, int lineNo) {
    if (cacheSize_ >= 1) {
        return LookUpCached(frameNo, lineNo);
    }
    if (works_.size() != data_->layerHeads_.size()) {
        works_.resize(data_->layerHeads_.size());
    }
    Array<int>& target = At(works_, lineNo);
    if (!target) {
        target = Array<int>(SP_END);
    }
    return DecodeSprite(frameNo, lineNo, target.Span()) ? Sprite(target) : nullptr;
}

Sprite Seb::LookUpCached(int frameNo, int lineNo) {
    // Keyed by the frame with its mirror part: a mirror frame that found the plain frame's record would be drawn
    // unmirrored.
    std::vector<CachedSprite>& recent = At(cache_, lineNo);
    auto found = std::ranges::find_if(recent, [&](const CachedSprite& slot) {
        return slot.frameNo == frameNo || slot.frameNo == CachedSprite::EMPTY;
    });
    if (found == recent.end() || found->frameNo == CachedSprite::EMPTY) {
        // The least recently used record, or an empty one, takes the new frame.
        found = recent.end() - 1;
        found->present = DecodeSprite(frameNo, lineNo, found->record.Span());
        found->frameNo = frameNo;
    }
    std::rotate(recent.begin(), found, found + 1);
    return recent.front().present ? Sprite(recent.front().record) : nullptr;
}

const std::vector<Sprite>& Seb::GetSprites(int frameNo) {
    result2_.resize(static_cast<size_t>(GetLayersNum()));
    for (int layer = 0; layer < GetLayersNum(); ++layer) {
        At(result2_, layer) = GetSprite(frameNo, layer);
    }
    return result2_;
}

Sprite Seb::GetSpriteLocal(int frameNo, int lineNo) {
    if (cacheSize_ >= 1) {
        return LookUpCached(frameNo, lineNo);
    }
    const Array<int>& target = At(At(ThreadScratch(GetLayersNum()).works, GetLayersNum()), lineNo);
    return DecodeSprite(frameNo, lineNo, target.Span()) ? Sprite(target) : nullptr;
}

const std::vector<Sprite>& Seb::GetSpritesLocal(int frameNo) {
    const int layers = GetLayersNum();
    LocalScratch& scratch = ThreadScratch(layers);
    std::vector<Sprite>& result = At(scratch.results, layers);
    for (int layer = 0; layer < layers; ++layer) {
        At(result, layer) = GetSpriteLocal(frameNo, layer);
    }
    return result;
}

bool Seb::DecodeSprite(int frameNo, int lineNo, std::span<int> target) const {
    const bool flip = IsFlipFrame(frameNo);
    const bool found = LookUp(*data_, GetRemoveFlipFrame(frameNo), lineNo, target,
                              [&](int index, std::span<int> sp) { DecodeEntry(index, sp, flip); });
    if (found && flipImages_) {
        At(target, SP_REVERS_U) ^= 1;
    }
    return found;
}

void Seb::DecodeEntry(int index, std::span<int> sp, bool flip) const {
    data_->Decode(index, sp);
    if (flip != IsFlipHorizontal()) {
        Mirror(sp, LEFT_RIGHT);
    }
    if (IsFlipVertical()) {
        Mirror(sp, TOP_BOTTOM);
    }
}

Sprite Seb::ConvBufferToSprite(int index, Sprite sprite, bool flip) const {
    DecodeEntry(index, Array<int>(sprite).Span(), flip);
    return sprite;
}

Rect Seb::Mirrored(const Rect& rect, bool flipFrame, bool cut) const {
    const auto mirror = [cut](int position, int size) {
        const int mirrored = MirrorSpan(position, size);
        return cut ? static_cast<int16_t>(mirrored) : mirrored;
    };
    const int x = flipFrame != IsFlipHorizontal() ? mirror(rect.X, rect.Width) : rect.X;
    const int y = IsFlipVertical() ? mirror(rect.Y, rect.Height) : rect.Y;
    return Rect(x, y, rect.Width, rect.Height);
}

Rect Seb::GetBRect() const {
    return Mirrored(data_->GetWholeRect(), false);
}

Rect Seb::GetBRect(int frame) const {
    return Mirrored(data_->GetFrameRect(GetRemoveFlipFrame(frame)), IsFlipFrame(frame), true);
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
    return Mirrored(At(data_->pixelBoundingRects_, index), IsFlipFrame(frame), true);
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
