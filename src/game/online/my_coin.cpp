/*
 * Sets the limits of this game's wallet and hands its operations to the staff code as a table of
 * calls.
 */
#include "game/online/my_coin.h"

#include "framework/base/config.h"
#include "framework/text/language.h"
#include "game/staff/wallet_calls.h"
#include "game/subwindow/window_families.h"

namespace game {

MyCoin::MyCoin() {
    COIN_MAX = NO_LIMIT;
    // On other platforms and in other languages, EXPIRE_DAYS keeps the value that the base class
    // gave it.
    if (Config::APPLI_TYPE == Config::APPLITYPE_ANDROID && Language::Japanese()) EXPIRE_DAYS = 180;
}

void InstallWallet() {
    app::GetWalletCallsToInstall() = {
        .getCoin = [] { return MyCoin::GetInstance().GetCoin(); },
        .addCoin = [](int add, int logType,
                      const Array<int>& logParams) { MyCoin::GetInstance().AddCoin(add, logType, logParams); },
        .addBoughtCoin =
            [](int add, const Ref<BillingItem>& item, int logType, const Array<int>& logParams) {
                MyCoin::GetInstance().AddCoin(add, item, logType, logParams);
            },
        .useCoin = [](int sub, int logType,
                      const Array<int>& logParams) { MyCoin::GetInstance().UseCoin(sub, logType, logParams); }};
}

}  // namespace game
