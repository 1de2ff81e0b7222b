// The one palette: named ramps of shades, from outline to highlight.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "content/picture/picture.h"
#include "content/source/command.h"

namespace content {

/// No two shades of the palette are equal, so a pixel tells its ramp and step. Lighting and swaps rely on that.
class Palette {
public:
    /// Steps of a ramp; 0 is the colour that was declared.
    static constexpr int DARKEST = -4;
    static constexpr int LIGHTEST = 3;

    /// Reads `ramp NAME #rrggbb`.
    void AddRamp(const Command& command);

    /// A colour word of `command`: `red`, `red+2`, `ink-1%40`, `#f0c020` or `clear`.
    Color Read(const Command& command, std::string_view word) const;
    /// The colour of an option, if it is given.
    std::optional<Color> ReadOption(const Command& command, std::string_view key) const;

    /// `color` made lighter or darker by `steps`, along its ramp if it has one.
    Color Shade(Color color, int steps) const;

    /// `picture` with ramps exchanged as a list such as `team:red,hair:gold-1` says.
    Picture Swap(const Picture& picture, const Command& command, std::string_view swaps) const;

    /// The shade nearest to `color`, opaque.
    Color Nearest(Color color) const;

private:
    using Ramp = std::array<Color, LIGHTEST - DARKEST + 1>;
    struct Place {
        std::string ramp;
        int step = 0;
    };

    Color At(const std::string& ramp, int step) const;
    const Place* FindPlace(Color color) const;

    std::map<std::string, Ramp> ramps_;
    std::map<Color, Place> places_;
};

}  // namespace content
