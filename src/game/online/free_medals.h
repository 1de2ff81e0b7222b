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
void ShowFreeMovie();
/// `value` is that of the notification which announced the sale.
void ShowCurrencySale(const String& value);

/// True when medals wait at the offerwall, and the window that collects them has been opened.
bool AcquireBalance();

}  // namespace game
