// TitleRace: the cars that start from the grid of the title screen, and then keep passing through it.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace quorvel {
class Graphics;
class ResourceManager;
}  // namespace quorvel

namespace game {

class TitleRace {
public:
    /// The step in which the grid starts, and the one from which more cars come.
    static constexpr int START_FRAME = 55;
    static constexpr int APPEAR_FRAME = 100;
    /// For `AddCar`: any lane, at full speed.
    static constexpr int PASSING = std::numeric_limits<int>::max();

    /// While loading, frames come at any rate, so the animation goes by the clock: a step for each whole 50 ms since
    /// `lastTime`, at most 5 at once, the rest carried over. A clock gone back by a whole step starts again from
    /// `now`.
    static int CountLoadingSteps(int64_t& lastTime, int64_t now);

    /// The screen position is returned as a value, not kept in the car's scratch field `coord_`.
    struct Car {
        static constexpr int CAR_MAX = 8;     ///< Car pictures.
        static constexpr int DRIVER_MAX = 8;  ///< Driver pictures.

        /// From the bottom left corner of the view.
        std::array<float, 2> GetPos() const;

        int car_ = 0;     ///< Its picture, which no other car has.
        int driver_ = 0;  ///< Likewise.
        float pos_ = 0;   ///< Along the road.
        float line_ = 0;  ///< Across it.
        float speed_ = 0;
        float speedMax_ = 0;
        float acceel_ = 0.7f;  ///< Added to the speed in a step.
        int frame_ = 0;        ///< Steps lived.
        int wait_ = 0;         ///< The driver's reaction time, in steps.
    };

    /// Goes back to before the start, and fills the grid with what pictures are free.
    void LineUp();
    /// The first part of a step: counts it, which starts the grid at `START_FRAME`.
    void CountStep();
    /// The rest of a step: more cars come, run into each other, move and leave.
    void MoveCars();
    void Step() {
        CountStep();
        MoveCars();
    }
    /// The last step was that of the start.
    bool HasJustStarted() const { return startFrame_ == START_FRAME; }

    /// The new car, or null when no picture is free or another car is in the way. It stays valid until the next car
    /// comes or leaves.
    const Car* AddCar(int pos, int line);
    const std::vector<Car>& GetCars() const { return cars_; }
    int GetStartFrame() const { return startFrame_; }

    /// `height` is that of the view.
    void Draw(quorvel::Graphics& g, quorvel::ResourceManager& title, int height) const;

private:
    std::vector<int> GetFreePictures(int Car::*picture) const;
    void ControlCar(Car& car);
    /// False when the car has left the road.
    bool UpdateCar(Car& car) const;
    /// At the car's position from (`x`, `y`).
    static void DrawCar(quorvel::Graphics& g, quorvel::ResourceManager& title, int x, int y, const Car& car);

    std::vector<Car> cars_;
    int startFrame_ = 0;
};

}  // namespace game
