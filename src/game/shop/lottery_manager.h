// LotteryManager: the scene and the draw of the lottery window.
#pragma once

#include "runtime/runtime.h"

namespace game {

class LotData;

class LotteryManager : public Object {
public:
    // The steps of the lottery window.
    static constexpr int MODE_FADE_IN = 0;
    static constexpr int MODE_SELECT_CATEGORY = 1;
    static constexpr int MODE_SELECT_COUNT = 2;
    static constexpr int MODE_START = 3;
    static constexpr int MODE_RUN = 4;
    static constexpr int MODE_DECIDE = 5;
    static constexpr int MODE_FINISH = 6;
    static constexpr int MODE_CLOSE = 7;

    // A cell of the list of draw counts.
    static constexpr int COUNT_WIDTH = 79;
    static constexpr int COUNT_HEIGHT = 71;

    LotteryManager();

    Array<Ref<LotData>> categories_;  ///< The card of each category, in the order shown.
    int category_ = 0;
    Array<Ref<LotData>> lotteries_;  ///< The kinds of the chosen category.
};

}  // namespace game
