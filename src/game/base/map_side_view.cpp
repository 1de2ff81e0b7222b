// Draws a circuit from the side: a strip of its typical scenery, which scrolls past the caller's cars.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/chip_ids.h"
#include "game/core/map.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/resources/race.h"
#include "game/core/util.h"
#include "game/core/util_drawing.h"
#include "game/screen/colors.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/gauge_drawing.h"

namespace game {
namespace {

constexpr int NONE = -1;
constexpr int TILE_WIDTH = 2 * Map::STEP_X;
constexpr int ROW_HEIGHT = Map::STEP_Y;

/// The elements of a rain drop; its frame is negative while it waits.
enum { DROP_X, DROP_Y, DROP_FRAME, DROP_HOME_X, DROP_HOME_Y };

ChipModel& Model(int id) {
    return *App().chipModels_[id];
}

/// The strip draws its scenery from the first set of the first row of the chip packages, whatever row a sprite's id
/// names elsewhere; `Reduced` takes the sprite within a row, `Whole` the full id.
Seb& Reduced(int sebId) {
    return *App().resChip_[0][0]->seb[sebId % CHIP_SHEETS_PER_ROW];
}
Seb& Whole(int sebId) {
    return *App().resChip_[0][0]->seb[sebId];
}

bool IsDark(const Map& map) {
    return map.timezone_ == EntryData::TIMEZONE_EVENING || map.timezone_ == EntryData::TIMEZONE_NIGHT;
}

bool IsTinted(const Map& map) {
    return map.timezone_ != EntryData::TIMEZONE_DAYTIME;
}

/// The sky's colour and, after dark, `percent` of that of the floodlights.
int GetTint(const Map& map, int percent) {
    const auto [red, green, blue] = At(EntryData::TIMEZONECOLORS, map.timezone_);
    const int lamp = map.viewFactor_[Map::VFACTOR_LIGHT_MODEL];
    const Graphics::ARGB light =
        Graphics::GetColorElements(IsDark(map) && lamp != NONE ? Model(lamp).lightBrightness_ : 0);
    return Graphics::GetColorOfRGB(red + light.R * percent / 100, green + light.G * percent / 100,
                                   blue + light.B * percent / 100);
}

/// The tints pushed for the strip: none by day, one in the morning, two after dark.
int GetTintCount(const Map& map) {
    if (!IsTinted(map)) return 0;
    return IsDark(map) ? 2 : 1;
}

void Scatter(const Array<int>& drop) {
    if (Util::Random(2) != 0) {
        drop[DROP_Y] += Util::Random(20) - 10;
    } else {
        drop[DROP_X] += Util::Random(40) - 20;
    }
}

int DrawDropWait() {
    return -1 - Util::Random(5);
}

/// One drawing of the strip.
struct Strip {
    Graphics& g;
    Map& map;
    int left;
    int top;
    int right;
    int bottom;
    int cam;
    int lanes;
    int railY;

    int Width() const { return right - left; }
    int RoadY() const { return railY + 12; }
    int Scenery(int element) const { return map.viewFactor_[element]; }

    /// Calls `draw(x, n)` every `pitch` pixels across the strip, from `lead` pixels before it.
    template <class Draw>
    void Repeat(int pitch, int lead, Draw draw) const {
        for (int x = left - cam % pitch - lead, n = 0; x < right; x += pitch, n++) {
            draw(x, n);
        }
    }

    void DrawRow(Seb& seb, int frame, int row, int y) const {
        Repeat(TILE_WIDTH, 90, [&](int x, int) { seb.Draw(g, x + row % 2 * Map::STEP_X, y, frame, Seb::ALL_LAYERS); });
    }

    /// Tiles the whole strip, in step with the rail.
    void Cover(Seb& seb) const {
        int first = railY;
        while (first > top) {
            first -= 2 * ROW_HEIGHT;
        }
        const ScopedImageClip clip(g, left, first, Width(), bottom - first);
        for (int row = 0, y = first - ROW_HEIGHT; y <= bottom; row++, y += ROW_HEIGHT) {
            DrawRow(seb, 0, row, y);
        }
    }

