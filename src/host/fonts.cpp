#include "host/fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "host/gl/context.h"
#include "host/renderer.h"
#include "host/sdl_surface.h"

namespace host {

using namespace quorvel;

namespace {

constexpr const char* DEFAULT_FONT_NAME = "Fonts/default";
constexpr const char* FONT_FILE = "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf";

/// How far down the square of a full-width character its baseline lies.
constexpr float BASELINE_SHARE = 0.88f;

constexpr int MAX_FONT_SIZE = 512;
constexpr int MAX_LABEL_WIDTH = 8192;
constexpr size_t MAX_OPEN_FONTS = 48;
constexpr size_t MAX_CACHED_WIDTHS = 8192;
constexpr size_t MAX_CACHED_LABELS = 4096;
constexpr int LABEL_LIFE_FRAMES = 100;

/// One line of text in one size and style.
struct Run {
    String text;
    int size;
    FontStyle style;

    bool operator==(const Run&) const = default;
};

struct RunHash {
    size_t operator()(const Run& run) const {
        return (std::hash<String>()(run.text) * MAX_FONT_SIZE + run.size) * 3 + static_cast<size_t>(run.style);
    }
};

/// A run's glyphs in white, with their coverage as alpha.
struct Glyphs {
    Bitmap bitmap;
    /// The rows above the top of the characters' squares.
    int headroom = 0;
};

/// Without control characters, which the font would draw as boxes.
std::string Printable(const String& text) {
    std::string utf8 = text.Utf8();
    std::ranges::replace(utf8, '\t', ' ');
    std::erase_if(utf8, [](unsigned char byte) { return byte < ' '; });
    return utf8;
}

/// The rows above the baseline in a rendered line: a glyph that rises above the font's ascent pushes the line down.
int AscentOf(TTF_Font* font, const String& text) {
    int ascent = TTF_FontAscent(font);
    for (const char16_t unit : text) {
        int top = 0;
        if (unit >= u' ') TTF_GlyphMetrics32(font, unit, nullptr, nullptr, nullptr, &top, nullptr);
        ascent = std::max(ascent, top);
    }
    return ascent;
}

/// The typeface, opened once for each size and style in use.
class Typeface {
public:
    Typeface() { TTF_Init(); }
    Typeface(const Typeface&) = delete;

    ~Typeface() {
        CloseAll();
        TTF_Quit();
    }

    int Measure(const Run& run) {
        if (const auto found = widths_.find(run); found != widths_.end()) return found->second;
        if (widths_.size() >= MAX_CACHED_WIDTHS) widths_.clear();
        int width = 0;
        TTF_SizeUTF8(FontFor(run), Printable(run.text).c_str(), &width, nullptr);
        widths_.emplace(run, width);
        return width;
    }

