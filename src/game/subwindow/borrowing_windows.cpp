// The windows that run on the hooks of another type, which tell the two apart by `type_`.

#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

template <int Lender>
WindowHooks Borrow() {
    return WindowRegistry::GetInstance().GetWindow(Lender).hooks;
}

/// A lender's family is registered only when a window needs it, so each hook is looked up when it is called.
template <int Lender>
void InitAs(SubForm& form) {
    if (const auto init = Borrow<Lender>().init) init(form);
}

template <int Lender>
void DrawAs(SubForm& form, Graphics& g) {
    Borrow<Lender>().draw(form, g);
}

template <int Lender>
bool UpdateAs(SubForm& form) {
    return Borrow<Lender>().update(form);
}

template <int Lender>
constexpr WindowHooks HooksOf(WindowRegistry::Step init = InitAs<Lender>) {
    return {.init = init, .draw = DrawAs<Lender>, .update = UpdateAs<Lender>};
}

/// The lender's family takes the result of the search, so it is registered first.
void SearchOpponents(SubForm& form) {
    Borrow<TYPE_ENTRY_RACE>();
    form.select_ = 0;
    form.ThreadStart(SubForm::THMODE_MATCHRACE_SEARCH2);
}

void TYPE_LEVELUP_Init(SubForm& form) {
    form.page_ = -1;
    NextLevelUp(form);
}

}  // namespace

void RegisterBorrowingWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_LEVELUP}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.AddTraits({TYPE_MATCHRACE_REVANGE}, {.labels = {SOFT_RANKING, SOFT_MODORU}});
    windows.AddTraits({TYPE_ASSIGN_CHANGE},
                      {.labels = {SOFT_NONE, SOFT_CANCEL}, .headedList = true, .rowClearsSelect2 = true});
    windows.Add(TYPE_ASSIGN_CHANGE, HooksOf<TYPE_MEMBERLIST>());
    windows.Add({TYPE_MATCHRACE_ENTRY, TYPE_MATCHRACE_REVANGE}, HooksOf<TYPE_ENTRY_RACE>(SearchOpponents));
    windows.Add(TYPE_LEVELUP, HooksOf<TYPE_TRAINING>(TYPE_LEVELUP_Init));
}

}  // namespace game