    /// A road's tiles are the first sprite of the road set that its id names within a row.
    static Seb& GetTiles(const ChipModel& model) {
        if (!model.Check(ChipModel::FLAG_ROAD)) return Reduced(model.seb_);
        return *App().resChip_[1][model.seb_ % CHIP_SHEETS_PER_ROW]->seb[0];
    }

    void DrawLanes() const {
        constexpr int FAR_EDGE = 8;
        constexpr int NEAR_EDGE = 7;
        Seb& road = GetTiles(Model(Scenery(Map::VFACTOR_ROAD)));
        for (int lane = 0; lane < lanes; lane++) {
            const int frame = lane == 0 ? FAR_EDGE : lane == lanes - 1 ? NEAR_EDGE : 0;
            DrawRow(road, std::min(frame, road.GetMaxFrame() - 1), lane, RoadY() + lane * ROW_HEIGHT);
        }
    }

    void CreateDrops() const {
        map.viewEffect1_ = Vector<Array<int>>();
        map.viewEffect2_ = Vector<Array<int>>();
        for (int lane = 0; lane < lanes - 1; lane++) {
            for (int column = -2 * TILE_WIDTH; column < Width(); column += TILE_WIDTH) {
                const int x = column + (lane % 2 + 1) * Map::STEP_X;
                const int y = lane * ROW_HEIGHT + 22;
                const Array<int> drop = {x, y, DrawDropWait(), x, y};
                Scatter(drop);
                map.viewEffect2_.Add(drop);
            }
        }
    }

    void DrawDrop(Seb& ripple, const Array<int>& drop) const {
        constexpr int MARGIN = 10;
        const int x = left - cam + drop[DROP_X];
        const int y = RoadY() + drop[DROP_Y];
        // One that has scrolled out on the right comes back from the left in the next frame.
        if (x > right) drop[DROP_X] -= Width() + 2 * TILE_WIDTH;
        // A drop that still waits is drawn at a negative frame, which has no sprite: at −1 it already shows frame 0.
        const int age = ++drop[DROP_FRAME];
        if (age / 2 >= ripple.GetMaxFrame()) {
            drop[DROP_X] = drop[DROP_HOME_X];
            drop[DROP_Y] = drop[DROP_HOME_Y];
            Scatter(drop);
            drop[DROP_FRAME] = DrawDropWait();
        } else if (x >= left - MARGIN && x <= right + MARGIN && y >= top - MARGIN && y <= bottom + MARGIN) {
            ripple.Draw(g, x, y, age / 2, Seb::ALL_LAYERS);
        }
    }

    void DrawRain() const {
        if (!map.viewEffect1_) CreateDrops();
        for (const Array<int>& drop : map.viewEffect2_) {
            DrawDrop(*App().resRace_->seb[RESRACE_RAIN_RIPPLE], drop);
        }
    }

    void DrawSkyGlow() const {
        const auto [red, green, blue] = At(EntryData::TIMEZONECOLORS, map.timezone_);
        Util::FillVerticalRect(g, left, top, Width(), railY + 25 - top, Graphics::GetColorOfRGB(red, green, blue, 200),
                               Graphics::GetColorOfRGB(red, green, blue, 0));
    }

    void DrawTrees() const {
        Seb& tree = Reduced(Model(Scenery(Map::VFACTOR_TREE_MODEL)).seb_);
        Repeat(90, 150,
               [&](int x, int) { tree.Draw(g, x, railY - 15, Scenery(Map::VFACTOR_TREE_FRAME), Seb::ALL_LAYERS); });
    }

    void DrawFloodlights() const {
        constexpr int PITCH = 210;
        const ChipModel& lamp = Model(Scenery(Map::VFACTOR_LIGHT_MODEL));
        const int frame = Scenery(Map::VFACTOR_LIGHT_FRAME);
        Repeat(PITCH, PITCH, [&](int x, int) {
            Reduced(lamp.seb_).Draw(g, x, railY - 5, frame, Seb::ALL_LAYERS);
            if (lamp.sebNight_ == NONE) return;
            const ScopedBlend untinted(g, Graphics::BLEND_NONE, 0);
            Whole(lamp.sebNight_).Draw(g, x, railY - 5, frame, Seb::ALL_LAYERS);
        });
    }

