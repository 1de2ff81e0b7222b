// What the team's information window shows: its staff in one picture, the car models in rows, and its history.
#pragma once

#include <vector>

#include "game/staff/history.h"
#include "runtime/runtime.h"

namespace game {

class Group;

/// One person of the staff picture, placed relative to the picture's first person.
struct StaffSpot {
    int character = 0;
    int x = 0;
    int y = 0;
};

/// Mechanics first, then the drivers; `left` and `right` bound the picture, and are both 0 without any staff.
struct StaffPicture {
    std::vector<StaffSpot> spots;
    int left = 0;
    int right = 0;
};

StaffPicture LayOutStaffPicture(const Array<Ref<Group>>& crews);

/// The cells of the car model rows: a row for each body style, of at most four models; -1 fills a row.
inline constexpr int MODELS_PER_ROW = 4;
std::vector<std::array<int, MODELS_PER_ROW>> LayOutCarModels();

/// A line of the history page: a day's heading (no record) or a record.
struct HistoryLine {
    int64_t date = 0;
    Ref<History::Record> record;
};

/// The records worth telling, newest first, each day under its heading.
std::vector<HistoryLine> ListHistory(const History& history);

/// What the history page says of a record.
String GetRecordText(const History::Record& record);

}  // namespace game
