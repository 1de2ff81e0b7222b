/*
 * Simulates cars on a slanted road in discrete steps and draws them. A step advances the frame
 * counter, may admit a car, settles collisions from the front car backwards, then moves the cars
 * and removes those past the end. Cars hold road coordinates, which become screen positions for
 * drawing. Pictures are a limited stock: a car holds its body and driver until it leaves, and a
 * newcomer needs a free one of both.
 */
#include "game/core/title_race.h"

#include <cmath>
#include <ranges>

#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "game/core/resources/title.h"
#include "game/core/util.h"

namespace game {
namespace {

using Car = TitleRace::Car;

/// One car on the starting grid for each picture.
constexpr int GRID_PLACES = Car::CAR_MAX;
constexpr int CARS_PER_ROW = 4;

constexpr float CARBEGIN_X = 252;
constexpr float CARBEGIN_Y = -193;
constexpr float ROAD_END = 200;
constexpr int CARLINES = 30;
constexpr std::array GRID_LINES = {4, 26};

// Cars touch when they are this close across the road, and along it.
constexpr float CARHIT_LINES = 9;
constexpr float CARHIT_SIZE = 11;

bool ShareLane(const Car& a, const Car& b) {
    return std::abs(a.line_ - b.line_) <= CARHIT_LINES;
}

int PickAny(const std::vector<int>& list) {
    return At(list, Util::Random(static_cast<int>(list.size())));
}

}  // namespace

std::array<float, 2> Car::GetPos() const {
    // A unit along the road is 2 left and 1 down, a unit across it 2 right and 1 down: `pos_` 10
    // and `line_` 4 give (240, -179).
    return {CARBEGIN_X - 2 * pos_ + 2 * line_, CARBEGIN_Y + pos_ + line_};
}

int TitleRace::CountLoadingSteps(int64_t& lastTime, int64_t now) {
    constexpr int64_t STEP_MS = 50;
    constexpr int64_t STEPS_MAX = 5;
    // After 130 ms this gives 2 steps and leaves 30 ms for the next call. After 400 ms `lastTime`
    // advances by all 8 steps while 5 are returned, so a long stall is not caught up later.
    const int64_t steps = (now - lastTime) / STEP_MS;
    if (steps < 0) {
        lastTime = now;
        return 0;
    }
    lastTime += steps * STEP_MS;
    return static_cast<int>(std::min(steps, STEPS_MAX));
}

void TitleRace::LineUp() {
    startFrame_ = 0;
    for (int place = 0; place < GRID_PLACES; place++) {
        AddCar(50 - 10 * place - 20 * (place / 2), At(GRID_LINES, place % 2));
    }
}

std::vector<int> TitleRace::GetFreePictures(int Car::*picture) const {
    std::vector<int> free;
    const int pictures = picture == &Car::car_ ? Car::CAR_MAX : Car::DRIVER_MAX;
    for (int index = 0; index < pictures; index++) {
        if (std::ranges::count(cars_, index, picture) == 0) free.push_back(index);
    }
    return free;
}

const Car* TitleRace::AddCar(int pos, int line) {
    const std::vector<int> bodies = GetFreePictures(&Car::car_);
    const std::vector<int> drivers = GetFreePictures(&Car::driver_);
    if (bodies.empty() || drivers.empty()) return nullptr;

    Car car;
    car.pos_ = pos;
    car.speedMax_ = Util::Random(30) / 10.0f + 6;
    car.line_ = line == PASSING ? Util::Random(CARLINES) : line;
    car.speed_ = line == PASSING ? car.speedMax_ : 0;
    const auto isInTheWay = [&](const Car& other) {
        return ShareLane(car, other) && std::abs(car.pos_ - other.pos_) <= CARHIT_SIZE;
    };
    if (std::ranges::any_of(cars_, isInTheWay)) return nullptr;

    car.car_ = PickAny(bodies);
    car.driver_ = PickAny(drivers);
    car.wait_ = Util::Random(4);
    cars_.push_back(car);
    return &cars_.back();
}

void TitleRace::CountStep() {
    startFrame_++;
}

void TitleRace::MoveCars() {
    if (startFrame_ >= APPEAR_FRAME) {
        // The emptier the road, the sooner the next car.
        const int odds = 10 * std::min(static_cast<int>(cars_.size()) + 1, 4);
        if (Util::Random(odds) == 0) AddCar(0, PASSING);
    }

    // The leading cars take their turn first, so a speed handed forward is not passed on again in
    // the same step.
    std::ranges::stable_sort(cars_, {}, &Car::pos_);
    for (Car& car : std::views::reverse(cars_)) {
        ControlCar(car);
    }
    // Going down the indices, an erase shifts just the cars already updated.
    for (int index = std::ssize(cars_) - 1; index >= 0; index--) {
        if (!UpdateCar(cars_[index])) cars_.erase(cars_.begin() + index);
    }
}

/// A car that runs into a slower one hands its speed on, and drops back.
void TitleRace::ControlCar(Car& car) {
    for (Car& ahead : cars_) {
        if (!ShareLane(car, ahead) || car.speed_ <= ahead.speed_ || car.pos_ >= ahead.pos_) continue;
        const float nextGap = (ahead.speed_ + ahead.pos_) - (car.speed_ + car.pos_);
        // A car at 50 with speed 8 behind one at 60 with speed 6 would end 66 - 58 = 8 away, so
        // the front car takes 8 and the rear one 0.9 * 6 = 5.4.
        if (nextGap <= CARHIT_SIZE) ahead.speed_ = std::exchange(car.speed_, 0.9f * ahead.speed_);
    }
}

bool TitleRace::UpdateCar(Car& car) const {
    if (startFrame_ >= START_FRAME) {
        car.pos_ += car.speed_;
        // The counter is tested before it drops, so a `wait_` of 2 holds the speed for two steps
        // and lets it change in the third.
        if (car.wait_-- < 1) {
            if (car.speed_ >= car.speedMax_) {
                // A car pushed beyond its maximum eases down by 2% a step, as from 8 to 7.84,
                // until it is back at the maximum.
                car.speed_ = std::max(0.98f * car.speed_, car.speedMax_);
            } else if (car.speed_ <= 0) {
                car.speed_ = 1;
            } else {
                car.speed_ = std::min(car.speed_ + car.acceel_, car.speedMax_);
            }
        }
    }
    car.frame_++;
    return car.pos_ <= ROAD_END;
}

void TitleRace::DrawCar(Graphics& g, ResourceManager& title, int x0, int y0, const Car& car) {
    const auto [x, y] = car.GetPos();
    // The pictures of the cars after the first eight would have a frame of their own, two frames on.
    const int picture = car.car_ % Car::CAR_MAX;
    for (const Sprite& sprite : title.seb[RESTITLE_CAR]->GetSprites(car.car_ / Car::CAR_MAX * 2)) {
        if (!sprite) continue;
        int u = sprite.U();
        int v = sprite.V();
        if (sprite.TexId() == RESTITLE_IMG_CARS) {
            // Bodies lie four to a row: picture 5 is in column 1 of row 1, both counted from 0.
            u += picture % CARS_PER_ROW * sprite.W();
            v += picture / CARS_PER_ROW * sprite.H();
        } else if (sprite.TexId() == RESTITLE_IMG_DRIVERS) {
            u += car.driver_ * sprite.W();
        }
        g.DrawImage(title.img[sprite.TexId()], x0 + x + sprite.X(), y0 + y + sprite.Y(), u, v, sprite.W(), sprite.H());
    }
}

void TitleRace::Draw(Graphics& g, ResourceManager& title, int height) const {
    std::vector<Car> backToFront = cars_;
    // Cars lower on the screen are drawn later and so cover those behind them.
    std::ranges::stable_sort(backToFront, {}, [](const Car& car) { return car.GetPos()[1]; });
    for (const Car& car : backToFront) {
        DrawCar(g, title, 0, height, car);
    }
}

}  // namespace game
