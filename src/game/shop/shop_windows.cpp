// The car, item and treasure shops, which sell, and the pawn shop, which buys what the team owns. Their steps are free
// functions over the window, registered for its types, in place of methods of the window class.
#include "game/shop/shop_windows.h"

#include <algorithm>

#include "framework/app/canvas.h"
#include "framework/text/language.h"
#include "game/cars/data_table.h"
#include "game/core/app_data.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/save_slots.h"
#include "game/core/soft_labels.h"
#include "game/core/store.h"
#include "game/online/my_billing.h"
#include "game/screen/form_text.h"
#include "game/screen/swipe_box.h"
#include "game/screen/text_panels.h"
#include "game/shop/goods_tables.h"
#include "game/shop/shop_goods.h"
#include "game/shop/shop_trade.h"
#include "game/staff/economy.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_registry.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

// Ties a window type to its title, its goods and its shopkeeper. `goods` also picks the shop's row
// in `SHOPEVENTTABLE`.
struct ShopKind {
    int type;
    const char* title;
    int goods;   ///< The shop id of `GetShopItems`.
    int keeper;  ///< The shopkeeper's character.
};

// `GetKind` searches by type, so the order is free. The pawn shop has no entry: it lists the
// warehouse and keeps the shopkeeper who sent the player.
constexpr std::array SHOPS{
    ShopKind{TYPE_CAR_SHOP, "カーショップ", ItemData::SHOP_CAR, 6},
    ShopKind{TYPE_ITEM_SHOP, "アイテムショップ", ItemData::SHOP_ITEM, 7},
    ShopKind{TYPE_TREASURE_SHOP, "お宝ショップ", ItemData::SHOP_TREASURE, 8},
};
constexpr const char* PAWN_SHOP_TITLE = "買取";

/// The item shop's filters, by `arg1_`, and the category each keeps.
constexpr std::array FILTER_CATEGORIES{-1, ItemData::CATEGORY_FUEL, ItemData::CATEGORY_NITRO, ItemData::CATEGORY_GRAIN};

// Only the pack's type matters: an integer makes the row `TYPE_INTEGER`, which is how `IsSellRow`
// knows it.
constexpr int SELL_ROW = 0;
constexpr int CODE_LENGTH = 12;
constexpr int CODE_INPUT_MODE = 0;

// The pawn shop's lines by the shopkeeper who sent the player there.
constexpr int ITEM_SHOPKEEPER = 7;
// This id and the one above have to match the keepers in `SHOPS`, or the pawn shop falls silent.
constexpr int CAR_SHOPKEEPER = 6;

// The pawn shop lists new records first.
constexpr int SORT_OLD = 1'000;
constexpr int SORT_NEW_PARTS = -99'000;
// With a `sort_` of 40 in each case, a new item gets -99,960, a new part -98,960, an old item 40
// and an old part 1,040. New items therefore lead, followed by new parts, old items and old parts,
// as long as `sort_` stays below 1,000.
constexpr int SORT_NEW_ITEM = -100'000;

// The type has to be one of `SHOPS`, since the result of the search is used untested. Callers deal
// with the pawn shop before they come here.
const ShopKind& GetKind(int type) {
    return *std::ranges::find(SHOPS, type, &ShopKind::type);
}

bool IsSellRow(const DataPack& row) {
    return row.type_ == DataPack::TYPE_INTEGER;
}

bool IsPartsRow(const DataPack& row) {
    return row.type_ == DataPack::TYPE_PARTS || row.type_ == DataPack::TYPE_PARTS_DATA;
}

int GetRowCount(const SubForm& form) {
    return GetShownRows(form).Size();
}

// ---- Opening

int GetSortKey(const DataPack& row) {
    if (const Ref<Parts> parts = row.Get<Parts>()) {
        const PartsData& model = *parts->GetData();
        return model.sort_ + (model.new_ ? SORT_NEW_PARTS : SORT_OLD);
    }
    if (row.type_ == DataPack::TYPE_CARKIT) {
        const CarData& body = *row.Get<CarData>();
        return body.sort_ + (body.new_ ? SORT_NEW_PARTS : SORT_OLD);
    }
    // Whatever is neither part nor kit is taken for an item; `ListWarehouse` adds no other kind of
    // row.
    const ItemData& item = *row.Get<ItemData>();
    return item.sort_ + (item.new_ ? SORT_NEW_ITEM : 0);
}

