// The draws behind random prizes, which grow with the team's success.
#pragma once

#include <array>

#include "runtime/runtime.h"

namespace game {
class DataPack;
class ItemData;
class PartsData;
}  // namespace game

namespace game::app {

/// A prize for one of the `ItemData::RANDOM_` ids, or null. Its first option is the count or amount.
Ref<DataPack> GetRandomItem(int randomId);

/// The same `num` times over, as a thing that can be handed out; unless `rare`, rare goods are drawn again.
Ref<DataPack> MakeRandomItem(int randomId, int num, bool rare);

/// `weak` lowers the level of the draw by up to 40 percent; `lottery` and `premium` change nothing.
Ref<ItemData> RandomChoiceEgg(bool lottery, bool premium, bool weak, bool superEgg);
Ref<ItemData> RandomChoiceBook(bool lottery, bool premium, bool weak);
Ref<ItemData> RandomChoiceSeed(bool lottery, bool premium);
Ref<ItemData> RandomChoiceMaterial(bool lottery, bool premium);

/// An ingot: {item id, count}.
std::array<int, 2> RandomChoiceCashItem(bool weak);

/// A lottery model or else a found one, of the type or, for -1, of any; null when there is none.
Ref<PartsData> RandomChoiceParts(int partsType, bool lottery, bool premium);

/// Luck adds less than `bonus` percent.
int RandomChoicePoint(int bonus);
int RandomChoiceMedal(int bonus);
int64_t RandomChoiceMoney(int bonus);

}  // namespace game::app
