/*
 * Builds a font from rows of text and sets lines of lettering with it. Each glyph is a picture
 * whose bounds start at the origin and grow row by row as the command is read. Setting text draws
 * those pictures side by side and moves a pen by their widths.
 */
#include "content/picture/pixel_font.h"

#include <cctype>

#include "content/source/words.h"

namespace content {
namespace {

constexpr Color INK = {255, 255, 255, Color::OPAQUE};
constexpr int SPACE_WIDTH = 2;

}  // namespace

PixelFont::PixelFont(const Command& command) {
    command.Expect(1, 1);
    for (const Command& child : command.body) {
        if (child.name != "glyphs") child.FailUnknown("a font");
        AddGlyphs(child);
    }
}

void PixelFont::AddGlyphs(const Command& command) {
    command.Expect(1, 1);
    const std::vector<std::string> characters = Characters(command.Arg(0));
    const std::vector<std::string> rows = command.Rows();
    for (size_t y = 0; y < rows.size(); ++y) {
        const std::vector<std::string> cells = Split(rows[y], ' ');
        if (cells.size() != characters.size()) command.body[y].Fail("this row needs one piece for each character");
        for (size_t i = 0; i < cells.size(); ++i) {
            Picture& glyph = glyphs_[characters[i]];
            // Includes the whole piece, blanks and all, so the glyph is as wide as its widest row
            // even where that has no ink. The pen advances by this width.
            glyph.Include({0, static_cast<int>(y), static_cast<int>(cells[i].size()), 1});
            for (size_t x = 0; x < cells[i].size(); ++x) {
                if (cells[i][x] == '#') glyph.Set(static_cast<int>(x), static_cast<int>(y), INK);
            }
        }
    }
}

Picture PixelFont::Set(const Command& command, const std::string& text, bool bold, int spacing) const {
    Picture line;
    int x = 0;
    for (std::string character : Characters(text)) {
        if (character == " ") {
            x += SPACE_WIDTH + spacing;
            continue;
        }
        if (!glyphs_.contains(character)) {
            character[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(character[0])));
        }
        const auto glyph = glyphs_.find(character);
        if (glyph == glyphs_.end()) command.Fail("the font has no " + Quoted(character));
        line.Draw(glyph->second, x, 0);
        // Bold is a second copy one pixel to the right, and the pen keeps that step: a glyph 3
        // wide with spacing 1 advances by 5, not 4.
        if (bold) line.Draw(glyph->second, ++x, 0);
        x += glyph->second.Bounds().width + spacing;
    }
    return line;
}

}  // namespace content
