// MyBilling: how this game shows and grants what is delivered.
#pragma once

#include "game/online/billing_manager.h"
#include "game/online/single.h"

namespace game {

class ItemData;

class MyBilling : public BillingManager, public Single<MyBilling> {
public:
    /// What a "bonus" product adds to its medals.
    static constexpr int BONUS_MEDAL = 400;

    /// An announced task goes to a `TYPE_RECEIVED_MARKET` window, which calls `Provisioning` as it closes.
    bool ExecuteApplyTask(Ref<ApplyTask> task) override;
    void Provisioning(Ref<ApplyTask> task) override;
    void Cancel(Ref<ApplyTask> task) override;
    bool CheckPlayingGame() override;
};

namespace app {

/// The shop item that stands for a product, one on sale before any other; null when there is none.
Ref<ItemData> SearchProductItem(const String& productId);

}  // namespace app
}  // namespace game
