// Questions about the stack of forms and its pop-up windows.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class FormBase;
}

namespace game {
class SubForm;
}

namespace game::app {

bool IsTopForm(const FormBase& form);
bool IsTopForm(int subFormType);
bool IsContainsForm(int subFormType);

/// The lowest window of that type, or null.
Ref<SubForm> GetSubForm(int type);

bool IsTopMenu();
bool IsContainsMenu();
bool RemoveAllMenuForms();

/// Opens a form directly above the current one.
bool Push(Ref<FormBase> form);

}  // namespace game::app
