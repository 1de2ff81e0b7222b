// BillingItem: an entry of the product catalogue.
#pragma once

#include "runtime/runtime.h"

namespace game {

struct BillingItem : Object {
    /// Medals that come with it may expire.
    static constexpr int FLAG_CONSUME = 1;
    /// It belongs to the game save.
    static constexpr int FLAG_GAMEONLY = 2;

    bool Check(int bit) const { return (flag & bit) != 0; }

    int id = 0;
    int flag = 0;
    String name = "";
    String productId = "";  ///< The provision type, "_" and the value text.
    String provisionType = "";
    String provisionValueS = "";
    int provisionValueI = 0;
    String orderId;
};

}  // namespace game
