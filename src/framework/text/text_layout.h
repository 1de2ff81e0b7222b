// TextLayout: text with markup, broken into lines inside a box and drawn run by run, at once or as by a typewriter.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/base/rect.h"
#include "runtime/runtime.h"

namespace quorvel {

class Font;
class Graphics;
class Pictograph;
class Seb;
class TextFormat;

/// The markup does not nest: a tag holds until the next one of its kind, and a closing tag restores the default.
///
///     <co=ff0000> or <co=255,0,0> ... </co>   colour         <po=cm>      alignment: l, c, r and t, m, b
///     <si=16> ... </si>                       font size      <pic=key>    a registered Pictograph
///     <st=1> ... </st>                        font style     <btn=3>      a controller button
///     <bl=5> ... </bl>                        blinking       <kr=0>       a Korean particle
///     <bo=000000> ... </bo>                   outline        <br>, <ff>   line break, page break
class TextLayout : public Object {
public:
    /// A box dimension that sets no limit.
    static constexpr float NO_BOX = -1;
    static constexpr int DEFAULT_CACHE_SIZE = 20;
    /// The typewriter counts thousandths of a character.
    static constexpr int POS_PER_CHARACTER = 1000;

    /// One run: characters of one style on one line, or one pictograph or button. A value in its layout's list, read in
    /// place: nothing holds a run on its own, so it has no shared base.
    class TextBlock {
    public:
        static constexpr int NO_BORDER = -1;

        /// The run gets its own copy of `font`.
        TextBlock(const TextLayout& parent, const Font& font, int color, float x, float y, int blink);

        /// Draws at most `len` characters with the layout's origin at (x, y), unless the run lies above or below the
        /// box. Returns how many characters it used up, drawn or not.
        int Draw(Graphics& g, float x, float y, float boxY, float boxH, int len) const;
        static void DrawStringBold(Graphics& g, const Font& font, const String& text, float x, float y, int color);
        /// Measures at most `len` characters into `width`, and returns how many it used up.
        int StringWidth(int len, int& width) const;
        void Dispose();

        bool IsElement() const { return isPictograph_ || isButton_; }
        float Bottom() const;

        const TextLayout* parent_;
        Ref<Font> font_;
        int color_;
        String text_ = "";
        float x_;
        float y_;
        /// Half the blink period, in calls of `Frame`; 0 is steady.
        int blink_;
        int blinkCnt_ = 0;
        float width_ = 0;
        bool isButton_ = false;
        bool isPictograph_ = false;
        Array<String> pictographParam_;
        /// The run's place in the translated text; -1 while it holds no character.
        int start_ = -1;
        int length_ = 0;
        int borderColor_ = NO_BORDER;
        bool isBold_ = false;

    private:
        void DrawText(Graphics& g, float left, float top, int len) const;
        void DrawButton(Graphics& g, float left, float top) const;
    };

    /// Everything that decides how a one-call text is laid out: the arguments of `SearchCache` and `AddCache` taken
    /// as one value, which `AddCache` stores whole in place of an entry's `Set`.
    struct CacheKey {
        int HashCode = 0;
        float Width = NO_BOX;
        float Height = NO_BOX;
        int Color = 0;
        int LineSpace = 0;
        int Anchor = 0;
        int Font = 0;
        float ScaleRatio = 0;
        /// Last, so that a comparison seldom reaches it.
        String Text;

        bool operator==(const CacheKey&) const = default;
    };

    /// An entry of the layout cache, a value in the cache's own list, so it has no shared base.
    struct Cache {
        bool IsEmpty() const { return !Layout; }
        void Dispose() {
            if (Layout) Layout->Dispose();
            Layout = nullptr;
        }

        CacheKey Key;
        /// The application frame of the last use.
        int LastAccess = 0;
        Ref<TextLayout> Layout;
    };

    /// Shrinks to fit in every language but Japanese.
    TextLayout();
    TextLayout(bool autoScale, bool localizeFontEnable);
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;
    ~TextLayout() override;

    void Init();
    void Dispose();

