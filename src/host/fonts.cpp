#include "host/fonts.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "host/gl/context.h"
#include "host/renderer.h"
#include "host/sdl_library.h"
#include "host/sdl_surface.h"
#include "runtime/utf8.h"

namespace host {

using namespace quorvel;

namespace {

constexpr const char* DEFAULT_FONT_NAME = "Fonts/default";
constexpr const char* FONT_FILE = "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf";
/// For what the main font lacks, such as emoji that a player types into a name. Without it they show as boxes.
constexpr const char* FALLBACK_FONT_FILE = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";

/// How far down the square of a full-width character its baseline lies.
constexpr float BASELINE_SHARE = 0.88f;

constexpr int MAX_FONT_SIZE = 512;
constexpr int MAX_LABEL_WIDTH = 8192;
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
std::u16string Printable(std::u16string_view text) {
    std::u16string units(text);
    std::ranges::replace(units, u'\t', u' ');
    std::erase_if(units, [](char16_t unit) { return unit < u' '; });
    return units;
}

/// A surrogate pair counts as one character.
char32_t CharacterAt(std::u16string_view units, size_t at) {
    const bool paired = at + 1 < units.size() && IsHighSurrogate(units[at]) && IsLowSurrogate(units[at + 1]);
    if (!paired) return units[at];
    return 0x10000 + ((static_cast<char32_t>(units[at]) - 0xD800) << 10) + (units[at + 1] - 0xDC00);
}

size_t UnitsOf(char32_t character) {
    return character >= 0x10000 ? 2 : 1;
}

/// The rows above the baseline in a rendered line: a glyph that rises above the font's ascent pushes the line down.
int AscentOf(TTF_Font* font, std::u16string_view text) {
    int ascent = Ttf().fontAscent(font);
    for (size_t at = 0; at < text.size(); at += UnitsOf(CharacterAt(text, at))) {
        int top = 0;
        Ttf().glyphMetrics32(font, CharacterAt(text, at), nullptr, nullptr, nullptr, &top, nullptr);
        ascent = std::max(ascent, top);
    }
    return ascent;
}

/// A stretch of a line that one font draws.
struct Piece {
    std::u16string text;
    TTF_Font* font;
};

/// Lays pieces side by side on one baseline, which lies `ascent` rows down.
Bitmap JoinPieces(const std::vector<Bitmap>& pictures, const std::vector<int>& ascents, int ascent) {
    int width = 0;
    int height = 0;
    for (size_t i = 0; i < pictures.size(); i++) {
        width += pictures[i].width;
        height = std::max(height, ascent - ascents[i] + pictures[i].height);
    }
    Bitmap line{width, height, PixelVector(static_cast<size_t>(width) * height, Color32{255, 255, 255, 0})};
    int left = 0;
    for (size_t i = 0; i < pictures.size(); i++) {
        const Bitmap& picture = pictures[i];
        const int top = ascent - ascents[i];
        for (int row = 0; row < picture.height; row++) {
            for (int column = 0; column < picture.width; column++) {
                line.pixels[(top + row) * width + left + column].a = picture.pixels[row * picture.width + column].a;
            }
        }
        left += picture.width;
    }
    return line;
}

/// The typeface and its fallback, each opened once.
class Typeface {
public:
    Typeface() { Ttf().init(); }
    Typeface(const Typeface&) = delete;

    ~Typeface() {
        CloseAll();
        Ttf().quit();
    }

    int Measure(const Run& run) {
        if (const auto found = widths_.find(run); found != widths_.end()) return found->second;
        if (widths_.size() >= MAX_CACHED_WIDTHS) widths_.clear();
        int width = 0;
        for (const Piece& piece : PiecesOf(run)) {
            int pieceWidth = 0;
            Ttf().sizeUTF8(piece.font, EncodeUtf8(piece.text).c_str(), &pieceWidth, nullptr);
            width += pieceWidth;
        }
        widths_.emplace(run, width);
        return width;
    }

