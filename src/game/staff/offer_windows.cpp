// Recruitment: the list of the drivers and mechanics on the market, and the window that hires them one at a time.
#include <algorithm>

#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/util.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/people_list.h"
#include "game/staff/staff.h"
#include "game/staff/staff_windows.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;
using namespace staff_windows;

/// A closed offer window that hired somebody.
constexpr int RESULT_HIRED = 0;

// ---- The list ----

bool PassesFilter(const Character& chara, int filter) {
    if (filter == OFFER_DRIVERS) return chara.Check(Character::FLAG_DRIVER);
    if (filter == OFFER_MECHANICS) return chara.Check(Character::FLAG_MECHANIC);
    return true;
}

// Packs three orderings into one number, so that one descending sort puts new people first, then
// drivers before mechanics, then the dearer contract. A new mechanic at 5,000 gets 100,005,000 and
// comes before a known driver at 20,000, who gets 1,020,000. It holds while costs stay well below
// 1,000,000.
int64_t GetSortKey(const Character& chara) {
    constexpr int64_t DRIVER = 1'000'000;
    constexpr int64_t NEW = 100'000'000;
    return chara.GetContractCost() + (chara.IsDriver() ? DRIVER : 0) + (chara.new_ ? NEW : 0);
}

std::vector<int> FindCandidates(int filter) {
    std::vector<Ref<Character>> found;
    for (const Ref<Character>& chara : app::Records(App().characters_)) {
        if (chara->CheckOfferList() && PassesFilter(*chara, filter)) found.push_back(chara);
    }
    // Stable, so people with equal keys keep the order in which the records gave them.
    std::ranges::stable_sort(found, std::greater(), [](const Ref<Character>& chara) { return GetSortKey(*chara); });
    std::vector<int> ids;
    for (const Ref<Character>& chara : found) {
        ids.push_back(chara->id_);
    }
    return ids;
}

/// Candidates come at about the level of the team's own people.
void DecideLevel(Character& chara) {
    // The flag makes the draw happen once per person, so opening the list again does not raise
    // them further.
    if (chara.decideLevel_) return;
    chara.decideLevel_ = true;
    const int average = SaveInt(chara.IsDriver() ? SAVEI_AVG_DRIVER_LEVEL : SAVEI_AVG_MECHANINC_LEVEL);
    const auto [low, high] = GetOfferLevelRange(average);
    const int drawn = Util::Random(high - low + 1);
    // A higher first level shifts the target up. With a range of 5 to 8, a draw of 2 and a first
    // level of 3, it is 5 + 2 + 3 - 1 = 9, cut off at LEVEL_MAX.
    const int target = std::min(low + drawn + chara.firstLevel_ - 1, Character::LEVEL_MAX);
    while (chara.level_ < target) {
        chara.LevelUp();
    }
    if (chara.tension_ == Character::TENSION_VERY_BAD) chara.AddTensionR(static_cast<float>(Util::Random(360)));
}

// Mixes heading markers and person ids in one array, so readers must ask IsHeading or IsPerson
// first. The order is kept within each trade, and a trade with nobody gets no heading. Candidates
// 7 (driver), 3 (mechanic) and 9 (driver) become ROW_DRIVERS, 7, 9, ROW_MECHANICS, 3.
Array<int> ArrangeRows(const std::vector<int>& candidates) {
    std::vector<int> drivers;
    std::vector<int> mechanics;
    for (int id : candidates) {
        (GetChara(id).IsDriver() ? drivers : mechanics).push_back(id);
    }
    std::vector<int> rows;
    if (!drivers.empty()) rows.push_back(ROW_DRIVERS);
    rows.insert(rows.end(), drivers.begin(), drivers.end());
    if (!mechanics.empty()) rows.push_back(ROW_MECHANICS);
    rows.insert(rows.end(), mechanics.begin(), mechanics.end());
    return Array<int>::From(rows);
}

