// The seasons of the base.
#include "game/base/rooms.h"

namespace game::app {

int GetSeason(int month) {
    constexpr int MARCH = 2;
    constexpr int NOVEMBER = 10;
    constexpr int MONTHS_PER_SEASON = 3;
    constexpr int WINTER = 3;
    return month >= MARCH && month <= NOVEMBER ? (month - MARCH) / MONTHS_PER_SEASON : WINTER;
}

}  // namespace game::app
