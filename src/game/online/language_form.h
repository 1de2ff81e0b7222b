// LanguageForm: lets the player choose and download a language.
#pragma once

#include <functional>

#include "game/screen/my_form_base.h"

namespace game {

class LanguageForm : public MyFormBase {
public:
    LanguageForm();

    /// The button that opens the form, in the corner that `anchor` names. `callback` runs after a change of language.
    static void DrawButton(Graphics& g, std::function<void()> callback, int anchor);
    /// False when the touch was that button's.
    static bool OnButtonTouch(TouchEvent& e);
};

}  // namespace game
