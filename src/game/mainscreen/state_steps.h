// What the main screen does in each of its states. Those that return a bool say whether that ends this pass of the
// control loop.
#pragma once

namespace game {

class GameForm;

// Once in each pass of the control loop.
bool StepOpening(GameForm& form);
bool StepMain(GameForm& form);
bool StepBuild(GameForm& form);
bool StepBuildRoad(GameForm& form);
bool StepDestruct(GameForm& form);
bool StepReplace(GameForm& form);

// Once in each tick, while the world stands still.
void StepProgram(GameForm& form);
void StepTransport(GameForm& form);
void StepMoving(GameForm& form);
void StepExtention(GameForm& form);
/// The cursor's glide onto a chip.
void StepCatch(GameForm& form);

}  // namespace game
