// Drawing and measuring a text in one call, and the cache of finished layouts that makes doing so every frame cheap.
#include <algorithm>
#include <limits>

#include "framework/base/profiler.h"
#include "framework/render/render_shell.h"
#include "framework/text/language.h"
#include "framework/text/text_format.h"
#include "framework/text/text_layout.h"
#include "framework/text/text_metrics.h"
#include "runtime/misuse.h"

namespace quorvel {
namespace {

using namespace text_metrics;
using Cache = TextLayout::Cache;

/// The box in which a text is measured; a wider one shrinks to fit.
constexpr float MEASURING_WIDTH = 1000;

std::vector<Cache>& Entries() {
    static std::vector<Cache> cache_(TextLayout::DEFAULT_CACHE_SIZE);
    return cache_;
}

// Prefers an empty slot, then the least recently used one, and otherwise lengthens the list, which
// may move the entries and so invalidates pointers to them. In frame 100 an entry last used in
// frame 98 may go, one from frame 99 stays. The caller disposes what the slot still holds.
Cache& TakeEntry(int now) {
    std::vector<Cache>& entries = Entries();
    const auto free = std::ranges::find_if(entries, &Cache::IsEmpty);
    if (free != entries.end()) return *free;
    const auto oldest = std::ranges::min_element(entries, {}, &Cache::LastAccess);
    if (oldest != entries.end() && oldest->LastAccess < now - 1) return *oldest;
    return entries.emplace_back();
}

// Runs before the key is built, so a changed replacement word leads to a different key instead of
// a stale layout.
String WithReplacedWords(const String& text) {
    return TextLayout::Replace(text.IsNull() ? "" : text, nullptr);
}

/// A text without runs has no extent: an empty rectangle, where the largest float and its negative would give callers a
/// width of minus infinity.
RectF HorizontalExtent(const TextLayout& layout, float y, float height) {
    if (layout.GetTextBlocks().empty()) return {0, y, 0, height};
    // Runs at 10 and 50 with widths 30 and 20 give a left edge of 10 and a width of 60. Run
    // positions count from the layout's origin, and so does this left edge.
    float left = std::numeric_limits<float>::max();
    float right = -left;
    for (const TextLayout::TextBlock& run : layout.GetTextBlocks()) {
        left = std::min(left, run.x_);
        right = std::max(right, run.x_ + run.width_);
    }
    return {left, y, right - left, height};
}

}  // namespace

void TextLayout::SetCacheSize(int size) {
    ClearCache();
    // Must precede the cast, which would turn a negative size into a huge one. The cache is
    // already empty by then.
    if (size < 0) ThrowNegativeLength(size);
    Entries().resize(static_cast<size_t>(size));
}

// Empties the slots but keeps their number. Dispose also strips a layout that someone else still
// holds, so a layout from the cache should not be kept across this call.
void TextLayout::ClearCache() {
    for (Cache& entry : Entries()) {
        entry.Dispose();
    }
    Language::ClearCache();
}

Cache* TextLayout::SearchCache(const CacheKey& key) {
    for (Cache& entry : Entries()) {
        // The test for emptiness is needed because a disposed entry keeps its old key.
        if (entry.IsEmpty() || entry.Key != key) continue;
        // Marks the entry as used in this frame, which protects it from TakeEntry until two frames
        // on.
        entry.LastAccess = RenderShell::Get().GetTotalFrames();
        return &entry;
    }
    return nullptr;
}

// Does not look for an entry with the same key; GetCachedLayout searches first.
Cache& TextLayout::AddCache(const CacheKey& key, Ref<TextLayout> layout) {
    const int now = RenderShell::Get().GetTotalFrames();
    Cache& entry = TakeEntry(now);
    entry.Dispose();
    return entry = {key, now, std::move(layout)};
}

Ref<TextLayout> TextLayout::GetCachedLayout(const CacheKey& key) {
    if (const Cache* hit = SearchCache(key)) return hit->Layout;

    const Ref<TextLayout> layout = Make<TextLayout>(true, true);
    layout->SetGraphicsScale(key.ScaleRatio);
    layout->SetSize(key.Width, key.Height);
    layout->SetColor(key.Color);
    layout->SetLineSpace(key.LineSpace);
    layout->SetAnchor(key.Anchor);
    // Has to be set before SetText, like the settings above, since SetText does the wrapping and
    // shrinking.
    layout->multiLine_ = key.LineSpace > 0;
    layout->SetFontSize(key.Font);
    layout->SetText(key.Text, key.HashCode);
    // SetText leaves the typewriter at the start, so without this the cached layout would draw no
    // characters.
    layout->Flush();
    return AddCache(key, layout).Layout;
}

float TextLayout::StringWidthF(const TextFormat* lf, Font& font, const String& text) {
    // Comes before the key, which reads the font's height and size as adjusted here.
    const LocalizedSize size(font, lf);
    const String replaced = WithReplacedWords(text);
    // Colour, anchor and scale are fixed, so that measurements of one text at one font size share
    // an entry whatever the drawing context.
    const CacheKey key = {.HashCode = replaced.HashCode(),
                          .Width = MEASURING_WIDTH,
                          .Height = static_cast<float>(font.GetHeight()),
                          .Color = Graphics::BLACK,
                          .LineSpace = 0,
                          .Anchor = Graphics::ANCHOR_TOP_LEFT,
                          .Font = font.GetSize(),
                          .ScaleRatio = PERCENT,
                          .Text = replaced};
    return GetCachedLayout(key)->textWidth_;
}

int TextLayout::StringWidth(const TextFormat* lf, Font& font, const String& text) {
    return FloorPixels(StringWidthF(lf, font, text));
}

RectF TextLayout::Draw(const TextFormat* lf, Graphics& g, const String& text, float x, float y, float w, float h,
                       int color, int lineSpace, int anchor) {
    const auto sample = Profiler::BeginSample("TextLayout");
    // A copy of the context's font, as the shared `fontBuf2_` would hold.
    const Ref<Font> font = g.GetFont();
    // Done before the format is applied, so that it replaces flags of a real anchor; 0 and top
    // left also share one cache entry this way.
    if (anchor == 0) anchor = Graphics::ANCHOR_TOP_LEFT;
    if (lf != nullptr && !Language::Japanese()) {
        x = static_cast<float>(FloorPixels(lf->GetX(x)));
        y = static_cast<float>(FloorPixels(lf->GetY(y)));
        anchor = lf->GetAnchor(anchor);
    }

    const LocalizedSize size(*font, lf);
    // Moves top-anchored text down by half of what the font lost: a reduction of 4 adds 2 to y.
    if (IsTopAnchored(anchor)) y += static_cast<float>(size.GetReduction()) * 0.5f;
    const bool offsetOff = !IsTopAnchored(anchor);
    if (offsetOff) g.fontScaleOffsetEnable_ = false;
    // Turns the offset on again when the scope ends, also if laying out or drawing throws.
    const Finally scaleOffsetOn([&] {
        if (offsetOff) g.fontScaleOffsetEnable_ = true;
    });

    const String replaced = WithReplacedWords(text);
    // The key takes the anchor and font size as adjusted above. The scale belongs to it because
    // the runs are made for one scale.
    const Ref<TextLayout> layout = GetCachedLayout({.HashCode = replaced.HashCode(),
                                                    .Width = w,
                                                    .Height = h,
                                                    .Color = color,
                                                    .LineSpace = lineSpace,
                                                    .Anchor = anchor,
                                                    .Font = font->GetSize(),
                                                    .ScaleRatio = g.GetScale(),
                                                    .Text = replaced});
    // Makes up for shrinking during layout: a font of 20 shrunk to 12 moves the text down by 2.
    // Without runs the rendering size is -1, hence the test for empty.
    if ((anchor & Graphics::ANCHOR_MIDDLE) != 0 && !layout->textBlocks_.empty()) {
        y += static_cast<float>(font->GetHeight() - layout->GetRenderingFontSize()) * 0.25f;
    }
    layout->Draw(g, x, y);
    return HorizontalExtent(*layout, y, h);
}

RectF TextLayout::Draw(Graphics& g, const String& text, float x, float y, float w, float h, int color, int lineSpace,
                       int anchor) {
    return Draw(nullptr, g, text, x, y, w, h, color, lineSpace, anchor);
}

RectF TextLayout::Draw(const TextFormat* lf, Graphics& g, const String& text, float x, float y, int color, int anchor) {
    // Without a box height the font is not shrunk. The returned rectangle carries NO_BOX as its
    // height, so only its width tells the extent.
    return Draw(lf, g, text, x, y, NO_BOX, NO_BOX, color, Graphics::GetLineSpace(), anchor);
}

RectF TextLayout::Draw(Graphics& g, const String& text, float x, float y, int color, int anchor) {
    return Draw(nullptr, g, text, x, y, color, anchor);
}

}  // namespace quorvel