    void DrawRail() const {
        constexpr int STAND_IN_FRAME = 3;
        constexpr int SIDE_VIEW_FRAMES = 100;
        const Array<int>& rails = map.viewGuardrails_;
        const bool standIn = rails[0] >= Map::RAIL_MODELS;
        Seb& seb = Reduced(Model(standIn ? rails[0] - Map::RAIL_MODELS : app::CHIP_GUARDRAIL).seb_);
        Repeat(TILE_WIDTH, TILE_WIDTH, [&](int x, int n) {
            const int style = rails[(std::abs(cam / TILE_WIDTH) + n) % rails.Length()];
            seb.Draw(g, x, railY, standIn ? STAND_IN_FRAME : SIDE_VIEW_FRAMES + style, Seb::ALL_LAYERS);
        });
    }

    /// From the back to the front.
    void Draw() const {
        const int weather = map.entry_->GetWeather(-1);
        if (Scenery(Map::VFACTOR_GROUND) != NONE) Cover(GetTiles(Model(Scenery(Map::VFACTOR_GROUND))));
        if (Scenery(Map::VFACTOR_ROAD) != NONE) DrawLanes();
        if (weather == EntryData::WEATHER_SNOW) Cover(Whole(Model(app::CHIP_SNOW_POUDER).seb_));
        if (weather == EntryData::WEATHER_RAIN) DrawRain();
        if (IsDark(map)) DrawSkyGlow();
        if (Scenery(Map::VFACTOR_TREE_MODEL) != NONE) DrawTrees();
        if (IsDark(map) && Scenery(Map::VFACTOR_LIGHT_MODEL) != NONE) DrawFloodlights();
        if (map.viewGuardrails_) DrawRail();
    }
};

}  // namespace

void Map::ResetViewFactor() {
    viewEffect1_ = nullptr;
    viewEffect2_ = nullptr;
    viewFrames_ = 0;
}

void Map::DrawViewFactorBegin(Graphics& g, int wndLeft, int wndTop, int wndRight, int wndBottom, int cam, int roadNum,
                              int guardRailY) {
    constexpr int BORDER = 2;
    if (guardRailY == std::numeric_limits<int>::min()) guardRailY = wndBottom - 140;
    viewRange_ = {wndLeft + BORDER, wndTop + BORDER, wndRight - wndLeft - 2 * BORDER, wndBottom - wndTop - 2 * BORDER};
    g.PushClip(viewRange_[RECT_X], viewRange_[RECT_Y], viewRange_[RECT_W], viewRange_[RECT_H]);
    g.BeginGLRender(true);
    // After dark a tint with a quarter of the floodlights' colour lies under the one in effect.
    constexpr int UNDER_PERCENT = 25;
    constexpr int LIGHT_PERCENT = 140;
    if (GetTintCount(*this) == 2) g.PushBlendMode(Graphics::BLEND_LIGHT, GetTint(*this, UNDER_PERCENT));
    if (GetTintCount(*this) >= 1) g.PushBlendMode(Graphics::BLEND_LIGHT, GetTint(*this, LIGHT_PERCENT));
    Strip{g, *this, wndLeft, wndTop, wndRight, wndBottom, cam, roadNum, guardRailY}.Draw();
}

void Map::DrawViewFactorEnd(Graphics& g) {
    for (int tint = 0; tint < GetTintCount(*this); tint++) {
        g.PopBlendMode();
    }
    const auto [x, y, width, height] = viewRange_;
    app::DrawWeather(g, x, y, width, height, entry_->GetWeather(-1), viewFrames_);
    g.EndGLRender(false);
    g.PopClip();
    viewFrames_++;
}

}  // namespace game