String CountCandidates(int drivers, int mechanics) {
    String text = "";
    if (drivers > 0) text = LT("ﾄﾞﾗｲﾊﾞｰが <0>人", drivers);
    if (drivers > 0 && mechanics > 0) text = Concat(text, LT("と、"));
    if (mechanics > 0) text = Concat(text, LT("ﾒｶﾆｯｸが <0>人", mechanics));
    return text;
}

int CountDrivers(const std::vector<int>& candidates) {
    return static_cast<int>(std::ranges::count_if(candidates, [](int id) { return GetChara(id).IsDriver(); }));
}

/// Tells how many of the list's people are on the market.
void Announce(SubForm& form, const std::vector<int>& candidates) {
    const int drivers = CountDrivers(candidates);
    const int mechanics = static_cast<int>(candidates.size()) - drivers;
    if (mechanics > 0) ExecEventOnce(EVENT_MECHANICS_PER_CREW, Concat(app::GetMechanicMax()));
    // Either event having run before silences both.
    if (app::CheckAlreadyEvent(EVENT_CANDIDATES_FOUND) || app::CheckAlreadyEvent(EVENT_DRIVERS_FOUND)) return;
    const bool onlyDrivers = mechanics == 0 && form.arg1_ == OFFER_MECHANICS;
    // An empty list would announce applicants who are not there, and spend the one announcement that would tell
    // the real count once somebody applies.
    if (candidates.empty() && !onlyDrivers) return;
    app::ExecEvent(onlyDrivers ? EVENT_DRIVERS_FOUND : EVENT_CANDIDATES_FOUND, CountCandidates(drivers, mechanics));
}

// Uses the people in list1_ if the opener filled it, which must then hold plain ids without
// headings, and otherwise searches the market.
void TYPE_OFFERLIST_Init(SubForm& form) {
    std::vector<int> candidates;
    if (form.list1_) {
        candidates = std::vector<int>(form.list1_.begin(), form.list1_.end());
    } else {
        candidates = FindCandidates(form.arg1_);
    }
    for (int id : candidates) {
        DecideLevel(GetChara(id));
    }
    // Indexed by person id, not by row; ForgetNewMarks takes an entry above 0 to mean that the
    // person was on show.
    form.list3_ = Array<int>(App().characters_.Length());
    form.list1_ = Array<int>::From(candidates);
    if (form.arg1_ == OFFER_BOTH) {
        form.list1_ = ArrangeRows(candidates);
        // Row 0 is a heading when both trades are listed, so the cursor starts below it.
        form.select_ = 1;
    }
    form.tabs_ = MakeTabs(COLUMN_CONTRACT, form.list1_);
    Announce(form, candidates);
    app::ClearTouchGuide(TGUIDE_EMPLOY);
}

/// Those who were on show while the list was open are no longer new.
void ForgetNewMarks(const SubForm& form) {
    for (int id = 0; id < form.list3_.Length(); id++) {
        if (form.list3_[id] > 0 && App().characters_[id]) App().characters_[id]->new_ = false;
    }
    ExecEventOnce(EVENT_CANDIDATES_CHANGE);
}

// Takes out those who joined the player's team while the offer window was open, and puts the
// cursor on the person last shown there.
void KeepUnhired(SubForm& form, const SubForm& offer) {
    std::vector<int> rows;
    for (int row : form.list1_) {
        if (IsHeading(row) || GetChara(row).GetTeamId() != Character::PLAYER_TEAM) rows.push_back(row);
    }
    form.list1_ = Array<int>::From(rows);
    if (offer.list1_.Length() > 0) {
        const int shown = offer.list1_[std::clamp(offer.page_, 0, offer.list1_.Length() - 1)];
        const auto row = std::ranges::find(rows, shown);
        // With rows of a heading, 7 and 9, and 9 last shown, the cursor goes to row 2.
        if (row != rows.end()) form.select_ = static_cast<int>(row - rows.begin());
    }
    // There may be fewer rows than before; an empty list puts the cursor at 0.
    form.select_ = std::clamp(form.select_, 0, std::max(form.list1_.Length() - 1, 0));
    form.ScrollUpdate(form.list1_.Length(), LIST_ROWS_SHOWN);
}

