/*
 * Tests each part of a look against a range that starts at 0 and excludes its end, and looks
 * career and body ids up in the loaded tables, where an empty slot counts as unknown.
 */
#include "game/online/team_look.h"

#include "game/core/app_data.h"
#include "game/core/game_tables.h"
#include "game/core/owner.h"
#include "game/core/records/car_data.h"

namespace game {
namespace {

constexpr int HEADS = 100;

bool IsBelow(int value, int end) {
    return value >= 0 && value < end;
}

template <class Record>
bool HasRecord(const Table<Record>& table, int id) {
    // The range test must come first, so that a bad id never indexes the table.
    return IsBelow(id, table.Length()) && table[id];
}

}  // namespace

bool IsKnownLook(const Owner& owner) {
    return IsBelow(owner.gender_, Owner::GENDER_FEMALE + 1) && IsBelow(owner.head_, HEADS) &&
           HasRecord(App().careerData_, owner.career_);
}

bool IsKnownLook(const CarLook& car) {
    return HasRecord(App().carData_, car.body) && IsKnownTeamColor(car.color) &&
           IsBelow(car.grade, CarData::GRADE_MAX + 1);
}

bool IsKnownTeamColor(int color) {
    return IsBelow(color, TEAMCOLOR_END);
}

}  // namespace game
