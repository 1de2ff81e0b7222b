// Touches on the main screen: dragging, pinching, and picking what stands on the base.
#include "framework/app/canvas.h"
#include "framework/app/touch_component.h"
#include "framework/app/touch_event.h"
#include "game/base/hen_param.h"
#include "game/base/isometric.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/game_object.h"
#include "game/core/game_save.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"
#include "game/mainscreen/view_layers.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_view.h"
#include "game/screen/map_zoom.h"
#include "game/screen/popup_panel.h"
#include "game/screen/shop_panel.h"
#include "game/screen/touch_effect.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/sub_form.h"
#include "host/input.h"

namespace game {

namespace {

/// How far a finger may stray before its press becomes a drag.
constexpr int PRESS_SLACK = 3;
// `touchCameraPoint_` holds at most this many steps, the newest in front.
constexpr int DRAG_STEPS_KEPT = 5;

/// What the three tabs of the factory panel open.
constexpr std::array PANEL_WINDOWS{TYPE_STORE, TYPE_GARAGE_LIST, TYPE_GROUPINFO};

/// A touch in map units.
struct MapTouch {
    int x;
    int y;
    // The way since the last event. It is only scaled, while `x` and `y` count from the camera as
    // well.
    int dx;
    int dy;
};

MapTouch ToMap(const GameForm& form, const TouchEvent& e) {
    // The scale is in percent: at 200, a hundred pixels are fifty map units.
    const auto unzoom = [&](int pixels) { return Div(pixels * 100, form.scale_); };
    // The map's view starts `VIEW_Y` pixels down the screen, which has to be taken off before
    // scaling. With the camera at 300 and a scale of 200, a touch at pixel 100 lies at 350.
    return {form.camX_ + unzoom(e.x), form.camY_ + unzoom(e.y - GameForm::VIEW_Y), unzoom(e.dx), unzoom(e.dy)};
}

void AddEffect(int id, TouchEffect::Argument arg) {
    GameView::GetInstance().AddEffect(id, 0, 0, GameView::TEX_NONE, nullptr)->arg_ = std::move(arg);
}

// ---- Picking

bool HasEggs(const Building& facility) {
    // `hen_` is tested first because a facility can be without one.
    return facility.hen_ && !facility.hen_->eggs_.IsEmpty();
}

bool IsLaying(const Building& facility) {
    return facility.hen_ && facility.hen_->state_ == HenParam::State::Spawn;
}

/// The nearest facility whose balloon, with something to collect, is under the point.
Ref<MapChip> PickHarvest(int x, int y, int margin) {
    Ref<MapChip> nearest;
    int nearestDistance = 0;
    for (const Ref<Building>& facility : App().mapFactory_->buildings_) {
        // A henhouse that is laying is picked as well, though `ClickFacility` does nothing with
        // it. So a tap on it does not fall through to what stands behind.
        if (!facility->CheckCrop() && !HasEggs(*facility) && !IsLaying(*facility)) continue;
        const int dx = x - (facility->mapchip_->GetDrawX() + 15);
        const int dy = y - (facility->mapchip_->GetDrawY() - 38);
        // With a margin of 10, `dx` may lie from -9 to 39 and `dy` from -9 to 47: a field of 30 by
        // 38 with the margin around it.
        if (dx <= -margin || dx >= margin + 30 || dy <= -margin || dy >= margin + 38) continue;
        // Squares are enough for comparing, so no root is taken. At equal distance the earlier
        // facility stays.
        if (const int distance = dx * dx + dy * dy; !nearest || distance < nearestDistance) {
            nearest = facility->mapchip_;
            nearestDistance = distance;
        }
    }
    return nearest;
}

Ref<GameObject> PickRoomObject(const GameForm& form, int x, int y) {
    Ref<GameObject> nearest;
    int nearestDistance = 0;
    for (const Ref<GameObject>& object : form.gameObjects_) {
        if (!object->IsTouchEnable()) continue;
        const auto [left, top, width, height] = object->GetTouchRect();
        if (!GameView::CheckHitRect(x, y, 0, 0, left, top, width, height)) continue;
        // The guest goes before all others, even if another object is nearer to the finger.
        if (object->type_ == GameObject::TYPE_COLLABO) return object;
        // Only the sideways distance to the middle of the touch area counts here, not the height.
        if (const int distance = std::abs(left + width / 2 - x); !nearest || distance < nearestDistance) {
            nearest = object;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// ---- Pressing

void Select(GameForm& form, const MapTouch& touch) {
    // The press alone already moves the cursor. If it turns into a drag, `Drag` centres the cursor
    // again, for which the mark below is set.
    SaveInt(SAVEI_CURSOR_X) = touch.x;
    SaveInt(SAVEI_CURSOR_Y) = touch.y;
    form.touchCursorRevision_ = true;
    // The count starts again only when something else is picked.
    if (const Ref<Object> picked = form.GetTouchObject(touch.x, touch.y); picked != form.selectTouchObject_) {
        form.selectTouchObject_ = picked;
        form.selectTouchFrame_ = 0;
    }
    // The musicians come last, only when the press has picked nothing. A touch on one of them
    // gives all of them the effect.
    if (form.selectTouchObject_ || !form.CheckTouchChindon(touch.x, touch.y)) return;
    for (const Ref<Human>& musician : App().humans_[Human::TYPE_CHINDON]) {
        AddEffect(TouchEffect::ID_HUMAN, musician);
    }
}

void GrabCursor(GameForm& form, const MapTouch& touch) {
    const Int2 handle = form.GetBuildRoadLastLocation();
    // The press may miss the cell by a little, as `CheckTouchCell` allows a margin. A press
    // further off leaves the flags as `Press` set them, and the drag moves the view.
    if (Map::GetCellLocation(touch.x, touch.y) != handle &&
        !form.CheckTouchCell(handle[0], handle[1], touch.x, touch.y))
        return;
    form.touchDragCamera_ = false;
    form.touchBuildDrag_ = true;
    if (form.state_ == GameForm::STATE_BUILD_ROAD && form.buildRoadStartX_ == -1) {
        // The press fixes the start of the path, so its release must not count as a click too.
        form.touchCameraPoint_.emplace_back();
        // The point added above makes `Click` return at once, because it takes a list with steps
        // in it for a drag.
        Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
    }
}

// Resets what the last touch has left behind before it looks at the new one. `GrabCursor` has to
// come after the flags, since it turns a drag of the view into a drag of the cursor.
void Press(GameForm& form, const TouchEvent& e, const MapTouch& touch) {
    form.touchCameraPoint_.clear();
    // A view that is still coasting from the last drag stops under the finger.
    form.touchCameraSpeed_ = {};
    form.touchDragCamera_ = true;
    form.touchBuildDrag_ = false;
    form.touchBuildDragFrame_ = 0;
    form.cursorHideWait_ = GameForm::CURSOR_HIDE_WAIT;
    form.buildDownX_ = e.x;
    form.buildDownY_ = e.y;
    // Holds until the finger has gone further than `PRESS_SLACK`.
    form.buildLock_ = true;
    form.isBuildTrack_ = false;
    if (form.state_ == GameForm::STATE_MAIN) Select(form, touch);
    if (form.IsCursorMode()) GrabCursor(form, touch);
}

// ---- Dragging

void Drag(GameForm& form, const TouchEvent& e, const MapTouch& touch) {
    // Measured in screen pixels, so the slack feels the same at each zoom: 3 pixels off is still a
    // press, 4 are a drag. Once the lock is off it stays off until the next press, even if the
    // finger comes back.
    if (form.buildLock_ && std::abs(e.x - form.buildDownX_) <= PRESS_SLACK &&
        std::abs(e.y - form.buildDownY_) <= PRESS_SLACK)
        return;
    form.buildLock_ = false;
    // A drag gives up what the press had picked, so nothing opens when the finger is lifted.
    form.selectTouchObject_ = nullptr;
    form.selectTouchFrame_ = 0;
    if (form.touchDragCamera_) {
        // The exchange makes this happen once, at the first step of a drag.
        if (std::exchange(form.touchCursorRevision_, false)) CenterCursor(form);
        form.cursorHideWait_ = 0;
        // The view goes against the finger, so the map seems to stick to it.
        PanView(form, -touch.dx, -touch.dy);
    }
    if (form.touchBuildDrag_) {
        SaveInt(SAVEI_CURSOR_X) = touch.x;
        SaveInt(SAVEI_CURSOR_Y) = touch.y;
        form.touchCursorRevision_ = true;
    }
    // Comes after the 0 set above and overrides it: where the player works with the cursor, it has
    // to stay visible during a drag too.
    if (form.IsCursorMode()) form.cursorHideWait_ = GameForm::CURSOR_HIDE_WAIT;

    std::vector<Point>& steps = form.touchCameraPoint_;
    // The oldest step is at the back and makes room for the new one in front.
    if (std::ssize(steps) == DRAG_STEPS_KEPT) steps.pop_back();
    steps.emplace(steps.begin(), touch.dx, touch.dy, 0);
}

void Release(GameForm& form, const MapTouch& touch) {
    // After a plain press the list is empty, and the view gets no speed.
    if (form.touchDragCamera_ && !form.touchCameraPoint_.empty()) {
        const Point& last = form.touchCameraPoint_.front();
        // A last step of (6, -2) and a release without movement give the speed (-6, 0, 2), the
        // direction in which `PanView` was moving. The map's y goes into the third component.
        form.touchCameraSpeed_ = Vector3D(touch.dx - last.X, 0, touch.dy - last.Y);
        form.touchCameraDecimal_ = {};
    }
    form.touchDragCamera_ = false;
    form.selectTouchObject_ = nullptr;
}

void Pinch(GameForm& form, int amount) {
    // The pinch has a value of its own that is carried from one event to the next, and the scale
    // is derived from it.
    form.pinchScaleValue_ = MapZoom::Pinch(form.pinchScaleValue_, amount, form.GetScaleMin(), host::IsWheelPinching());
    form.SetScale(MapZoom::GetPinchScale(form.pinchScaleValue_));
    // Both kinds of drag end here, so a finger that stays down after a pinch moves neither view
    // nor cursor until the next press.
    form.touchBuildDrag_ = false;
    form.touchDragCamera_ = false;
}

// ---- Clicking

void ClickFacility(GameForm& form, const Ref<MapChipF>& chip) {
    const Ref<Building> facility = chip->GetBuilding();
    // A chip on which no facility stands opens nothing, where it would open the facility window: that window, with
    // neither a facility nor a list of models to browse, has nothing to draw, and its first draw fails on the
    // missing list (a null reference each frame, and an empty window that only the back key closes).
    if (!facility) return;
    // What can be collected goes before the window, so a tap on a facility with a harvest does not
    // open it. The window comes up at the next tap, when nothing is left to collect.
    if (facility->CheckCrop()) {
        facility->Crop();
        app::AutoSave();
    } else if (HasEggs(*facility)) {
        // The eggs are not taken here: the hen's state is changed, with its frame count at the
        // start, and the laying runs from there.
        facility->hen_->ChangeState(HenParam::State::Spawn);
        facility->hen_->frame_ = 0;
    } else if (!IsLaying(*facility)) {
        const Ref<SubForm> info = Make<SubForm>(TYPE_BUILD_INFO);
        info->mapchip_ = chip;
        info->building_ = facility;
        form.Push(info);
    }
}

void ClickOnBase(GameForm& form, const MapTouch& touch) {
    // Takes the selection and clears it, so it is acted on once. `Release` clears it too, so the
    // click has to arrive before `TYPE_UP` to find it.
    const Ref<Object> selected = std::exchange(form.selectTouchObject_, nullptr);
    if (const Ref<GameObject> object = As<GameObject>(selected)) {
        object->Talk();
    } else if (const Ref<MapChipF> chip = As<MapChipF>(selected)) {
        ClickFacility(form, chip);
    } else if (form.CheckTouchChindon(touch.x, touch.y)) {
        form.Push(SubForm::CreateChindon());
    }
}

bool CanPlaceOn(GameForm& form, const MapChip& cursor) {
    // Putting a facility back on the cell it came from is no move, and so it gets no effect.
    // `buildNo_` is -1 while nothing has been picked up for a move.
    const bool stays = cursor.GetXi() == form.replaceFromX_ && cursor.GetYi() == form.replaceFromY_;
    const bool moves = form.state_ == GameForm::STATE_REPLACE && form.buildNo_ != -1 && !stays;
    return (form.state_ == GameForm::STATE_BUILD || moves) &&
           form.IsBuildPossible(form.buildNo_, cursor.GetXi(), cursor.GetYi());
}

// The tap stands for the select key, which is sent in any case. Only the effect depends on whether
// the place is allowed.
void ClickOnCursor(GameForm& form) {
    Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
    if (const Ref<MapChipF> cursor = form.GetCursorChip(); cursor && CanPlaceOn(form, *cursor)) {
        AddEffect(TouchEffect::ID_MAPCHIP,
                  Array<int>{cursor->GetXi(), cursor->GetYi(), form.buildNo_, form.buildFrame_});
    }
}

void SendCursorTo(GameForm& form, const MapTouch& touch) {
    const auto [xi, yi] = Map::GetCellLocation(touch.x, touch.y);
    // A tap beside the map is ignored, as there is no chip there to glide to.
    if (!App().mapFactory_->CheckDataRange(xi, yi)) return;
    CenterCursor(form);
    form.StartCatch2(App().mapFactory_->GetTopChip(xi, yi));
}

void Click(GameForm& form, const MapTouch& touch) {
    // A recorded step means that this touch was a drag. The point that `GrabCursor` adds for the
    // start of a road works in the same way.
    if (!form.touchCameraPoint_.empty()) return;
    if (form.state_ == GameForm::STATE_MAIN) {
        ClickOnBase(form, touch);
    } else if (form.touchBuildDrag_) {
        ClickOnCursor(form);
    } else if (form.IsCursorMode()) {
        SendCursorTo(form, touch);
    }
}

}  // namespace

int GameForm::GetTouchValue(int type, int index) {
    switch (const int kind = type & GameView::VALUE_TYPE_MASK) {
        // The type carries more than the kind, so the rest is masked off before the comparison.
        // The base class is given the masked kind as well.
        case GameView::VALUE_SELECT:
            return select_;
        case GameView::VALUE_SELECT2:
            return select2_;
        case GameView::VALUE_SELECT_CIRCUIT:
            return selectCircuit_;
        default:
            return MyFormBase::GetTouchValue(kind, index);
    }
}

void GameForm::SetTouchValue(int type, int value) {
    switch (const int kind = type & GameView::VALUE_TYPE_MASK) {
        case GameView::VALUE_SELECT:
            select_ = value;
            focusCount_ = 0;
            break;
        case GameView::VALUE_SELECT2:
            select2_ = value;
            break;
        case GameView::VALUE_SELECT_CIRCUIT:
            selectCircuit_ = value;
            break;
        default:
            MyFormBase::SetTouchValue(kind, value);
    }
}

bool GameForm::OnTouchEvent(TouchEvent& e) {
    // The panels come first, and false from either means that the touch is used up and must not
    // reach the map beneath.
    if (!OnTouchShopPanel(e) || !OnTouchFactoryInfo(e)) return false;
    const int area = e.component ? e.component->id : TouchComponent::NO_ID;
    if (area == GameView::ID_MATCHLOG) {
        if (e.type == TouchEvent::TYPE_UP) {
            app::ClearTouchGuide(TGUIDE_MATCH_REVANGE);
            Push(Make<SubForm>(TYPE_MATCHRACE_LOG));
        }
        // Swallows the other events on the log as well, so a press or drag there does not move the
        // map.
        return false;
    }
    if (area != GameView::ID_CAMERA) return MyFormBase::OnTouchEvent(e);
    // Only a new press closes the panels; the drag and the release that follow go straight to the
    // map.
    if (e.type == TouchEvent::TYPE_DOWN) {
        if (popupPanel_->IsOpen()) popupPanel_->Close(false);
        if (shopPanel_->IsOpen()) shopPanel_->Close(false);
    }
    OnTouchCamera(e.type, 0, e);
    return false;
}

bool GameForm::OnTouchShopPanel(TouchEvent& e) {
    return shopPanel_->OnTouchEvent(e);
}

bool GameForm::OnTouchFactoryInfo(TouchEvent& e) {
    // Without an open popup the event goes on to the factory panel below.
    if (popupPanel_->IsOpen() && !popupPanel_->OnTouchEvent(e)) return false;
    if (e.type != TouchEvent::TYPE_CLICK || !e.component || e.component->id != GameView::ID_FACTORY_PANEL) return true;
    // The tab's value picks the window: 0 the store, 1 the garage, 2 the groups.
    FormManager::GetInstance().Push(Make<SubForm>(At(PANEL_WINDOWS, e.component->value)));
    return false;
}

void GameForm::OnTouchCamera(int type, int /*v*/, TouchEvent& e) {
    const MapTouch touch = ToMap(*this, e);
    switch (type) {
        case TouchEvent::TYPE_DOWN:
            return Press(*this, e, touch);
        case TouchEvent::TYPE_GRID_DRAG:
            return Drag(*this, e, touch);
        case TouchEvent::TYPE_UP:
            return Release(*this, touch);
        case TouchEvent::TYPE_CLICK:
            return Click(*this, touch);
        case TouchEvent::TYPE_PINCH:
            return Pinch(*this, e.pinch);
        case TouchEvent::TYPE_LOST:
            // The touch was taken away, so it must not open anything. Unlike a release, it gives
            // the view no speed.
            selectTouchObject_ = nullptr;
            return;
        default:
            return;
    }
}

Ref<Object> GameForm::GetTouchObject(int x, int y) {
    // The order is the priority: a harvest, then a room object, then the chip on the ground. The
    // margin shrinks as the map grows, from 10 units at a scale of 100 to 5 at 200, so it stays at
    // ten pixels on the screen.
    if (const Ref<MapChip> harvest = PickHarvest(x, y, Div(1000, scale_))) return harvest;
    if (const Ref<GameObject> object = PickRoomObject(*this, x, y)) return object;
    const Ref<MapChip> chip = App().mapFactory_->GetMapChip(x, y, true);
    // The ground counts only where its chip can be selected; elsewhere the result is null.
    return chip && chip->Check(ChipModel::FLAG_SELECT) ? chip : nullptr;
}

bool GameForm::CheckTouchChindon(int x, int y) {
    // A box of 30 by 40 that reaches from 35 above the musician's position to 5 below it.
    return std::ranges::any_of(App().humans_[Human::TYPE_CHINDON].List(), [=](const Ref<Human>& musician) {
        return GameView::CheckHitRect(x, y, 0, 0, ToInt(musician->x_ - 15.0f), ToInt(musician->y_ - 35.0f), 30, 40);
    });
}

bool GameForm::CheckTouchCell(int xi, int yi, int tx, int ty) {
    // Seen from above the cell is a rectangle. It is grown by more, the smaller the map is shown.
    const int margin = Div(2000, scale_);
    const auto [x, y] = app::GetIsometric(xi, yi);
    // The cell's upper and lower corners become opposite corners of the rectangle. In the
    // isometric view a shift in y alone moves a point along both axes of the ground, so this one
    // margin widens all four sides.
    const auto [left, top] = app::TransormTopView(x + Map::STEP_X, y - margin);
    const auto [right, bottom] = app::TransormTopView(x + Map::STEP_X, y + 2 * Map::STEP_Y + margin);
    const auto [touchX, touchY] = app::TransormTopView(tx, ty);
    return left < touchX && touchX < right && top < touchY && touchY < bottom;
}

}  // namespace game
