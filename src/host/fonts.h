// Fonts: measuring text, and drawing it as labels at the resolution of the target.
// Measuring and rasterising need no window; all of it needs the world lock.
#pragma once

#include <optional>

#include "host/draw_types.h"
#include "host/image_codec.h"
#include "runtime/runtime.h"

namespace host {

enum class FontStyle { Normal, Bold, Italic };

/// A typeface, known by the resource name under which it was loaded.
class FontAsset : public quorvel::Object {
public:
    explicit FontAsset(quorvel::String name) : name_(std::move(name)) {}

    const quorvel::String& GetName() const { return name_; }

private:
    quorvel::String name_;
};

/// The font of that resource name, or null. There is one, "Fonts/default", which covers Japanese and Latin.
quorvel::Ref<FontAsset> LoadFont(const quorvel::String& name);

struct TextStyle {
    /// Null means the built-in font.
    quorvel::Ref<FontAsset> font{};
    /// The side of a full-width character, in pixels.
    int fontSize = 12;
    FontStyle fontStyle = FontStyle::Normal;
    Color textColor = COLOR_BLACK;
};

/// Width and height in pixels. A line feed starts a new line; one line is `fontSize` high.
Vector2 MeasureText(const quorvel::String& text, const TextStyle& style);

/// Draws into the active target with the top-left corner of the first character's square at (x, y), y from the top.
/// Depth and stencil play no part. Rasterised labels are cached, whatever their colour. UI thread only.
void DrawLabel(const quorvel::String& text, float x, float y, const TextStyle& style,
               std::optional<PixelRect> scissor = {});

/// The text as a picture in the style's colour, as wide as it measures and tall enough for its descenders.
Bitmap RasterizeText(const quorvel::String& text, const TextStyle& style);

/// Throws, naming the font, when it cannot be opened.
void RequireFonts();

/// Ages the label cache by a frame and drops what has not been drawn for a while.
void ExpireLabels();

}  // namespace host