// Needs at least one person in the rows, because a cursor on a heading falls back to
// candidates[0]. The offer window gets ids without headings, so its page counts people, not rows.
void OpenOffer(SubForm& form) {
    const Array<int> candidates = PeopleOf(form.list1_);
    const int selected = form.list1_[form.select_];
    SubForm& offer = OpenPersonWindow(form, TYPE_OFFER, candidates, IsPerson(selected) ? selected : candidates[0]);
    offer.value1_ = form.value1_;
    offer.list2_ = form.list3_;
    offer.arg1_ = form.arg1_;
    offer.arg3_ = form.arg3_;
    offer.group_ = form.group_;
}

}  // namespace

// A closed offer window is dealt with before any key is read. RESULT_HIRED closes this list too;
// another result keeps it open with its rows rebuilt.
bool UpdateOfferList(SubForm& form) {
    if (const Ref<SubForm> offer = TakeChild(form)) {
        if (offer->result_ != RESULT_HIRED) {
            KeepUnhired(form, *offer);
            return true;
        }
        ForgetNewMarks(form);
        return form.Pop();
    }
    MovePeopleListCursor(form);
    // The length check keeps OpenOffer from running on rows without a person.
    if (IsDecidePressed() && PeopleOf(form.list1_).Length() > 0) {
        OpenOffer(form);
    } else if (IsBackPressed()) {
        ForgetNewMarks(form);
        return form.Pop();
    }
    return true;
}

