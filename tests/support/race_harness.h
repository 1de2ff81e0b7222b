// Races on the packaged circuits, run step by step without being drawn.
#pragma once

#include <functional>

#include "game/race/race_flow.h"

namespace test {

/// Starts the program without a display, loads its packages, begins a new game and calls `play` on the main thread.
/// No form is updated or drawn meanwhile, and time stands still. With `rasterise`, the program has an OpenGL context,
/// so that what `play` draws reaches the GPU. False when an error has escaped.
bool PlayNewGame(const std::function<void()>& play, bool rasterise = false);

/// Throws the present game away.
void BeginNewGame();

/// The car models, one in each team colour, that the loading of the last `PlayNewGame` made for the title.
const quorvel::Vector<quorvel::Ref<game::Human>>& TitleCarModels();

/// The event with which a career begins.
inline constexpr int FIRST_RACE = 20;

struct RacePlan {
    int entry = FIRST_RACE;
    int seed = 1;
    /// The player's car, in percent of the strongest rival's speed, acceleration and cornering.
    int strength = 100;
    /// The event whose strongest rival `strength` is measured against, where not the raced one: an exam has no rivals.
    int rivalsOf = -1;
    /// The form becomes the program's current form, set up by the form stack as a race is in play, so that the form
    /// stack's drawing shows it with the surfaces laid out for the window, as the program's frame does. The windows
    /// that it opens, which the steps answer, are closed unopened after each step, so that the race stays on top.
    bool shown = false;
    /// Runs once the entry's save slots are filled, just before the set-up, to change what is entered.
    std::function<void()> entered;
};

/// The game's race form, from its set-up to its release, with the first crew in a new car.
class Race {
public:
    explicit Race(const RacePlan& plan);
    ~Race();
    Race(const Race&) = delete;
    Race& operator=(const Race&) = delete;

    /// One step. Where the form waits for the setup window or for the confirm key, it gets its answer.
    void Step();

    /// These are false when the point is not reached within any plausible time.
    bool RunUntil(const std::function<bool()>& done);
    bool RunToStart();
    bool RunToGoal();
    /// Through the results and past any ceremony, to where the base takes over.
    bool RunToEnd();

    game::Human& Player() const { return *form.players_[0]; }

    game::RaceForm& form;

private:
    void AnswerSetup();
    void CloseWindows();

    bool shown_;
};

}  // namespace test
