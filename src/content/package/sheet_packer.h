// Packs drawn layers into sprite sheets.
#pragma once

#include <vector>

#include "content/package/animation_reader.h"

namespace content {

/// Up to this size, a place on a sheet fits the short form of a sprite record.
inline constexpr int SHEET_SIZE = 256;

/// One layout, painted once for each look.
struct Sheet {
    std::vector<Picture> looks;
    std::vector<DrawnLayer*> layers;
};

/// Places `layers` on as many sheets as they need and sets their source corners. Equal pictures share a place.
std::vector<Sheet> PackSheets(std::vector<DrawnLayer*> layers);

/// The same on one sheet, which grows downwards from beneath what its looks already hold.
void PackOnto(Sheet& sheet, std::vector<DrawnLayer*> layers);

}  // namespace content
