/*
 * Turns a car, a kit or a bare model into a record that is ready to draw, and steps that record
 * through a driving animation. The shorter constructors all lead to the one with the full argument
 * list, which settles the colour and grade and folds running counters into the steps that the
 * model has. SetLoop later replaces those steps from a frame number alone, so no counter has to be
 * carried along.
 */
#include "game/screen/paint_records.h"

#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/records/car_data.h"
#include "game/core/records/team_data.h"

namespace game {
namespace {

// The frames for which each step of an animation lasts.
constexpr int TIRE_STEP_FRAMES = 3;
constexpr int LEG_STEP_FRAMES = 4;
constexpr int SHAKE_STEP_FRAMES = 6;

/// The lion dancer's legs have four steps, and all other tyres and legs two.
int GetTireSteps(const CarData& data) {
    return data.id_ == CarData::ID_SHISHIMAI ? 4 : 2;
}

int GetShake(const CarData& data, int shake, int tireRotation) {
    if (data.id_ == CarData::ID_KOINOBORI) return tireRotation % 2;
    if (!data.Check(CarData::FLAG_SHAKE | CarData::FLAG_WING)) return 0;
    if (data.Check(CarData::FLAG_LEG)) return tireRotation % 2;
    return data.id_ == CarData::ID_BRISEL ? shake : shake % 2;
}

}  // namespace

// Members are initialised in the order of their declaration, so the struct must keep Data before
// TireRotation, and TireRotation before Shake, which is worked out from the reduced value.
PaintCar::PaintCar(Ref<game::Car> car, Ref<CarData> data, int dir, int color, int grade, bool damaged, int tire,
                   int tireRotation, int shake, int jump)
    : Car(std::move(car)),
      Data(std::move(data)),
      Dir(dir),
      Color(color == TEAM_COLOR ? App().teamData_[0]->color_ : color),
      Grade(grade == -1 ? 0 : grade),
      Tire(tire),
      TireRotation(tireRotation % GetTireSteps(*Data)),
      Shake(GetShake(*Data, shake, TireRotation)),
      Jump(jump),
      Damaged(damaged),
      EffectFrame(-1) {}

PaintCar::PaintCar(Ref<CarData> data, int dir, int color, int grade, bool damaged, int tire, int tireRotation,
                   int shake, int jump)
    : PaintCar(nullptr, std::move(data), dir, color, grade, damaged, tire, tireRotation, shake, jump) {}

PaintCar::PaintCar(const Ref<game::Car>& car, int dir, int tireRotation, int shake, int jump)
    : PaintCar(car, car->GetData(), dir, car->color_, car->grade_, car->state_ == game::Car::STATE_DESTROY,
               car->GetTire(), tireRotation, shake, jump) {}

PaintCar::PaintCar(const Ref<CarKit>& kit, int dir, int tire, int tireRotation, int shake, int jump)
    : PaintCar(kit->car_, dir, kit->color_, kit->grade_, false, tire, tireRotation, shake, jump) {}

PaintCar PaintCar::SetLoop(int frame) {
    if (Data->Check(CarData::FLAG_LEG)) {
        // With four steps, frame 13 gives 13 / 4 % 4 = 3, and so a shake of 1.
        TireRotation = frame / LEG_STEP_FRAMES % GetTireSteps(*Data);
        Shake = TireRotation % 2;
        return *this;
    }

    const bool floats = Data->id_ == CarData::ID_KOINOBORI || Data->id_ == CarData::ID_HOVER;
    // A floating model turns its tyres only while Jump is above 0.
    TireRotation = floats && Jump <= 0 ? 0 : frame / TIRE_STEP_FRAMES % 2;
    Shake = Data->id_ == CarData::ID_BRISEL ? frame : frame / SHAKE_STEP_FRAMES % 2;
    return *this;
}

PaintCar PaintCar::SetColor(int color) {
    Color = color;
    return *this;
}

}  // namespace game
