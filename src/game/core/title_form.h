// TitleForm: the title screen, which also boots the game.
#pragma once

#include "game/screen/my_form_base.h"

namespace game {

class TitleForm : public MyFormBase {
public:
    TitleForm();
};

}  // namespace game
