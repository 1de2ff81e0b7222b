// TrophyManagementForm: the debug screen that unlocks and resets achievements.
#pragma once

#include "framework/app/form_base.h"

namespace quorvel {

class TrophyManagementForm : public FormBase {
public:
    TrophyManagementForm();
};

}  // namespace quorvel
