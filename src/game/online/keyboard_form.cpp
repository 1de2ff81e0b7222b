/*
 * Runs a blocking text prompt from the form's first update, records the outcome in public fields,
 * and pops the form so that whoever pushed it can read the answer.
 */
#include "game/online/keyboard_form.h"

#include "framework/app/canvas.h"
#include "game/core/soft_labels.h"
#include "game/screen/text_panels.h"

namespace game {

Ref<KeyboardForm> KeyboardForm::MakeKeyboardForm(int inputID, const String& title, const String& text, int maxLength) {
    const auto form = Make<KeyboardForm>();
    form->inputID_ = inputID;
    form->title_ = title;
    form->text_ = text;
    form->maxLength_ = maxLength;
    return form;
}

bool KeyboardForm::Init() {
    MyFormBase::Init();
    frame_ = 0;
    SetSoftLabel(SOFT_NONE, SOFT_NONE, NO_LABEL, NO_LABEL);
    return true;
}

bool KeyboardForm::Update() {
    frame_ = NextCount(frame_);
    const String entered = Make<MainPanel>(title_, text_, maxLength_)->Show(Canvas::GetInstance());
    // Only null means the player went back; an empty entry still counts as a change.
    isChange_ = !entered.IsNull();
    resultText_ = isChange_ ? entered : text_;
    return Pop();
}

}  // namespace game
