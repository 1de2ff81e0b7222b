// The questions that the main screen asks, and what it does with their answers.
#pragma once

namespace game {

class GameForm;
class SubForm;

// The values of SAVEI_REVIEW_STATE.
inline constexpr int REVIEW_DONE = -1;
inline constexpr int REVIEW_COUNTING = 0;
inline constexpr int REVIEW_DUE = 1;
inline constexpr int REVIEW_WRITTEN = 2;  ///< The thanks are still to come.

/// The review is asked for once the game has been started more often than this.
inline constexpr int REVIEW_STARTS = 41;

/// Asks for a review when one is due, or thanks for it. True when it did either.
bool UpdateReview(GameForm& form);

/// Acts on a dialog that has closed. True when that ends this pass of the control loop.
bool HandleDialogResult(GameForm& form, const SubForm& dialog);

}  // namespace game
