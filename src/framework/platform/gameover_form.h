// GameoverForm: asks the player of a console to restart.
#pragma once

#include "framework/app/form_base.h"

namespace quorvel {

class GameoverForm : public FormBase {
public:
    GameoverForm();
};

}  // namespace quorvel
