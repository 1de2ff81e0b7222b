/*
 * Sets the rates and the name of the install bonus, and pays it out in medals. A bonus is reported
 * in a window and provisioned straight away, without waiting for that window to close.
 */
#include "game/online/my_install.h"

#include "framework/app/form_manager_base.h"
#include "game/online/my_coin.h"
#include "game/online/quorvel_text.h"
#include "game/staff/economy.h"
#include "game/subwindow/sub_form.h"

namespace game {

Array<Array<int>> MyInstall::GetBonusItemRateTable() const {
    if (LAYOUT_ID == LAYOUT_QUORVEL_POINT_TASTE) return {Array<int>{2}};
    return {{0, 1000}, {100, 300}};
}

void MyInstall::Init() {
    InstallManager::Init();
    BONUS_NAME = QuorvelText::LT("メダル");
    BONUS_MAX = 9999;
}

bool MyInstall::ExecuteApplyBonus(Ref<BonusItem> item) {
    const auto report = Make<SubForm>(TYPE_RECEIVED_INSTALLBONUS);
    report->value1_ = item->bonusValue_;
    FormManagerBase::GetInstance()->Push(report);
    Provisioning(std::move(item));
    return true;
}

void MyInstall::Provisioning(Ref<BonusItem> item) {
    {
        MyCoin& wallet = MyCoin::GetInstance();
        // The wallet's cap is lifted so that the bonus is paid in full. The old cap returns at the
        // end of this block, even if AddMedal throws, and before the base class takes over.
        const Finally restoreCap([&wallet, cap = wallet.COIN_MAX] { wallet.COIN_MAX = cap; });
        wallet.COIN_MAX = MyCoin::NO_LIMIT;
        app::AddMedal(item->bonusValue_, MyCoin::LOGTYPE_NET, Array<int>(0));
    }
    InstallManager::Provisioning(std::move(item));
}

}  // namespace game
