// The main screen's camera: its limits and zoom, and how keys, edges and momentum move it.
#include <cmath>

#include "framework/app/canvas.h"
#include "game/core/app_data.h"
#include "game/core/map.h"
#include "game/mainscreen/view_layers.h"
#include "game/screen/game_view.h"
#include "game/screen/map_zoom.h"

namespace game {

namespace {

/// How far from the map's right and bottom limits the cursor stops.
constexpr int CURSOR_SIZE = 6;

// After a drag, the speed is divided by the first in each update, and ends below the second.
constexpr float FRICTION = 1.5f;
// Dividing alone would never bring the speed to 0. A speed of 10 falls to about 0.59 after seven
// divisions and to 0.39 after the eighth, which is set to 0; the view has then travelled about
// 28.8 units.
constexpr float REST_SPEED = 0.5f;

struct Direction {
    int x = 0;
    int y = 0;

    bool IsNone() const { return x == 0 && y == 0; }
};

/// Of opposites, up and right win.
Direction Combine(bool up, bool right, bool down, bool left) {
    const int sideways = right ? 1 : left ? -1 : 0;
    // y grows downwards, so up is -1.
    return {sideways, up ? -1 : down ? 1 : 0};
}

Direction ReadKeys() {
    Canvas& canvas = Canvas::GetInstance();
    return Combine(canvas.CheckKeyState(Canvas::KEY_UP), canvas.CheckKeyState(Canvas::KEY_RIGHT),
                   canvas.CheckKeyState(Canvas::KEY_DOWN), canvas.CheckKeyState(Canvas::KEY_LEFT));
}

// The last touch is compared with the view's borders in view coordinates, so the zoom does not
// change the width of these zones.
Direction ReadEdges() {
    GameView& view = GameView::GetInstance();
    const int x = view.lastTouchX;
    const int y = view.lastTouchY;
    return Combine(y<GameForm::VIEW_Y + SCROLL_ZONE, x> view.GetGameWidth() + GameForm::VIEW_X - SCROLL_ZONE,
                   y > view.GetGameHeight() + GameForm::VIEW_Y - 46, x < GameForm::VIEW_X + SCROLL_ZONE);
}

/// It grows the longer the direction is held. Diagonals follow the grid.
Int2 GetStep(Direction direction, int heldFor) {
    // Counts 0 to 3 give the slowest step, 4 to 20 the middle one. At count 10, right alone gives
    // {6, 0}, and up with right gives {8, -4}: two across for one up.
    const auto [diagonal, straight] = heldFor < 4 ? Int2{4, 3} : heldFor <= 20 ? Int2{8, 6} : Int2{10, 12};
    if (direction.x != 0 && direction.y != 0) return {direction.x * diagonal, direction.y * diagonal / 2};
    return {direction.x * straight, direction.y * straight};
}

/// A map that is smaller than the view sits at its left and bottom edges.
void PlaceCamera(GameForm& form, int x, int y) {
    const Map& map = *App().mapFactory_;
    // The order of min and max decides which limit wins when the map is too small, and it differs
    // between the axes. With limits 0 to 200 and a view of 300, camX_ becomes 0 and camY_ -100.
    // std::clamp would not do, as its lower bound may not exceed the upper.
    form.camX_ = std::max(std::min(x, map.viewX_ + map.viewW_ - form.GetGameWidth()), map.viewX_);
    form.camY_ = std::min(std::max(y, map.viewY_), map.viewY_ + map.viewH_ - form.GetGameHeight());
    // Records the view size this position was made for; KeepViewCentre compares against it.
    form.cameraView_ = {form.GetGameWidth(), form.GetGameHeight()};
}

/// The cursor stays under the finger.
void ScrollAtEdge(GameForm& form, const Int2& step) {
    const Map& map = *App().mapFactory_;
    const auto [x, y] = GetMapCursor();
    SaveInt(SAVEI_CURSOR_X) = std::min(std::max(x + step[0], map.viewX_), map.viewX_ + map.viewW_ - CURSOR_SIZE);
    SaveInt(SAVEI_CURSOR_Y) = std::min(std::max(y + step[1], map.viewY_), map.viewY_ + map.viewH_ - CURSOR_SIZE);
    // Moves the camera by the same step as the cursor. SetCameraPosition would put the cursor back
    // in the middle of the view.
    PlaceCamera(form, form.camX_ + step[0], form.camY_ + step[1]);
}

void MoveByKeys(GameForm& form, const Int2& step) {
    // Runs once after the flag is set: the first key step then starts from the middle of the view.
    // The cursor is read afterwards so that it includes this jump.
    if (std::exchange(form.touchCursorRevision_, false)) CenterCursor(form);
    const auto [x, y] = GetMapCursor();
    form.SetCursor(x + step[0], y + step[1]);
}

// x_ is the horizontal speed and z_ the vertical one. Comparing with exactly 0 works because Coast
// sets a spent speed to 0.
bool IsGliding(const GameForm& form) {
    return form.touchCameraSpeed_.x_ != 0.0f || form.touchCameraSpeed_.z_ != 0.0f;
}

/// One axis of the momentum; returns the whole units to move by.
int Coast(float& speed, float& remainder) {
    // The full speed counts for this update before friction cuts it. The fraction that makes no
    // whole unit is carried over, so slow motion is not lost: 1.25 moves by 1 and leaves 0.25.
    remainder += speed;
    speed /= FRICTION;
    if (std::abs(speed) < REST_SPEED) speed = 0.0f;
    const int units = ToInt(remainder);
    remainder -= static_cast<float>(units);
    return units;
}

void Glide(GameForm& form) {
    const int dx = Coast(form.touchCameraSpeed_.x_, form.touchCameraDecimal_.x_);
    const int dy = Coast(form.touchCameraSpeed_.z_, form.touchCameraDecimal_.z_);
    PanView(form, dx, dy);
    // The hiding delay starts in full when the momentum is spent. In the main and catch states it
    // is held at 0 during the glide; other states leave it alone. MoveCursor returns right after a
    // glide, so its own countdown does not interfere.
    if (!IsGliding(form)) {
        form.cursorHideWait_ = GameForm::CURSOR_HIDE_WAIT;
    } else if (form.state_ == GameForm::STATE_MAIN || form.state_ == GameForm::STATE_CATCH) {
        form.cursorHideWait_ = 0;
    }
}

}  // namespace

// The cursor is kept in the save values, in map coordinates, and does not move with the zoom.
Int2 GetMapCursor() {
    return {SaveInt(SAVEI_CURSOR_X), SaveInt(SAVEI_CURSOR_Y)};
}

void CenterCursor(GameForm& form) {
    form.SetCursor(form.camX_ + form.GetGameWidth() / 2, form.camY_ + form.GetGameHeight() / 2);
}

// In cursor mode the cursor is what moves; otherwise the camera does, and SetCameraPosition
// recentres the cursor.
void PanView(GameForm& form, int dx, int dy) {
    if (form.IsCursorMode()) {
        const auto [x, y] = GetMapCursor();
        form.SetCursor(x + dx, y + dy);
    } else {
        form.SetCameraPosition(form.camX_ + dx, form.camY_ + dy);
    }
}

Float2 MapToView(const GameForm& form, float x, float y) {
    // scale_ is a percentage: at 150, a point 100 units right of camX_ appears 150 to the right of
    // VIEW_X.
    const float scale = static_cast<float>(form.scale_) / 100.0f;
    return {GameForm::VIEW_X + (x - form.camX_) * scale, GameForm::VIEW_Y + (y - form.camY_) * scale};
}

// Allows scrolling at the edges. StartCatch2 sets isBuildTrack_, which rules it out.
bool IsDraggingCursor(const GameForm& form) {
    return form.IsCursorMode() && form.touchBuildDrag_ && !form.isBuildTrack_ &&
           GameView::GetInstance().CheckFirstTouch(GameView::ID_CAMERA);
}

// The width of the map that is visible at the current scale, in map units; it changes as soon as
// scale_ does.
int GameForm::GetGameWidth() const {
    return MapZoom::GetShown(GameView::GetInstance().GetGameWidth() - VIEW_X, scale_);
}

int GameForm::GetGameHeight() const {
    return MapZoom::GetShown(GameView::GetInstance().GetGameHeight() - VIEW_Y, scale_);
}

int GameForm::GetScaleMin() const {
    return MapZoom::GetScaleMin(GameView::GetInstance().GetGameWidth());
}

void GameForm::SetScale(int scale) {
    scale = std::clamp(scale, GetScaleMin(), GetScaleMax());
    if (scale == scale_) return;
    // The old sizes must be read before scale_ changes, as both getters depend on it.
    const int oldWidth = GetGameWidth();
    const int oldHeight = GetGameHeight();
    scale_ = scale;
    SetCameraPosition(MapZoom::KeepCentre(camX_, oldWidth, GetGameWidth()),
                      MapZoom::KeepCentre(camY_, oldHeight, GetGameHeight()));
}

// Holds the middle of the view in place when the window changes size. A view that changed for
// another reason is just recorded, and nothing is done before the camera has first been placed.
void GameForm::KeepViewCentre() {
    const Canvas& canvas = Canvas::GetInstance();
    const Int2 window{canvas.GetWidth2(), canvas.GetHeight2()};
    const bool resized = windowSize_ != Int2{} && windowSize_ != window;
    windowSize_ = window;
    const Int2 view{GetGameWidth(), GetGameHeight()};
    if (cameraView_ == Int2{} || cameraView_ == view) return;
    if (!resized) {
        cameraView_ = view;
        return;
    }
    // Each centre is taken as the cursor takes it, so that a window that grows and shrinks back comes back whole.
    PlaceCamera(*this, camX_ + cameraView_[0] / 2 - view[0] / 2, camY_ + cameraView_[1] / 2 - view[1] / 2);
}

void GameForm::SetCameraPosition(int x, int y) {
    PlaceCamera(*this, x, y);
    // Uses the limited camera position, not the one asked for, so at the map's edge the cursor is
    // still in the middle of what is shown.
    SaveInt(SAVEI_CURSOR_X) = camX_ + GetGameWidth() / 2;
    SaveInt(SAVEI_CURSOR_Y) = camY_ + GetGameHeight() / 2;
}

// Keys come first, then a drag at the edge, then momentum. The result tells whether the cursor
// moved, so pushing against the map's limit gives false; a glide reports true regardless.
bool GameForm::MoveCursor(bool key) {
    const Int2 before = GetMapCursor();
    const Direction keys = key ? ReadKeys() : Direction();
    const Direction edges = keys.IsNone() && IsDraggingCursor(*this) ? ReadEdges() : Direction();
    if (keys.IsNone() && edges.IsNone()) {
        cursorPressCnt_ = 0;
        if (IsGliding(*this)) {
            Glide(*this);
            return true;
        }
    } else {
        if (keys.IsNone()) {
            ScrollAtEdge(*this, GetStep(edges, cursorPressCnt_));
        } else {
            MoveByKeys(*this, GetStep(keys, cursorPressCnt_));
        }
        // Raised after the step, so a new press begins at 0 with the smallest step. Any key or
        // edge scrolling also stops the momentum.
        cursorPressCnt_++;
        touchCameraSpeed_ = {};
    }
    const bool moved = GetMapCursor() != before;
    cursorHideWait_ = moved ? CURSOR_HIDE_WAIT : std::max(cursorHideWait_ - 1, 0);
    return moved;
}

// With no chip, nothing changes. Otherwise focus tracking ends, and the cursor's position at this
// moment is kept as the start of the catch.
void GameForm::StartCatch2(Ref<MapChip> mc) {
    if (!mc) return;
    focus_ = nullptr;
    trackingFocus_ = false;
    catchMapChip_ = std::move(mc);
    catchFrame_ = 0;
    catchStartCursorX_ = SaveInt(SAVEI_CURSOR_X);
    catchStartCursorY_ = SaveInt(SAVEI_CURSOR_Y);
    isBuildTrack_ = true;
}

}  // namespace game
