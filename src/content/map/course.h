// A course: one track in several stages, and what the game is told about it before it loads the map.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/map/theme.h"
#include "content/picture/palette.h"

namespace content {

struct Course {
    int number = 0;
    MapFile map;
    /// One for each stage.
    std::vector<Picture> charts;
    int chartScale = 0;
    /// Its line of "course_info.txt".
    std::string summary;
};

/// Compiles `course NUMBER [reversible=0] { line X,Y...; stage THEME [rough=FIRST..LAST]... }`.
Course CompileCourse(const Command& command, const std::map<std::string, Theme>& themes, const ChipCatalogue& chips,
                     const Palette& palette);

}  // namespace content
