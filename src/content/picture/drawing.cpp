/*
 * Turns a list of drawing commands into one picture. Draw runs them in order on a Canvas, which
 * paints flat shapes straight onto its picture and builds other elements as pictures of their own,
 * to which ApplyEffects adds the group options before they are laid on top. The body of a group
 * goes through Draw again on its own canvas, so drawings can nest. Two styles are in play: the
 * contents of an element use the style derived from its command, its effects the style around it.
 */
#include "content/picture/drawing.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "content/model/model.h"
#include "content/picture/codecs.h"
#include "content/picture/shapes.h"
#include "content/source/words.h"

namespace content {
namespace {

// GROUP_OPTIONS ends with a space, so `others` can follow it directly.
std::string GroupOptionsAnd(std::string_view others) {
    return std::string(GROUP_OPTIONS).append(others);
}

Picture Silhouette(const Picture& picture, Color color) {
    return picture.Recolored(
        [&](Color pixel) { return color.WithAlpha(static_cast<uint8_t>(color.a * pixel.a / Color::OPAQUE)); });
}

/// Applies the group options of `command`. `style` is the one in which the command itself stands.
Picture ApplyEffects(Picture picture, const Command& command, const Style& style) {
    // The order of the effects matters: the outline keeps its own colour because swap and tint
    // come before it, the shadow falls from the outline too, alpha fades them all together, and
    // moving last keeps `at` free of flips and rotation.
    const Palette& palette = style.kit.palette;
    // The index of the choice serves as two bits, 1 for x and 2 for y, so "xy" at 3 flips both
    // ways.
    if (const int flip = command.Choice("flip", {"none", "x", "y", "xy"})) {
        picture = picture.Flipped((flip & 1) != 0, (flip & 2) != 0);
    }
    if (const double degrees = command.Number("rotate", 0); degrees != 0) picture = picture.Rotated(degrees);
    if (const auto swaps = command.Find("swap")) picture = palette.Swap(picture, command, *swaps);
    if (const auto tint = palette.ReadOption(command, "tint")) {
        // The alpha of the tint is its strength: `red%40` mixes in 40 percent of red, while the
        // pixel keeps its own alpha.
        const double amount = tint->a / double{Color::OPAQUE};
        picture = picture.Recolored([&](Color pixel) { return Mix(pixel, *tint, amount).WithAlpha(pixel.a); });
    }
    if (const auto outline = palette.ReadOption(command, "outline")) picture = picture.Outlined(*outline, style.scale);
    if (const auto shadow = palette.ReadOption(command, "shadow")) {
        Picture shadowed = Silhouette(picture, *shadow).Moved(0, style.scale);
        shadowed.Draw(picture);
        picture = std::move(shadowed);
    }
    if (const double opacity = std::clamp(command.Number("alpha", 100) / 100, 0.0, 1.0); opacity < 1) {
        picture = picture.Recolored([&](Color pixel) { return Mix(pixel.WithAlpha(0), pixel, opacity); });
    }
    const std::vector<double> at = command.Numbers("at", 2);
    return picture.Moved(style.Pixels(at[0]), style.Pixels(at[1]));
}

/// `pixels k=ink r=red { | rows }`: options of one character are the legend, and "." is clear.
Picture DrawPixelGrid(const Command& command, const Style& style) {
    std::map<char, Color> legend = {{'.', {}}, {' ', {}}};
    // The legend's keys are added to the accepted options, or Expect would not know them.
    std::string keys = GroupOptionsAnd("mirror");
    for (const Option& option : command.options) {
        if (option.key.size() != 1) continue;
        legend[option.key[0]] = style.kit.palette.Read(command, option.value);
        keys += " " + option.key;
    }
    command.Expect(0, 0, keys);

    Picture picture;
    const std::vector<std::string> rows = command.Rows();
    for (size_t y = 0; y < rows.size(); ++y) {
        std::string row = rows[y];
        // The reversed copy repeats the middle column: `abc` becomes `abccba`.
        if (command.Flag("mirror")) row.append(rows[y].rbegin(), rows[y].rend());
        picture.Include({0, static_cast<int>(y), static_cast<int>(row.size()), 1});
        for (size_t x = 0; x < row.size(); ++x) {
            const auto color = legend.find(row[x]);
            if (color == legend.end()) command.body[y].Fail(fmt::format("'{}' is not in the legend", row[x]));
            picture.Set(static_cast<int>(x), static_cast<int>(y), color->second);
        }
    }
    return picture.Enlarged(style.scale);
}

/// `text "WORDS" FILL`.
Picture DrawText(const Command& command, const Style& style) {
    command.Expect(2, 2, GroupOptionsAnd("font bold slant spacing align"));
    const auto font = style.kit.fonts.find(command.Text("font", "normal"));
    if (font == style.kit.fonts.end()) command.Fail("there is no font " + Quoted(command.Text("font", "normal")));
    const Picture line = font->second.Set(command, command.Arg(0), command.Flag("bold"), command.Int("spacing", 1));
    const Area area = line.Bounds();
    const int left = -area.width * command.Choice("align", {"left", "centre", "right"}) / 2;

    const Picture enlarged = line.Moved(left, 0).Enlarged(style.scale);
    const int height = enlarged.Bounds().height;
    const Fill fill(command, command.Arg(1), style.kit.palette);
    const double slant = command.Number("slant", 0);
    Picture picture(enlarged.Bounds().Grown(static_cast<int>(std::abs(slant) * height)));
    enlarged.Bounds().ForEach([&](int x, int y) {
        // A positive slant leans the upper rows right and the lower ones left: at 0.25 and a
        // height of 16, row 0 moves by 2 and row 15 by -2.
        const int lean = static_cast<int>(std::floor(slant * (height / 2.0 - y)));
        // The lettering is only a mask. Its colour is taken at the centre of each row, so a height
        // of 4 samples the fill at 0.125, 0.375, 0.625 and 0.875.
        if (!enlarged.At(x, y).IsClear()) picture.Set(x + lean, y, fill.At((y + 0.5) / height));
    });
    return picture;
}

/// Replaces every `@colour` by its hexadecimal form.
std::string ResolveSvgColors(const Command& row, const Palette& palette) {
    std::string text = row.Arg(0);
    // A colour word ends at a quote, semicolon or space, or with the text. The search resumes at
    // the replacement, which holds no '@', so the loop moves on.
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
        const size_t end = std::min(text.find_first_of("\"'; ", at), text.size());
        const Color color = palette.Read(row, text.substr(at + 1, end - at - 1));
        text.replace(at, end - at, fmt::format("#{:02x}{:02x}{:02x}", color.r, color.g, color.b));
    }
    return text;
}

/// `svg WIDTH HEIGHT { | elements }`.
Picture DrawSvg(const Command& command, const Style& style) {
    command.Expect(2, 2, GroupOptionsAnd("crisp"));
    const Palette& palette = style.kit.palette;
    const int width = command.Int(0);
    const int height = command.Int(1);
    std::string document = fmt::format(R"(<svg width="{0}" height="{1}" viewBox="0 0 {0} {1}">)", width, height);
    for (size_t i = 0, count = command.Rows().size(); i < count; ++i) {
        document += ResolveSvgColors(command.body[i], palette) + "\n";
    }
    // The viewBox stays in unscaled units, so a 16 x 16 drawing at scale 3 is rasterised at 48 x
    // 48 instead of being enlarged afterwards.
    const auto picture = RasterizeSvg(document + "</svg>", width * style.scale, height * style.scale);
    if (!picture || picture->InkedArea().IsEmpty()) command.Fail("this SVG draws nothing");
    if (!command.Flag("crisp")) return *picture;
    // Crisp drawings have no soft edges: a pixel more than half opaque takes the nearest palette
    // colour, and the others become clear.
    return picture->Recolored(
        [&](Color pixel) { return pixel.a > Color::OPAQUE / 2 ? palette.Nearest(pixel) : Color{}; });
}

class Canvas {
public:
    explicit Canvas(const Style& style) : style_(style) {}

