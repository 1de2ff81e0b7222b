// What the hooks of most windows ask of the keys, the touch screen and the dialogs that they opened.
#pragma once

#include <optional>

#include "framework/app/canvas.h"
#include "framework/app/touch_component.h"
#include "framework/app/touch_event.h"
#include "framework/base/rect.h"
#include "game/screen/game_view.h"
#include "runtime/runtime.h"

namespace game {

class MyFormBase;
class SubForm;

/// The first button of a dialog.
inline constexpr int ANSWER_YES = 0;
inline constexpr int ANSWER_NO = 1;

inline bool IsKeyPressed(int key) {
    return Canvas::GetInstance().CheckKeyPulse(key);
}
inline bool IsKeyRepeated(int key) {
    return Canvas::GetInstance().CheckKeyRepeat(key);
}
inline bool IsDecidePressed() {
    return IsKeyPressed(Canvas::KEY_SELECT);
}
bool IsBackPressed();
/// The developers' key that hurries through talks and scenes.
bool IsHurryHeld();

// `value` after the repeating keys have moved it round 0 to `count` - 1; it stays when there is nothing to choose.
int StepUpDown(int value, int count);
int StepLeftRight(int value, int count);
int StepByKeys(int value, int count, int backwardKey, int forwardKey);

/// Opens a question of yes or no, and keeps it in the form's `dialog_`.
void Ask(MyFormBase& form, const String& question, int defaultAnswer = ANSWER_YES);
/// The result of the dialog in `dialog_`, which is then forgotten; nothing when there is none.
std::optional<int> TakeAnswer(MyFormBase& form);

/// The number in the lower half of a touch value.
constexpr int GetValueIndex(int value) {
    return value & ~GameView::VALUE_TYPE_MASK;
}

/// A touch handler for `WindowRegistry::AddTouch` that acts on one kind of event, and leaves every event to the game
/// view as well.
template <int KIND, void (*ACT)(SubForm& form, int value)>
bool OnTouch(SubForm& form, TouchEvent& e) {
    if (e.type == KIND) ACT(form, e.component->value);
    return true;
}

Ref<TouchComponent> AddTouchRect(Graphics& g, int id, const Rect& area, int value = 0,
                                 Ref<TouchOption> option = nullptr);

}  // namespace game
