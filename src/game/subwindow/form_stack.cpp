/*
 * Answers questions about the open forms held by `FormManager`, and pushes or removes forms there.
 * The searches share one template that walks up from the lowest form, so they differ only in the
 * test they pass. A form that is not a `SubForm` counts neither as a window of some type nor as a
 * menu.
 */
#include "game/core/form_stack.h"

#include "game/screen/form_manager.h"
#include "game/subwindow/sub_form.h"

namespace game::app {
namespace {

bool IsWindowOfType(const Ref<FormBase>& form, int type) {
    const Ref<SubForm> window = As<SubForm>(form);
    return window && window->type_ == type;
}

bool IsMenu(const Ref<FormBase>& form) {
    const Ref<SubForm> window = As<SubForm>(form);
    return window && window->IsMenu();
}

/// The lowest form that passes the test, or null.
template <class Test>
Ref<FormBase> FindForm(Test test) {
    const FormManager& forms = FormManager::GetInstance();
    for (int index = 0; index < forms.GetFormsNum(); index++) {
        if (test(forms.GetForm(index))) return forms.GetForm(index);
    }
    return nullptr;
}

}  // namespace

// Compares addresses, so a second window of the same type on top does not count as this one.
bool IsTopForm(const FormBase& form) {
    return FormManager::GetInstance().GetTopForm() == &form;
}

bool IsTopForm(int subFormType) {
    return IsWindowOfType(FormManager::GetInstance().GetTopForm(), subFormType);
}

bool IsContainsForm(int subFormType) {
    return GetSubForm(subFormType) != nullptr;
}

Ref<SubForm> GetSubForm(int type) {
    return As<SubForm>(FindForm([&](const Ref<FormBase>& form) { return IsWindowOfType(form, type); }));
}

bool IsTopMenu() {
    return IsMenu(FormManager::GetInstance().GetTopForm());
}

bool IsContainsMenu() {
    return FindForm(IsMenu) != nullptr;
}

bool RemoveAllMenuForms() {
    FormManager& forms = FormManager::GetInstance();
    // Goes from the top down, so that a removal shifts only forms already visited.
    for (int index = forms.GetFormsNum() - 1; index >= 0; index--) {
        if (IsMenu(forms.GetForm(index))) forms.Pop(forms.GetForm(index));
    }
    return true;
}

bool Push(Ref<FormBase> form) {
    FormManager& forms = FormManager::GetInstance();
    return forms.Push(forms.GetCurrentForm(), std::move(form));
}

}  // namespace game::app
