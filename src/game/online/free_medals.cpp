/*
 * Plain forwarders to the install and offerwall forms, so that callers can open them without
 * including the headers of those forms.
 */
#include "game/online/free_medals.h"

#include "game/online/install_form.h"
#include "game/online/vemrol_form.h"

namespace game {

Ref<FormBase> MakeInstallBonusForm() {
    return Make<InstallForm>(InstallForm::TYPE_INSTALL_BONUS);
}

void ShowOfferwall() {
    VemrolForm::ShowOfferwall();
}

void ShowFreeMovie() {
    VemrolForm::ShowFreeMovie();
}

void ShowCurrencySale(const String& value) {
    VemrolForm::ShowCurrencySale(value);
}

bool AcquireBalance() {
    return VemrolForm::AcquireBalance();
}

}  // namespace game
