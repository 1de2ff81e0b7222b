// The race's camera: the cursor that it centres on, the zoom, and touches on the map.
#include <algorithm>

#include "framework/app/canvas.h"
#include "framework/app/touch_event.h"
#include "framework/base/jmath.h"
#include "framework/render/graphics.h"
#include "game/core/resources/sound.h"
#include "game/core/save_slots.h"
#include "game/core/sounds.h"
#include "game/online/collaborations.h"
#include "game/race/casket_box.h"
#include "game/race/race_car.h"
#include "game/race/race_view.h"
#include "game/screen/map_zoom.h"
#include "game/screen/race_form.h"
#include "host/input.h"

namespace game {
namespace {

// How far the cursor keeps from the map's right and bottom edges.
constexpr int CURSOR_MARGIN_X = 6;
constexpr int CURSOR_MARGIN_Y = 28;

// The cursor lives in the save data, and SetCursor and SetCemeraPosition write it there together
// with the camera.
Point GetCursor() {
    return {SaveInt(SAVEI_CURSOR_X), SaveInt(SAVEI_CURSOR_Y), 0};
}

/// Whether the camera stays on the focused car in this mode of the start.
bool FollowsCarOnGrid(int mode) {
    return mode == RaceForm::MODE_FADE_IN || mode == RaceForm::MODE_FADE_OUT || RaceForm::IsWindowMode(mode) ||
           mode == RaceForm::MODE_FIN || mode == RaceForm::MODE_WAIT;
}

/// The move that the held keys ask for, which grows the longer they are held. Diagonals follow the grid.
Int2 GetKeyMove(int heldFor) {
    // The first four moves go 3 straight, the next seventeen 6, and later ones 12.
    const int diagonal = heldFor < 4 ? 4 : heldFor <= 20 ? 8 : 10;
    const int straight = heldFor < 4 ? 3 : heldFor <= 20 ? 6 : 12;
    Canvas& canvas = Canvas::GetInstance();
    const int dx = canvas.CheckKeyState(Canvas::KEY_RIGHT) ? 1 : canvas.CheckKeyState(Canvas::KEY_LEFT) ? -1 : 0;
    const int dy = canvas.CheckKeyState(Canvas::KEY_UP) ? -1 : canvas.CheckKeyState(Canvas::KEY_DOWN) ? 1 : 0;
    // Halving y gives the map's 2:1 slope: a diagonal of 8 moves 8 across and 4 down.
    if (dx != 0 && dy != 0) return {dx * diagonal, dy * diagonal / 2};
    return {dx * straight, dy * straight};
}

void TakeCaskets(RaceForm& form, const Int2& touch) {
    constexpr float REACH = 50;
    for (const Ref<CasketBox>& casket : form.caskets_) {
        const float dx = casket->GetX() - touch[0];
        // The height is taken off because a casket in the air is drawn above its place on the
        // ground.
        const float dy = casket->GetY() - casket->GetH() - touch[1];
        // The state check keeps a casket that is already dropping from being given out again. One
        // touch takes every casket within reach.
        if (casket->state_ != CasketBox::STATE_NORMAL || dx * dx + dy * dy >= REACH * REACH) continue;
        casket->car_ = form.players_[form.focusIndex_];
        casket->ChangeState(CasketBox::STATE_DROP);
    }
}

void TakeOrbs(RaceForm& form, const Int2& touch) {
    constexpr int REACH = 30;
    constexpr std::array COUNTER_OF_PARTNER = {SAVEI_PEACE, SAVEI_BRISEL};
    for (const Ref<RaceForm::AubPoint>& orb : form.aubPoints_) {
        const int dx = orb->x_ - touch[0];
        const int dy = orb->y_ - touch[1];
        // An orb leaves STATE_NORMAL when it is taken, so a finger that rests on it counts once.
        if (orb->state_ != RaceForm::AubPoint::STATE_NORMAL || dx * dx + dy * dy >= REACH * REACH) continue;
        orb->frame_ = 0;
        orb->state_ = RaceForm::AubPoint::STATE_GET;
        const int partner = app::GetCollabo();
        // A partner without an entry in the table raises no counter, but the orb is still taken.
        if (partner >= 0 && partner < std::ssize(COUNTER_OF_PARTNER)) SaveInt(At(COUNTER_OF_PARTNER, partner))++;
        app::PlaySe(RESSOUND_CUT);
    }
}

void Pinch(RaceForm& form, int spread) {
    // The pinch value is kept apart from scale_, which is derived from it and then clamped.
    form.pinchScaleValue_ = MapZoom::Pinch(form.pinchScaleValue_, spread, form.GetScaleMin(), host::IsWheelPinching());
    form.SetScale(MapZoom::GetPinchScale(form.pinchScaleValue_));
    // Ends both kinds of drag, so that the fingers of a pinch do not go on building or moving the
    // camera.
    form.touchBuildDrag_ = false;
    form.touchDragCamera_ = false;
}

}  // namespace

int RaceForm::GetGameWidth() const {
    return MapZoom::GetShown(GetViewWidth() - VIEW_X, scale_);
}

int RaceForm::GetGameHeight() const {
    return MapZoom::GetShown(GetViewHeight() - VIEW_Y, scale_);
}

int RaceForm::GetScaleMin() const {
    return MapZoom::GetScaleMin(GetViewWidth());
}

void RaceForm::SetScale(int scale) {
    scale = JMath::Clamp(scale, GetScaleMin(), GetScaleMax());
    if (scale == scale_) return;
    // Both sizes depend on scale_, so the old ones must be read before it changes.
    const int oldWidth = GetGameWidth();
    const int oldHeight = GetGameHeight();
    scale_ = scale;
    SetCemeraPosition(MapZoom::KeepCentre(camX_, oldWidth, GetGameWidth()),
                      MapZoom::KeepCentre(camY_, oldHeight, GetGameHeight()));
}

void RaceForm::SetCursor(int x, int y) {
    if (!App().mapRace_) return;
    const Map& map = RaceMap();
    const int right = map.viewX_ + map.viewW_;
    const int bottom = map.viewY_ + map.viewH_;
    // Cursor and camera have separate limits, so near an edge the cursor leaves the centre of the
    // view. On a map from 0 to 1000 with 400 shown, x = 990 stays 990, while camX_ stops at 600.
    x = JMath::Clamp(x, map.viewX_, right - CURSOR_MARGIN_X);
    y = JMath::Clamp(y, map.viewY_, bottom - CURSOR_MARGIN_Y);
    SaveInt(SAVEI_CURSOR_X) = x;
    SaveInt(SAVEI_CURSOR_Y) = y;
    camX_ = JMath::Clamp(x - GetGameWidth() / 2, map.viewX_, right - GetGameWidth());
    camY_ = JMath::Clamp(y - GetGameHeight() / 2, map.viewY_, bottom - GetGameHeight());
}

void RaceForm::SetCemeraPosition(int x, int y) {
    const Map& map = RaceMap();
    camX_ = JMath::Clamp(x, map.viewX_, map.viewX_ + map.viewW_ - GetGameWidth());
    // The lower limit is applied last and wins when the view is taller than the map: 400 shown of
    // 300 gives camY_ = viewY_ - 100.
    camY_ = std::min(std::max(y, map.viewY_), map.viewY_ + map.viewH_ - GetGameHeight());
    // The cursor follows to the middle of the view; otherwise the next SetCamera would pull the
    // camera back to the old place.
    SaveInt(SAVEI_CURSOR_X) = camX_ + GetGameWidth() / 2;
    SaveInt(SAVEI_CURSOR_Y) = camY_ + GetGameHeight() / 2;
}

void RaceForm::SetCamera() {
    // Outside those modes the saved cursor is set again, which fits the camera to the present zoom
    // and view size.
    const Point target = state_ == STATE_SIGNAL && FollowsCarOnGrid(mode_) ? GetCameraPos() : GetCursor();
    SetCursor(target.X, target.Y);
}

Point RaceForm::GetCameraPos() {
    const Human& car = *players_[focusIndex_];
    // Once the car has finished, the view rests on the start line, whose z_ serves as the map's y.
    if (!car.goal_) return {car.drawX_, car.drawY_, 0};
    const Vector3D& line = RaceMap().startLinePoint_;
    return {ToInt(line.x_), ToInt(line.z_), 0};
}

bool RaceForm::MoveCursor() {
    const Point from = GetCursor();
    const auto [dx, dy] = GetKeyMove(cursorPressCnt_);
    if (dx != 0 || dy != 0) {
        cursorPressCnt_++;
        SetCursor(from.X + dx, from.Y + dy);
    } else {
        cursorPressCnt_ = 0;
    }
    const Point to = GetCursor();
    // Compared after clamping, so a key held against the map's edge does not count as a move and
    // the wait runs down.
    const bool moved = to.X != from.X || to.Y != from.Y;
    cursorHideWait_ = moved ? CURSOR_HIDE_WAIT : std::max(cursorHideWait_ - 1, 0);
    return moved;
}

PointF RaceForm::GetScreenLocation(float x, float y) const {
    return {(VIEW_X - camX_ + x) * scale_ / MapZoom::FULL_SCALE, (VIEW_Y - camY_ + y) * scale_ / MapZoom::FULL_SCALE,
            0};
}

void RaceForm::SetCenterOrigin(Graphics& g, int width, int height) {
    g.SetOrigin((GetViewWidth() - width) / 2, (GetViewHeight() - height) / 2);
}

void RaceForm::OnTouchCamera(int type, int /*value*/, TouchEvent& e) {
    const Int2 touch = {camX_ + Div(e.x * MapZoom::FULL_SCALE, scale_),
                        camY_ + Div((e.y - VIEW_Y) * MapZoom::FULL_SCALE, scale_)};
    // Caskets answer to the first contact, whereas orbs are also collected by the TYPE_ON events.
    if (type == TouchEvent::TYPE_DOWN) TakeCaskets(*this, touch);
    if (type == TouchEvent::TYPE_ON) TakeOrbs(*this, touch);
    if (type == TouchEvent::TYPE_PINCH) Pinch(*this, e.pinch);
}

}  // namespace game
