// How a person looks at the end of a training, and how long the pose of a training runs.
#pragma once

#include <optional>
#include <utility>

namespace quorvel {
class Graphics;
}

namespace game {

class SubForm;
class TrainingData;

// The kinds of end of a training.
inline constexpr int END_DONE = 0;
/// Also every level-up.
inline constexpr int END_BIG_BONUS = 1;
inline constexpr int END_NO_CHANGE = 2;

/// A pose of two frames that alternate.
struct TrainingEnd {
    int seb;
    int first;
    int second;
};

/// The frames of a training's pose before its end poses; `loop` is cleared for a pose that plays only once.
int GetTainingMaxFrame(int seb, bool& loop);
/// The end pose of a training's own sprite, or none.
std::optional<TrainingEnd> GetTrainingEndInfo(const TrainingData* training, int kind);
/// The pose of the kind of animation when the training has none of its own: the sprite, and whether it moves.
std::pair<int, bool> GetFallbackEndPose(int animation, int kind);

/// Arrows for the base gains of a training, status by status.
void DrawTrainingStatus(quorvel::Graphics& g, SubForm& form, const TrainingData& training);

}  // namespace game
