// What the keys do in the lists of the team's people, in the transfer and in the registration for a course.
#include <algorithm>

#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/soft_labels.h"
#include "game/core/sounds.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/people_list.h"
#include "game/staff/staff.h"
#include "game/staff/staff_windows.h"
#include "game/subwindow/shared_hooks.h"

namespace game {
namespace {

using namespace car_windows;
using namespace staff_windows;

constexpr int COMMAND_START = 1;

// ---- The transfer ----

bool HasOverfullCrew(SubForm& form) {
    // The counts come from the crews chosen in the list, not from the crews as they stand, so a
    // transfer is checked before it is applied. Exactly GetMechanicMax() mechanics still pass; a
    // second driver does not.
    for (const auto& [drivers, others] : GetGroupAssignInfo(form)) {
        if (drivers > 1 || others > app::GetMechanicMax()) return true;
    }
    return false;
}

// Moving somebody away and back again leaves the choice equal to GetGroup(), so it counts as no
// change and FinishTransfer closes without a question.
bool ChangesAnybody(const SubForm& form) {
    for (int row = 0; row < form.list1_.Length(); row++) {
        if (IsPerson(form.list1_[row]) && form.list2_[row] != GetChara(form.list1_[row]).GetGroup()) return true;
    }
    return false;
}

// Empties the crews first and then refills them from the rows, so the order of the loops matters.
// It expects a choice that HasOverfullCrew has passed: with two drivers for one crew, the later
// row would overwrite the earlier.
void ApplyTransfer(SubForm& form) {
    for (const Ref<Group>& crew : App().groups_) {
        crew->driver_ = -1;
        crew->mechanic_.Clear();
    }
    for (int row = 0; row < form.list1_.Length(); row++) {
        const int crew = form.list2_[row];
        if (crew == -1 || !IsPerson(form.list1_[row])) continue;
        Group& group = *App().groups_[crew];
        if (GetChara(form.list1_[row]).IsDriver()) {
            group.driver_ = form.list1_[row];
        } else {
            group.mechanic_.Add(form.list1_[row]);
        }
    }
    // Work is cancelled after the refill, because before it the crews have just been emptied and
    // would lose work that they keep.
    for (const Ref<Group>& crew : App().groups_) {
        if (crew->GetMemberNum() == 0 && crew->mecWork_ != Group::MECWORK_NOTHING) crew->CancelWork();
    }
}

// Two kinds of child come back here. A person's window may have been paged to somebody else, so
// the cursor moves to the person it showed last. Otherwise the child is the question pushed by
// FinishTransfer, and the choice is applied on ANSWER_YES.
bool TakeTransferChild(SubForm& form, const Ref<SubForm>& child) {
    if (child->type_ == TYPE_MEMBER) {
        const int shown = child->list1_[child->page_];
        const auto row = std::ranges::find(form.list1_, shown);
        if (row != form.list1_.end()) form.select_ = static_cast<int>(row - form.list1_.begin());
        form.ScrollUpdate(form.list1_.Length(), LIST_ROWS_SHOWN);
        return true;
    }
    if (child->result_ != ANSWER_YES) return true;
    ApplyTransfer(form);
    return form.Pop(1);
}

bool FinishTransfer(SubForm& form) {
    if (HasOverfullCrew(form)) return true;
    if (!ChangesAnybody(form)) return form.Pop(SubForm::NO_RESULT);
    form.Push(LT("人事異動を実施します"), SubForm::BUTTONSTR_HAI_IIE);
    return true;
}

// ---- The registration for a course ----

void AdvanceFlights(SubForm& form) {
    std::vector<CourseFlight>& flights = form.State<CourseRegistration>().flights;
    for (CourseFlight& flight : flights) {
        flight.frame++;
    }
    // A new flight has length 0 until DrawFlight measures its path, so the length test keeps it
    // from ending before it has been drawn.
    std::erase_if(flights,
                  [](const CourseFlight& flight) { return flight.length > 0 && flight.frame >= flight.length; });
}

void Register(SubForm& form, int row) {
    const int chara = form.list1_[row];
    // A mechanic who is chosen again keeps their one place: a second would be paid for and taught twice over.
    if (!IsPerson(chara) || std::ranges::find(form.list2_, chara) != form.list2_.end()) return;
    const auto empty = std::ranges::find(form.list2_, -1);
    // With all places taken, the newcomer replaces the last one: places 5, 7, 9 become 5, 7, 4
    // when person 4 is chosen.
    const int slot =
        empty == form.list2_.end() ? form.list2_.Length() - 1 : static_cast<int>(empty - form.list2_.begin());
    form.list2_[slot] = chara;
    app::PlaySe(RESSOUND_LOCK);
    std::vector<CourseFlight>& flights = form.State<CourseRegistration>().flights;
    // A face still on its way to this place is dropped, or the person just replaced would go on
    // flying there.
    std::erase_if(flights, [slot](const CourseFlight& flight) { return flight.slot == slot; });
    flights.push_back({.chara = chara, .row = row - form.scrollValue_, .slot = slot});
}

// Nobody registered gives a price of 0 and leads to the hint instead of a start. The count is
// widened before the multiplication so that the product is computed in 64 bits.
bool StartCourse(SubForm& form) {
    const int registered = static_cast<int>(std::ranges::count_if(form.list2_, IsPerson));
    const int64_t price = static_cast<int64_t>(registered) * form.building_->GetTrainingCost();
    if (!app::CheckMoney(price)) {
        form.Push(LT("お金が足りません"), ItemData::ID_MONEY, price);
    } else if (price > 0) {
        return form.Pop(1);
    } else {
        form.Push(LT("メカニックをタッチして\n登録しましょう"));
    }
    return true;
}

bool UpdateCourse(SubForm& form) {
    CourseRegistration& course = form.State<CourseRegistration>();
    if (IsDecidePressed()) {
        if (form.select2_ == COMMAND_START) return StartCourse(form);
        Register(form, form.select_);
    } else if (app::IsPushSoftLabel(SOFT_RESET)) {
        std::ranges::fill(form.list2_, -1);
        course.flights.clear();
        app::PlaySe(RESSOUND_UNLOCK);
    } else if (IsBackPressed()) {
        return form.Pop(SubForm::NO_RESULT);
    }
    return true;
}

// ---- The lists ----

bool Choose(SubForm& form) {
    const int entry = form.list1_[form.select_];
    if (entry == ROW_NO_DRIVER || entry == ROW_FREE_MECHANIC) {
        SubForm& offers = car_windows::OpenChild(form, TYPE_OFFERLIST);
        offers.value1_ = form.arg1_;
        offers.arg1_ = entry == ROW_NO_DRIVER ? OFFER_DRIVERS : OFFER_MECHANICS;
        form.dialog_ = nullptr;
        return form.Pop();
    }
    if (!IsPerson(entry)) return true;
    const int type = form.arg2_ == 2 ? TYPE_LAYOFF : TYPE_MEMBER;
    OpenPersonWindow(form, type, PeopleOf(form.list1_), entry);
    // The transfer stays open under the person's window, as its choices in list2_ are not applied
    // yet; the other lists close.
    if (form.type_ == TYPE_ASSIGN_CHANGE) return true;
    form.dialog_ = nullptr;
    return form.Pop();
}

}  // namespace

void MovePeopleListCursor(SubForm& form) {
    if (form.tabs_) form.page_ = StepLeftRight(form.page_, form.tabs_.Length());
    // An empty list has to leave here: the clamp below would get an upper bound of -1, under its
    // lower bound.
    if (!form.list1_ || form.list1_.Length() == 0) return;
    form.select_ = StepOverHeadings(form.list1_, std::clamp(form.select_, 0, form.list1_.Length() - 1));
    form.ScrollUpdate(form.list1_.Length(), LIST_ROWS_SHOWN);
    // Row 1 is the first one below an opening heading, so scrolling to the top brings that heading
    // back into view.
    if (form.select_ == 1) form.scrollValue_ = 0;
}

bool TYPE_MEMBERLIST_Update(SubForm& form) {
    if (form.type_ == TYPE_OFFERLIST) return UpdateOfferList(form);
    // Flights advance before the child is looked at, so they go on even in a frame that returns
    // early.
    if (form.type_ == TYPE_MEC_TRAINING_MEMBER) AdvanceFlights(form);
    if (const Ref<SubForm> child = TakeChild(form)) {
        return form.type_ != TYPE_ASSIGN_CHANGE || TakeTransferChild(form, child);
    }
    MovePeopleListCursor(form);
    if (form.type_ == TYPE_MEC_TRAINING_MEMBER) return UpdateCourse(form);
    if (form.type_ == TYPE_ASSIGN_CHANGE) {
        if (IsKeyPressed(Canvas::KEY_USER1)) return FinishTransfer(form);
        if (app::IsPushSoftLabel(SOFT_CANCEL)) return form.Pop(SubForm::NO_RESULT);
    }
    if (IsDecidePressed() && form.list1_.Length() > 0) return Choose(form);
    if (form.type_ == TYPE_MEMBERLIST && IsBackPressed()) return form.Pop();
    return true;
}

}  // namespace game
