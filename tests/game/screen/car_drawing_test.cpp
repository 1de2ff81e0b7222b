#include "game/screen/car_drawing.h"

#include "drawing_fixture.h"
#include "game/screen/draw_scopes.h"

namespace test {
namespace {

using namespace game;
using namespace game::app;

/// A car of a few pixels: an unseen shadow, a tyre that turns from green to blue, a red body and, above it, the
/// driver's head, of which only the upper row is in the cockpit's opening.
class CarDrawing : public ScreenKit {
protected:
    CarDrawing() {
        model->tire_ = -1;
        model->lamp_ = -1;
        model->sebId_ = 0;
        model->waisted_ = 0;
        AddSeb(App().resVehicle_, 0, 1,
               {{{.tex = 32, .y = 5}},
                {{.tex = 0, .y = 5}},
                {{.tex = 50, .y = 4, .w = 3}},
                {{.tex = 30, .x = 1, .y = 2, .h = 2}},
                {{.tex = -10, .y = 2, .w = 3}}});
        App().resVehicle_->img[32] = ImageOf({"."});
        App().resVehicle_->img[0] = ImageOf({"G.B"});
        App().imgVehicle_ = {{{ImageOf({"RRR"})}}};
        App().imgDamagedVehicle_ = {{{ImageOf({"YYY"})}}};
    }

    PaintCar Car(bool damaged, int rotation, int jump) const { return {model, 0, 0, 0, damaged, 0, rotation, 0, jump}; }

    Ref<CarData> model = AddBody({});
};

TEST_F(CarDrawing, TyresTurnOnTheGroundAndAWreckSinksWithoutThem) {
    ExpectArt(
        [&](Graphics& g) {
            DrawCar(g, 0, -2, Car(false, 0, 0), 0, ALL_LAYERS);
            DrawCar(g, 4, -2, Car(false, 1, 0), 0, 99);
            DrawCar(g, 8, -2, Car(false, 1, 2), 0, ALL_LAYERS);
            DrawCar(g, 12, -2, Car(true, 0, 0), 0, ALL_LAYERS);
            DrawCar(g, 16, -2, Car(false, 0, 0), 1, 1);
        },
        {"........RRR........",  //
         "........G..........",  //
         "RRR.RRR............",  //
         "G...B.......YYY.G.."});
}

TEST_F(CarDrawing, LayersStayTogetherUnderAScale) {
    ExpectArt(
        [&](Graphics& g) {
            const ScopedScale twice(g, 2);
            DrawCar(g, 1, -8, Car(false, 0, 0), 2, 1);
        },
        {".RRRRRR.", ".RRRRRR.", "........"});
}

}  // namespace
}  // namespace test
