// ReviewManager: asks for a review in the store, once in an installation.
#pragma once

/// The game calls `Start` once and `Update` in every frame. The state outlives the run; the wait does not.
namespace quorvel::ReviewManager {

inline constexpr const char* PREF_STATE = "@REVIEW_MANAGER_STATE";
inline constexpr const char* PREF_FRAME = "@REVIEW_MANAGER_WAIT";

inline constexpr int STATE_NONE = 0;
inline constexpr int STATE_START = 1;  ///< Counting the frames of the wait.
inline constexpr int STATE_SHOW = 2;   ///< Due, or shown and not answered.
inline constexpr int STATE_FINISH = 3;

inline constexpr int DEFAULT_WAIT = 0;
/// As a wait: show the prompt now, without a fade, and never again.
inline constexpr int AT_ONCE = -1;

/// Reads the stored state.
void Initialize();
/// Only the first call ever counts. `wait` is in frames.
void Start(int wait);
/// True in the frame in which it opens the prompt.
bool Update();
void ChangeState(int state, int frame);
void Save();
void Show();
void Reset();
bool IsFinish();

}  // namespace quorvel::ReviewManager
