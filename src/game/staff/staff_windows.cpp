/*
 * Hires and lays off people, and gives the staff windows their shared helpers for rows, tabs and
 * child windows. `Employ` and `Layoff` change the crew, start a talk with the person concerned and
 * refresh the crew's room. The list helpers work on rows that mix people's ids with headings and
 * other entries, so they test a row before treating it as a person.
 */
#include "game/staff/staff_windows.h"

#include <algorithm>

#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/records/character.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/staff.h"
#include "game/subwindow/base_calls.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

/// The greeting of a person who has none of their own, by their kind and price.
int GetEmployEvent(const Character& chara, int cost) {
    if (chara.Check(Character::FLAG_MECHANIC)) {
        if (cost <= 300) return EVENT_CHEAP_MECHANIC_HIRED;
        return cost <= 600 ? EVENT_GOOD_MECHANIC_HIRED : EVENT_STAR_MECHANIC_HIRED;
    }
    // A negative cost marks a driver who brings money. A cost of 0 falls into the cheap group.
    if (cost < 0) return EVENT_PAYING_DRIVER_HIRED;
    if (cost <= 1'200) return EVENT_CHEAP_DRIVER_HIRED;
    return cost <= 2'500 ? EVENT_GOOD_DRIVER_HIRED : EVENT_STAR_DRIVER_HIRED;
}

}  // namespace

void Employ(int group, Character& chara) {
    // Names the speaker, so it is set before the script or event starts.
    SaveInt(SAVEI_TALK_CHARA) = chara.id_;
    const int cost = chara.GetContractCost();
    // A cost of zero or less is neither charged nor reported here.
    if (cost > 0) {
        app::SubMoney(cost, true);
        app::AddReport(app::REPORTKIND_EXPENSE, chara.IsDriver() ? app::REPORT_DRIVER : app::REPORT_MECHANIC, cost);
    }
    if (chara.employScript_ && chara.employScript_.Length() > 0) {
        app::ExecuteScript(chara.employScript_, true);
    } else {
        app::ExecEvent(GetEmployEvent(chara, cost));
    }
    App().groups_[group]->Emproy(chara);
    app::ResetRoomObjects(group);
    // Comes after the person has joined, so that their level counts in the average.
    app::UpdateAvgLevel();
}

void Layoff(Character& chara) {
    // Kept from before the crew lets the person go, since the room is still to be refreshed at the
    // end. Someone without a crew is left untouched, and no talk starts.
    const int group = chara.GetGroup();
    if (group == -1) return;
    App().groups_[group]->Layoff(chara);
    SaveInt(SAVEI_TALK_CHARA) = chara.id_;
    if (chara.layoffScript_ && chara.layoffScript_.Length() > 0) {
        app::ExecuteScript(chara.layoffScript_, true);
    } else {
        app::ExecEvent(EVENT_LAYOFF);
    }
    app::ResetRoomObjects(group);
}

}  // namespace game

namespace game::staff_windows {

Array<int> MakeTabs(int first, const Array<int>& rows) {
    // A single person with two skill slots gives the whole list the second skill column.
    // `IsPerson` has to come first, as `GetChara` uses the row as an index.
    const bool twoSlots =
        std::ranges::any_of(rows, [](int row) { return IsPerson(row) && GetChara(row).GetSkillSlots().Length() > 1; });
    return twoSlots ? Array<int>{first, COLUMN_STATUS, COLUMN_SKILL1, COLUMN_SKILL2}
                    : Array<int>{first, COLUMN_STATUS, COLUMN_SKILL1};
}

Array<int> PeopleOf(const Array<int>& rows) {
    std::vector<int> people;
    std::ranges::copy_if(rows, std::back_inserter(people), IsPerson);
    return Array<int>::From(people);
}

int GetFirstRow(const Array<int>& rows) {
    for (int row = 0; row < rows.Length(); row++) {
        if (!IsHeading(rows[row])) return row;
    }
    // Also the answer for an empty list or one of headings alone.
    return 0;
}

int StepOverHeadings(const Array<int>& rows, int select) {
    const int count = rows.Length();
    if (count < 2) return select;
    // Going up is a step of `count - 1`, which wraps without negative numbers: in 5 rows, row 0
    // leads to (0 + 4) % 5 = 4.
    const int step = IsKeyRepeated(Canvas::KEY_UP) ? count - 1 : IsKeyRepeated(Canvas::KEY_DOWN) ? 1 : 0;
    if (step == 0) return select;
    // At most one full round, so a list of nothing but headings ends the search and keeps the
    // selection.
    for (int tries = 0, row = select; tries < count; tries++) {
        row = (row + step) % count;
        if (!IsHeading(rows[row])) return row;
    }
    return select;
}

std::pair<int, int> GetOfferLevelRange(int average) {
    // An average of 20 gives levels 13 to 21. The lower limit of 1 matters for beginners: an
    // average of 1 gives 1 to 3.
    return {std::max(average * 80 / 100 - 3, 1), std::max(average * 90 / 100 + 3, 1)};
}

int GetHandOverStep(int rest, bool hasNextLevel) {
    constexpr int STEPS = 20;
    constexpr int LEAST_STEP = 4;
    // A rest of 200 goes in steps of 10, a rest of 50 in steps of 4, and a rest of 3 at once.
    // Without a next level, everything is handed over in one step.
    const int step = hasNextLevel ? std::max(rest / STEPS, LEAST_STEP) : rest;
    return std::min(step, rest);
}

Character& GetChara(int id) {
    return *App().characters_[id];
}

Ref<Group> GetCrewOf(const Character& chara) {
    const int crew = chara.GetGroup();
    return crew == -1 ? nullptr : App().groups_[crew];
}

SubForm& OpenPersonWindow(SubForm& form, int type, const Array<int>& people, int chara) {
    SubForm& window = car_windows::OpenChild(form, type);
    window.list1_ = people;
    window.page_ = std::max(0, static_cast<int>(std::ranges::find(people, chara) - people.begin()));
    // A person who is not in the list yields its length as the page, so the window opens on the
    // first page instead.
    if (window.page_ >= people.Length()) window.page_ = 0;
    return window;
}

SubForm& OpenOfferListFor(SubForm& form, int crew, int row, bool once) {
    SubForm& offers = car_windows::OpenChild(form, TYPE_OFFERLIST);
    offers.value1_ = crew;
    // Any row other than `ROW_NO_DRIVER` asks for mechanics.
    offers.arg1_ = row == ROW_NO_DRIVER ? OFFER_DRIVERS : OFFER_MECHANICS;
    offers.arg3_ = once ? 1 : 0;
    return offers;
}

}  // namespace game::staff_windows
