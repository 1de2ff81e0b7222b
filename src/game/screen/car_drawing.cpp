/*
 * Turns the game's actors and kits into paint records and hands them to the layered DrawCar. For
 * an actor, PaintActor gathers the state of the car, with GetGait working out wheels, shake and
 * height and SetDownForce the air effect; the driver travels in a record of its own. For a kit,
 * DrawKit paints the box and its car first and then the marks on top. Scales and frames are scoped
 * objects, so the place where one is declared decides which of the following calls it affects.
 */
#include "game/screen/car_drawing.h"

#include <optional>

#include "framework/base/graph.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/human.h"
#include "game/core/resources/com.h"
#include "game/core/resources/race.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/staff/group.h"

namespace game::app {
namespace {

// One direction's placement of the effect. Rows 1 to 3 serve two directions each, the second time
// mirrored, so five rows cover all eight.
struct DownForcePaint {
    int dx;
    int dy;
    int row;
    bool mirror;
};

/// By direction.
constexpr std::array<DownForcePaint, 8> DOWNFORCE_PAINT = {{
    {-1, -7, 1, false},
    {-1, -5, 2, false},
    {-1, -5, 3, false},
    {0, -10, 4, false},
    {1, -6, 3, true},
    {1, -5, 2, true},
    {1, -7, 1, true},
    {0, -5, 0, false},
}};
// Rows lie five frames apart though phases run from 0 to 3: row 3 at phase 2 is frame 17.
constexpr int DOWNFORCE_ROW_FRAMES = 5;
constexpr int DOWNFORCE_PHASES = 4;
constexpr int DOWNFORCE_FULL = 20;

/// The height of a car that drops onto its crew's stand, frame by frame.
constexpr std::array LANDING_JUMP = {5, 6, 5, 4, 2};
/// The rest of an actor's `characterIndex_` by this is its body model.
constexpr int MODELS_PER_INDEX = 1000;
constexpr int SLOWEST_STEP = 7;

constexpr int KIT_DIRECTION = 4;
constexpr int KIT_HOVER_HEIGHT = 2;
constexpr float KIT_MARK_SCALE = 0.67f;

/// How an actor's car moves in this frame.
struct Gait {
    int tireStep = 1;  ///< The frames for which each cell of a tyre lasts.
    int shake = 0;
    int jump = 0;
};

// The result is a divisor for the frame count, so a faster car gets a smaller step and it never
// reaches 0. A speed of 6.5 gives 2.
int GetTireStep(float speed) {
    if (speed >= 8) return 1;
    if (speed >= 6) return 2;
    return speed >= 3 ? 3 : 4;
}

// The model tests come before the speed table, so legs and the swimming model keep their own pace.
int GetShakeStep(const CarData& model, float speed) {
    if (model.id_ == CarData::ID_KOINOBORI) return SLOWEST_STEP;
    if (model.Check(CarData::FLAG_LEG)) return speed >= 6 ? 2 : 3;
    if (speed >= 10) return 3;
    if (speed >= 8) return 4;
    if (speed >= 6) return 5;
    return speed >= 3 ? 6 : SLOWEST_STEP;
}

// A landing car takes its height from the table and returns early, without shake. Otherwise the
// model decides what shake means, and the exceptions at the end correct the result.
Gait GetGait(const Human& human, const CarData& model) {
    Gait gait{.tireStep = GetTireStep(human.rapid_)};
    // A belong_ of -1 means no group and must not be used as an index.
    if (human.belong_ != -1 && !App().mapRace_) {
        const int landing = App().groups_[human.belong_]->carFrame_;
        if (landing < std::ssize(LANDING_JUMP)) {
            // carFrame_ 0 to 4 gives heights 5, 6, 5, 4, 2. A negative value counts as 0, and from
            // 5 on the car moves normally.
            gait.jump = LANDING_JUMP[std::max(landing, 0)];
            return gait;
        }
    }

    if (model.id_ == CarData::ID_BRISEL) {
        // The raw frame count goes through, since the painter takes it modulo 8 for this model's
        // bobbing.
        gait.shake = human.frame_;
    } else if (model.Check(CarData::FLAG_WING)) {
        gait.shake = human.wingFrame_;
    } else {
        // This replaces the step from GetTireStep. At speed 7 an ordinary car gets 5, so frame 23
        // gives shake 2 here and rotation 4 in PaintActor: one shake lasts two tyre cells.
        gait.tireStep = GetShakeStep(model, human.rapid_);
        gait.shake = human.frame_ / (2 * gait.tireStep);
    }

    gait.jump = ToInt(human.GetH());
    const bool swims = model.id_ == CarData::ID_KOINOBORI;
    if (gait.jump > 0 && !swims && !model.Check(CarData::FLAG_LEG | CarData::FLAG_WING)) gait.shake = 0;
    // These two overrides stand last because the branches above may have set another step.
    if (model.id_ == CarData::ID_HOVER) gait.tireStep = 1;
    if (swims) gait.tireStep = SLOWEST_STEP;
    return gait;
}

// Floating models show the effect at full strength and animate it by the loop counter. Others grow
// stronger as downForce_ nears DOWNFORCE_FULL and follow startFrames_.
void SetDownForce(PaintCar& car, const Human& human) {
    if (human.downForce_ <= 0) return;
    const bool floats = car.Data->id_ == CarData::ID_KOINOBORI || car.Data->id_ == CarData::ID_HOVER;
    car.DownForce = floats ? 255 : Graph::Easing(0, 255, DOWNFORCE_FULL, human.downForce_, 0);
    car.DownForceFrame = floats ? GetLoopCounter() : human.startFrames_;
}

PaintCar PaintActor(const Human& human, int dir) {
    // Without a car the model comes from the actor's index: 2003 gives model 3.
    const Ref<CarData> model =
        human.car_ ? human.car_->GetData() : App().carData_[human.characterIndex_ % MODELS_PER_INDEX];
    const Gait gait = GetGait(human, *model);
    const int rotation = human.frame_ / gait.tireStep;
    PaintCar car = human.car_ ? PaintCar(human.car_, dir, rotation, gait.shake, gait.jump)
                              : PaintCar(model, dir, human.color_, -1, false, 0, rotation, gait.shake, gait.jump);
    car.Lamp = human.lamp_;
    car.BrakeLamp = human.brakeLamp_;
    car.Kers = human.kersFrame_;
    // The movement since the last painted position, from which the painter works out the direction
    // and length of the glow behind the tyres.
    car.OldVX = human.x_ - human.oldPaintX_;
    car.OldVY = human.y_ - human.oldPaintY_;
    // Shifted by one so that the effect begins at frame 0.
    if (human.startFrames_ > 0) car.EffectFrame = human.startFrames_ - 1;
    car.Transform = human.IsTransform();
    car.Shots = human.shots_;
    SetDownForce(car, human);
    return car;
}

void DrawKitBox(Graphics& g, float x, float y, const CarKit& kit, float scale) {
    std::optional<ScopedScale> scaled;
    if (scale != 1) scaled.emplace(g, scale);
    const ScopedFrame local(g, x, y);
    App().resCom_->DrawSeb(g, x, y, RESCOM_KITBOX, kit.GetBox());

    const CarData& model = *kit.GetData();
    // Declared after the box is drawn, so kitScale_, a percentage, resizes the car and leaves the
    // box alone.
    std::optional<ScopedScale> fitted;
    if (model.kitScale_ != 100) fitted.emplace(g, model.kitScale_ / 100.0f);
    DrawCar(g, x - 4, y + model.kitOffset_ - 6, PaintKitCar(kit), 0, ALL_LAYERS);
}

}  // namespace

/// The driver record is all zero: nobody, pose 0, frame 0, no flags, head direction 0.
void DrawCar(Graphics& g, float x, float y, const PaintCar& car, int beginLayer, int layerLength) {
    DrawCar(g, x, y, car, PaintChara(Ref<Character>(), 0, 0, 0, 0), beginLayer, layerLength);
}

void DrawCar(Graphics& g, float x, float y, Human& human, int dir, int flag) {
    PaintChara driver;
    // A pose and frame of -1 mean no pose of their own: the driver sits in the car's head and body
    // layers.
    if (human.driver_) driver = PaintChara(human.driver_, -1, -1, flag, human.headDir_);
    DrawCar(g, x, y, PaintActor(human, dir == -1 ? human.GetDirect() : dir), driver, 0, ALL_LAYERS);
}

void DrawDownForce(Graphics& g, float x, float y, int dir, int frame, int alpha) {
    const DownForcePaint& paint = At(DOWNFORCE_PAINT, dir);
    std::optional<ScopedMatrix> mirror;
    if (paint.mirror) mirror.emplace(g, Matrix::Scale(-1, 1));
    // Two copies run three phases apart, each fainter as its phase grows. At frame 5 they show
    // phases 1 and 0. The frame must not be negative, or the remainder would point before the row.
    for (const int offset : {0, 3}) {
        const int phase = (frame + offset) % DOWNFORCE_PHASES;
        const ScopedAlpha faded(g, alpha * Graph::Easing(64, 0, DOWNFORCE_PHASES, phase, 0) / 100);
        App().resRace_->DrawSeb(g, x + paint.dx, y + paint.dy, RESRACE_EFFECT_DOWNFORCE,
                                paint.row * DOWNFORCE_ROW_FRAMES + phase);
    }
}

PaintCar PaintKitCar(const CarKit& kit) {
    const CarData& model = *kit.GetData();
    const bool hovers = model.Check(CarData::FLAG_WING) && model.altitude_ > 0;
    // The small height also keeps CarPainter::SettleCar from lifting the car to its full hover
    // height, which it does for a jump of 0.
    return {kit.GetCar(), KIT_DIRECTION, 0, 0, hovers ? KIT_HOVER_HEIGHT : 0};
}

void DrawKit(Graphics& g, int x, int y, const Ref<CarKit>& kit, float scale, bool level, bool rank) {
    if (!kit) return;
    DrawKitBox(g, x, y, *kit, scale);

    ResourceManager& com = *App().resCom_;
    // The scale inside DrawKitBox has ended by now, so the marks multiply their offsets
    // themselves: at x = 100 and scale 2 the right edge is 138.
    const float right = x + 19 * scale;
    const float bottom = y + 0.5f;
    const ScopedScale small(g, KIT_MARK_SCALE);
    if (rank) com.DrawSebAnchor(g, right, y - 35 * scale, RESCOM_RANK, kit->GetRank(), Graphics::ANCHOR_RIGHT);
    if (kit->grade_ > 0) {
        com.DrawSebAnchor(g, x - 26 * scale, bottom, RESCOM_PARTS_GRADE, kit->grade_, Graphics::ANCHOR_BOTTOM);
    }
    if (level) {
        const Ref<Car> car = kit->GetCar();
        DrawSebLevel(g, right - (scale == 1 ? 23 : 21), bottom, car->GetRare(), Graphics::ANCHOR_BOTTOM);
        DrawNumImage(g, RESCOM_NUM_LEVEL, car->level_, right, bottom, 0, ANCHOR_RIGHT_BOTTOM);
    }
}

}  // namespace game::app
