/*
 * Keeps one shared table of wallet functions and fills the window registry before readers get it.
 */
#include "game/staff/wallet_calls.h"

#include "game/subwindow/window_registry.h"

namespace game::app {

const WalletCalls& GetWalletCalls() {
    WindowRegistry::GetInstance();
    return GetWalletCallsToInstall();
}

WalletCalls& GetWalletCallsToInstall() {
    static WalletCalls calls;
    return calls;
}

}  // namespace game::app
