// What the shops charge and pay, and how one piece changes hands: the trade behind the four shop windows.
#pragma once

#include <array>

#include "runtime/runtime.h"

namespace game {

class DataPack;
class SubForm;

/// What a shop window keeps of its own, reached as `form.State<ShopVisit>()` in place of a field on every window.
struct ShopVisit {
    int shopBuyCount_ = 0;  ///< The purchases since the shop opened.
};

// The shopkeeper's lines, by index into a shop's `list5_`.
inline constexpr int SHOPEVENT_GREETING = 0;
inline constexpr int SHOPEVENT_ENTER = 1;
inline constexpr int SHOPEVENT_EXIT = 2;
inline constexpr int SHOPEVENT_BUY = 3;
inline constexpr int SHOPEVENT_CONTINUE = 4;
inline constexpr int SHOPEVENT_SOLDOUT = 5;
inline constexpr int SHOPEVENT_END = 6;

// The rows of `SHOPEVENTTABLE`.
inline constexpr int SHOPTYPE_CAR = 0;
inline constexpr int SHOPTYPE_ITEM = 1;
inline constexpr int SHOPTYPE_TREASURE = 2;

/// Rows of the car, item and treasure shops; -1 is no line.
extern const std::array<std::array<int, SHOPEVENT_END>, 3> SHOPEVENTTABLE;

/// Rows on show: `SHOW_SHOP_H`, one more in the treasure shop.
inline constexpr int SHOW_SHOP_H = 6;
inline constexpr int SHOW_TREASURE_SHOP_H = 7;

bool IsPawnShop(const SubForm& form);

/// The money price of one piece; `point` and `medal` receive the prices in research data and medals. Only the first
/// of research data, medals and money applies, so the money is 0 when either of the others is set. In the pawn shop
/// it is what the shop pays.
int64_t GetPrice(const SubForm& form, const DataPack& goods, int& point, int& medal);
int64_t GetPrice(const SubForm& form, const DataPack& goods);

/// Pays for one piece, puts it into the warehouse and counts the row down. The result is the new piece, or null for a
/// row that is no goods. `free` changes nothing: the goods are always paid.
Ref<DataPack> ShopBuyGoods(SubForm& form, const Ref<DataPack>& goods, bool free);

/// The buy line's argument for a piece that the pawn shop takes: its name, a tab and its purchase price as money, as
/// it stands and not rounded to the tens that the shop pays.
String DescribeSale(const DataPack& goods);

/// The pawn shop takes one piece out of the warehouse and pays for it.
void ShopPurchaseGoods(SubForm& form, const Ref<DataPack>& goods);

/// True for a part or kit that the pawn shop does not take: a locked one, and one that a crew is evolving, which would
/// be gone while the crew works on it, with the evolution's cost.
bool IsKeptFromSale(const DataPack& goods);

/// Drops the refills that no longer fit their tank, and the research data that would pass the cap, which a purchase
/// would pay for and lose.
void RemoveUnfitGoods(SubForm& form);

/// Plays the shop's line `event` unless it has none.
void PlayShopEvent(const SubForm& form, int event, const String& args = nullptr);

}  // namespace game
