// A short cut to the top of the form stack for input code, which also runs before there is a stack.
#pragma once

#include "framework/app/form_manager_base.h"

namespace quorvel {

/// Null without a form manager or without forms.
inline Ref<FormBase> TopFormOrNull() {
    const Ref<FormManagerBase> forms = FormManagerBase::GetInstance();
    return forms ? forms->GetTopForm() : nullptr;
}

/// The form whose hook is running, else the top one.
inline Ref<FormBase> CurrentFormOrNull() {
    const Ref<FormManagerBase> forms = FormManagerBase::GetInstance();
    return forms ? forms->GetCurrentForm() : nullptr;
}

}  // namespace quorvel
