// The map cursor, and the marks that show where and what one is about to build.
#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/base/isometric.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/form_stack.h"
#include "game/core/game_tables.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/mainscreen/view_layers.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/facility_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"

namespace game {

namespace {

/// The marks pulse, and take turns with the preview, in cycles of this many frames.
constexpr int BLINK_CYCLE = 20;

/// A see-through copy this much nearer shows a mark through whatever covers it.
constexpr int GHOST_DEPTH = 50'000;
constexpr int GHOST_ALPHA = 128;

// A frame of the RESGAME_RANGE picture, used for the cells of a line. InsertRange chooses frames
// of the same picture by effect power.
constexpr int FRAME_PATH_STEP = 4;
constexpr int CURSOR_WARNING = 1;

Map& Base() {
    return *App().mapFactory_;
}

// Column 7 in row 12 gives 1207. The ids stay distinct as long as the columns run from 0 to 99.
int GetCellId(const MapChip& chip) {
    return chip.GetXi() + chip.GetYi() * 100;
}

Int2 GetCursorCell() {
    const auto [x, y] = GetMapCursor();
    return Map::GetCellLocation(x, y);
}

// While moving, buildNo_ is -1 until something is picked up, so a true result means that there is
// a model to place.
bool IsPlacing(const GameForm& form) {
    return form.state_ == GameForm::STATE_BUILD || (form.state_ == GameForm::STATE_REPLACE && form.buildNo_ != -1);
}

// Road building counts from the moment the mode is entered, demolition only once a first cell is
// set.
bool IsDrawingLine(const GameForm& form) {
    return form.state_ == GameForm::STATE_BUILD_ROAD ||
           (form.state_ == GameForm::STATE_DESTRUCT && form.buildRoadStartX_ != -1);
}

// Counts 0 to 9 belong to the preview, 10 to 19 to the marks.
bool IsPreviewTurn(const GameForm& form) {
    return form.constructBlinkWait_ < BLINK_CYCLE / 2;
}

/// `area` is measured from the camera, as the picture is.
bool IsInView(const GameForm& form, int seb, int frame, const MapChip& chip, const Rect& area) {
    // Subtracting the camera brings the picture into the coordinates of the area.
    const Rect picture =
        app::GetBRectSeb(*App().resGame_->seb[seb], chip.GetDrawX() - form.camX_, chip.GetDrawY() - form.camY_, frame);
    return GameForm::GetZListBitsFront(area, picture) != 0;
}

// The solid mark keeps its proper depth and can be covered; the ghost lies 50,000 nearer. Both
// share one id, and the ghost's alpha is written into the entry that the insertion returns.
void InsertWithGhost(int id, int depth, int seb, int frame, int x, int y, int layers = app::SCENE_ALL_LAYERS) {
    InsertSprite(id, depth, seb, frame, x, y, layers);
    InsertSprite(id, depth + GHOST_DEPTH, seb, frame, x, y, layers)[app::GOBJP_ALPHA] = GHOST_ALPHA;
}

// Both counters run from 0 to 19 and wrap around; outside the cursor modes they stand still. Each
// call is one step, so two calls in a frame would double the pace.
void AdvanceBlinking(GameForm& form) {
    if (!form.IsCursorMode()) return;
    form.buildTouchFrame_ = (form.buildTouchFrame_ + 1) % BLINK_CYCLE;
    if (form.state_ != GameForm::STATE_DESTRUCT)
        form.constructBlinkWait_ = (form.constructBlinkWait_ + 1) % BLINK_CYCLE;
}

// In a cursor mode the answer is true even without a chip, so callers must still test the cursor
// before using it. In the main state, a cell with a model counts only if the model can be
// selected.
bool IsCursorInPlay(const GameForm& form, const Ref<MapChipF>& cursor) {
    if (form.IsCursorMode()) return true;
    if (!cursor || form.state_ == GameForm::STATE_CATCH || form.state_ == GameForm::STATE_EXTENTION) return false;
    return form.state_ != GameForm::STATE_MAIN || !cursor->GetModel() || cursor->Check(ChipModel::FLAG_SELECT);
}

/// Each free cell gets a far and a near half of an outline, in another colour where a path leads to it.
void InsertPermissions(const GameForm& form) {
    constexpr int FRAME_WHOLE = 2;
    constexpr int FRAME_LINKED = 3;
    Base().ForEachCell([&](int xi, int yi) {
        // The rows come first in this table, so y is the first index.
        const int permission = form.buildPermissions_[yi][xi];
        if (permission == GameForm::PERMISSION_NONE) return;
        const MapChip& chip = *Base().GetTopChip(xi, yi);
        // Adds a margin of 20 pixels on each side, hence the 40 in width and height.
        const Rect nearView(GameForm::VIEW_X - 20, GameForm::VIEW_Y - 20, GameForm::VIEW_W + 40, GameForm::VIEW_H + 40);
        // The whole outline is used only for this test, so that both halves are kept or skipped
        // together.
        if (!IsInView(form, RESGAME_BUILD_ENABLE, FRAME_WHOLE, chip, nearView)) return;
        // Linked cells use frames 3 and 4, the other free ones 0 and 1.
        const int frame = permission == GameForm::PERMISSION_LINKED ? FRAME_LINKED : 0;
        // The near half lies 12,500 nearer, so something with a depth in between covers the far
        // half and is covered by the near one.
        for (const int half : {0, 1}) {
            InsertWithGhost(GetCellId(chip), chip.GetDepth(0) + 12'500 * half, RESGAME_BUILD_ENABLE, frame + half,
                            chip.GetDrawX(), chip.GetDrawY());
        }
    });
}

/// The cells that the model's environment will reach: those of the plot that can be built on.
void InsertRange(const GameForm& form, const MapChip& cursor) {
    constexpr int RANGE = Building::AROUND_RANGE;
    const Int4 around = Building::GetAroundRect(*App().chipModels_[form.buildNo_], cursor.GetXi(), cursor.GetYi(),
                                                form.buildFrame_, RANGE);
    const int width = around[RECT_W];
    const int height = around[RECT_H];
    ForEachCellOf({0, 0, width, height}, [&](int column, int row) {
        const bool underModel = column >= RANGE && column < width - RANGE && row >= RANGE && row < height - RANGE;
        // Puts the middle of the rectangle on the cursor: with a width of 5, column 2 is the
        // cursor's own and column 0 lies two cells to its left.
        const int xi = cursor.GetXi() + column - width / 2;
        const int yi = cursor.GetYi() + row - height / 2;
        // The range check comes before the other map checks, so that a rectangle reaching over the
        // edge of the map does not send them outside cells.
        if (underModel || !Base().CheckDataRange(xi, yi) || !Base().CheckLot(xi, yi) || !Base().CheckSpace(xi, yi))
            return;
        const MapChip& chip = *Base().GetTopChip(xi, yi);
        InsertSprite(GetCellId(chip), chip.GetDrawY() * MapChip::DEPTH_PER_PIXEL + 8'000, RESGAME_RANGE,
                     Building::GetEnvironmentEffectPower(column, row, width, height), chip.GetDrawX(), chip.GetDrawY());
    });
}

bool ShowsRange(const GameForm& form) {
    if (form.state_ == GameForm::STATE_BUILD) return true;
    // IsPlacing goes first, as buildNo_ may be -1 while moving and must not be used as an index
    // then.
    return IsPlacing(form) && App().chipModels_[form.buildNo_]->Check(ChipModel::FLAG_ENVIRONMENT);
}

// Does not use InsertWithGhost, because the two depths differ by 49,500 here instead of
// GHOST_DEPTH.
void InsertDemolitionMark(const MapChip& cursor) {
    const int id = GetCellId(cursor);
    const int depth = cursor.GetDepth(0);
    InsertSprite(id, depth + 8'000, RESGAME_DESTRUCT, 0, cursor.GetDrawX(), cursor.GetDrawY());
    InsertSprite(id, depth + 57'500, RESGAME_DESTRUCT, 0, cursor.GetDrawX(), cursor.GetDrawY())[app::GOBJP_ALPHA] =
        GHOST_ALPHA;
}

/// One bracket at each corner of the footprint, clockwise from the top. A new selection slides in from outside.
void InsertBrackets(const GameForm& form, MapChipF& cursor) {
    // The far corner gets the smallest depth, the near one the largest, and the two at the sides
    // share the value between.
    constexpr std::array DEPTHS{50'000, 60'000, 62'500, 60'000};
    // The parent chip is the footprint's corner with the highest x and y. For an anchor at (10, 8)
    // and a model of 3 by 2 cells, left is 8 and top is 7; without a model all four corners fall
    // on one cell.
    const MapChipF& anchor = *cursor.GetParent();
    const Ref<ChipModel> model = anchor.GetModel();
    const int right = anchor.GetXi();
    const int bottom = anchor.GetYi();
    const int left = model ? right - model->sizeWidth_ + 1 : right;
    const int top = model ? bottom - model->sizeHeight_ + 1 : bottom;
    const std::array<Int2, SIDE_COUNT> corners{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};

    const bool selecting = form.state_ == GameForm::STATE_MAIN;
    const int frame = selecting ? form.selectTouchFrame_ : 1;
    // Starts 6 steps outside at frame 1 and is in place 2 frames later. In the other states the
    // brackets do not move.
    const int slide = selecting ? Graph::Easing(6, 0, 2, form.selectTouchFrame_ - 1, 0) : 0;
    for (int corner = 0; corner < SIDE_COUNT; corner++) {
        const auto [x, y] = app::GetIsometric(At(corners, corner)[0], At(corners, corner)[1]);
        const auto [dx, dy] = At(app::DIRECT1, corner);
        InsertWithGhost(GetCellId(anchor), cursor.GetDepth(0) + At(DEPTHS, corner), RESGAME_SELECT, frame,
                        x + dx * slide, y + dy * slide, app::PackLayers(corner, 1));
    }
}

// While building, the brackets fill the half of the cycle that the preview leaves free. In the
// other cursor modes they show all the time, and elsewhere only while cursorHideWait_ is running.
bool ShowsMarkers(const GameForm& form) {
    if (form.state_ == GameForm::STATE_BUILD) return !IsPreviewTurn(form);
    return form.IsCursorMode() || form.cursorHideWait_ > 0;
}

void DrawPulse(GameForm& form, Graphics& g) {
    const auto [xi, yi] = GetCursorCell();
    // While a line is drawn, its last cell pulses instead of the one under the cursor. There may
    // be none, in which case nothing is drawn.
    const Ref<MapChip> chip = IsDrawingLine(form) ? form.GetBuildRoadLast() : Base().GetTopChip(xi, yi);
    if (!chip) return;
    Seb& mark = *App().resGame_->seb[form.state_ == GameForm::STATE_DESTRUCT ? RESGAME_DESTRUCT : RESGAME_SELECT];
    // Shifts the pulse against the counter: it restarts at count 6, where (6 + 14) % 20 is 0. From
    // there the scale grows from 1.1 to 1.48 at phase 19, while the mark fades.
    const int phase = (form.buildTouchFrame_ + 14) % BLINK_CYCLE;
    const float scale = 1.1f + 0.02f * static_cast<float>(phase);
    const ScopedAlpha fading(g, Graph::Easing(128, 0, BLINK_CYCLE, phase, 0));
    const ScopedMatrix growing(g, Matrix::Scale(scale, scale, Map::STEP_X, Map::STEP_Y));
    // Takes frame 1, or frame 0 if the picture has no other.
    mark.Draw(g, chip->GetDrawX(), chip->GetDrawY(), std::min(1, mark.Length() - 1), Seb::ALL_LAYERS);
}

// A new model is drawn from its record. When moving, the existing building itself is drawn a
// second time at the cursor, turned the way it would be placed.
void DrawPreview(const GameForm& form, Graphics& g, const MapChip& cursor) {
    const int x = cursor.GetDrawX();
    const int y = cursor.GetDrawY();
    if (form.state_ == GameForm::STATE_BUILD) {
        app::DrawChipModel(g, *App().chipModels_[form.buildNo_], x, y, false, form.buildFrame_, false, true);
        return;
    }
    const Ref<MapChipF> source = Base().GetTopChipF(form.replaceFromX_, form.replaceFromY_);
    const Ref<Building> facility = source ? source->GetBuilding() : nullptr;
    if (!facility) return;
    // Must be set up before the frame is changed: it remembers the real frame and puts it back on
    // leaving, so the preview does not turn the building on the map.
    const Finally turnBack([&facility, frame = facility->frame_] { facility->frame_ = frame; });
    // Adds the difference of the base frames so that the offset within them is kept: with frame 5
    // on base 4 and a chosen base of 8, the result is 9.
    facility->frame_ += form.buildFrame_ - facility->GetBaseFrame();
    app::DrawChipModel(g, *facility, x, y, false);
}

// Cells whose picture lies outside the view are skipped, since a line may run far beyond it.
void DrawLineCells(GameForm& form, Graphics& g) {
    for (const Array<int>& cell : form.GetBuildRoadList()) {
        const Ref<MapChip> chip = Base().GetTopChip(cell[0], cell[1]);
        if (!chip || !IsInView(form, RESGAME_RANGE, FRAME_PATH_STEP, *chip, {0, 0, GameForm::VIEW_W, GameForm::VIEW_H}))
            continue;
        App().resGame_->DrawSeb(g, chip->GetDrawX(), chip->GetDrawY(), RESGAME_RANGE, FRAME_PATH_STEP);
    }
}

// Decides on the warning cursor. Moving never gives it, nor does building while the build effect
// runs; otherwise any cell outside the plot does.
bool IsCursorAstray(const GameForm& form) {
    if (form.state_ == GameForm::STATE_REPLACE) return false;
    if (form.state_ == GameForm::STATE_BUILD && form.buildEffectWait_ > 0) return false;
    const auto [xi, yi] = GetCursorCell();
    return !Base().CheckLot(xi, yi);
}

void DrawFingers(GameForm& form, Graphics& g) {
    constexpr int ERRLINE_CURSOR = 31;
    // Neither finger nor cursor shows while the view tracks its focus or another form lies on top.
    if (form.state_ == GameForm::STATE_EXTENTION || form.trackingFocus_ || !app::IsTopForm(form)) return;
    if (const Ref<Human>& focus = form.focus_) {
        // The finger points down from 32 pixels above the focus, raised further by its height.
        App().resCom_->DrawSeb(g, ToInt(focus->x_), ToInt(focus->y_ - 32.0f - focus->GetH()), RESCOM_FINGER_D);
    }
    form.errLine_ = ERRLINE_CURSOR;
    if (form.cursorHideWait_ > 0 && form.IsCursorMode()) {
        // Uses the exact cursor position, not that of the cell below it.
        const auto [x, y] = GetMapCursor();
        App().resCom_->DrawSeb(g, x, y, RESCOM_CURSOR, IsCursorAstray(form) ? CURSOR_WARNING : 0);
    }
}

}  // namespace

// Meant to run once per frame, since it also advances the blinking. The result tells whether the
// cursor is in play, which is what DrawBuildTarget takes as cursorInPlay.
bool InsertCursorMarks(GameForm& form) {
    const Ref<MapChipF> cursor = form.GetCursorChip();
    AdvanceBlinking(form);
    const bool hasPicked = form.state_ == GameForm::STATE_REPLACE && form.replaceFromX_ != -1;
    // Permissions and range come before the test below, so they do not depend on the cursor being
    // in play. When moving, the free cells appear only after something is picked up.
    if (form.state_ == GameForm::STATE_BUILD || hasPicked) InsertPermissions(form);
    if (cursor && ShowsRange(form)) InsertRange(form, *cursor);

    if (!IsCursorInPlay(form, cursor)) return false;
    if (cursor && ShowsMarkers(form)) {
        if (form.state_ == GameForm::STATE_DESTRUCT) {
            InsertDemolitionMark(*cursor);
        } else {
            InsertBrackets(form, *cursor);
        }
    }
    return true;
}

// The pulse is drawn first, so the preview lies over it. The preview needs a cell under the
// cursor, a model to place and its half of the blink cycle.
void DrawBuildTarget(GameForm& form, Graphics& g, bool cursorInPlay) {
    if (form.state_ == GameForm::STATE_BUILD || IsDrawingLine(form)) DrawPulse(form, g);
    const Ref<MapChipF> cursor = form.GetCursorChip();
    if (cursorInPlay && cursor && IsPlacing(form) && IsPreviewTurn(form)) DrawPreview(form, g, *cursor);
}

void DrawRemainingStock(const GameForm& form, Graphics& g) {
    if (form.state_ != GameForm::STATE_BUILD) return;
    const ChipModel& model = *App().chipModels_[form.buildNo_];
    // Only models with this flag have their stock shown.
    if (!model.Check(ChipModel::FLAG_UNIQUE)) return;
    const auto [xi, yi] = GetCursorCell();
    const auto [x, y] = app::GetIsometric(xi, yi);
    app::DrawNumImage(g, RESCOM_NUM_STATUS, ":", model.GetStockNum(), "", x + 71, y - 14, 2, Graphics::ANCHOR_RIGHT);
}

// The line's cells come first, so that finger and cursor stay on top of them.
void DrawCursorAids(GameForm& form, Graphics& g) {
    if (IsDrawingLine(form)) DrawLineCells(form, g);
    DrawFingers(form, g);
}

}  // namespace game
