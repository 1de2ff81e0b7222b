// What the team's medals ask of the wallet, which lies in a folder above them. The wallet installs the calls as the
// window registry fills; asking for them fills the registry first, so they are never inert.
#pragma once

#include "runtime/runtime.h"

namespace game {
struct BillingItem;
}

namespace game::app {

/// What the wallet installs: its balance, medals given or bought, and a payment.
struct WalletCalls {
    int (*getCoin)() = nullptr;
    void (*addCoin)(int add, int logType, const Array<int>& logParams) = nullptr;
    void (*addBoughtCoin)(int add, const Ref<BillingItem>& item, int logType, const Array<int>& logParams) = nullptr;
    void (*useCoin)(int sub, int logType, const Array<int>& logParams) = nullptr;
};

/// The calls, with the registry filled first.
const WalletCalls& GetWalletCalls();

/// For the installer alone: the calls, without filling the registry.
WalletCalls& GetWalletCallsToInstall();

}  // namespace game::app