    Glyphs Rasterize(Run run) {
        while (Measure(run) > MAX_LABEL_WIDTH) {
            run.text = run.text.Substring(0, run.text.Length() * 3 / 4);
        }
        std::vector<Bitmap> pictures;
        std::vector<int> ascents;
        for (const Piece& piece : PiecesOf(run)) {
            const SurfacePtr surface(
                Ttf().renderUTF8_Blended(piece.font, EncodeUtf8(piece.text).c_str(), {255, 255, 255, 255}));
            if (!surface) continue;
            pictures.push_back(ToBitmap(*surface));
            ascents.push_back(AscentOf(piece.font, piece.text));
        }
        if (pictures.empty()) return {};
        const int baseline = ToInt(std::round(BASELINE_SHARE * static_cast<float>(run.size)));
        const int ascent = std::ranges::max(ascents);
        if (pictures.size() == 1) return {std::move(pictures.front()), ascent - baseline};
        return {JoinPieces(pictures, ascents, ascent), ascent - baseline};
    }

private:
    /// The characters that the main font lacks go to the fallback font, where it has them. The fallback font is
    /// opened only once a text needs it. Both are left in the run's size and style.
    std::vector<Piece> PiecesOf(const Run& run) {
        const std::u16string text = Printable(run.text.Units());
        TTF_Font* main = FontFor(run);
        TTF_Font* fallback = nullptr;
        std::vector<Piece> pieces;
        for (size_t at = 0; at < text.size();) {
            const char32_t character = CharacterAt(text, at);
            const size_t length = UnitsOf(character);
            const bool missing = Ttf().glyphIsProvided32(main, character) == 0;
            if (missing && fallback == nullptr) fallback = FallbackFor(run);
            const bool lacking = missing && fallback != nullptr && Ttf().glyphIsProvided32(fallback, character) != 0;
            TTF_Font* font = lacking ? fallback : main;
            if (pieces.empty() || pieces.back().font != font) pieces.push_back({{}, font});
            pieces.back().text.append(text, at, length);
            at += length;
        }
        return pieces;
    }

    TTF_Font* FontFor(const Run& run) {
        TTF_Font* font = Select(main_, FONT_FILE, run);
        if (font == nullptr) {
            throw IOException(Concat("The font ", FONT_FILE, " cannot be opened. Is fonts-vlgothic installed?"));
        }
        return font;
    }

    /// Null without the fallback font.
    TTF_Font* FallbackFor(const Run& run) {
        if (!hasFallback_) return nullptr;
        TTF_Font* font = Select(fallback_, FALLBACK_FONT_FILE, run);
        hasFallback_ = font != nullptr;
        return font;
    }

    /// A font file, opened once and shared by every size and style: each open face costs a quarter of a MiB.
    struct Face {
        TTF_Font* font = nullptr;
        int size = 0;
        FontStyle style = FontStyle::Normal;
    };

    /// The face in the run's size and style, which draws as a face opened in them does; null when the file cannot
    /// be opened in that size.
    static TTF_Font* Select(Face& face, const char* file, const Run& run) {
        if (face.font == nullptr) {
            face.font = Ttf().openFont(file, run.size);
            if (face.font == nullptr) return nullptr;
            Ttf().setFontHinting(face.font, TTF_HINTING_LIGHT);
            face.size = run.size;
        }
        if (face.size != run.size) {
            if (Ttf().setFontSize(face.font, run.size) != 0) return nullptr;
            face.size = run.size;
        }
        if (face.style != run.style) {
            Ttf().setFontStyle(face.font, run.style == FontStyle::Bold     ? TTF_STYLE_BOLD
                                          : run.style == FontStyle::Italic ? TTF_STYLE_ITALIC
                                                                           : TTF_STYLE_NORMAL);
            face.style = run.style;
        }
        return face.font;
    }

    void CloseAll() {
        for (Face* face : {&main_, &fallback_}) {
            if (face->font != nullptr) Ttf().closeFont(face->font);
            *face = {};
        }
    }

    Face main_;
    Face fallback_;
    bool hasFallback_ = true;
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
    Bitmap picture{width, height, PixelVector(width * height, Color32{color.r, color.g, color.b, 0})};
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
