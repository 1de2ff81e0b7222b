// The touch areas that do the same in whichever window shows them.

#include "framework/app/canvas.h"
#include "framework/platform/plugin_services.h"
#include "game/cars/data_pack.h"
#include "game/cars/data_table.h"
#include "game/core/app_data.h"
#include "game/core/event_ids.h"
#include "game/core/save_slots.h"
#include "game/mainscreen/scripts.h"
#include "game/screen/game_view.h"
#include "game/screen/popup_panel.h"
#include "game/screen/swipe_box.h"
#include "game/shop/item_data.h"
#include "game/shop/limited_lottery_data.h"
#include "game/shop/lot_data.h"
#include "game/shop/lottery_manager.h"
#include "game/shop/lottery_window.h"
#include "game/subwindow/store_links.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/supply_buttons.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

// The values of the two banners that are no record's id.
constexpr int PARTNER_BANNER = 1002;
// Values up to this one index `limitedLotData_`. The partner banner's 1002 lies above it, which
// lets `FollowFlyer` tell records from banners by value alone.
constexpr int LAST_LOTTERY_ID = 999;

/// The value without its type.
constexpr int GetIndex(int value) {
    return value & ~GameView::VALUE_TYPE_MASK;
}

/// Makes a handler that acts on one type of event, and leaves every event to the game view as well.
template <int EVENT_TYPE, void (*ACTION)(SubForm& form, int value)>
bool On(SubForm& form, TouchEvent& e) {
    // `ACTION` may push or pop windows, so nothing after it touches the form. The result is true
    // whether or not the type matched.
    if (e.type == EVENT_TYPE) ACTION(form, e.component->value);
    return true;
}

// Both calls go through the outgoing form, the push first and the pop second.
void ReplaceBy(SubForm& form, const Ref<SubForm>& successor) {
    form.Push(successor);
    form.Pop();
}

// Until the explanation counts as seen, a click runs that event instead of opening the share
// window.
void Share(SubForm& form, int /*value*/) {
    if (app::CheckAlreadyEvent(EVENT_SHARE_EXPLAIN)) {
        ReplaceBy(form, Make<SubForm>(TYPE_SHARE));
    } else {
        app::ExecEvent(EVENT_SHARE_EXPLAIN);
    }
}

/// Selects the person's row, and on release gives them the crew that the area names.
bool OnAssign(SubForm& form, TouchEvent& e) {
    // Unlike the handlers made by `On`, this one returns false on each path, even for the events
    // that it ignores.
    if (e.type != TouchEvent::TYPE_UP && e.type != TouchEvent::TYPE_ENTER) return false;
    // Has to come before `select_` is read below, since this call moves the selection to the
    // touched row.
    GameView::Set(e.component->value, e.component);
    // `list1_` and `list2_` run in parallel, row by row. A negative entry in `list1_` stands for a
    // row without a person, which gets no crew. Entering the area only selects.
    if (e.type == TouchEvent::TYPE_UP && form.list1_[form.select_] >= 0)
        form.list2_[form.select_] = e.component->option->args[0];
    return false;
}

// An index past the end of the garage is ignored.
void ToggleNitro(SubForm& form, int value) {
    const Vector<Ref<Car>>& garage = App().garage_;
    if (GetIndex(value) < garage.Size()) ToggleCarNitro(form, garage.ElementAt(GetIndex(value)));
}

void Crop(SubForm& /*form*/, int /*value*/) {
    CollectFromPumps();
}

// The list area is registered for whichever window shows it, so the window type is tested first.
// The event runs at most until it counts as seen, and only when the pressed row holds a nitro
// item.
void ExplainNitroGoods(SubForm& form, int value) {
    if (form.type_ != TYPE_ITEM_SHOP || app::CheckAlreadyEvent(EVENT_NITRO_GOODS)) return;
    const Vector<Ref<DataPack>> goods = form.dataTable_[form.page_]->List;
    if (GetIndex(value) >= goods.Size()) return;
    const Ref<ItemData> item = goods[GetIndex(value)]->Get<ItemData>();
    if (item && item->category_ == ItemData::CATEGORY_NITRO) app::ExecEvent(EVENT_NITRO_GOODS);
}

// `card` is a position in `categories_`, not a category itself. The frame counter restarts for the
// new step.
void ChooseLotteryCategory(SubForm& form, int card) {
    form.mode_ = LotteryManager::MODE_SELECT_COUNT;
    form.frame_ = 0;
    DecideLotteryCategory(form, form.lotMan_->categories_[card]->category_);
}

/// A composition may be showing one of its car's parts.
Ref<DataPack> GetShownThing(const SubForm& form) {
    if (form.type_ == TYPE_COMPOSE_MATERIAL) return form.data_;
    // A car takes precedence; the parts are used only when the form has no car.
    return form.car_ ? Make<DataPack>(form.car_) : Make<DataPack>(form.parts_);
}

void OpenPopupIcon(SubForm& form, int value) {
    using enum PopupPanel::PopupType;
    const auto popup = static_cast<PopupPanel::PopupType>(value);
    if (popup == Group1 || popup == Group2 || popup == Group3) {
        const auto crew = Make<SubForm>(TYPE_GROUPINFO);
        // Gives 0, 1 or 2, which relies on the three group values being consecutive.
        crew->value1_ = value - static_cast<int>(Group1);
        ReplaceBy(form, crew);
    } else if (popup == Evolution) {
        // Unlike the crew window, which replaces the form, this one is laid over it and kept in
        // `dialog_`. Its data is set before the push.
        form.dialog_ = Make<SubForm>(TYPE_EVOLUTION_WINDOW);
        form.dialog_->data_ = GetShownThing(form);
        form.Push(form.dialog_);
    }
}

