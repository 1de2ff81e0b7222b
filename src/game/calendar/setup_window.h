// The qualifying run, in which three reels settle on what the setup adds to speed, acceleration and cornering.
#pragma once

#include <array>
#include <vector>

#include "game/calendar/preparation.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class SkillData;
class SubForm;

// The window's `page_`. Below these it is the reel that stops next.
inline constexpr int SETUP_PHASE_SETTLING = 3;
inline constexpr int SETUP_PHASE_RESULT = 4;
/// The frame of the result phase after which the time shows.
inline constexpr int SETUP_TIME_FRAME = 20;
/// The frame of the first phase to which using an aura goes back.
inline constexpr int SETUP_AURA_FRAME = 13;

/// Something that widens or narrows the ranges.
struct SetupModifier {
    Ref<SkillData> skill;  ///< Null when it is the weather alone.
    String label;
    int percent = 0;
};

struct SetupReel {
    enum class State { Spinning, StopAsked, ValuePlaced, Stopped };
    static constexpr int FREE = -1;
    static constexpr int STEPS_PER_NUMBER = 100;

    /// True when that has stopped it.
    bool Turn(int steps);

    app::Bounds range;
    int value = 0;
    int auraExtra = 0;
    State state = State::Spinning;
    std::array<int, 3> strip = {FREE, FREE, FREE};
    int position = 0;
};

/// The car on its way, in pixels.
struct SetupDrive {
    int course = 0;
    int scrollSpeed = 0;
    int carOffset = 30;
    int carSpeed = 0;
    int lane = 0;
    int targetLane = 0;
};

/// The window's own state. It stands for the window's `carSetup_` cells (the bonuses, the scroll speed and the
/// running car), `ary4_` (the modifiers), `qlist1_`, `list1_`, `list5_`, `qlist2_` and `qlist3_` (the reels' ranges,
/// values, aura extras, strips and states), `mode_` (the rank) and `value3_`; so `DecideSetupSpeck` is its own.
struct CarSetup {
    /// Draws the reels' values until they suit the driver's mood.
    void DecideSetupSpeck(const Character& driver);

    std::vector<SetupModifier> modifiers;
    std::array<SetupReel, 3> reels;
    int rank = 0;  ///< Of the values, from 0 to 3.
    /// The bonus in percent from which the ranges are taken, and the same bonus without the driver's learning of the
    /// circuit, which is not floored.
    int setupBonus = 0;
    int bonusWithoutLearning = 0;
    bool auraOffered = false;
    int age = 0;
    SetupDrive drive;
};

bool CanUseSetupAura(const SubForm& form);
void TYPE_SETUP_Draw(SubForm& form, Graphics& g);

}  // namespace game
