// How an item is found and comes on sale, and what the player is told of it.
#include "framework/text/language.h"
#include "game/cars/catalogue.h"
#include "game/core/app_data.h"
#include "game/core/game_flags.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/item_data.h"
#include "game/online/quorvel_service.h"
#include "game/screen/popup_messages.h"
#include "game/subwindow/script_runner.h"

namespace game {

namespace {

/// Who announces a shop's goods, and the key that keeps its restocks to one message.
struct Shopkeeper {
    int character;
    int popupKey;
};

/// By shop; the free one has none.
constexpr std::array<Shopkeeper, ItemData::SHOP_FREE> SHOPKEEPERS{{{6, 10004}, {7, 10005}, {8, 10006}}};

bool ExistsInThisLanguage(const ItemData& item) {
    return !item.Check(ItemData::FLAG_NATIONAL) || Language::Japanese();
}

bool IsShopOpen(int shop) {
    if (shop == ItemData::SHOP_CAR) return app::Check(app::FLAG_CARSHOP);
    if (shop == ItemData::SHOP_ITEM) return app::Check(app::FLAG_ITEMSHOP);
    return true;
}

bool IsAdvertised(const ItemData& item) {
    const bool hasKeeper = item.saleShop_ >= 0 && item.saleShop_ < ItemData::SHOP_FREE;
    return hasKeeper && !item.Check(ItemData::FLAG_RANDOM_ARRIVAL | ItemData::FLAG_NO_NOTICE);
}

void Advertise(const ItemData& item, const String& text, int key) {
    const Ref<Character> keeper = App().characters_[At(SHOPKEEPERS, item.saleShop_).character];
    app::AddPopupScriptBuffer(nullptr, POPUP_CHARA, app::MakeNoticeText(text, item.name_), keeper, key, POPUP_LENGTH,
                              0);
}

/// While the shop's last restock is still to be told, one message without a name replaces it.
void AdvertiseRestock(const ItemData& item, bool wasSoldOut) {
    const int key = At(SHOPKEEPERS, item.saleShop_).popupKey;
    if (app::ExistPopupMessages(key)) {
        Advertise(item, wasSoldOut ? "商品を再入荷しました" : "商品を入荷しました", key);
    } else if (wasSoldOut) {
        Advertise(item, "『<co=0,0,200><0></co>』を再入荷しました", key);
    } else {
        Advertise(item, "『<co=0,0,200><0></co>』を入荷しました", key);
    }
}

/// The first subject is explained by one of two events, which ends the other; only the one for a subject with a find
/// script of its own is told its name.
void AnnounceResearch(const ItemData& subject) {
    app::AddPopupMessage(POPUP_CHARA, Language::LT("『<co=0,0,200><0></co>』が研究出来ます", subject.name_));
    if (app::CheckAlreadyEvent(EVENT_FIRST_RESEARCH_FOUND)) return;
    if (subject.findsScript_.Length() > 0) {
        app::ExecEvent(EVENT_FIRST_RESEARCH_FOUND_SCRIPT, subject.name_);
        app::EndEvent(EVENT_FIRST_RESEARCH_FOUND);
    } else {
        app::ExecEvent(EVENT_FIRST_RESEARCH_FOUND);
        app::EndEvent(EVENT_FIRST_RESEARCH_FOUND_SCRIPT);
    }
}

/// True when another item on sale gives the same part at least as good.
bool IsOutclassed(const ItemData& item) {
    const Ref<Parts> parts = item.GetParts();
    if (!parts) return false;
    return std::ranges::any_of(App().itemData_, [&](const Ref<ItemData>& other) {
        if (!other || other == &item || !other->shopSale_) return false;
        const Ref<Parts> rival = other->GetParts();
        return rival && rival->modelId_ == parts->modelId_ && rival->grade_ >= parts->grade_;
    });
}

bool IsConchSwitchedOn() {
    const QuorvelService& service = QuorvelService::GetInstance();
    return service.GetArgumentsNum() > 0 && service.GetArgumentInt(0) == 1;
}

}  // namespace

int ItemData::GetTiming() {
    return timing_;
}

bool ItemData::CheckNotFind() {
    return state_ == STATE_UNFINDED;
}

bool ItemData::CheckTerm() {
    if (!app::CheckTermScript(termsScript_) || !ExistsInThisLanguage(*this)) return false;
    Find(true);
    return true;
}

bool ItemData::CheckAppearTerm() const {
    return CheckAppearTerm(isAppearTerm_, appearRank_, appearTechnology_);
}

bool ItemData::CheckAppearTerm(bool isAppearTerm, int appearRank, const Array<int8_t>& appearTechnology) {
    return CarData::CheckAppearTerm(isAppearTerm, appearRank, appearTechnology);
}

void ItemData::Find(bool popup) {
    if (!ExistsInThisLanguage(*this)) return;
    ChangeState(STATE_FINDED);
    app::ExecuteScript(findsScript_, true, name_);
    if (isShop_) StartShopSale(popup);
    if (category_ == CATEGORY_RESEARCH) AnnounceResearch(*this);
}

void ItemData::ChangeState(int state) {
    if (state_ == STATE_UNFINDED && state == STATE_FINDED) {
        new_ = true;
        UpdateShopSale(true);
    }
    if (state_ != STATE_COMPLETE && state == STATE_COMPLETE) app::ExecuteScript(execsScript_, true, name_);
    state_ = state;
}

void ItemData::UpdateShopSale(bool popup) {
    if (shopSale_ || !isShop_ || saleStartDate_ != -1) return;
    if (!catalogue::IsSaleDue(saleTerms_, state_ != STATE_UNFINDED)) return;
    if (id_ == ID_HORAGAI && !IsConchSwitchedOn()) return;
    StartShopSale(popup);
}

void ItemData::StartShopSale(bool popup) {
    if (!ExistsInThisLanguage(*this) || shopSale_ || saleLock_) return;
    shopSale_ = true;
    shopNew_ = true;
    if (popup && !Check(FLAG_INIT_FIND)) {
        if (!IsShopOpen(saleShop_)) return;
        if (IsAdvertised(*this)) Advertise(*this, "『<co=0,0,200><0></co>』を新発売!!", -1);
    }
    if (Check(FLAG_ARRIVAL) && !Check(FLAG_RANDOM_ARRIVAL) && saleNum_ <= 0) saleNum_ = 1;
}

void ItemData::AddShopSale(bool popup, int num) {
    if (!ExistsInThisLanguage(*this) || IsOutclassed(*this)) return;
    const bool wasSoldOut = saleNum_ <= 0;
    saleNum_ += num;
    if (saleLock_) return;
    if (!shopSale_) {
        StartShopSale(popup);
    } else if (popup) {
        if (!IsShopOpen(saleShop_)) return;
        if (IsAdvertised(*this)) AdvertiseRestock(*this, wasSoldOut);
    }
    if (category_ == CATEGORY_SPECIAL) shopNew_ = true;
}

}  // namespace game
