// The marks that follow things on the map, but are drawn sharp onto the game view: eggs, energy and car boards.
#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "framework/render/seb.h"
#include "game/base/hen_param.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/chip_ids.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/character.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/mainscreen/view_layers.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"

namespace game {

namespace {

constexpr int BOARD_ROW_HEIGHT = 12;

// `scale_` is a percentage: 150 gives 1.5.
float GetZoom(const GameForm& form) {
    return static_cast<float>(form.scale_) / 100.0f;
}

void DrawEgg(const GameForm& form, Graphics& g, const MapChip& house, const HenParam::Egg& egg) {
    ItemData& item = *App().itemData_[egg.egg_];
    // An egg's position is an offset from its house, so the two are added before the conversion to
    // view pixels.
    const auto [x, groundY] = MapToView(form, house.GetDrawX() + egg.x_, house.GetDrawY() + egg.y_);
    if (egg.state_ == HenParam::Egg::STATE_FLYING) {
        // The shadow stays on the ground point while the egg is lifted by `h_`, which makes its
        // height readable.
        g.FillRect(x - 2, groundY, 4, 1, Graphics::GetColorOfRGB(0, 0, 0, 128));
        // `h_` is in map units and must be multiplied by the zoom. The icon itself is always drawn
        // at half size, whatever the zoom.
        const ScopedZoom half(g, x - 4, groundY - egg.h_ * GetZoom(form) - 8, 0.5f);
        app::DrawIcon(g, 0, 0, item, false, false);
        return;
    }
    const float y = groundY - 6 * GetZoom(form);
    app::DrawIcon(g, x - 8, y - 8, item, false, false);
    Seb& sparkle = *App().resCom_->seb[RESCOM_ITEM_USE_SUCCESS];
    // The egg's own frame drives the sparkle, which plays through once and then stays away.
    if (egg.frame_ < sparkle.Length()) sparkle.Draw(g, x, y, egg.frame_, Seb::ALL_LAYERS);
}

void DrawEnergy(const GameForm& form, Graphics& g, const Human& person) {
    const Ref<Character> chara = person.GetCharacter();
    // Staff with full energy get no gauge, and neither do people who are not staff.
    if (!chara || !chara->IsStaff() || chara->energy_ >= chara->GetEnergyMax()) return;
    // In whole pixels: the person's point on the view, then a head's height above it at this zoom.
    const int x = GameForm::VIEW_X + (ToInt(person.x_) - form.camX_) * form.scale_ / 100;
    const int y = GameForm::VIEW_Y + (ToInt(person.y_) - form.camY_) * form.scale_ / 100;
    // The lift grows with the zoom but the 20 pixels do not: at scale 100 the gauge sits 45 - 20 =
    // 25 pixels above the point, at 200 it sits 90 - 20 = 70.
    app::DrawEnergyGauge(g, x, y - form.scale_ * 45 / 100 + 20, chara->energy_, chara->GetEnergyMax(),
                         GetZoom(form) / 2);
}

/// The three figures of a car that is being built, with their latest changes.
void DrawCarBoard(GameForm& form, Graphics& g, const Human& vehicle) {
    const Ref<Car>& car = vehicle.car_;
    // `belong_` indexes the form's arrays below, so a vehicle with -1 must be turned away first.
    if (vehicle.belong_ == -1 || !car || (!car->IsDevelop() && car->state_ != Car::STATE_PARTS)) return;
    const auto [x, y] = MapToView(form, vehicle.x_ - 12, vehicle.y_ - 45);
    // From here on, coordinates are in map units from the board's origin, and the zoom enlarges
    // them.
    const ScopedZoom zoom(g, x, y, GetZoom(form));
    App().resGame_->DrawSeb(g, 0, 0, RESGAME_CARINFO, 0);
    for (int row = 0; row < std::ssize(CarData::DESIGNSPECKS); row++) {
        // The rows lie at -54, -42 and -30.
        const int rowY = BOARD_ROW_HEIGHT * row - 54;
        // A reference into the form: 0 means not read yet and is filled from the car. After that
        // the stored figure is drawn, even if the car's own has moved on, until something else
        // changes it. A figure that really is 0 is read again on each draw.
        int& shown = form.showCarStatus_[vehicle.belong_][row];
        if (shown == 0) shown = car->GetSpeck(At(CarData::DESIGNSPECKS, row), true, true);
        app::DrawNumImage(g, RESCOM_NUM_CROP, shown, 13, rowY, 0, Graphics::ANCHOR_RIGHT);

        const int gain = form.showCarStatusAdd_[vehicle.belong_][row];
        if (gain == 0) continue;
        const int slide = Graph::Easing(0, 4, 5, form.showCarStatusFrame_[vehicle.belong_][row], 80);
        // The sign shows only through the choice of digits, since the number itself is drawn
        // without it.
        app::DrawNumImage(g, gain > 0 ? RESCOM_NUM18 : RESCOM_NUM19, ";", std::abs(gain), "", 11 + slide, rowY - 1, 0,
                          0);
    }
}

}  // namespace

// Later groups cover earlier ones: gauges lie over eggs, and car boards over both. The form is not
// const because drawing a board may fill in its stored figures.
void DrawFollowers(GameForm& form, Graphics& g) {
    for (const Ref<Building>& house : App().mapFactory_->modelBuildings_[app::CHIP_HENHOUSE]) {
        for (const Ref<HenParam::Egg>& egg : house->hen_->layEggs_) {
            DrawEgg(form, g, *house->mapchip_, *egg);
        }
    }
    for (const Ref<Human>& person : App().humans_[Human::TYPE_HUMAN]) {
        DrawEnergy(form, g, *person);
    }
    for (const Ref<Human>& vehicle : App().humans_[Human::TYPE_VEHICLE]) {
        DrawCarBoard(form, g, *vehicle);
    }
}

}  // namespace game
