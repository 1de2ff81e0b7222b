// The indicators of cars, drivers and courses: nitro, KERS, dials, stars, weather, fans and weights.
#include <cstdlib>
#include <map>
#include <vector>

#include "framework/base/graph.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/resources/race.h"
#include "game/core/util.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_text.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/measurement.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_pieces.h"

namespace game::app {
namespace {

constexpr int NITRO_TANK_WIDTH = 10;
constexpr int NITRO_TANK_HEIGHT = 16;
constexpr int FLAME_STRIP_HEIGHT = 5;

constexpr int DIAL_FACE = 0;
constexpr int DIAL_ARC = 1;

constexpr int STARS = 4;
constexpr int STAR_STEP = 17;
constexpr int STAR_EMPTY = 0;
constexpr int STAR_HALF = 1;
constexpr int STAR_FULL = 2;

constexpr int COLOR_RAIN = Graphics::GetColorOfRGB(0, 0, 0, 64);
constexpr int COLOR_BLIZZARD = Graphics::GetColorOfRGB(255, 255, 255, 64);

// The glyphs of `RESCOM_NUM_BLUE` and `RESCOM_NUM_WEIGHT1` beyond the digits.
constexpr int FANS_SUFFIX = 10;
constexpr int FANS_NONE = 11;
constexpr int FANS_SLASH = 12;
constexpr int WEIGHT_POINT = 11;

/// A ladder of triangles, the mesh of one frame of the nitro flame. Flames are drawn in every frame of a race, so each
/// frame's mesh is kept: its indices are laid once, and its vertices and texture points are refilled in place.
struct FlameMesh {
    void Refill(const Matrix& bend, const Sprite& sp, int vertex, int column, int row) {
        float x = sp.X() + column;
        float y = sp.Y() + row;
        bend.MapPoints(x, y);
        vertices[3 * vertex] = x;
        vertices[3 * vertex + 1] = y;
        texCoords[2 * vertex] = static_cast<float>(sp.U() + column);
        texCoords[2 * vertex + 1] = static_cast<float>(sp.V() + row);
    }

    /// Made again only when the frame's picture changes its number of strips.
    void Lay(int strips) {
        if (std::ssize(indices) == 6 * strips) return;
        const int count = 2 * strips + 2;
        vertices.assign(3 * count, 0);
        texCoords.assign(2 * count, 0);
        indices.clear();
        for (int strip = 0; strip < strips; strip++) {
            const int first = 2 * strip;
            indices.insert(indices.end(), {first, first + 1, first + 2, first + 1, first + 3, first + 2});
        }
    }

