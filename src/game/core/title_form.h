// TitleForm: the title screen, which also boots the game.
#pragma once

#include "game/screen/my_form_base.h"

namespace game {

class TitleForm : public MyFormBase {
public:
    TitleForm();

    /// Loading is over, and the menu is on show.
    bool IsMenu() const;
    /// One step of the animation.
    void Frame();
};

}  // namespace game