/// Each part and kit is a row; all pieces of one item share a row.
void ListWarehouse(SubForm& form) {
    // The keys stay 0 while the rows are gathered and are worked out once the items are merged, so
    // each row is keyed once.
    std::vector<std::pair<int, Ref<DataPack>>> rows;
    for (const Ref<DataPack>& stock : Store::GetInstance().GetStocks()) {
        if (stock->type_ == DataPack::TYPE_PARTS) {
            // A new pack around the same part: counting the row down leaves the warehouse's own
            // pack alone, while the sale still reaches the real part.
            rows.emplace_back(0, Make<DataPack>(stock->Get<Parts>()));
        } else if (stock->type_ == DataPack::TYPE_CARKIT) {
            rows.emplace_back(0, Make<DataPack>(stock->Get<CarKit>()));
        } else if (stock->type_ == DataPack::TYPE_ITEM_DATA) {
            const auto same = std::ranges::find_if(rows, [&](const auto& row) {
                return row.second->type_ == DataPack::TYPE_ITEM_DATA && row.second->data_ == stock->data_;
            });
            if (same != rows.end()) {
                // The first piece copied the stock's pack with its count, and each further piece
                // of the same record adds 1 to that copy.
                same->second->num_++;
            } else {
                rows.emplace_back(0, Make<DataPack>(*stock));
            }
        }
    }
    for (auto& [key, row] : rows) {
        key = GetSortKey(*row);
    }
    // Being stable, the sort leaves rows with equal keys in warehouse order.
    std::ranges::stable_sort(rows, {}, &std::pair<int, Ref<DataPack>>::first);
    for (const auto& row : rows) {
        form.dataList_.Add(row.second);
    }
}

/// Only the item shop filters; when nothing matches, it shows everything.
void ApplyFilter(SubForm& form) {
    // A filter of 0, or one outside the table, keeps the full list.
    if (form.type_ != TYPE_ITEM_SHOP || form.arg1_ < 1 || form.arg1_ >= std::ssize(FILTER_CATEGORIES)) return;
    const int category = FILTER_CATEGORIES[form.arg1_];
    const Vector<Ref<DataPack>> kept;
    for (const Ref<DataPack>& row : form.dataList_) {
        // The row that leads to the pawn shop is no item, so a filter that finds goods drops it as
        // well.
        const Ref<ItemData> item = row->type_ == DataPack::TYPE_ITEM_DATA ? row->Get<ItemData>() : nullptr;
        if (item && item->category_ == category) kept.Add(row);
    }
    if (!kept.IsEmpty()) form.dataList_ = kept;
}

// Lines that are not set stay at -1, which `PlayShopEvent` skips. Without a shopkeeper the window
// is silent.
Array<int> MakePawnShopEvents(const SubForm& form) {
    Array<int> events(SHOPEVENT_END, -1);
    const int keeper = form.chara_ ? form.chara_->id_ : -1;
    if (keeper == ITEM_SHOPKEEPER) {
        events[SHOPEVENT_ENTER] = EVENT_ITEMSHOP_SELL_ENTER;
        events[SHOPEVENT_BUY] = EVENT_ITEMSHOP_SOLD;
    } else if (keeper == CAR_SHOPKEEPER) {
        events[SHOPEVENT_ENTER] = EVENT_CARSHOP_SELL_ENTER;
        events[SHOPEVENT_BUY] = EVENT_CARSHOP_SOLD;
    }
    return events;
}

void MeetShopkeeper(SubForm& form) {
    form.scrollMax_ = form.type_ == TYPE_TREASURE_SHOP ? SHOW_TREASURE_SHOP_H : SHOW_SHOP_H;
    // The pawn shop returns early and so keeps the `chara_` that `OpenPawnShop` gave it.
    if (IsPawnShop(form)) {
        form.list5_ = MakePawnShopEvents(form);
        return;
    }
    const ShopKind& kind = GetKind(form.type_);
    form.chara_ = App().characters_[kind.keeper];
    form.list5_ = Array<int>::From(At(SHOPEVENTTABLE, kind.goods));
}

/// The greeting plays once a game; later visits hear the enter line, and a filtered one neither.
void PlayOpeningLine(SubForm& form) {
    const int greeting = form.list5_[SHOPEVENT_GREETING];
    // This test does not look at `arg1_`, so a first visit that is filtered still plays the
    // greeting.
    if (greeting != -1 && !app::CheckAlreadyEvent(greeting)) {
        app::ExecEvent(greeting);
    } else if (form.arg1_ == 0) {
        PlayShopEvent(form, SHOPEVENT_ENTER);
    }
}

