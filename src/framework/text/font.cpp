/*
 * Measures text in logical pixels for a chosen size, style and typeface. The setters keep what was
 * requested and write the derived values into the engine style, while the typeface is brought up
 * to date only when it is asked for. `StringWidthF` translates a text, then either hands it to the
 * layout pass for its markup or measures it at device scale and divides the result back. The
 * default typeface and the list of outdated ones are shared by all fonts and have no lock here, so
 * callers must hold the world lock.
 */
#include "framework/text/font.h"

#include <algorithm>

#include "framework/base/config.h"
#include "framework/render/graphics.h"
#include "framework/render/render_shell.h"
#include "framework/text/language.h"
#include "framework/text/text_layout.h"
#include "framework/text/text_metrics.h"
#include "framework/text/text_shell.h"
#include "runtime/thread.h"

namespace quorvel {
namespace {

using namespace text_metrics;

constexpr const char* DEFAULT_FONT = "Fonts/default";
constexpr int EDITOR_FONT_TEXTURE_SCALE = 75;

constexpr float LOCALIZE_FACTOR = 0.83f;
constexpr float ASIAN_LOCALIZE_FACTOR = 0.98f;
/// A font of this size is never reduced.
constexpr int SMALLEST_LOCALIZED_SIZE = 5;
/// A font below this size loses at most one pixel.
constexpr int GENTLE_REDUCTION_BELOW = 10;

Ref<host::FontAsset> defaultGUIFont_;
String defaultGUIFontLanguage_;
/// The defaults of earlier languages, which fonts drop when they are next used.
std::vector<String> invalidFontNames_;

/// The most specific typeface there is: for "zh-TW" that of "zh-tw", then of "zh", then the general one.
Ref<host::FontAsset> LoadFontFor(const String& code) {
    std::vector<String> names;
    if (!code.IsNullOrEmpty()) {
        const Array<String> parts = code.ToLower().Trim().Split(u'-');
        if (parts.Length() >= 2) names.push_back(Concat(DEFAULT_FONT, "-", parts[0], "-", parts[1]));
        names.push_back(Concat(DEFAULT_FONT, "-", parts[0]));
    }
    // Under the code "ja-JP" this repeats a name that is listed already, which costs at most one
    // more failed load.
    if (Language::Japanese()) names.push_back(Concat(DEFAULT_FONT, "-ja"));
    names.push_back(DEFAULT_FONT);

    for (const String& name : names) {
        if (Ref<host::FontAsset> font = host::LoadFont(name)) return font;
    }
    return nullptr;
}

bool UsesAsianFactor() {
    if (!Config::ASIA_FONT_SCALE) return false;
    const String code = Language::GetLanguageCode().ToLower();
    return code.StartsWith("ko") || code.StartsWith("zh");
}

bool IsLaidOut(const String& text) {
    return Graphics::PeekAutoTextLayout() && text.Contains(u'<');
}

}  // namespace

Font::Font() {
    Init();
}

// The style is made first because `Set` writes only into one that exists. A font made from a
// disposed one therefore has a style again, though no typeface.
Font::Font(const Font& font) : Object(), guiStyle_(host::TextStyle{}) {
    Set(font);
}

void Font::Init() {
    if (!guiStyle_) guiStyle_.emplace();
    guiStyle_->font = GetDefaultGUIFont();
    face_ = FACE_PROPORTIONAL;
    SetSize(SIZE_SMALL, true);
    SetStyle(STYLE_PLAIN);
}

// The size is worked out with this font's own scale: a 12-pixel preset becomes 18 here at a scale
// of 150, whatever the source shows.
void Font::Set(const Font& font) {
    useFontTexture_ = font.useFontTexture_;
    if (guiStyle_) guiStyle_->font = font.UpdateGUIFont();
    SetSize(font.size_, font.usePreset_);
    SetStyle(font.style_);
}

void Font::Copy(const Font& font) {
    size_ = font.size_;
    style_ = font.style_;
    face_ = font.face_;
    usedSize_ = font.usedSize_;
    scale_ = font.scale_;
    fontScale_ = font.fontScale_;
    useFontTexture_ = font.useFontTexture_;
    usePreset_ = font.usePreset_;
    guiStyle_ = font.guiStyle_;
    // Asking the source also makes it drop an outdated typeface, so both fonts end up with the
    // same one.
    if (guiStyle_) guiStyle_->font = font.UpdateGUIFont();
}

void Font::SetSize(int size, bool usePreset) {
    size_ = size;
    usePreset_ = usePreset;
    // The request must be stored before this, since `GetUnscaledHeight` reads it. The division
    // cuts: 15 pixels at a scale of 90 give 13.
    usedSize_ = GetUnscaledHeight() * fontScale_ / PERCENT;
    if (guiStyle_) guiStyle_->fontSize = usedSize_;
}

int Font::GetUnscaledHeight() const {
    return usePreset_ && size_ <= SIZE_LARGE ? At(HEIGHT, size_) : size_;
}

void Font::SetStyle(int style) {
    const host::FontStyle fontStyle = At(STYLE, style);
    style_ = style;
    if (guiStyle_) guiStyle_->fontStyle = fontStyle;
}

void Font::AdjustFontSize(float scaleRatio) {
    // This comes first because it may change `usedSize_`, which is copied into the style below.
    UpdateFontScale();
    scale_ = scaleRatio / PERCENT;
    // The drawing scale applied and taken back again: the engine size is the size in effect.
    if (guiStyle_) guiStyle_->fontSize = usedSize_;
}

void Font::UpdateFontScale() {
    if (fontScale_ == requestFontScale_) return;
    fontScale_ = requestFontScale_;
    SetSize(size_, true);
}

float Font::GetOffset() const {
    return requestFontOffset_ * static_cast<float>(usedSize_) / NATURAL_FONT_SIZE;
}

void Font::Draw(Graphics& g, const String& text, float x, float y) const {
    ui::Run([&] {
        g.PushFont(*this);
        // The font is popped even when drawing throws, so the context's font stack stays balanced.
        const Finally pop([&] { g.PopFont(); });
        g.DrawString(text, x, y);
    });
}

Ref<host::FontAsset> Font::UpdateGUIFont() const {
    if (FONT_CANCEL || !guiStyle_) return nullptr;
    // Fetched before the list is searched, because after a change of language it is this call that
    // puts the old default on the list.
    const Ref<host::FontAsset> defaultFont = GetDefaultGUIFont();
    if (std::ranges::count(invalidFontNames_, GetFontKey(guiStyle_->font)) > 0) guiStyle_->font = defaultFont;
    return guiStyle_->font;
}

Ref<host::FontAsset> Font::GetDefaultGUIFont() {
    const String code = Language::GetLanguageCode();
    if (code == defaultGUIFontLanguage_) return defaultGUIFont_;

    if (defaultGUIFont_) invalidFontNames_.push_back(GetFontKey(defaultGUIFont_));
    defaultGUIFont_ = LoadFontFor(code);
    defaultGUIFontLanguage_ = code;
    // Going from Japanese to English and back makes the Japanese typeface current again. Left on
    // the list, it would be dropped at each use. The same step covers two languages that share one
    // typeface.
    const auto current = std::ranges::find(invalidFontNames_, GetFontKey(defaultGUIFont_));
    if (current != invalidFontNames_.end()) invalidFontNames_.erase(current);
    TextLayout::ClearCache();
    return defaultGUIFont_;
}

String Font::GetFontKey(const Ref<host::FontAsset>& font) {
    return font ? font->GetName() : String("*");
}

int Font::GetFontTextureScale() {
    return Config::TESSEL_EDITOR ? EDITOR_FONT_TEXTURE_SCALE : PERCENT;
}

float Font::StringWidthF(const TextFormat* lf, const String& text) {
    if (text.IsNull() || !guiStyle_) return 0;
    const String shown = LT_DISABLE_TEXTLAYOUT ? text : Language::TranslateText(text, true);
    if (IsLaidOut(shown)) return StringWidthF2(lf, shown);

    const LocalizedSize size(*this, lf, LocalizedSize::Reduction::Free);
    // The measurement copies `guiStyle_` as it stands, so an outdated typeface has to go first.
    UpdateGUIFont();
    return MeasureAtDeviceScale(Language::UnicodeToChanakya(shown));
}

// There is no check for markup: a piece that contains "<" is measured as it stands and not sent
// back to the layout pass.
float Font::PieceWidthF(const String& text) {
    if (text.IsNull() || !guiStyle_) return 0;
    const LocalizedSize size(*this, nullptr, LocalizedSize::Reduction::Free);
    UpdateGUIFont();
    return MeasureAtDeviceScale(Language::UnicodeToChanakya(text), true);
}

/// Glyph widths are not proportional to the size, so the text is measured as large as it will be drawn.
float Font::MeasureAtDeviceScale(const String& text, bool spacesAsDrawn) const {
    const float scale = RenderShell::Get().GetScaleRatio();
    host::TextStyle style = *guiStyle_;
    // Size 12 at a scale of 150 is measured as 18, and a width of 90 comes back as 60. The small
    // addend keeps a product just below a whole number from losing a pixel.
    style.fontSize = ToInt(scale * static_cast<float>(style.fontSize) / PERCENT + 0.001f);
    const float width =
        useFontTexture_ ? TextShell::Get().GetFontTextureWidth(text, style.fontSize * GetFontTextureScale() / PERCENT)
                        : host::MeasureText(spacesAsDrawn ? text : text.Replace(u' ', u'.'), style).x;
    return width * PERCENT / scale;
}

int Font::StringWidth(const TextFormat* lf, const String& text) {
    if (text.IsNull() || !guiStyle_) return 0;
    const String shown = Language::TranslateText(text, true);
    // Markup is looked for in the translation, which may have tags that its source lacks.
    return IsLaidOut(shown) ? StringWidth2(lf, shown) : FloorPixels(StringWidthF(lf, shown));
}

float Font::StringWidthF2(const TextFormat* lf, const String& text) {
    if (text.IsNull() || !guiStyle_) return 0;
    return TextLayout::StringWidthF(lf, *this, text);
}

int Font::StringWidth2(const TextFormat* lf, const String& text) {
    return FloorPixels(StringWidthF2(lf, text));
}

// The innermost pushed setting overrides the configured one, but neither counts while the lock is
// held.
bool Font::IsNeedLocalizeScale() const {
    const bool setting = localizeSettingStack_.empty() ? Config::LOCALIZE_FONT_SCALE : localizeSettingStack_.back();
    return setting && !localizeSettingLock_ && !Language::Japanese() && usedSize_ > SMALLEST_LOCALIZED_SIZE;
}

int Font::GetLocalizeScale() const {
    const float factor = UsesAsianFactor() ? ASIAN_LOCALIZE_FACTOR : LOCALIZE_FACTOR;
    // With the factor 0.83, size 12 gives 10.06 and so 10. Size 8 gives 6, which the next line
    // raises to 7.
    const int reduced = ToInt(factor * static_cast<float>(usedSize_) + 0.1f);
    return usedSize_ < GENTLE_REDUCTION_BELOW ? std::max(reduced, usedSize_ - 1) : reduced;
}

void Font::PopLocalizeSetting() {
    // A pop without a push is ignored, since `pop_back` on an empty vector is undefined.
    if (!localizeSettingStack_.empty()) localizeSettingStack_.pop_back();
}

}  // namespace quorvel
