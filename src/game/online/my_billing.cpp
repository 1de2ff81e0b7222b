/*
 * Decides how a delivered purchase or gift is shown, and hands out what it contains.
 * ExecuteApplyTask chooses the route: talks and scripts are provisioned at once, an announced
 * delivery waits in a window that provisions it later, and the rest goes to the base manager.
 * Provisioning grants by provision type, in medals, warehouse goods or the removal of adverts, and
 * then passes the task on to the base class. Cancel takes back the free screen rotation that came
 * with the advert removal.
 */
#include "game/online/my_billing.h"

#include "framework/app/application.h"
#include "framework/app/form_manager_base.h"
#include "framework/base/log.h"
#include "game/cars/element_code.h"
#include "game/core/app_data.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/parts.h"
#include "game/core/records/item_data.h"
#include "game/core/store.h"
#include "game/online/my_coin.h"
#include "game/online/quorvel_text.h"
#include "game/screen/touch_ids.h"
#include "game/staff/economy.h"
#include "game/subwindow/sub_form.h"
#include "host/screen.h"

namespace game {
namespace {

constexpr int SECRETARY = 0;
constexpr int FREE_ORIENTATION = -1;
constexpr int ORIENTATIONS = 4;

constexpr std::array AD_REMOVAL_TALKS{
    "無事に広告表示が解除されたようですね！",
    "さらに、画面の回転に対応しました!!ﾒﾆｭｰ｢ｼｽﾃﾑ｣-｢設定変更｣から横回転のON/OFFが切り替えられます。",
    "画面も変わって新しい気分で<br>経営を進めていきましょう!"};

void ShowTalkGift(const ApplyTask& task) {
    const Table<Character>& people = App().characters_;
    // Guards against a crash: a gift naming a character the game does not have would index past the table, so it
    // shows no talk and is logged.
    if (task.talkCharaId_ < 0 || task.talkCharaId_ >= people.Length() || !people[task.talkCharaId_]) {
        Log::Info("gift of an unknown character: " + task.gift_);
        return;
    }
    FormManagerBase::GetInstance()->Push(SubForm::MakeTalkForm(task.talkCharaId_, task.talkText_, ""));
}

void GiveFreeMedals(int medals) {
    // Amounts below 1 are skipped, so a product with no second value or no extra adds nothing
    // here.
    if (medals >= 1) app::AddMedal(medals, MyCoin::LOGTYPE_ETC, Array<int>(0));
}

void GiveMedals(const ApplyTask& task, int extra) {
    // Only the first value can count as bought, and only when the task carries a billing item. The
    // extra and the second value are free medals in either case. A "bonus" with an item and values
    // of 100 and 20 gives 100 bought medals and 400 + 20 free ones.
    if (task.item_) {
        app::AddMedal(task.GetProvisionValue(0), task.item_, MyCoin::LOGTYPE_SHOP, Array<int>(0));
    } else {
        GiveFreeMedals(task.GetProvisionValue(0));
    }
    GiveFreeMedals(extra);
    GiveFreeMedals(task.GetProvisionValue(1));
}

/// Such a product is sold once.
Ref<ItemData> SellOut(const ApplyTask& task) {
    const Ref<ItemData> item = app::SearchProductItem(task.productId_);
    // The result is null when no shop item stands for the product. A pack then still pays its
    // medals but delivers no contents.
    if (item) item->saleNum_ = 0;
    return item;
}

/// A part or a car kit is one piece, so a count of them is that many pieces, each made anew from the element's code.
void StorePieces(const Ref<DataPack>& element) {
    Store& store = Store::GetInstance();
    for (int i = 0; i < element->num_; i++) {
        // The first piece is the element itself and the later ones are copies, so a count of 3
        // stores the original and two copies.
        const Ref<DataPack> piece = i == 0 ? element : app::UnpackElements(app::PackElements(*element));
        if (piece->type_ == DataPack::TYPE_PARTS) {
            store.Add(piece->Get<Parts>(), true);
        } else {
            store.Add(piece->Get<CarKit>());
        }
    }
}

/// Each element goes into the warehouse by its kind, with its count.
void GivePackContents(const ItemData& pack) {
    for (const Ref<DataPack>& element : pack.GetBillingGift()) {
        if (element->type_ == DataPack::TYPE_PARTS || element->type_ == DataPack::TYPE_CARKIT) {
            StorePieces(element);
        } else if (const Ref<ItemData> item = element->Get<ItemData>()) {
            Store::GetInstance().Add(*item, element->num_);
        }
    }
}

void ChangeOrientation(int orientation) {
    FormManagerBase::GetInstance()->GetTopForm()->SetTouchValue(TouchIds::VALUE_ORIENTATION, orientation);
    try {
        App().SaveSystem();
    } catch (const Exception&) {
    }
}

void RemoveAdverts(bool notice) {
    const Ref<FormManagerBase> forms = FormManagerBase::GetInstance();
    // The top form is taken once, before the pushes, so the news and every talk are pushed with
    // the same form and not with the window pushed just before.
    const Ref<FormBase> top = forms->GetTopForm();
    ChangeOrientation(FREE_ORIENTATION);
    if (!notice) return;

    const String news = QuorvelText::LT("画面が広くなって<br>さらに<co=60,100,200>横回転</co>も<br>可能になりました!");
    forms->Push(top, SubForm::MakeEvent("0&" + news, ""));
    for (const char* talk : AD_REMOVAL_TALKS) {
        forms->Push(top, SubForm::MakeTalkForm(SECRETARY, QuorvelText::LT(talk), ""));
    }
}

}  // namespace

bool MyBilling::CheckPlayingGame() {
    const Ref<FormManagerBase> forms = FormManagerBase::GetInstance();
    // A form change in progress outranks prepareGame_: nothing counts as playing until the change
    // is over.
    if (forms && forms->IsFormChanging()) return false;
    if (prepareGame_) return true;
    const Ref<FormBase> bottom = forms ? forms->GetDownForm() : nullptr;
    return bottom && bottom->IsAlive() && bottom->GetId() > FORMID_TITLE;
}

bool MyBilling::ExecuteApplyTask(Ref<ApplyTask> task) {
    if (!task->talkText_.IsNull()) {
        ShowTalkGift(*task);
        // This runs even if ShowTalkGift refused the speaker, so an unknown character costs the
        // player the talk but not the gift.
        Provisioning(task);
    } else if (task->IsGiftScript()) {
        Provisioning(task);
    } else if (task->type_ == ApplyTask::TYPE_PROVISION && task->notice_) {
        const auto report = Make<SubForm>(TYPE_RECEIVED_MARKET);
        report->applyTask_ = task;
        FormManagerBase::GetInstance()->Push(report);
    } else {
        BillingManager::ExecuteApplyTask(task);
    }
    return true;
}

void MyBilling::Provisioning(Ref<ApplyTask> task) {
    // A talk whose unreadable speaker begins with "@" (let through by the guard on the speaker) is no script: its
    // text is no compensation to run.
    if (task->IsGiftScript() && task->talkText_.IsNull()) {
        // The first character only marks the gift as a script, so it is cut off before the rest is
        // queued. The queue is filled before the compensation window is pushed.
        App().compensations_.Add(task->gift_.Substring(1));
        app::Push(Make<SubForm>(TYPE_COMPENSATION));
    } else if (task->provisionType_ == "medal") {
        GiveMedals(*task, 0);
    } else if (task->provisionType_ == "bonus") {
        GiveMedals(*task, BONUS_MEDAL);
        SellOut(*task);
    } else if (task->provisionType_ == "pack") {
        GiveMedals(*task, 0);
        if (const Ref<ItemData> pack = SellOut(*task)) GivePackContents(*pack);
    } else if (task->provisionType_ == "ad") {
        RemoveAdverts(task->notice_);
    }
    // Each type ends here, including those that no branch above knows. As the grant comes first,
    // an exception in it keeps the base class from seeing the task as provisioned.
    BillingManager::Provisioning(task);
}

void MyBilling::Cancel(Ref<ApplyTask> task) {
    if (task->provisionType_ == "ad") {
        const int orientation = IApplication::GetCurrentApp().GetOrientation();
        const bool sideways = host::GetScreenWidth() > host::GetScreenHeight();
        // The rotation is pinned to a fixed value again. A screen wider than it is tall moves one
        // step on, and the remainder wraps the last step round, so 3 becomes 0.
        ChangeOrientation(sideways ? (orientation + 1) % ORIENTATIONS : orientation);
    }
    BillingManager::Cancel(task);
}

Ref<ItemData> app::SearchProductItem(const String& productId) {
    Ref<ItemData> found;
    for (const Ref<ItemData>& item : App().itemData_) {
        const Ref<BillingItem> product = item ? MyBilling::GetInstance().GetItem(item->productId_) : nullptr;
        if (!product || product->productId != productId) continue;
        // A later match replaces an earlier one unless that would swap an item on sale for one
        // that is not. Of items off, on and off sale the second wins, and of two on sale the last.
        if (item->shopSale_ || !found || !found->shopSale_) found = item;
    }
    return found;
}

}  // namespace game
