// Font: a size and a style bound to a typeface, and the measurement of text in logical pixels.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "host/fonts.h"
#include "runtime/runtime.h"

namespace quorvel {

class Graphics;
class TextFormat;

/// Any thread that holds the world lock may set a font up and measure with it; only `Draw` needs the UI thread.
class Font : public Object {
public:
    static constexpr int SIZE_SMALL = 0;
    static constexpr int SIZE_MEDIUM = 1;
    static constexpr int SIZE_LARGE = 2;

    static constexpr int STYLE_PLAIN = 0;
    static constexpr int STYLE_BOLD = 1;
    static constexpr int STYLE_ITALIC = 2;

    static constexpr int FACE_SYSTEM = 0;
    static constexpr int FACE_MONOSPACE = 1;
    static constexpr int FACE_PROPORTIONAL = 2;

    /// The pixel measures of the size presets.
    static constexpr std::array<int, 3> HEIGHT = {12, 24, 30};
    static constexpr std::array<int, 3> WIDTH = {6, 12, 15};
    static constexpr std::array<host::FontStyle, 3> STYLE = {host::FontStyle::Normal, host::FontStyle::Bold,
                                                             host::FontStyle::Italic};

    /// Plain, 12 pixels, in the typeface of the current language.
    Font();
    /// A new font that is `Set` from `font`: it takes the font scale now in force, and not the face.
    explicit Font(const Font& font);
    /// Choose between `Set` and `Copy`.
    Font& operator=(const Font&) = delete;

    void Init();
    /// Takes size, style, typeface and texture mode, and works the pixel size out anew.
    void Set(const Font& font);
    /// Takes everything as it is.
    void Copy(const Font& font);
    /// From here on the font measures every text as 0.
    void Dispose() { guiStyle_.reset(); }

    /// With `usePreset`, the sizes 0 to 2 stand for the entries of `HEIGHT`.
    void SetSize(int size, bool usePreset = true);
    void SetStyle(int style);
    void SetFace(int face) { face_ = face; }
    /// Tells the font the drawing scale in percent, and lets it pick up a changed font scale.
    void AdjustFontSize(float scaleRatio);
    void UpdateFontScale();

    /// The size as requested, which may be a preset.
    int GetSize() const { return size_; }
    /// The requested size in pixels, before the font scale.
    int GetUnscaledHeight() const;
    /// The pixel size in effect.
    int GetHeight() const { return usedSize_; }
    /// The nominal width of a half-width character.
    float GetWidth() const { return static_cast<float>(usedSize_) * 0.5f; }
    int GetStyle() const { return style_; }
    int GetFace() const { return face_; }
    host::FontStyle GetFontStyle() const { return At(STYLE, style_); }
    float GetOffset() const;
    bool Equals(const Font& font) const { return face_ == font.face_ && size_ == font.size_ && style_ == font.style_; }

    void Draw(Graphics& g, const String& text, float x, float y) const;

    // ---- Typefaces ----

    Ref<host::FontAsset> GetFont() const { return UpdateGUIFont(); }
    /// The font's typeface, after dropping one that was the default of an earlier language.
    Ref<host::FontAsset> UpdateGUIFont() const;
    static Ref<host::FontAsset> GetDefaultGUIFont();
    static String GetFontKey(const Ref<host::FontAsset>& font);
    /// The size of a font texture, in percent of the size at which it is drawn.
    static int GetFontTextureScale();

    // ---- Measurement ----
    // Texts are translated first, and a space counts as wide as a full stop. `lf` may be null.

    float StringWidthF(const TextFormat* lf, const String& text);
    float StringWidthF(const String& text) { return StringWidthF(nullptr, text); }
    int StringWidth(const TextFormat* lf, const String& text);
    int StringWidth(const String& text) { return StringWidth(nullptr, text); }

    /// The width of the text laid out with its markup.
    float StringWidthF2(const TextFormat* lf, const String& text);
    int StringWidth2(const TextFormat* lf, const String& text);
    int StringWidth2(const String& text) { return StringWidth2(nullptr, text); }
    /// Unlike its namesakes, this is the plain measurement.
    float StringWidthF2(const String& text) { return StringWidthF(nullptr, text); }
    /// The plain measurement of an untranslated piece of a line, with each space as wide as it is drawn: the pieces of
    /// a line that are drawn one after another must take the room that their glyphs fill.
    /// Mend: the text layout pass measures its pieces with this, not the plain measurement, whose spaces count as
    /// dots and so let the glyphs of runs beside a tag meet.
    float PieceWidthF(const String& text);

    // ---- The localised reduction: other languages are set smaller, to fit the room made for Japanese ----

    bool IsNeedLocalizeScale() const;
    /// The reduced pixel size.
    int GetLocalizeScale() const;

    static void PushLocalizeSetting(bool scale) { localizeSettingStack_.push_back(scale); }
    static void PopLocalizeSetting();
    static void ClearLocalizeSettings() { localizeSettingStack_.clear(); }
    /// Held while a reduced size is applied, so that nested calls do not reduce it again.
    static void LockLocalizeSetting() { localizeSettingLock_ = true; }
    static void UnlockLocalizeSetting() { localizeSettingLock_ = false; }

    static void SetScale(int scale) { requestFontScale_ = scale; }
    static void SetOffset(float offset) { requestFontOffset_ = offset; }

    /// The font scale in percent, which a language pack may change.
    static inline int requestFontScale_ = 100;
    /// The vertical offset of a 12-pixel text.
    static inline float requestFontOffset_ = 0;
    /// While set, `StringWidthF` does not translate.
    static inline bool LT_DISABLE_TEXTLAYOUT = false;
    /// While set, fonts yield no typeface, so that texts are drawn in the built-in one.
    static inline bool FONT_CANCEL = false;

    // ---- State that drawing code reads; change it through the operations above ----

    int size_ = SIZE_SMALL;
    int style_ = STYLE_PLAIN;
    int face_ = FACE_SYSTEM;
    int usedSize_ = 0;
    bool usePreset_ = true;
    float scale_ = 1;
    int fontScale_ = requestFontScale_;
    /// Set by the drawing context: measure as the device's font engine renders.
    bool useFontTexture_ = false;

private:
    /// The host measures the text itself, as a value passed in, so no shared `guiContents_` holds it meanwhile.
    float MeasureAtDeviceScale(const String& text, bool spacesAsDrawn = false) const;

    static inline bool localizeSettingLock_ = false;
    /// Grows with each push and shrinks with each pop, so its size stands for `localizeSettingCount_`.
    static inline std::vector<bool> localizeSettingStack_;

    /// Mutable because its typeface follows a change of language lazily.
    mutable std::optional<host::TextStyle> guiStyle_;
};

}  // namespace quorvel
