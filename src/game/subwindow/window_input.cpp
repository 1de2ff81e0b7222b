/*
 * Turns key states into menu movement, and carries a yes-or-no question from its opening to its
 * answer through the form's `dialog_`. A hook calls Ask once, then calls TakeAnswer in later
 * updates. The stepping functions all end in StepByKeys, which wraps round at both ends.
 */
#include "game/subwindow/window_input.h"

#include "framework/base/config.h"
#include "game/core/soft_labels.h"
#include "game/screen/form_text.h"
#include "game/subwindow/sub_form.h"

namespace game {

bool IsBackPressed() {
    return app::IsPushSoftLabel(SOFT_MODORU);
}

bool IsHurryHeld() {
    return Config::DEBUG_CMD && Canvas::GetInstance().CheckKeyState(Canvas::KEY_6);
}

int StepByKeys(int value, int count, int backwardKey, int forwardKey) {
    if (count < 1) return value;
    // Adding `count` - 1 instead of subtracting 1 keeps the remainder from going negative: from 0
    // of 5 it gives 4.
    if (IsKeyRepeated(backwardKey)) value = (value + count - 1) % count;
    if (IsKeyRepeated(forwardKey)) value = (value + 1) % count;
    return value;
}

int StepUpDown(int value, int count) {
    return StepByKeys(value, count, Canvas::KEY_UP, Canvas::KEY_DOWN);
}

int StepLeftRight(int value, int count) {
    return StepByKeys(value, count, Canvas::KEY_LEFT, Canvas::KEY_RIGHT);
}

void Ask(MyFormBase& form, const String& question, int defaultAnswer) {
    form.dialog_ = SubForm::MakeDialog(question, SubForm::BUTTONSTR_HAI_IIE, defaultAnswer);
    form.Push(form.dialog_);
}

std::optional<int> TakeAnswer(MyFormBase& form) {
    if (!form.dialog_) return std::nullopt;
    // The form forgets the dialog as the result is read, so each answer is taken once.
    return std::exchange(form.dialog_, nullptr)->result_;
}

Ref<TouchComponent> AddTouchRect(Graphics& g, int id, const Rect& area, int value, Ref<TouchOption> option) {
    return GameView::AddTouch(g, id, area.X, area.Y, area.Width, area.Height, value, std::move(option));
}

}  // namespace game
