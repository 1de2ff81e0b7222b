// Flat shapes with crisp pixel edges, and the fills that colour them.
#pragma once

#include <string_view>
#include <vector>

#include "content/picture/picture.h"
#include "content/picture/style.h"

namespace content {

/// One colour, a smooth gradient `a>b>c`, or equal bands `a|b|c`.
class Fill {
public:
    Fill(const Command& command, std::string_view word, const Palette& palette);

    /// The colour at `position`, which runs from 0 to 1.
    Color At(double position) const;

private:
    std::vector<Color> stops_;
    bool smooth_;
};

/// True for `rect`, `ellipse`, `poly` and `line`.
bool IsFlatShape(const Command& command);

/// Draws such a command on `picture`. A clear fill erases.
void DrawFlatShape(const Command& command, const Style& style, Picture& picture);

}  // namespace content
