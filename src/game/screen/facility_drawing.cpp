/*
 * Draws a facility either from its model alone or from a built instance, by stacking sprites from
 * back to front around one drawing point. The model path can lay ground and footpath tiles first,
 * then the sprite, then hens or an effect for two kinds of model. The built path picks a frame
 * from the building's state and encloses the sprite between two halves of an effect and, during
 * construction or an upgrade, two halves of a scaffold. Both paths end in the overload that draws
 * the bare sprite. No progress is kept here: animation comes from the loop counter or the
 * building's own count.
 */
#include "game/screen/facility_drawing.h"

#include <optional>

#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/game_tables.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"
#include "game/core/resources/game.h"
#include "game/screen/car_drawing.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/sprite_pieces.h"

namespace game::app {
namespace {

constexpr int DEFAULT_FRAME = -1;

// From one cell to the next, on the screen.
constexpr int CELL_STEP_X = 30;
constexpr int CELL_STEP_Y = 15;

/// The footpath's frame for the sides that it joins: 8 above, 4 below, 2 left and 1 right.
constexpr std::array<int, 16> WAY_FRAMES = {3, 13, 15, 1, 12, 10, 8, 7, 14, 9, 11, 5, 0, 6, 4, 2};

constexpr int SCAFFOLD_FRAME = 2;
constexpr int LABO_EFFECT_BACK = 0;
constexpr int LABO_EFFECT_FRONT = 1;

/// Carries the entrances on the border of a walk map into the footprint, so that paths lead somewhere.
void SpreadWays(const WayMap& ways, int width, int height) {
    for (int row = 0; row < height; row++) {
        for (int column = 0; column < width; column++) {
            for (const auto& [dx, dy] : DIRECT1) {
                const int y = row + 1 + dy;
                const int x = column + 1 + dx;
                const bool counts = y >= 1 && y < ways.Length() - 1 && x >= 1 && x < ways[y].Length();
                if (counts && ways[y][x]) ways[row][column] = true;
            }
        }
    }
}

// The walk map has a border one cell wide, so footprint cell (row, column) lies at [row +
// 1][column + 1] and its four neighbours can be read without bounds checks. Paths above and below
// only give 8 + 4 = 12, which selects frame 0.
int GetWayFrame(const WayMap& ways, int row, int column) {
    const bool above = ways[row][column + 1];
    const bool below = ways[row + 2][column + 1];
    const bool left = ways[row + 1][column];
    const bool right = ways[row + 1][column + 2];
    return WAY_FRAMES[above << 3 | below << 2 | left << 1 | right];
}

void DrawGround(Graphics& g, int x, int y, const ChipModel& model) {
    // A lawn gets base ground without a footpath. Other models get both if they can be visited,
    // and nothing otherwise.
    const bool lawn = model.Check(ChipModel::FLAG_ENVIRONMENT) && !model.Check(ChipModel::FLAG_OBJECT);
    if (!lawn && !model.Check(ChipModel::FLAG_VISIT)) return;

    const int width = model.sizeWidth_;
    const int height = model.sizeHeight_;
    // The walk map is spread on a copy, and only where ground is drawn: no one else reads the spread map.
    const WayMap ways = model.GetWayMap(model.frame_);
    SpreadWays(ways, width, height);
    ChipModel& ground = *App().mapFactory_->GetBaseGround();
    for (int row = 0; row < height; row++) {
        for (int column = 0; column < width; column++) {
            // The last row and column always land exactly on (x, y), and the other cells extend up
            // the screen from there. With width 2 and height 1, column 0 is at (x - 30, y - 15)
            // and column 1 at (x, y). Rising rows and columns move down the screen, so nearer
            // tiles are drawn later.
            const int cellX = x + CELL_STEP_X * (height - width - row + column);
            const int cellY = y + CELL_STEP_Y * (2 - width - height + row + column);
            DrawChipModel(g, cellX, cellY, ground, DEFAULT_FRAME);
            if (!lawn) DrawChipModel(g, cellX, cellY, *App().chipModels_[CHIP_WAY], GetWayFrame(ways, row, column));
        }
    }
}

void DrawHens(Graphics& g, int x, int y, bool spedUp) {
    const auto [dx, dy] = Building::GetHenOffset();
    // Two frames alternate, each held for 10 counts, or 5 when sped up: counts 10 to 19 show frame
    // 1 at the normal pace.
    App().resGame_->DrawSeb(g, x + dx, y + dy, RESGAME_HEN, GetLoopCounter() / (spedUp ? 5 : 10) % 2);
}

/// From the middle of a built facility to the point at which it is drawn.
Int2 GetCenterOffset(const Building& b) {
    // The building must already have its map cells, as they are read unchecked. The last row's
    // first cell and the first row's last cell give the left and right extremes, whose midpoint is
    // the horizontal middle.
    const int left = b.mapchips_[b.GetHeightNum() - 1][0]->GetDrawX();
    const int right = b.mapchips_[0][b.GetWidthNum() - 1]->GetDrawX();
    const int top = b.mapchips_[0][0]->GetDrawY();
    return {b.mapchip_->GetDrawX() - left - (right - left) / 2 - CELL_STEP_X, (b.mapchip_->GetDrawY() - top) / 3};
}

// Work takes precedence over production, so a producer being built or upgraded holds its base
// frame instead of animating.
int GetShownFrame(const Building& b, bool underWork) {
    if (!b.model_->IsProduct()) return b.frame_;
    if (underWork) return b.GetBaseFrame();
    const Array<int>& steps = b.model_->productAnimation_;
    // A producer without animation steps keeps its frame: stepping through an empty list would divide by zero.
    if (!steps || steps.Length() == 0) return b.frame_;
    // The steps are offsets added to the building's frame. With four steps at normal speed, count
    // 23 gives 23 / 5 = 4, which wraps to step 0.
    return b.frame_ + steps[GetLoopCounter() / (b.speedUp_ ? 2 : 5) % steps.Length()];
}

/// Nothing unless the facility is running hot.
void DrawLaboEffect(Graphics& g, int x, int y, const Building& b, int layer) {
    const ChipModel& model = *b.model_;
    // Being sped up is enough for any model; the toggle counts only for models with the laboratory
    // flag.
    if (!b.speedUp_ && !(model.Check(ChipModel::FLAG_LABO) && b.isToggle_)) return;
    const std::optional<Int2>& spot = At(ChipModel::POWERUPLABO_EFFECT, b.GetRotateDirect());
    // The table may hold no spot for a facing, and then neither layer is drawn.
    if (!spot) return;

    // Shifts by half a cell, rounded down, for a footprint that is several cells wide but one
    // deep.
    if (model.sizeWidth_ > 1 && model.sizeHeight_ == 1) {
        x -= 15;
        y -= 7;
    }
    const auto [dx, dy] = *spot;
    App().resGame_->DrawSeb(g, x + dx, y + dy, RESGAME_LABO_EFFECT, GetLoopCounter() / 2, layer);
}

// The caller must have checked that a car is present.
void DrawParkedCar(Graphics& g, int x, int y, const Building& b) {
    const int facing = b.GetRotateDirect();
    const auto [dx, dy] = At(ChipModel::PARKING_OFFSET, facing);
    DrawCar(g, x + dx + CELL_STEP_X, y + dy + CELL_STEP_Y, PaintCar(b.car_, 2 * facing, 0, 0, 0), 0, ALL_LAYERS);
}

/// What some models show on top of their own picture.
void DrawFittings(Graphics& g, int x, int y, const Building& b, int frame) {
    switch (b.model_->id_) {
        case CHIP_LABORATORY:
            if (b.IsConstructing()) return;
            // The antenna's place depends on the frame already chosen for the building, so `frame`
            // must be the one its sprite was drawn with.
            return App().resGame_->DrawSeb(g, x + (frame <= 1 ? 22 : 42), y - 43, RESGAME_LABO_ANTENNA, b.count_ / 5);
        case CHIP_FUEL_TANK:
        case CHIP_NITRO_TANK:
        case CHIP_GRAIN_TANK:
            return DrawTankGauge(g, x, y, b.stock_, b.GetValue(true, -1), b.model_->id_);
        case CHIP_HENHOUSE:
            return DrawHens(g, x, y, b.speedUp_);
        case CHIP_PARKING:
            if (b.car_) DrawParkedCar(g, x, y, b);
            return;
        default:
            return;
    }
}

bool HasWorker(const Building& b) {
    for (const Ref<Human>& carpenter : App().humans_[Human::TYPE_CARPENTER]) {
        // Being assigned to this site is not enough: the carpenter's first script must also be
        // construction, so one busy with another script does not show the worker.
        if (carpenter->GetConstructionSite() == &b && carpenter->GetFirstScriptId() == Human::SCR_CONSTRUCTION) {
            return true;
        }
    }
    return false;
}

/// The parts of a scaffold up to this depth stand behind the facility.
int GetSplitDepth(const ChipModel& model) {
    const int cells = model.sizeWidth_ * model.sizeHeight_;
    if (cells == 1) return 14;
    return cells <= 3 ? 1 : 0;
}

}  // namespace

void DrawChipModel(Graphics& g, ChipModel& model, int x, int y, bool /*nightEnable*/, int frame, bool center,
                   bool renderGround) {
    if (center) {
        // Moves from the wanted middle to the drawing point, and must precede the ground so that
        // tiles and sprite shift together. A 2 by 1 model moves by 15 - 30 = -15 across and 5 up;
        // a single cell moves by -30 across only.
        x += CELL_STEP_X / 2 * (model.sizeWidth_ - model.sizeHeight_) - CELL_STEP_X;
        y -= 5 * (model.sizeWidth_ + model.sizeHeight_ - 2);
    }
    // The ground follows the model's own frame, even when `frame` asks for a different sprite.
    if (renderGround && model.CheckSpace(model.frame_)) DrawGround(g, x, y, model);
    DrawChipModel(g, x, y, model, frame);

    if (model.id_ == CHIP_HENHOUSE) DrawHens(g, x, y, false);
    if (model.id_ == CHIP_TOWER) App().resGame_->DrawSeb(g, x, y - 200, RESGAME_BUILL14_EFFECT, GetLoopCounter() / 2);
}

void DrawChipModel(Graphics& g, ChipModel& model, int x, int y, bool nightEnable, bool center) {
    DrawChipModel(g, model, x, y, nightEnable, model.frame_, center, true);
}

void DrawChipModel(Graphics& g, int x, int y, ChipModel& model, int frame) {
    model.GetSeb()->Draw(g, x, y, frame == DEFAULT_FRAME ? model.frame_ : frame, Seb::ALL_LAYERS);
}

void DrawChipModel(Graphics& g, Building& b, int x, int y, bool center) {
    if (center) {
        const auto [dx, dy] = GetCenterOffset(b);
        x += dx;
        y += dy;
    }
    ChipModel& model = *b.model_;
    const bool underWork = b.isConstruct_ || b.isUpgrade_;
    const int frame = GetShownFrame(b, underWork);

    // The order of the calls from here on is the depth order: later sprites cover earlier ones, so
    // the worker stands before the facility but behind the front scaffold.
    DrawLaboEffect(g, x, y, b, LABO_EFFECT_BACK);
    if (underWork) DrawChipModelWall(g, x, y, model, WALL_BACK);
    DrawChipModel(g, x, y, model, frame);
    DrawFittings(g, x, y, b, frame);
    if (underWork) {
        if (HasWorker(b)) App().resGame_->DrawSeb(g, x, y, RESGAME_CONSTRUCT_WORKER, GetLoopCounter() / 2);
        DrawChipModelWall(g, x, y, model, WALL_FRONT);
    }
    DrawLaboEffect(g, x, y, b, LABO_EFFECT_FRONT);
}

void DrawChipModelWall(Graphics& g, int x, int y, ChipModel& model, int layer) {
    ResourceManager& art = *App().resGame_;
    const int scaffold = model.GetBuildSebId();
    for (const Ref<DepthInfo>& run : art.seb[scaffold]->GetDepthInfo(SCAFFOLD_FRAME, 1)) {
        // For a single cell, a run at depth 14 goes with the back layer and one at 15 with the
        // front. Both calls must use the same threshold, or pieces would be drawn twice or not at
        // all.
        const bool behind = run->depth <= GetSplitDepth(model);
        if (layer == (behind ? WALL_FRONT : WALL_BACK)) continue;
        // A run covers consecutive pieces, and its last one is included.
        for (int piece = run->start; piece <= run->GetLast(); piece++) {
            art.DrawSeb(g, x, y, scaffold, SCAFFOLD_FRAME, piece);
        }
    }
}

}  // namespace game::app