void Preselect(SubForm& form) {
    if (!form.itemData_) return;
    const Vector<Ref<DataPack>>& rows = GetShownRows(form);
    for (int index = 0; index < rows.Size(); index++) {
        if (rows[index]->type_ == DataPack::TYPE_ITEM_DATA && rows[index]->Holds(*form.itemData_)) {
            form.select_ = index;
            // Puts the item at the top of the view unless that would leave empty space below the
            // last row. With 10 rows and 6 on show, row 2 scrolls to 2 but row 8 only to 4.
            form.scrollValue_ = std::min(index, std::max(rows.Size() - form.scrollMax_, 0));
            return;
        }
    }
}

// The order matters: the list has to be complete and filtered before the tables are built from it.
// `MeetShopkeeper` has to set the shopkeeper's lines before `PlayOpeningLine`, and `scrollMax_`
// before `Preselect`.
void TYPE_CAR_SHOP_Init(SubForm& form) {
    form.dataList_ = {};
    if (IsPawnShop(form)) {
        ListWarehouse(form);
    } else {
        bool isNew = false;
        app::GetShopItems(GetKind(form.type_).goods, isNew, form.dataList_);
    }
    // Goes in before the filter runs, so that a filtered item shop can lose it again.
    if (form.type_ == TYPE_CAR_SHOP || form.type_ == TYPE_ITEM_SHOP) form.dataList_.Add(0, Make<DataPack>(SELL_ROW));
    ApplyFilter(form);
    form.dataTable_ = MakeDataTable(form.dataList_);
    MakeDataTableSwipe(form);
    MeetShopkeeper(form);
    PlayOpeningLine(form);
    Preselect(form);
}

// ---- Choosing a row

void ShopProcess(SubForm& form, [[maybe_unused]] bool free) {
    const Ref<DataPack> row = GetSelectedRow(form);
    // Asks the update to run `AfterPurchase`, now or once the windows that open over the shop are
    // gone.
    form.switch1_ = true;
    if (IsPawnShop(form)) {
        // A locked or evolving piece is refused without a message.
        if (IsKeptFromSale(*row)) return;
        PlayShopEvent(form, SHOPEVENT_BUY, DescribeSale(*row));
        ShopPurchaseGoods(form, row);
    } else {
        ShopBuyGoods(form, row, false);
        PlayShopEvent(form, SHOPEVENT_BUY, row->GetName());
    }
    ClampSelection(form, form.scrollMax_);
}

void OpenPawnShop(SubForm& form) {
    if (Store::GetInstance().stock_.IsEmpty()) {
        form.Push(LT("売れる持ち物がありません"));
        return;
    }
    form.dialog_ = Make<SubForm>(TYPE_PAWN_SHOP);
    // `MakePawnShopEvents` chooses the lines by this character, so it has to be set before the
    // window is pushed.
    form.dialog_->chara_ = form.chara_;
    form.Push(form.dialog_);
}

void SellRow(SubForm& form, const Ref<DataPack>& row) {
    if (row->type_ != DataPack::TYPE_ITEM_DATA) {
        ShopProcess(form, false);
        return;
    }
    // An item with this flag cannot be sold and says so. Parts and kits have left above and are
    // tested by `IsKeptFromSale`.
    if (row->Get<ItemData>()->Check(ItemData::FLAG_NODROP)) {
        form.Push(LT("それは売れません"));
        return;
    }
    PlayShopEvent(form, SHOPEVENT_BUY, DescribeSale(*row));
    ShopPurchaseGoods(form, row);
    form.switch1_ = true;
}

/// Opens the offer to make up the shortage with medals when there is one.
bool CheckOrOffer(SubForm& form, bool enough, const char* shortage, int currency, int64_t price) {
    if (!enough) form.Push(LT(shortage), currency, price);
    return enough;
}

/// Tests the one currency that the row costs.
bool CanPay(SubForm& form, const DataPack& row) {
    int point = 0;
    int medal = 0;
    const int64_t money = GetPrice(form, row, point, medal);
    // Follows the order in which `Pay` takes the currencies, so the one tested here is the one
    // that is charged.
    if (point >= 1) {
        return CheckOrOffer(form, app::CheckPoint(point), "<pic=pt>研究データが足りません", ItemData::ID_POINT, point);
    }
    if (medal >= 1)
        return CheckOrOffer(form, app::CheckMedal(medal), "GPメダルが足りません", ItemData::ID_MEDAL, medal);
    if (money > 0) return CheckOrOffer(form, app::CheckMoney(money), "お金が足りません", ItemData::ID_MONEY, money);
    // A row without a price can be had by anyone.
    return true;
}

