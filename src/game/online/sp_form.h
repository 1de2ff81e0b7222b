// SpForm: sends saves and error information to support.
#pragma once

#include "game/screen/my_form_base.h"

namespace game {

class SpForm : public MyFormBase {
public:
    SpForm() : MyFormBase(FORMID_RANK) {}

    /// Replaces all forms by this one.
    static bool Show(std::exception_ptr th, bool bootFailed);
};

}  // namespace game
