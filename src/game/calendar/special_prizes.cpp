// The prizes of generated races, which grow with the strength of their field.
#include "game/calendar/entries.h"
#include "game/cars/element_code.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/util.h"

namespace game::app {
namespace {

enum class Kind { Egg, Ingot, Book, Points, Nitro, Fuel, Medals };

constexpr int WEAKEST_FIELD = 70;

/// How much stronger than the weakest a field is when it reaches the end of a list of items.
constexpr int LIST_SPAN = 830;
constexpr int MOST_ITEMS = 3;
constexpr int MEDAL_PRIZE = 25;

Kind DrawKind(const Ref<EntryData>& week) {
    const auto drawn = static_cast<Kind>(Util::RandomChoice(Array<int>{30, 10, 10, 20, 5}));
    switch (week ? week->id_ : -1) {
        case EntryData::ID_EXP_RACE:
            return Kind::Book;
        case EntryData::ID_EGG_RACE:
            return Kind::Egg;
        case EntryData::ID_OIL_RACE:
            return Kind::Fuel;
        case EntryData::ID_COIN_RACE:
            return Kind::Medals;
        default:
            return drawn;
    }
}

/// Stronger fields reach further into the list, and beyond its end win more of its last item.
PrizePick PickFromList(const Table<ItemData>& list, int strength, bool partic) {
    // A list that was never loaded or holds nothing gives no prize; its last item would be the one before the first.
    if (!list || list.Length() == 0) return {-1, partic ? 0 : 1};
    const int excess = std::max((partic ? strength * 50 / 100 : strength) - WEAKEST_FIELD, 0);
    const int last = list.Length() - 1;
    const int hundredths = 100 + excess * last * 100 / LIST_SPAN;
    const int index = hundredths / 100 + (Util::Random(100) < hundredths % 100 ? 1 : 0);

    int count = 1;
    for (int percent = (hundredths - 100 * list.Length()) / 2; percent > 0; percent -= 100) {
        if (Util::Random(100) < percent) count++;
    }
    return {list[std::min(index, last)]->id_, std::min(count, MOST_ITEMS)};
}

PrizePick PickAmount(int item, float amount, bool partic) {
    const int count = Util::GetRoundValue(ToInt(amount));
    return {item, partic ? Util::GetRoundValue(count * 30 / 100) : count};
}

}  // namespace

Array<Array<int>> PrizePick::ToRows() const {
    if (item == -1) return Array<Array<int>>(0);
    return {{PackElements(DataPack(App().itemData_[item])), count}};
}

PrizePick MakeSpecialPrize(int speck, bool partic, const Ref<EntryData>& week) {
    const auto excess = static_cast<float>(std::max(speck - WEAKEST_FIELD, 0));
    switch (DrawKind(week)) {
        case Kind::Egg:
            return PickFromList(App().eggItemData_, speck, partic);
        case Kind::Ingot:
            return PickFromList(App().ingotItemData_, speck, partic);
        case Kind::Book:
            return PickFromList(App().bookItemData_, speck, partic);
        case Kind::Points:
            return PickAmount(ItemData::ID_POINT, excess * 0.1f + 20, partic);
        case Kind::Nitro:
            return PickAmount(ItemData::ID_NITRO, excess * 0.05f + 200 + excess * excess * 0.001f, partic);
        case Kind::Fuel:
            return PickAmount(ItemData::ID_FUEL, excess * excess * 0.2f + (excess * 100 + 1000), partic);
        case Kind::Medals:
            break;
    }
    return {partic ? -1 : ItemData::ID_MEDAL, MEDAL_PRIZE};
}

}  // namespace game::app
