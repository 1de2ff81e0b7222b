// The view of a race in fast-forward: the field runs from right to left along a side view of the circuit.
#include <algorithm>

#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "game/core/car.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/race.h"
#include "game/core/util.h"
#include "game/race/race_car.h"
#include "game/race/race_view.h"
#include "game/screen/car_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/race_form.h"

namespace game {
namespace {

constexpr int HEADING_LEFT = 5;

/// The columns of `skipModeInfo_`. Both count draws.
enum { SINCE_END, SMOKE_CLOCK };
/// The elements of a puff of `skipSmokes_`.
enum { PUFF_X, PUFF_Y, PUFF_AGE };

/// One car in its lane; `x` is where its tail is.
struct Runner {
    Human& actor;
    float x;
    int y;
    Array<int> clocks;
    Vector<Array<int>> puffs;

    float CenterX() const { return x - actor.GetCarData()->nose_; }
};

/// At the goal the driver waves now and then.
void DrawCar(Graphics& g, const Runner& runner) {
    const bool waves = runner.actor.goal_ && runner.clocks[SINCE_END] % 20 < 10;
    const PaintCar car(runner.actor.car_, HEADING_LEFT, 0, 0, 0);
    const PaintChara driver(runner.actor.driver_, waves ? RESBODY_APPEALS : -1, -1, 0, -1);
    app::DrawCar(g, runner.CenterX(), runner.y, car, driver, 0, app::ALL_LAYERS);
}

void DrawWreck(Graphics& g, const Runner& runner) {
    ResourceManager& res = *App().resCom_;
    res.DrawSeb(g, runner.x, runner.y, RESCOM_BOMBMAN, 0);
    const int frame = runner.clocks[SINCE_END] / 2;
    if (frame < res.seb[RESCOM_BOMB]->GetMaxFrame()) res.DrawSeb(g, runner.x, runner.y - 12, RESCOM_BOMB, frame);
}

void DrawPlace(Graphics& g, const Runner& runner) {
    ResourceManager& res = *App().resRace_;
    res.DrawSeb(g, runner.x + 5, runner.y - 35, RESRACE_RANKING_BG, IsPlayers(runner.actor) ? 0 : 1);
    res.DrawSeb(g, runner.x + 5, runner.y - 35, RESRACE_RANKING_NUM, runner.actor.rank_);
}

/// How far the driver's head is from the middle of the car.
int GetHeadOffset(const CarData& data) {
    constexpr int DRIVER_HEAD_LAYER = 30;
    for (const Sprite& layer : App().resVehicle_->seb[data.sebId_]->GetSprites(HEADING_LEFT)) {
        if (layer && layer.TexId() == DRIVER_HEAD_LAYER) return layer.X() + layer.W() / 2;
    }
    return 0;
}

/// The more worn the car, the more often.
void EmitSmoke(const Runner& runner, int percent) {
    constexpr int SPREAD = 12;
    if (percent > Human::BSMOKE_RATIO) return;
    if (runner.clocks[SMOKE_CLOCK] % Graph::Easing(1, 20, 20, percent - 5, 0) != 0) return;
    const int x = Util::Random(SPREAD);
    const int y = Util::Random(SPREAD);
    const bool behind = Util::Random(2) != 0;
    runner.puffs.Add({behind ? x : x - SPREAD, y - SPREAD / 2, 0});
}

void DrawSmoke(Graphics& g, const Runner& runner) {
    ResourceManager& res = *App().resCom_;
    const int frames = res.seb[RESCOM_BLACKSMOKE]->GetMaxFrame();
    std::erase_if(runner.puffs.List(), [&](const Array<int>& puff) { return puff[PUFF_AGE] / 2 >= frames; });
    for (const Array<int>& puff : runner.puffs) {
        puff[PUFF_Y] -= 2;
        res.DrawSeb(g, runner.x + puff[PUFF_X], runner.y + puff[PUFF_Y], RESCOM_BLACKSMOKE, puff[PUFF_AGE] / 2);
        puff[PUFF_AGE]++;
    }
}

void DrawCondition(Graphics& g, const Runner& runner) {
    const Car& car = *runner.actor.car_;
    const int max = car.GetSpeck(CarData::SPECK_DURABILITY, true, true);
    {
        const ScopedZoom half(g, runner.CenterX() + GetHeadOffset(*runner.actor.GetCarData()) - 7, runner.y - 30, 0.5f);
        app::DrawDuraGauge(g, 0, 0, 28, car.durability_, max);
    }
    EmitSmoke(runner, Div(car.durability_ * 100, max));
    DrawSmoke(g, runner);
    runner.clocks[SMOKE_CLOCK]++;
}

void DrawRunner(Graphics& g, const Runner& runner, bool raceOver) {
    constexpr int PLACE_DRAWS = 19;
    const Human& actor = runner.actor;
    if (actor.goal_ || actor.destroy_ || raceOver) runner.clocks[SINCE_END]++;
    // Once the results show, only those that have finished or crashed are still drawn.
    if (actor.destroy_) {
        DrawWreck(g, runner);
    } else if (actor.goal_ || !raceOver) {
        DrawCar(g, runner);
    }
    if ((actor.goal_ || raceOver) && runner.clocks[SINCE_END] <= PLACE_DRAWS) DrawPlace(g, runner);
    if (IsPlayers(actor) && !actor.destroy_) DrawCondition(g, runner);
}

void DrawField(Graphics& g, const RaceForm& form, int middle) {
    constexpr int FIELD_HEIGHT = 135;
    constexpr float GOAL_X = 19;
    const Map& map = RaceMap();
    const int count = map.racers_.Length();
    for (int i = 0; i < count; i++) {
        Human& actor = *map.racers_[i];
        const int pitch = FIELD_HEIGHT / count;
        const int y = middle + pitch * i - pitch * (count - 1) / 2 - 13;
        const float x =
            Graph::Easing(float(GetViewWidth()), GOAL_X, map.GetTotalLapsDistance(), actor.movingTotalPosition_, 0.0f);
        DrawRunner(g, {actor, x, y, form.skipModeInfo_[i], form.skipSmokes_[i]}, form.state_ == RaceForm::STATE_RESULT);
    }
}

}  // namespace

SkipStrip GetSkipStrip(int viewWidth, int viewHeight) {
    // A phone's view is 280 high; there the strip ends at 240, 100 below the middle. The window here can be made
    // taller, which a phone's screen cannot, and a bottom fixed at 240 would then cut off the cars, which stand about
    // the middle: beyond the phone's height the bottom stays 100 below the middle.
    constexpr int PHONE_BOTTOM = 240;
    const int middle = viewHeight / 2;
    return {-5, middle - 120, viewWidth + 10, std::max(PHONE_BOTTOM, middle + 100), middle - 108};
}

void DrawSkipView(Graphics& g, RaceForm& form) {
    constexpr int LANES = 10;
    constexpr int SCROLL_PER_FRAME = -10;
    DrawCircuitPicture(g, form, 0);
    DarkenView(g, 128);

    const SkipStrip strip = GetSkipStrip(GetViewWidth(), GetViewHeight());
    Map& map = RaceMap();
    map.DrawViewFactorBegin(g, strip.left, strip.top, strip.right, strip.bottom, form.loopCounter_ * SCROLL_PER_FRAME,
                            LANES, strip.guardRailY);
    const Finally close([&] { map.DrawViewFactorEnd(g); });
    DrawField(g, form, GetViewHeight() / 2);
}

}  // namespace game
