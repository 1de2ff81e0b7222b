// What the staff windows share: the rows of their lists of people, their columns, hiring and dismissal.
#pragma once

#include <utility>

#include "framework/base/vector.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class Character;
class Group;
class SponsorData;
class SubForm;
class TrainingData;

/// Hires a person into crew `group`: pays the contract, lets them greet the team and takes them on.
void Employ(int group, Character& chara);
/// Dismisses a person from their crew; nothing happens to somebody who has none.
void Layoff(Character& chara);
/// A sponsor's satisfaction as a bar stretched from `left` to `right`, at `y`.
void DrawSatisfactionGauge(Graphics& g, int left, int right, int y, const SponsorData& sponsor);

}  // namespace game

namespace game::staff_windows {

// The rows of a list of people: a person's id, an empty place, or a heading.
inline constexpr int ROW_NO_DRIVER = -1;
inline constexpr int ROW_FREE_MECHANIC = -2;
inline constexpr int ROW_DRIVERS = -10;
inline constexpr int ROW_MECHANICS = -15;
/// The heading of crew k is `ROW_CREW - k`.
inline constexpr int ROW_CREW = -100;
inline constexpr int LAST_PLACE_ROW = -9;

constexpr bool IsHeading(int row) {
    return row < LAST_PLACE_ROW;
}
constexpr bool IsPerson(int row) {
    return row >= 0;
}
constexpr int CrewHeading(int crew) {
    return ROW_CREW - crew;
}
constexpr bool IsCrewHeading(int row) {
    return row <= ROW_CREW;
}
constexpr int CrewOfHeading(int row) {
    return ROW_CREW - row;
}

// What the columns of a list show, one kind to a page.
inline constexpr int COLUMN_NAME = 0;
inline constexpr int COLUMN_STATUS = 1;
inline constexpr int COLUMN_CURRENT = 2;
inline constexpr int COLUMN_CONTRACT = 3;
inline constexpr int COLUMN_TRAINING_COST = 4;
inline constexpr int COLUMN_SKILL1 = 5;
inline constexpr int COLUMN_SKILL2 = 6;
inline constexpr int COLUMN_ASSIGN = 7;

/// The rows of a list that a window shows at once.
inline constexpr int LIST_ROWS_SHOWN = 7;

/// The kind filter of the offer list, which is also the kind of an empty place to fill.
inline constexpr int OFFER_BOTH = 0;
inline constexpr int OFFER_DRIVERS = 1;
inline constexpr int OFFER_MECHANICS = 2;

/// `first`, then the statuses and the skills; the second skill column only where somebody listed has two slots.
Array<int> MakeTabs(int first, const Array<int>& rows);
/// The persons among the rows, in their order.
Array<int> PeopleOf(const Array<int>& rows);
/// The first row that is no heading, or 0.
int GetFirstRow(const Array<int>& rows);
/// `select` moved by the up and down keys to the next row that is no heading.
int StepOverHeadings(const Array<int>& rows, int select);

Character& GetChara(int id);
/// The crew that a person is in, or null.
Ref<Group> GetCrewOf(const Character& chara);

/// The lowest and highest level at which a candidate comes, for the team's average level of that trade; the
/// candidate's own first level adds to both.
std::pair<int, int> GetOfferLevelRange(int average);
/// How much of `rest` experience a course hands over in one step.
int GetHandOverStep(int rest, bool hasNextLevel);
/// What a paid job earns the member: the pay that the list offers at the member's level, multiplied by the aura
/// being spent (`auraLevel`), or by the weakest one for a cheer; -1 for neither.
int64_t GetJobPay(const TrainingData& job, const Character& member, int auraLevel);

/// Whether the next mark of a training's result shows at `tick`: from tick 70, 6 ticks on and 6 off.
bool ShowsNextMark(int tick);
/// How long until the next energy point, from the time the last one was counted (`healTime`) and the clock (`now`).
int64_t GetEnergyWait(int64_t healTime, int64_t now);

/// What a status cell of a training's result shows at `tick`: nothing, the change, or the status.
enum class ResultCell { Blank, Change, Value };
ResultCell GetResultCell(int tick, bool changed);

/// How many whole cycles of `cycle` ticks a training's figure plays before it rests on its first frame: those that fit
/// into 40 ticks, or into 50 for a cycle longer than 40 (none for one longer than 50); one for a sprite that plays
/// once.
int GetPlayedCycles(int cycle, bool loop);

/// Pushes a window that shows one person at a time: `people` at `chara`.
SubForm& OpenPersonWindow(SubForm& form, int type, const Array<int>& people, int chara);
/// The offer list for an empty place of a crew.
SubForm& OpenOfferListFor(SubForm& form, int crew, int row, bool once);

}  // namespace game::staff_windows
