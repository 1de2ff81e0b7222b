// GameoverForm: asks the player of a console, where a program cannot end itself, to restart. It never closes.
#pragma once

#include "framework/platform/library_form_base.h"

namespace quorvel {

class GameoverForm : public LibraryFormBase {
public:
    static constexpr int FRAME_MAX = 24;

    GameoverForm() : LibraryFormBase(FORMID_GAMEOVER) {}

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;

private:
    int frame_ = 0;
};

}  // namespace quorvel