    std::vector<float> vertices;   ///< x, y, 0 of each vertex.
    std::vector<float> texCoords;  ///< u, v of each vertex.
    std::vector<int> indices;
};

/// The part of a dial's arc picture between two angles, with the dial's origin at (0, 0).
void DrawDialArc(Graphics& g, int dial, int startAngle, int sweep) {
    ResourceManager& com = *App().resCom_;
    const Sprite arc = GetSprite(*com.seb[dial], DIAL_ARC);
    g.DrawImageArc(com.GetImage(arc.TexId()), arc.X(), arc.Y(), arc.U(), arc.V(), arc.W(), arc.H(), startAngle, sweep);
}

void DrawRain(Graphics& g, const Rect& area, int frame) {
    ResourceManager& art = *App().resRace_;
    const Sprite tile = GetSprite(*art.seb[RESRACE_RAIN], 0);
    const Ref<Image> image = art.GetImage(tile.TexId());
    // Pictures are drawn a little larger than they are; the gap keeps see-through tiles from overlapping.
    constexpr float GAP = 0.25f;
    for (float y = area.Y; y < area.Bottom(); y += tile.H() + GAP) {
        for (float x = area.X - 50 * (frame / 2 % 3); x < area.Right(); x += tile.W() + GAP) {
            g.DrawImage(image, x, y, tile.U(), tile.V(), tile.W(), tile.H());
        }
    }
}

void DrawBlizzard(Graphics& g, const Rect& area, int frame) {
    ResourceManager& art = *App().resRace_;
    const Sprite tile = GetSprite(*art.seb[RESRACE_BLIZZARD], 0);
    const int width = tile.W() / 2;
    const int height = tile.H() / 2;
    // A tile less than two pixels wide or high has no half size, by which the drift is reduced: that would be a
    // division by zero in every frame of the race. Only the tint is drawn then.
    if (width <= 0 || height <= 0) return;

    const Ref<Image> image = art.GetImage(tile.TexId());
    const int blown = 8 * frame % width;
    const int fallen = 1600 * frame / 150 % height;
    for (int y = area.Y + fallen - height; y < area.Bottom(); y += height) {
        for (int x = area.X - blown; x < area.Right(); x += width) {
            g.DrawScaledImage(image, x, y, width, height, tile.U(), tile.V(), tile.W(), tile.H());
        }
    }
}

/// "fans / maximum". The caller's `scale` shrinks each piece in its place.
void DrawFanCount(Graphics& g, float x, float y, const Character& chara, int fan, float scale, int anchor) {
    ResourceManager& com = *App().resCom_;
    const Seb& digits = *com.seb[RESCOM_NUM_BLUE];
    const auto widthOf = [&](int glyph) { return GetFrameBounds(digits, glyph).Width * scale; };
    const float gap = 2 * scale;
    const float slashX = widthOf(0) * Util::GetNumFigures(fan) + gap;
    const float maxX = slashX + widthOf(FANS_SLASH) + gap;
    const float maxRight = maxX + widthOf(0) * Util::GetNumFigures(chara.audienceMax_);
    const float width = Jp() ? maxRight + gap + widthOf(FANS_SUFFIX) : maxRight;

    const auto [left, top] =
        Graphics::GetAnchorPositionF(x, y, width, GetFrameBounds(digits, 0).Height * scale, anchor);
    DrawNumImage(g, RESCOM_NUM_BLUE, chara.fans_, left, top, 0, 0);
    com.DrawSeb(g, left + slashX, top, RESCOM_NUM_BLUE, FANS_SLASH);
    DrawNumImage(g, RESCOM_NUM_BLUE, chara.audienceMax_, left + maxX, top, 0, 0);
    if (Jp()) com.DrawSeb(g, left + maxRight + gap, top + 1, RESCOM_NUM_BLUE, FANS_SUFFIX);
}

}  // namespace

float DrawNitroTank(Graphics& g, float x, float y, Car& car, int bg, int nitro, int anchor, float step) {
    if (nitro == -1) nitro = car.nitro_;
    const int tanks = car.GetNitroTankNum();
    const float lastTank = (tanks - 1) * step;
    const auto [left, top] = Graphics::GetAnchorPositionF(x, y, lastTank + NITRO_TANK_WIDTH, NITRO_TANK_HEIGHT, anchor);
    for (int tank = 0; tank < tanks; tank++) {
        DrawCarNitroTank(g, left + tank * step, top, car, nitro, tank, bg, GetLoopCounter(), 0);
    }
    return left + lastTank + step * NITRO_TANK_WIDTH / (NITRO_TANK_WIDTH + 1);
}

void DrawCarNitroTank(Graphics& g, float x, float y, Car& car, int nitro, int index, int bg, int frame, int anchor) {
    const ScopedZoom zoom(g, x, y, 0.5f);
    ResourceManager& com = *App().resCom_;
    const Sprite tank = GetSprite(*com.seb[RESCOM_NITORPUS_BG], 0);
    const auto [left, top] = Graphics::GetAnchorPosition(0, 0, tank.W(), tank.H(), anchor);
    com.DrawSeb(g, left, top, RESCOM_NITORPUS_BG, bg);

    const int capacity = car.GetNitroTankCapacity();
    const int share = nitro - index * capacity;
    if (share <= 0) return;
    // Each tank bubbles a frame behind the one before it.
    Seb& bubbles = *com.seb[RESCOM_NITORPUS_GAUGE];
    const Sprite fill = GetSprite(bubbles, Mod(frame / 2 - index + 10, bubbles.GetMaxFrame()));
    DrawFromBottom(g, com, left, top, fill, Graph::Easing(1, fill.H(), capacity, share, 0));
}

void DrawCarKers(Graphics& g, int x, int y, Car& car, int kers, float charge, int anchor, float scale, int head) {
    const ScopedZoom zoom(g, x, y, scale);
    ResourceManager& com = *App().resCom_;
    Seb& bar = *com.seb[RESCOM_KERS_BAR];
    const Sprite shell = GetSprite(bar, head);
    const auto [left, top] = Graphics::GetAnchorPosition(0, 0, shell.W(), shell.H(), anchor);
    com.DrawSeb(g, left, top, RESCOM_KERS_BAR, head);

    const int flash = ToInt(Graph::Easing(0.0f, 200.0f, 1.0f, charge, 0.0f));
    if (flash > 0) {
        const ScopedBlend white(g, Graphics::BLEND_COLOR, Graphics::WHITE);
        const ScopedAlpha faded(g, flash);
        com.DrawSeb(g, left, top, RESCOM_KERS_BAR, head + 1);
    }
    if (kers > 0) {
        const Sprite fill = GetSprite(bar, head + 1);
        DrawFromBottom(g, com, left, top, fill, Graph::Easing(1, fill.H(), car.GetKersCapacity(), kers, 0));
    }
}

void DrawDuraCircle(Graphics& g, int x, int y, int value, int max, float scale) {
    const ScopedZoom zoom(g, x, y, scale / 2);
    App().resCom_->DrawSeb(g, 0, 0, RESCOM_DURA_CIRCLE, DIAL_FACE);
    DrawDialArc(g, RESCOM_DURA_CIRCLE, 90, Graph::Easing(0, 270, max, value, 0));
}

void DrawEnergyGauge(Graphics& g, int x, int y, int value, int max, float scale) {
    const ScopedZoom zoom(g, x, y, scale);
    App().resCom_->DrawSeb(g, 0, 0, RESCOM_ENERGY_GAUGE, DIAL_FACE);
    if (value >= max) App().resCom_->DrawSeb(g, 0, 0, RESCOM_ENERGY_GAUGE, DIAL_ARC);
    if (value > 0) DrawDialArc(g, RESCOM_ENERGY_GAUGE, 137, -Graph::Easing(0, 94, max, value, 0));
}

void DrawNitroBoost(Graphics& g, int x, int y, int frame, int startAngle, int arcAngle, float scale) {
    ResourceManager& art = *App().resRace_;
    const Sprite flame = GetSprite(*art.seb[RESRACE_NITRO_BOOST], frame);
    const int strips = (flame.H() + FLAME_STRIP_HEIGHT - 1) / FLAME_STRIP_HEIGHT;
    // A frame of no height has no strips, and its mesh no room for the row of vertices that would end it: nothing is
    // drawn, where the mesh would be written past its end.
    if (strips <= 0) return;

    // The meshes by frame, made at each frame's first use, stand for the per-frame point, coordinate, vertex, texture
    // and index caches of the application.
    static std::map<int, FlameMesh> meshes;
    FlameMesh& mesh = meshes[frame];
    mesh.Lay(strips);
    const int vertices = 2 * strips + 2;
    for (int vertex = 0; vertex < vertices; vertex++) {
        const int rung = vertex / 2;
        const int angle = (startAngle + 180) % 360 + Graph::Easing(0, arcAngle, vertices, vertex, 0);
        mesh.Refill(Matrix::Rotate(angle).PostScale(scale, scale), flame, vertex, vertex % 2 * flame.W(),
                    rung == strips ? flame.H() : rung * (flame.H() / strips));
    }

    const ScopedMatrix placed(g, Matrix::Translate(x, y));
    g.DrawPolygons(art.GetImage(flame.TexId()), mesh.vertices, mesh.texCoords, {}, mesh.indices);
}

void DrawCourseLevelStar(Graphics& g, int x, int y, EntryData& entry, int anchor) {
    const ScopedFrame local(g, x, y);
    ResourceManager& art = *App().resGame_;
    const auto [left, ignored] = Graphics::GetAnchorPosition(x, y, STARS * STAR_STEP, 0, anchor);
    for (int star = 0; star < STARS; star++) {
        const int starX = left + star * STAR_STEP;
        const int halves = entry.level_ - 2 * star;
        art.DrawSeb(g, starX, y - 1, RESGAME_COURSE_LEVEL, STAR_EMPTY);
        if (halves > 0) art.DrawSeb(g, starX, y - 1, RESGAME_COURSE_LEVEL, halves == 1 ? STAR_HALF : STAR_FULL);
    }
}

void DrawWeather(Graphics& g, int x, int y, int width, int height, int weather, int frame) {
    if (weather == EntryData::WEATHER_RAIN) {
        DrawRain(g, {x, y, width, height}, frame);
        g.FillRect(x, y, width, height, COLOR_RAIN);
    } else if (weather == EntryData::WEATHER_SNOW) {
        DrawBlizzard(g, {x, y, width, height}, frame);
        g.FillRect(x, y, width, height, COLOR_BLIZZARD);
    }
}

void DrawFans(Graphics& g, float x, float y, Character& chara, int fan, float scale, int anchor) {
    const ScopedScale scaled(g, scale);
    if (chara.fans_ >= chara.audienceMax_) {
        App().resCom_->DrawSebAnchor(g, x, y + scale / 2, RESCOM_MAX, anchor);
    } else if (chara.Check(Character::FLAG_AUDIENCE)) {
        DrawFanCount(g, x, y, chara, fan, scale, anchor);
    } else {
        App().resCom_->DrawSebAnchor(g, x, y, RESCOM_NUM_BLUE, FANS_NONE, anchor);
    }
}

void DrawWeight(Graphics& g, int weight, int x, int y, int anchor, bool /*red*/) {
    const ScopedFrame local(g, x, y);
    ResourceManager& com = *App().resCom_;
    const Sprite digit = GetSprite(*com.seb[RESCOM_NUM_WEIGHT1], 0);
    const int tenthsX = Util::GetNumFigures(weight / 10) * digit.W() + 2;
    const auto [left, top] = Graphics::GetAnchorPosition(x, y, tenthsX + digit.W(), digit.H(), anchor);
    DrawNumImage(g, RESCOM_NUM_WEIGHT1, weight / 10, left, top, 0, 0);
    DrawNumImage(g, RESCOM_NUM_WEIGHT1, weight % 10, left + tenthsX, top, 0, 0);
    com.DrawSebAnchor(g, left + tenthsX + 2, top, RESCOM_NUM_WEIGHT1, WEIGHT_POINT, Graphics::ANCHOR_RIGHT);
}

String GetWeight(int weight, int decimalFig) {
    String unit;
    const int64_t hundredths = ChangeMeasurementSystem(std::abs(int64_t{weight}), "kg", unit);
    const String fraction = Concat(hundredths / 10 % 10, hundredths % 10).Substring(0, std::clamp(decimalFig, 0, 2));
    return Concat(weight < 0 ? "-" : "", hundredths / 100, fraction.Length() > 0 ? "." : "", fraction, " ", unit);
}

String GetFuelText(int fuelCost) {
    return App().itemData_[ItemData::ID_FUEL]->GetNumText(fuelCost);
}

}  // namespace game::app