    void Run(std::span<const Command> commands) {
        for (const Command& command : commands) {
            Run(command);
        }
    }

    // The bounds are applied only here, so `bounds` may stand anywhere among the commands, and the
    // last one wins.
    Picture Finish() const { return bounds_ ? picture_.Cropped(*bounds_) : picture_.Trimmed(); }

private:
    void Run(const Command& command) {
        if (IsFlatShape(command)) {
            DrawFlatShape(command, style_, picture_);
        } else if (command.name == "when" || command.name == "unless") {
            // The body runs on this same canvas, so a `bounds` or `inside` within it acts on the
            // surrounding drawing.
            if (style_.Admits(command)) Run(command.body);
        } else if (command.name == "bounds") {
            SetBounds(command);
        } else if (command.name == "inside") {
            DrawInside(command);
        } else {
            picture_.Draw(ApplyEffects(DrawElement(command), command, style_));
        }
    }

    Picture DrawElement(const Command& command) const {
        const Style style = style_.With(command);
        if (command.name == "pixels") return DrawPixelGrid(command, style);
        if (command.name == "text") return DrawText(command, style);
        if (command.name == "svg") return DrawSvg(command, style);
        if (command.name == "model") {
            command.Expect(0, 0, GroupOptionsAnd(MODEL_OPTIONS));
            return DrawModel(command, style);
        }
        if (command.name != "group") command.FailUnknown("a drawing");
        command.Expect(0, 0, GROUP_OPTIONS);
        return Draw(command.body, style);
    }

    void SetBounds(const Command& command) {
        command.Expect(4, 4);
        const auto pixels = [&](size_t index) { return style_.Pixels(command.Number(index)); };
        bounds_ = Area{pixels(0), pixels(1), pixels(2), pixels(3)};
    }

    /// Draws only where there is ink already: highlights, stripes and patterns.
    void DrawInside(const Command& command) {
        command.Expect(0, 0, GROUP_OPTIONS);
        // Effects come before the masking, so `at` or `rotate` shifts the pattern within the ink
        // and cannot widen it. Only ink from earlier commands counts.
        const Picture overlay = DrawGroup(command, style_);
        overlay.Bounds().ForEach([&](int x, int y) {
            if (!picture_.At(x, y).IsClear()) picture_.Blend(x, y, overlay.At(x, y));
        });
    }

    // Held by reference, so the style must outlive the canvas, as it does in Draw.
    const Style& style_;
    Picture picture_;
    std::optional<Area> bounds_;
};

}  // namespace

Picture Draw(std::span<const Command> commands, const Style& style) {
    Canvas canvas(style);
    canvas.Run(commands);
    return canvas.Finish();
}

Picture DrawGroup(const Command& group, const Style& style) {
    return ApplyEffects(Draw(group.body, style.With(group)), group, style);
}

}  // namespace content
