// What the score board answers. Reading a malformed reply throws.
#pragma once

#include <vector>

#include "runtime/runtime.h"

namespace game {

/// The player's place in one period.
struct Placing {
    int place = 0;
    int entries = 0;
};

struct BoardRow {
    int place = 0;
    int64_t score = 0;
    String name;
};

struct BoardPage {
    static constexpr int NO_PAGE = -1;

    int page = 0;
    int next = NO_PAGE;
    std::vector<BoardRow> rows;
};

/// The reply to a registration: today, the week, the month and all time.
std::vector<Placing> ReadPlacings(const Bytes& reply);
BoardPage ReadBoardPage(const Bytes& reply);

}  // namespace game
