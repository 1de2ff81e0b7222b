// MyInstall: this game's rates for the club app's bonus, which it pays in medals.
#pragma once

#include "game/online/install_manager.h"
#include "game/online/single.h"

namespace game {

class MyInstall : public InstallManager, public Single<MyInstall> {
public:
    Array<Array<int>> GetBonusItemRateTable() const override;
    void Init() override;
    bool ExecuteApplyBonus(Ref<BonusItem> item) override;
    void Provisioning(Ref<BonusItem> item) override;
};

}  // namespace game
