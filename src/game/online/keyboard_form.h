// KeyboardForm: asks for one line of text, and keeps the answer for the form that pushed it.
#pragma once

#include "game/screen/my_form_base.h"

namespace game {

inline constexpr int FORMID_KEYBOARD = 910;

class KeyboardForm : public MyFormBase {
public:
    KeyboardForm() : MyFormBase(FORMID_KEYBOARD) {}

    /// `inputID` is the caller's own tag for the question.
    static Ref<KeyboardForm> MakeKeyboardForm(int inputID, const String& title, const String& text, int maxLength);

    bool Init() override;
    /// Blocks while the player types, then closes the form.
    bool Update() override;

    int inputID_ = -1;
    String resultText_;      ///< The default text if the player went back; null until the form has run.
    bool isChange_ = false;  ///< The player confirmed an entry.

private:
    int frame_ = 0;  ///< Updates since `Init`.
    String title_;
    String text_;
    int maxLength_ = 0;
};

}  // namespace game