void BuyRow(SubForm& form, const Ref<DataPack>& row) {
    // A count of 0 is sold out, while -1 means no limit and passes.
    if (row->num_ == 0 || !CanPay(form, *row)) return;
    if (IsPartsRow(*row) || row->type_ == DataPack::TYPE_CARKIT) {
        ShopProcess(form, false);
    } else if (row->type_ == DataPack::TYPE_ITEM_DATA) {
        ShopBuyGoods(form, row, false);
        // The item's script may have opened a window over the shop; then the buy line is left out.
        if (form.Active()) PlayShopEvent(form, SHOPEVENT_BUY, row->GetName());
        form.switch1_ = true;
    }
}

void ChooseRow(SubForm& form) {
    const Ref<DataPack> row = GetSelectedRow(form);
    // An empty table has no selected row.
    if (!row) return;
    if (IsSellRow(*row)) {
        OpenPawnShop(form);
    } else if (IsPawnShop(form)) {
        SellRow(form, row);
    } else {
        BuyRow(form, row);
    }
}

// ---- Each update

/// Returns true while it waits for the windows that the purchase opened, or once it has closed the shop.
bool AfterPurchase(SubForm& form) {
    // `switch1_` stays set in this case, so each update comes back here until the shop is the
    // active window again.
    if (!form.Active()) return true;
    // The purchase may have filled a tank or raised the research data, so goods that fitted before
    // may not fit now. The selection is clamped next because rows may have gone.
    RemoveUnfitGoods(form);
    ClampSelection(form, form.scrollMax_);
    const bool emptied = form.dataTable_[0]->List.IsEmpty();
    // A filtered shop was opened for one kind of goods, so it closes when they have run out.
    if (form.arg1_ != 0 && emptied) {
        PlayShopEvent(form, SHOPEVENT_EXIT);
        form.Pop();
        return true;
    }
    if (form.list5_[SHOPEVENT_SOLDOUT] != -1 && emptied) {
        PlayShopEvent(form, SHOPEVENT_SOLDOUT);
        form.Pop();
        return true;
    }
    PlayShopEvent(form, SHOPEVENT_CONTINUE);
    form.switch1_ = false;
    return false;
}

/// A tab may be shorter than the last: the selection is brought inside it at once, where left until a later clamp it
/// would point past the tab's rows, with no row highlighted and the decide key choosing none.
void TakeChosenTab(SubForm& form) {
    const int tab = form.swipeBox_->GetDecide();
    if (tab == SwipeBox::NONE) return;
    form.page_ = tab;
    // Starts a short count that the update carries from 1 to 4 and then back to 0, where it rests.
    form.frame2_ = 1;
    // Without this the same choice would be taken again on the next update.
    form.swipeBox_->CancelDecide();
    ClampSelection(form, form.scrollMax_);
}

void TurnTableByKeys(SubForm& form) {
    const int tables = form.dataTable_.Size();
    int page = form.page_;
    // Adding `tables` before the subtraction avoids a negative page: with 3 tables, left from page
    // 0 gives 2 % 3 = 2.
    if (IsKeyPressed(Canvas::KEY_LEFT)) page = (page + tables - 1) % tables;
    if (IsKeyPressed(Canvas::KEY_RIGHT)) page = (page + 1) % tables;
    // With a single table both keys lead back to the same page, and the selection is kept.
    if (page == form.page_) return;
    form.page_ = page;
    form.scrollValue_ = 0;
    form.select_ = 0;
}

void AskForShopCode(SubForm& form) {
    form.SetSoftLabel(SOFT_NONE, SOFT_NONE, MyFormBase::NO_LABEL, MyFormBase::NO_LABEL);
    form.password_ = nullptr;
    // The callback holds its own reference to the window, so the window still exists when the
    // player finishes typing. An empty code is stored but starts no thread.
    Make<InputPanel>(LT("サポート専用\nｼｮｯﾌﾟｺｰﾄﾞを入力して下さい"), "", CODE_LENGTH, CODE_INPUT_MODE, LT("ｼｮｯﾌﾟｺｰﾄﾞ"))
        ->Show(Canvas::GetInstance(), [form = RefOf(form)](const String& code) {
            form->password_ = code;
            if (!code.IsNullOrEmpty()) form->ThreadStart(SubForm::THMODE_COMPENSATION);
        });
}

