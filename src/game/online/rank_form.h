// RankForm: the net ranking of play scores.
#pragma once

#include <optional>

#include "game/screen/my_form_base.h"
#include "runtime/runtime.h"

namespace game {

class RankForm : public MyFormBase {
public:
    static constexpr int OPEN_MY_RANK = 0;
    static constexpr int OPEN_FIRST_BOARD = 1;
    static constexpr int OPEN_SECOND_BOARD = 2;

    struct Argument {
        int open = OPEN_MY_RANK;
        Bytes reply;  ///< That of the score's registration, for `OPEN_MY_RANK`; may be null.
    };

    RankForm();

    std::optional<Argument> arg_;  ///< Without one, the form opens at its top menu.
};

}  // namespace game