// `saleShop_` is the position in `SHOP_WINDOWS`: 0 opens the car shop, 1 the item shop and 2 the
// treasure shop. An item with any other value opens nothing.
void OpenShopOfItem(SubForm& form, int itemId) {
    constexpr std::array SHOP_WINDOWS = {TYPE_CAR_SHOP, TYPE_ITEM_SHOP, TYPE_TREASURE_SHOP};
    const Ref<ItemData> item = App().itemData_[itemId];
    if (item->saleShop_ < 0 || item->saleShop_ >= std::ssize(SHOP_WINDOWS)) return;
    const auto shop = Make<SubForm>(At(SHOP_WINDOWS, item->saleShop_));
    shop->itemData_ = item;
    form.Push(shop);
}

void FollowPartnerBanner() {
    const String package = GetPartnerPackage();
    // The bonus event needs both the installed application and a saved value of 0. In every other
    // case the click leads to the store page.
    if (QuorvelPlugin::IsInstalledApplication(package) && SaveInt(SAVEI_HOLLIN_INSTALL_BONUS) == 0) {
        app::ExecEvent(EVENT_HOLLIN_BONUS);
    } else {
        OpenStorePage(package);
    }
}

void ShowFacilityPrize(SubForm& form, const ItemData& item) {
    // Has to come before the script is read: only a facility kit is expected to have a first
    // command with a model in its second place.
    if (item.category_ != ItemData::CATEGORY_BUILD) return;
    // The first command of a facility kit names its model.
    const int model = item.execsScript_[0][1];
    const auto info = Make<SubForm>(TYPE_BUILD_INFO);
    info->list1_ = Array<int>{model};
    info->chipModel_ = App().chipModels_[model];
    info->arg1_ = 1;
    form.Push(info);
}

void ShowCarPrizes(SubForm& form, const LimitedLotteryData& lottery) {
    const auto info = Make<SubForm>(TYPE_MODELCAR_INFO);
    // Sized in advance, because the transform below writes through the iterator and cannot make
    // the array grow.
    info->list1_ = Array<int>(lottery.contents_.Length());
    std::ranges::transform(lottery.contents_, info->list1_.begin(),
                           [](const Array<int>& content) { return content[LimitedLotteryData::CONTENT_ID]; });
    form.Push(info);
}

// The first banner decides the kind for the whole lottery. For an item only the first prize is
// shown, for cars all of them.
void ShowPrizes(SubForm& form, const LimitedLotteryData& lottery) {
    const int kind = lottery.banner_[0].type_;
    if (kind == LimitedLotteryData::Banner::TYPE_ITEM) {
        ShowFacilityPrize(form, *App().itemData_[lottery.contents_[0][LimitedLotteryData::CONTENT_ID]]);
    } else if (kind == LimitedLotteryData::Banner::TYPE_CAR) {
        ShowCarPrizes(form, lottery);
    }
}

// The partner banner is tested first because it acts the same in every window. Any other flyer
// opens the lottery when clicked elsewhere; inside the lottery, a value such as 5 shows the prizes
// of record 5, and one above 999 does nothing.
void FollowFlyer(SubForm& form, int value) {
    if (value == PARTNER_BANNER) {
        FollowPartnerBanner();
    } else if (form.type_ != TYPE_LOTTERY) {
        form.Push(Make<SubForm>(TYPE_LOTTERY));
    } else if (value <= LAST_LOTTERY_ID) {
        ShowPrizes(form, *App().limitedLotData_[value]);
    }
}

// The club is no entry of the application list, so it is handled before the search. A product that
// is not in the list does nothing.
void FollowAppLink(SubForm& /*form*/, int productId) {
    if (productId == APPLINK_CLUB) {
        Canvas::OpenBrowser(QuorvelPlugin::GetClubSiteUrl());
        return;
    }
    const Array<GameAppli> apps = QuorvelBase::GetInstance().GetAppList(true, true);
    const auto found = std::ranges::find(apps, productId, &GameAppli::Pid);
    if (found != apps.end()) OpenFacilityStorePage(found->AndPkg);
}

}  // namespace

// Most areas act on a click, while the list and the lottery categories act as soon as they are
// pressed. `OnAssign` is registered without `On` because it handles two event types.
void RegisterWindowTouchAreas(WindowRegistry& windows) {
    constexpr int CLICK = TouchEvent::TYPE_CLICK;
    constexpr int DOWN = TouchEvent::TYPE_DOWN;
    windows.AddTouch(GameView::ID_SHARE_BUTTON, On<CLICK, Share>);
    windows.AddTouch(GameView::ID_ASSIGN, OnAssign);
    windows.AddTouch(GameView::ID_NITRO_BUTTON, On<CLICK, ToggleNitro>);
    windows.AddTouch(GameView::ID_CROP_BUTTON, On<CLICK, Crop>);
    windows.AddTouch(GameView::ID_SLIST, On<DOWN, ExplainNitroGoods>);
    windows.AddTouch(GameView::ID_LOT_CATEGORY, On<DOWN, ChooseLotteryCategory>);
    windows.AddTouch(GameView::ID_POPUP_ICON, On<CLICK, OpenPopupIcon>);
    windows.AddTouch(GameView::ID_LIMITED_SALE, On<CLICK, OpenShopOfItem>);
    windows.AddTouch(GameView::ID_SPECIAL_LOTTERY, On<CLICK, FollowFlyer>);
    windows.AddTouch(GameView::ID_APPLINK, On<CLICK, FollowAppLink>);
}

}  // namespace game
