// The lottery window: the choice of a lottery, the draw, and the boxes that bring the prizes.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class LotData;
class SubForm;

/// The kits that the warehouse keeps at most.
inline constexpr int LOTTERY_KIT_LIMIT = 500;
/// A car ratio of this or more makes a lottery of kits.
inline constexpr int LOTTERY_KIT_RATIO = 100;

/// Chooses a category, and lists its lotteries.
void DecideLotteryCategory(SubForm& form, int category);
/// Prepares a draw of `lottery`: new ropes, the premium ones and the scissors.
void lotteryDecide(SubForm& form, LotData& lottery);
/// Draws and stores the prizes, pays and saves, and lets the boxes fall.
void lotteryRun(SubForm& form);

void TYPE_LOTTERY_Draw(SubForm& form, Graphics& g);

// Steps for windows that close over the lottery's records and package.
/// Clears the new mark of every limited lottery that has been read.
void ClearReadLotteryMarks(SubForm& form);
void ReleaseLotteryPackage(SubForm& form);

}  // namespace game