    // ---- Settings; they take effect at the next SetText ----

    void SetSize(float w, float h);
    /// Snaps the box height to whole lines.
    void AdjustSize();
    void SetLineSpace(int lineSpace) { lineSpace_ = lineSpace; }
    int GetLineSpace() const { return lineSpace_; }
    /// Lets "、" and "。" hang past the edge instead of starting a line.
    void SetTextFormat(bool format) { format_ = format; }
    void SetColor(int color) { color_ = color; }
    int GetColor() const { return color_; }
    void SetAnchor(int anchor) { anchor_ = anchor; }
    int GetAnchor() const { return anchor_; }
    void SetGraphicsScale(float scaleRatio) { scaleRatio_ = scaleRatio; }
    void SetLocalizeFontEnable(bool enable) { localizeFontEnable_ = enable; }
    void SetFont(const Font& font);
    void SetFontSize(int size);
    const Ref<Font>& GetFont() const { return font_; }
    /// In developer builds: frames the box in red when the text has shrunk below `size` (-1: has shrunk at all).
    void SetTextCheckSize(int size);

    // ---- The text ----

    /// Lays the text out, translated, and hides it until `Frame` types it or `Flush` shows it. Null counts as empty.
    void SetText(const String& text);
    /// The same for a text whose words were already replaced.
    void SetText(const String& text, int hashCode);
    const String& GetText() const { return text_; }
    const std::vector<TextBlock>& GetTextBlocks() const { return textBlocks_; }

    int GetHeight() const;
    /// The width of the widest line.
    int GetTextWidth() const;
    float GetTextWidthF() const { return textWidth_; }
    int GetLineHeight() const;
    int GetLineStep() const { return GetLineHeight() + lineSpace_; }
    /// The font size after and before shrinking; -1 without a text.
    int GetRenderingFontSize() const;
    int GetRenderingRequestFontSize() const { return textBlocks_.empty() ? -1 : requestFontSize_; }
    int GetRenderingWidth() const { return ToInt(width_); }
    int GetRenderingHeight() const { return ToInt(height_); }
    float GetRenderingWidthF() const { return width_; }
    float GetRenderingHeightF() const { return height_; }

    // ---- Drawing and the typewriter ----

    /// Draws what has been typed so far, scrolled up by `scrollV` inside the box.
    void Draw(Graphics& g, float dx, float dy, int scrollV = 0);

    /// In thousandths of a character per 50 ms; languages with long words type half again as fast.
    void SetSpeed(int speed);
    int GetSpeed() const { return speed_; }
    /// Types and blinks on. A second call in one application frame hurries the text.
    void Frame();
    /// Starts typing again.
    void Reset();
    /// Shows the whole text.
    void Flush();
    bool IsEnd() const;
    /// The height that the text would have typed by now.
    int GetNextHeight() const;
    /// The width of what has been typed.
    int StringWidth() const;

    // ---- One-call drawing and measuring, served from a cache of layouts. `lf` may be null. ----
    // They work with the drawing context's own font, which they give back its size, in place of a copy in a shared
    // `fontBuf2_`.

    /// With a line spacing of 0 the text is not wrapped. Callers use the width of the result.
    static RectF Draw(const TextFormat* lf, Graphics& g, const String& text, float x, float y, float w, float h,
                      int color, int lineSpace, int anchor);
    static RectF Draw(Graphics& g, const String& text, float x, float y, float w, float h, int color, int lineSpace,
                      int anchor);
    static RectF Draw(const TextFormat* lf, Graphics& g, const String& text, float x, float y, int color, int anchor);
    static RectF Draw(Graphics& g, const String& text, float x, float y, int color, int anchor);

    static float StringWidthF(const TextFormat* lf, Font& font, const String& text);
    static float StringWidthF(Font& font, const String& text) { return StringWidthF(nullptr, font, text); }
    static int StringWidth(const TextFormat* lf, Font& font, const String& text);
    static int StringWidth(Font& font, const String& text) { return StringWidth(nullptr, font, text); }

