// The ways to medals that lead outside the game.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class FormBase;
}

namespace game {

/// The screen that asks the club app for its daily bonus. The caller pushes it.
Ref<FormBase> MakeInstallBonusForm();

void ShowOfferwall();

}  // namespace game
