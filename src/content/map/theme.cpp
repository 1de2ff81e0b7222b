/*
 * Reads a theme command, resolving chip names through the catalogue and road types through a fixed
 * table. Each surface gets its kind of ground from its road type, and a coat then overrides that
 * of the main road. The commands in the body are only checked by name and copied; their arguments
 * are not read here.
 */
#include "content/map/theme.h"

namespace content {
namespace {

/// The kind of ground that the game gives each type of road; type 23 is never laid.
constexpr std::array ROAD_GROUNDS = {0, 0, 0, 0, 0, 0, 0, 5, 5, 3, 3, 0, 8, 3, 4, 0, 0, 1, 0, 3, 3, 4, 4, -1, 1};

Surface ReadSurface(const Command& command, int roadType) {
    const bool isKnown = roadType >= 0 && roadType < std::ssize(ROAD_GROUNDS);
    // Type 12 gives ground 8; type 23 and types outside the table both end as -1 and are refused.
    const int ground = isKnown ? ROAD_GROUNDS[static_cast<size_t>(roadType)] : -1;
    if (ground < 0) command.Fail("the game lays no road of type " + std::to_string(roadType));
    return {roadType, std::nullopt, ground};
}

}  // namespace

Theme ReadTheme(const Command& command, const ChipCatalogue& chips) {
    command.Expect(1, 1, "ground road rough coat verge lake lake_level rail light");
    const auto optionalChip = [&](std::string_view key) -> std::optional<int> {
        const auto name = command.Find(key);
        return name ? std::optional(chips.Find(command, *name)) : std::nullopt;
    };
    const int road = command.Int("road", 0);
    // Without `rough` the second surface has the type of the main road.
    Theme theme{
        .ground = chips.Read(command, command.Text("ground")),
        .surfaces = {ReadSurface(command, road), ReadSurface(command, command.Int("rough", road))},
        .verge = optionalChip("verge"),
        .lake = optionalChip("lake"),
        .lakeLevel = command.Number("lake_level", 25) / 100,
        .rail = command.Int("rail", 0),
        .light = optionalChip("light"),
        .scenery = command.body,
    };
    if (const auto coat = optionalChip("coat")) {
        // The rough surface gets no coat. The road type stays, and only the ground now comes from
        // the table of chips.
        theme.surfaces[0] = {road, coat, chips.FactsOf(*coat).ground};
        if (theme.surfaces[0].ground < 0) command.Fail("a coat needs a `ground` in the table of chips");
    }
    for (const Command& child : theme.scenery) {
        if (child.name != "scatter") child.FailUnknown("a theme");
    }
    return theme;
}

}  // namespace content
