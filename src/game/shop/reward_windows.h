// What the reward windows do with the prizes that they show.
#pragma once

#include <vector>

#include "game/shop/prize_cards.h"

namespace game {

/// The rows that show the fans' presents: one for each giver and item, with their counts added up. The rows hold
/// copies, so the presents themselves stay as they are.
std::vector<PrizeRow> GroupGifts(const Vector<AudienceGift>& gifts);

/// Puts a part, a kit, or an item in the number of its first option (1 without one) into the warehouse.
void StoreReward(const DataPack& prize);

}  // namespace game
