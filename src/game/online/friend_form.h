// The friend screen.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class FormBase;
}

namespace game {

class Friend;

// Its ways in. The caller pushes what they make.
Ref<FormBase> MakeFriendNameForm();
Ref<FormBase> MakeFriendListForm();
Ref<FormBase> MakeFriendApplyForm(Ref<Friend> person);
Ref<FormBase> MakeNewFriendBonusForm();

}  // namespace game