bool Leave(SubForm& form) {
    form.ThreadInterrupt();
    // The goodbye is for a visit without a filter in which at least one piece changed hands.
    if (form.arg1_ == 0 && form.State<ShopVisit>().shopBuyCount_ >= 1) PlayShopEvent(form, SHOPEVENT_EXIT);
    return form.Pop();
}

bool TYPE_CAR_SHOP_Update(SubForm& form) {
    // `chara_` has to be set by now: `MeetShopkeeper` does it for the three selling shops and
    // `OpenPawnShop` for the pawn shop.
    SaveInt(SAVEI_TALK_CHARA) = form.chara_->id_;
    if (form.frame2_ > 0) form.frame2_ = (form.frame2_ + 1) % 5;
    TakeChosenTab(form);
    // The exchange clears `dialog_`, so the return from the pawn shop is noticed once and its line
    // plays once.
    if (const Ref<SubForm> closed = std::exchange(form.dialog_, nullptr); closed && closed->type_ == TYPE_PAWN_SHOP) {
        PlayShopEvent(form, SHOPEVENT_CONTINUE);
    }
    // While a purchase is being settled no keys are read, so the player cannot buy again before
    // the tables are up to date.
    if (form.switch1_) {
        AfterPurchase(form);
        return true;
    }

    form.frame_ = (form.frame_ + 1) % 20;
    TurnTableByKeys(form);
    if (GetRowCount(form) > 0) {
        form.ScrollControl(GetRowCount(form), form.scrollMax_);
        if (IsDecidePressed()) ChooseRow(form);
    }
    if (IsBackPressed()) return Leave(form);
    if (form.type_ == TYPE_TREASURE_SHOP && app::IsPushSoftLabel(SOFT_PASSWORD)) AskForShopCode(form);
    // Settles a purchase made in this same update without waiting for the next one. If it opened a
    // window, `AfterPurchase` returns at once and is tried again later.
    if (form.switch1_) AfterPurchase(form);
    return true;
}

/// The first touch on a nitro in the item shop explains what nitro does.
void ExplainNitroGoods(SubForm& form, int value) {
    if (form.type_ != TYPE_ITEM_SHOP || app::CheckAlreadyEvent(EVENT_NITRO_GOODS)) return;
    const Vector<Ref<DataPack>> goods = form.dataTable_[form.page_]->List;
    // Guards against an index error: a press on a row that the page has lost since it was drawn explains nothing.
    if (GetValueIndex(value) >= goods.Size()) return;
    // The row that leads to the pawn shop holds no item, so touching it explains nothing.
    const Ref<ItemData> item = goods[GetValueIndex(value)]->Get<ItemData>();
    if (item && item->category_ == ItemData::CATEGORY_NITRO) app::ExecEvent(EVENT_NITRO_GOODS);
}

/// The gifts that a code brought are delivered at once.
bool OnGiftsFetched(SubForm& form) {
    BillingManager& deliveries = MyBilling::GetInstance();
    for (int i = form.compensation_.Length() - 1; i >= 0; i--) {
        const auto task = Make<ApplyTask>(form.compensation_[i]);
        // Only tasks that report themselves enabled are queued; the others are passed over.
        if (task->Enable()) deliveries.AddApplyTask(task, false);
    }
    // The save comes after all gifts are queued and before they are applied.
    QuorvelBase::GetInstance().SaveAll();
    deliveries.UpdateApplyTask(true);
    return SubForm::END_UPDATE;
}

}  // namespace

const char* GetShopTitle(int type) {
    // The pawn shop is tested first because `GetKind` has no entry for it.
    return type == TYPE_PAWN_SHOP ? PAWN_SHOP_TITLE : GetKind(type).title;
}

void RegisterShopWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_TREASURE_SHOP}, {.labels = {SOFT_PASSWORD, SOFT_MODORU}});
    // All four types share these three functions, which branch on `type_` where the shops differ.
    // A change to one of them reaches every shop.
    windows.Add({TYPE_CAR_SHOP, TYPE_ITEM_SHOP, TYPE_TREASURE_SHOP, TYPE_PAWN_SHOP},
                {.init = TYPE_CAR_SHOP_Init, .draw = TYPE_CAR_SHOP_Draw, .update = TYPE_CAR_SHOP_Update});
    windows.AddTouch(GameView::ID_SLIST, OnTouch<TouchEvent::TYPE_DOWN, ExplainNitroGoods>);
    // Receives the result of the thread that `AskForShopCode` starts.
    windows.AddJobResult(SubForm::THMODE_COMPENSATION, OnGiftsFetched);
}

}  // namespace game
