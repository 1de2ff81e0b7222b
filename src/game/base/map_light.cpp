// The light on a circuit at each time of day, and the ripples on its wet cells.
#include <algorithm>
#include <cmath>

#include "framework/base/graph.h"
#include "framework/render/seb.h"
#include "game/base/isometric.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/resources/race.h"
#include "game/core/util.h"
#include "game/screen/colors.h"

namespace game {
namespace {

/// The light of every cell, row by row. It may add up to more than white.
class LightGrid {
public:
    // Every cell starts at the sky's colour, and lamps only add to it. The grid keeps a reference
    // to the map, which must outlive it.
    LightGrid(const Map& map, const app::Rgb& sky) : map_(map), cells_(map.GetWidthNum() * map.GetHeightNum(), sky) {}

    app::Rgb& operator()(int xi, int yi) { return At(cells_, yi * map_.GetWidthNum() + xi); }

    void Shine(const ChipModel& lamp, float x, float y) {
        const int reach = 2 * lamp.lightRange_;
        const auto [left, top] = Map::GetCellLocation(ToInt(x), ToInt(y - reach));
        const auto [right, bottom] = Map::GetCellLocation(ToInt(x), ToInt(y + reach));
        ForEachCellOf({left, top, right - left + 1, bottom - top + 1}, [&](int xi, int yi) {
            // The rectangle around a lamp near the edge runs past the map, where the grid has no
            // cells.
            if (!map_.CheckDataRange(xi, yi)) return;
            const auto [centerX, centerY] = app::GetCellCenter(xi, yi);
            // On the ground, a pixel across is half as far as a pixel down.
            const float dx = (centerX - x) * 0.5f;
            const float dy = centerY - y;
            // A cell 60 pixels across and 40 down counts as 30 and 40, so 50 away.
            Add((*this)(xi, yi), lamp.lightBrightness_, GetStrength(std::sqrt(dx * dx + dy * dy), lamp.lightRange_));
        });
    }

private:
    /// In 255ths of the lamp's colour.
    static int GetStrength(float distance, int range) {
        constexpr int FULL = 150;
        constexpr float CORE = 30;
        if (distance <= CORE) return FULL;
        // The fall starts where the core ends, so both lengths are measured from there: range 130
        // and distance 80 ease 50 of the way through 100.
        return ToInt(Graph::Easing(float{FULL}, 0.0f, range - CORE, distance - CORE, 80.0f));
    }

    // Each channel is scaled on its own and rounded down: 200 at strength 150 adds 117. Sums are
    // left unclamped until `ToChannel`, so the order of the lamps does not matter.
    static void Add(app::Rgb& light, int rgb, int strength) {
        light[0] += (rgb >> 16 & 0xFF) * strength / 255;
        light[1] += (rgb >> 8 & 0xFF) * strength / 255;
        light[2] += (rgb & 0xFF) * strength / 255;
    }

    const Map& map_;
    std::vector<app::Rgb> cells_;
};

/// The middle of the cell, unless the chip's picture marks another point.
Int2 GetLampFoot(const MapChip& chip) {
    constexpr int FOOT_MARK = -10;
    const Sprite mark = chip.GetSeb()->GetSprite(chip.GetFrame(), 0);
    if (mark && mark.TexId() == FOOT_MARK) return {chip.GetDrawX() + mark.X(), chip.GetDrawY() + mark.Y()};
    return app::GetCellCenter(chip.GetXi(), chip.GetYi());
}

void ShineLamp(const MapChip& chip, LightGrid& light) {
    const Ref<ChipModel> lamp = chip.GetModel();
    if (!lamp || !lamp->lightTable_) return;
    const auto [footX, footY] = GetLampFoot(chip);
    const auto& directions = ChipModel::LIGHT_DIRECTIONS;
    // The frame picks the directions in which the lamp shines, and each of them repeats the whole
    // set of spots.
    for (const int direction : lamp->lightTable_[chip.GetFrame()]) {
        const Float2& along = At(directions, direction);
        const Float2& across = At(directions, (direction + 2) % std::ssize(directions));
        for (const Array<int>& spot : lamp->lightPositions_) {
            // A spot holds its distance across first and along second: {10, 30} lies 30 along the
            // direction and 10 across it from the foot.
            light.Shine(*lamp, along[0] * spot[1] + footX + across[0] * spot[0],
                        along[1] * spot[1] + footY + across[1] * spot[0]);
        }
    }
}

float ToChannel(int light) {
    return std::clamp(light, 0, 255) / 255.0f;
}

}  // namespace

// Starts again from the sky's colour, so repeated calls do not pile up light. All lamps must shine
// before any cell is read, since a lamp also lights cells visited earlier. The alpha of each cell
// is kept.
void Map::SetTimeZone(int timezone) {
    timezone_ = timezone;
    LightGrid light(*this, At(EntryData::TIMEZONECOLORS, timezone));
    ForEachChip([&](const Ref<MapChip>& chip) { ShineLamp(*chip, light); });
    ForEachCell([&](int xi, int yi) {
        const auto [red, green, blue] = light(xi, yi);
        ColorF& color = lightMap_[yi][xi];
        color = {ToChannel(red), ToChannel(green), ToChannel(blue), color.a};
    });
}

void Map::ResetRipple(int xi, int yi) {
    const Array<int> ripple = rippleMap_[yi][xi];
    const bool small = ripple[RIPPLE_SMALL] != 0;
    int wait = 1 + Util::Random(5);
    if (ripple[RIPPLE_SEB] == RESRACE_MAGMA_RIPPLE) wait = 5 + Util::Random(60);
    // The frame starts below zero as a delay, three times as long for a small ripple: a wait of 4
    // gives -13 for a small one and -4 otherwise.
    ripple[RIPPLE_FRAME] = small ? -3 * wait - 1 : -wait;

    // It lies on one of the two diagonals of the cell.
    ripple[RIPPLE_X] = STEP_X;
    ripple[RIPPLE_Y] = STEP_Y;
    const bool vertical = Util::Random(2) != 0;
    const int span = vertical ? (small ? 4 : 20) : (small ? 10 : 40);
    // Only one axis moves, which keeps the ripple on a diagonal. Taking off half the span centres
    // the spread: 15 drawn from a span of 40 shifts it by -5.
    ripple[vertical ? RIPPLE_Y : RIPPLE_X] += Util::Random(span) - span / 2;
}

}  // namespace game