    Glyphs Rasterize(Run run) {
        while (Measure(run) > MAX_LABEL_WIDTH) {
            run.text = run.text.Substring(0, run.text.Length() * 3 / 4);
        }
        TTF_Font* font = FontFor(run);
        const SurfacePtr surface(TTF_RenderUTF8_Blended(font, Printable(run.text).c_str(), {255, 255, 255, 255}));
        if (!surface) return {};
        const int baseline = ToInt(std::round(BASELINE_SHARE * static_cast<float>(run.size)));
        return {ToBitmap(*surface), AscentOf(font, run.text) - baseline};
    }

private:
    TTF_Font* FontFor(const Run& run) {
        const std::pair key(run.size, run.style);
        if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
        if (fonts_.size() >= MAX_OPEN_FONTS) CloseAll();

        TTF_Font* font = TTF_OpenFont(FONT_FILE, run.size);
        if (font == nullptr) {
            throw IOException(Concat("The font ", FONT_FILE, " cannot be opened. Is fonts-vlgothic installed?"));
        }
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (run.style == FontStyle::Bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        if (run.style == FontStyle::Italic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
        fonts_.emplace(key, font);
        return font;
    }

    void CloseAll() {
        for (const auto& [key, font] : fonts_) {
            TTF_CloseFont(font);
        }
        fonts_.clear();
    }

    std::map<std::pair<int, FontStyle>, TTF_Font*> fonts_;
    std::unordered_map<Run, int, RunHash> widths_;
};

Typeface& TheTypeface() {
    static Typeface typeface;
    return typeface;
}

struct Label {
    Ref<Texture2D> texture;
    int headroom = 0;
    int idleFrames = 0;
};

using LabelCache = std::unordered_map<Run, Label, RunHash>;

LabelCache& Labels() {
    static LabelCache labels;
    return labels;
}

Label MakeLabel(const Run& run) {
    const Glyphs glyphs = TheTypeface().Rasterize(run);
    const Ref<Texture2D> texture = Make<Texture2D>(glyphs.bitmap.width, glyphs.bitmap.height);
    texture->SetPixels(glyphs.bitmap.Flipped().pixels);
    return {texture, glyphs.headroom};
}

const Label& LabelFor(const Run& run) {
    // With nothing to draw on, a blank label spares the rasterising and still counts as a draw call.
    static const Label blank{Make<Texture2D>(0, 0)};
    if (!gl::IsReady()) return blank;

    LabelCache& labels = Labels();
    auto found = labels.find(run);
    if (found == labels.end()) {
        if (labels.size() >= MAX_CACHED_LABELS) labels.clear();
        found = labels.emplace(run, MakeLabel(run)).first;
    }
    found->second.idleFrames = 0;
    return found->second;
}

std::vector<Run> LinesOf(const String& text, const TextStyle& style) {
    if (text.IsNull() || style.fontSize < 1) return {};
    const int size = std::min(style.fontSize, MAX_FONT_SIZE);
    if (!text.Contains(u'\n')) return {{text, size, style.fontStyle}};

    std::vector<Run> lines;
    for (const String& line : text.Split(u'\n')) {
        lines.push_back({line, size, style.fontStyle});
    }
    return lines;
}

/// Lays glyphs over a picture in one colour, the top of their squares at row `top`.
void Stamp(Bitmap& picture, const Glyphs& glyphs, int top, Color32 color) {
    const Bitmap& source = glyphs.bitmap;
    for (int row = 0; row < source.height; row++) {
        const int y = top - glyphs.headroom + row;
        if (y < 0 || y >= picture.height) continue;
        for (int x = 0; x < std::min(source.width, picture.width); x++) {
            uint8_t& alpha = picture.pixels[y * picture.width + x].a;
            alpha = static_cast<uint8_t>(std::max<int>(alpha, source.pixels[row * source.width + x].a * color.a / 255));
        }
    }
}

}  // namespace

Ref<FontAsset> LoadFont(const String& name) {
    static const Ref<FontAsset> defaultFont = Make<FontAsset>(DEFAULT_FONT_NAME);
    return name == defaultFont->GetName() ? defaultFont : nullptr;
}

Vector2 MeasureText(const String& text, const TextStyle& style) {
    int width = 0;
    int height = 0;
    for (const Run& line : LinesOf(text, style)) {
        width = std::max(width, TheTypeface().Measure(line));
        height += line.size;
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

void DrawLabel(const String& text, float x, float y, const TextStyle& style, std::optional<PixelRect> scissor) {
    // On whole pixels a label's texels meet the target's one to one, and it stays sharp.
    const float left = std::round(x);
    float top = std::round(y);
    for (const Run& line : LinesOf(text, style)) {
        const Label& label = LabelFor(line);
        const FloatRect place{left, top - static_cast<float>(label.headroom),
                              static_cast<float>(label.texture->GetWidth()),
                              static_cast<float>(label.texture->GetHeight())};
        DrawGuiTexture(place, *label.texture, {0.0f, 0.0f, 1.0f, 1.0f}, true, scissor, style.textColor);
        top += static_cast<float>(line.size);
    }
}

Bitmap RasterizeText(const String& text, const TextStyle& style) {
    const std::vector<Run> lines = LinesOf(text, style);
    const Vector2 size = MeasureText(text, style);
    if (size.x < 1.0f) return {};

    const int descent = lines.front().size / 4;
    const int width = std::min(ToInt(size.x), MAX_LABEL_WIDTH);
    const int height = std::min(ToInt(size.y) + descent, MAX_LABEL_WIDTH);
    const Color32 color = ToColor32(style.textColor);
    Bitmap picture{width, height, std::vector(width * height, Color32{color.r, color.g, color.b, 0})};
    int top = 0;
    for (const Run& line : lines) {
        Stamp(picture, TheTypeface().Rasterize(line), top, color);
        top += line.size;
    }
    return picture;
}

void RequireFonts() {
    MeasureText("A", {});
}

void ExpireLabels() {
    for (auto& [run, label] : Labels()) {
        label.idleFrames++;
    }
    std::erase_if(Labels(), [](const auto& entry) { return entry.second.idleFrames > LABEL_LIFE_FRAMES; });
}

}  // namespace host
