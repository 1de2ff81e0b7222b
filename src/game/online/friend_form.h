// The friend screen.
#pragma once

#include <optional>

#include "framework/base/rect.h"
#include "runtime/runtime.h"

namespace quorvel {
class FormBase;
class Graphics;
}  // namespace quorvel

namespace game {

class Friend;

// Its ways in. The caller pushes what they make.
Ref<FormBase> MakeFriendNameForm();
Ref<FormBase> MakeFriendListForm();
Ref<FormBase> MakeFriendApplyForm(Ref<Friend> person);
Ref<FormBase> MakeNewFriendBonusForm();
/// Offers the medals for friends who have risen in rank.
Ref<FormBase> MakePlayBonusForm();

/// The title screen's panel that suggests a stranger. Returns where it can be touched, if it was drawn, by value in
/// place of a shared `drawRandomFriend_result`.
std::optional<Rect> DrawRandomFriend(Graphics& g, int center, int top);

}  // namespace game