    static void SetCacheSize(int size);
    /// Forgets the cached layouts and the translations in them.
    static void ClearCache();
    /// Entries are valid until the cache next changes. A miss gives null.
    static Cache* SearchCache(const CacheKey& key);
    /// Grows the cache rather than evict a layout used in this frame or the last.
    static Cache& AddCache(const CacheKey& key, Ref<TextLayout> layout);

    // ---- Markup ----

    /// Fills the placeholders from `args`, then applies the word replacements.
    static String Replace(const String& text, const String& args);
    static void SetReplaceWord(const String& from, const String& to);
    /// Button, page and particle tags stay.
    static String RemoveTag(const String& text);
    static String RemovePositionTag(const String& text);
    static String RemoveColorTag(const String& text);

    /// Registers a pictograph, or redefines the one of that key.
    static Ref<Pictograph> AddPictograph(const String& key, Ref<Seb> seb, int frame, int wait, int x, int y, int margin,
                                         int scale, bool enableColor);
    static Ref<Pictograph> GetPictograph(const String& key);
    static void RemovePictograph(const String& key);
    static void ClearPictographs();

    static void SetRenderRectVisible(bool visible) { renderRectVisible_ = visible; }
    static bool GetRenderRectVisible() { return renderRectVisible_; }
    static void SetPictographVisible(bool visible) { pictographVisible_ = visible; }
    static bool IsPictographVisible() { return pictographVisible_; }
    static void SetButtonVisible(bool visible) { buttonVisible_ = visible; }
    static bool IsButtonVisible() { return buttonVisible_; }

    /// Frames every box in green.
    static inline bool renderRectVisible_ = false;
    static inline bool pictographVisible_ = true;
    static inline bool buttonVisible_ = true;

    /// Shrinks the font until the text fits; there are then no pages.
    bool autoScale_;
    /// Wraps at the box width.
    bool multiLine_ = true;
    /// Counts the calls of `Frame` and of `Draw`.
    int frame_ = 0;
    int draw_ = 0;

private:
    class Pass;

    void _makeTextBlocks();
    void ApplySizeRequest(Font& font) const;
    void Fit();
    void ShrinkToFit();
    void ShrinkWhile(bool (TextLayout::*overflows)() const);
    bool IsTooTall() const;
    bool IsTooWide() const;
    bool HasRunOutsideBox() const;

    int TypedBy(int64_t elapsedMillis) const;
    void FollowScale(const Graphics& g);
    void DrawDebugFrames(Graphics& g, float dx, float dy) const;
    void DrawRuns(Graphics& g, float dx, float dy, int scrollV) const;
    void ReportToProbe(const Graphics& g, float x, float y) const;
    static Ref<TextLayout> GetCachedLayout(const CacheKey& key);

    std::vector<TextBlock> textBlocks_;
    /// Each pass measures with a scratch copy of this font, made afresh so that a reduction or size change of one pass
    /// never reaches the next; the copy stands for the layout's scratch font `fontBuf_`, which is not kept.
    Ref<Font> font_;
    int color_ = 0;
    /// Before translation, with its pages marked.
    String text_;
    int textHashCode_ = 0;
    /// As the player reads it: translated, without markup, on one line.
    String plainText_;
    float width_ = NO_BOX;
    float height_ = NO_BOX;
    int lineSpace_ = 0;
    int anchor_ = 0;
    bool format_ = false;
    bool localizeFontEnable_;
    /// The drawing scale in percent for which the runs were made.
    float scaleRatio_ = 0;
    int textCheckSize_ = 0;

    float textWidth_ = 0;
    bool adjustFontSize_ = false;
    bool overArea_ = false;
    int requestFontSize_ = -1;

    /// Characters to type; a pictograph or a button counts as one.
    int length_ = 0;
    int pos_ = 0;
    int speed_ = 0;
    /// 0 until typing starts.
    int64_t beginTime_ = 0;
    int timeOffset_ = 0;
    int64_t lastAppFrame_ = 0;
};

}  // namespace quorvel