namespace {

// ---- The offer ----

struct Offer {
    /// The crew chosen for the shown candidate, while any lay-off to make room is settled.
    int crew = -1;
};

// Needs a list1_ that is not empty and a page_ inside it.
Character& GetCandidate(const SubForm& form) {
    return GetChara(form.list1_[form.page_]);
}

// Hiring the last of three people, at page 2, leaves two and moves the page to 1. Hiring an
// earlier one keeps the page number, which then shows the next person.
bool CloseAfterHire(SubForm& form, bool hiredDriver) {
    std::vector<int> left(form.list1_.begin(), form.list1_.end());
    std::erase(left, form.list1_[form.page_]);
    form.list1_ = Array<int>::From(left);
    form.page_ = std::min(form.page_, std::max(form.list1_.Length() - 1, 0));
    // The window closes when nobody is left, when arg3_ is 1, or when a drivers-only window has
    // hired its driver.
    if (form.list1_.Length() == 0 || form.arg3_ == 1 || (hiredDriver && form.arg1_ == OFFER_DRIVERS))
        return form.Pop(RESULT_HIRED);
    app::ExecEvent(EVENT_HIRE_MORE);
    return true;
}

bool Hire(SubForm& form, int crew) {
    // Taken before CloseAfterHire drops this person from the list, after which GetCandidate would
    // give somebody else.
    Character& candidate = GetCandidate(form);
    const bool driver = candidate.IsDriver();
    Employ(crew, candidate);
    return CloseAfterHire(form, driver);
}

// The lay-off window's result is the id of the person to go, which TakeOfferChild reads.
void MakeRoom(SubForm& form, const Array<int>& people) {
    SubForm& layoff = OpenChild(form, TYPE_LAYOFF);
    layoff.arg1_ = 1;
    layoff.list1_ = people;
    layoff.chara_ = App().characters_[form.list1_[form.page_]];
}

// Hires at once if the crew has a place, and otherwise opens a lay-off window and waits. The crew
// is kept in the state because TakeOfferChild finishes the hire in a later update. A driver_ of -1
// means the seat is free.
bool HireInto(SubForm& form, int crew) {
    form.value1_ = crew;
    form.State<Offer>().crew = crew;
    Character& candidate = GetCandidate(form);
    const Group& group = *App().groups_[crew];
    if (!candidate.IsDriver() && group.mechanic_.Size() == app::GetMechanicMax()) {
        app::ExecEvent(EVENT_CREW_FULL, candidate.name_);
        MakeRoom(form, group.mechanic_.ToArray());
    } else if (candidate.IsDriver() && group.driver_ != -1) {
        app::ExecEvent(EVENT_SEAT_TAKEN, Concat(candidate.name_, "\t", GetChara(group.driver_).name_));
        MakeRoom(form, Array<int>{group.driver_});
    } else {
        return Hire(form, crew);
    }
    return true;
}

// After a lay-off the hire goes straight into the remembered crew, while a newly chosen crew still
// goes through HireInto, as it may be full. A result below 0 leaves the offer as it was.
bool TakeOfferChild(SubForm& form, const SubForm& child) {
    if (child.type_ == TYPE_LAYOFF && child.result_ >= 0) {
        Layoff(GetChara(child.result_));
        return Hire(form, form.State<Offer>().crew);
    }
    if (child.type_ == TYPE_EMPROY_GROUP && child.result_ >= 0) return HireInto(form, child.result_);
    return true;
}

void ChooseCrew(SubForm& form) {
    // A window for one trade already has its crew in value1_; with both trades the crew is asked
    // for, unless there is just one.
    if (form.arg1_ != OFFER_BOTH) {
        HireInto(form, form.value1_);
    } else if (App().groups_.Length() == 1) {
        HireInto(form, 0);
    } else {
        app::ExecEvent(EVENT_CHOOSE_CREW, GetCandidate(form).name_);
        SubForm& crews = OpenChild(form, TYPE_EMPROY_GROUP);
        if (form.group_) crews.page_ = form.group_->id_;
    }
}

bool TYPE_OFFER_Update(SubForm& form) {
    if (const Ref<SubForm> child = TakeChild(form)) return TakeOfferChild(form, *child);
    // The page turns first, so the candidate, cost and keys below all concern the person now
    // shown.
    form.page_ = StepLeftRight(form.page_, form.list1_.Length());
    const Character& candidate = GetCandidate(form);
    const int cost = candidate.GetContractCost();
    // A negative cost is money the candidate brings, so -500 is announced as 500. This is told
    // once, and the keys wait for the next update.
    if (cost < 0 && !app::CheckAlreadyEvent(EVENT_PAYING_DRIVER)) {
        app::ExecEvent(EVENT_PAYING_DRIVER, Concat(candidate.name_, "\t", YEN(-cost)));
        return true;
    }
    if (IsBackPressed()) return form.Pop(SubForm::NO_RESULT);
    if (IsKeyPressed(Canvas::KEY_USER1)) {
        SaveInt(SAVEI_SKILL_TOUCH) = 1;
        OpenChild(form, TYPE_SKILL_INFO).chara_ = App().characters_[candidate.id_];
    } else if (IsDecidePressed()) {
        // Only a positive cost needs the money at hand; zero or less goes straight to the choice
        // of crew.
        if (cost > 0 && !app::CheckMoney(cost)) {
            form.Push(LT("お金が足りません"), ItemData::ID_MONEY, cost);
        } else {
            ChooseCrew(form);
        }
    }
    return true;
}

void TYPE_OFFER_Init(SubForm& /*form*/) {
    app::ClearTouchGuide(TGUIDE_EMPLOY);
}

}  // namespace

void RegisterOfferWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_OFFERLIST}, {.headedList = true});
    // The list shares its drawing and input with the member list; UpdateOfferList is the offer
    // branch of that input.
    windows.Add(TYPE_OFFERLIST,
                {.init = TYPE_OFFERLIST_Init, .draw = TYPE_MEMBERLIST_Draw, .update = TYPE_MEMBERLIST_Update});
    windows.Add(TYPE_OFFER, {.init = TYPE_OFFER_Init, .draw = TYPE_OFFER_Draw, .update = TYPE_OFFER_Update});
}

}  // namespace game
