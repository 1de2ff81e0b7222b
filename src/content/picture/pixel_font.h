// A hand-drawn font for lettering inside pictures.
#pragma once

#include <map>
#include <string>

#include "content/picture/picture.h"
#include "content/source/command.h"

namespace content {

class PixelFont {
public:
    /// Reads `font NAME { glyphs "ABC" { | rows } ... }`; blanks part the glyphs of a row and "#" is ink.
    explicit PixelFont(const Command& command);

    /// `text` in opaque white with its top left corner at the origin. A missing small letter is set as a capital.
    Picture Set(const Command& command, const std::string& text, bool bold, int spacing) const;

private:
    void AddGlyphs(const Command& command);

    std::map<std::string, Picture> glyphs_;
};

}  // namespace content
