// Reads an `anim` command into frames of drawn layers, which still have to be packed into sheets.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "content/package/animation.h"
#include "content/picture/style.h"

namespace content {

/// For each family of sheets, the distinct `tags=` of its members. A layer of the family is drawn once for each.
using FamilyLooks = std::map<std::string, std::vector<std::string>>;

struct DrawnLayer {
    /// Complete when there are no looks; otherwise its texture and source corner are still open.
    SpriteRecord record;
    /// Pictures with equal bounds: one, or one for each look of the family.
    std::vector<Picture> looks;
    /// Empty for the package's own sheets.
    std::string family;
};

using DrawnFrames = std::vector<std::vector<DrawnLayer>>;

DrawnFrames ReadAnimation(const Command& command, const Style& style, const FamilyLooks& families);

/// `style` with a comma-separated list of tags added.
Style WithTags(Style style, const std::string& tags);

}  // namespace content
