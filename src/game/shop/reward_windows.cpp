// The windows that hand rewards over: the fans' presents, the rank-up, an opened box and the report of a delivery.
#include <algorithm>

#include "framework/base/config.h"
#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "framework/text/text_layout.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/form_stack.h"
#include "game/core/game_save.h"
#include "game/core/parts.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/billing.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/event.h"
#include "game/core/resources/game.h"
#include "game/core/soft_labels.h"
#include "game/core/sounds.h"
#include "game/core/store.h"
#include "game/core/util_geometry.h"
#include "game/online/apply_task.h"
#include "game/online/my_billing.h"
#include "game/online/vemrol_form.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/form_manager.h"
#include "game/screen/icon_drawing.h"
#include "game/shop/gift_windows.h"
#include "game/shop/prize_cards.h"
#include "game/shop/reward_windows.h"
#include "game/staff/economy.h"
#include "game/staff/staff.h"
#include "game/staff/team_rank.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;

/// The rows of prizes on show, which are copies: what the window adds up is not what it hands over. They stand for
/// the untyped list `ary1_` of the box and present windows.
struct Prizes {
    std::vector<PrizeRow> rows;
};

GameView& View() {
    return GameView::GetInstance();
}

}  // namespace

// The prize's kind picks the branch: a part or a kit goes in once whatever its options say, and
// only an item reads its count. A pack that is none of the three stores nothing.
void StoreReward(const DataPack& prize) {
    Store& store = Store::GetInstance();
    if (prize.type_ == DataPack::TYPE_PARTS) {
        store.Add(prize.Get<Parts>(), true);
    } else if (prize.type_ == DataPack::TYPE_CARKIT) {
        store.Add(prize.Get<CarKit>());
    } else if (const Ref<ItemData> item = prize.Get<ItemData>()) {
        // Mend: full tanks would drop part of a gift of fuel, nitro or grain unseen while the window announces the
        // whole of it; what they drop is told in a toast.
        PourIntoTanks(*item, GetGiftCount(prize), [&] { store.Add(*item, GetGiftCount(prize)); });
    }
}

namespace {

// GroupGifts adds later counts into `opt_[0]` of the pack made here, so the copy gets an option
// array of its own; with a shared one, the present itself would grow too. A pack without options
// gets {1}, which gives the sum a first element to start from.
Ref<DataPack> CopyPrize(const DataPack& prize) {
    const auto copy = Make<DataPack>(prize);
    copy->opt_ = prize.opt_ ? prize.opt_.Clone() : Array<int>{1};
    return copy;
}

// ---- The fans' presents ----

constexpr int DROP_FRAMES = 40;
// The box lands at frame 40, opens at 55 and gives way to the list at 65. The steps below compare
// against these marks, so they must stay in ascending order.
constexpr int OPEN_FRAME = 55;
constexpr int LIST_FRAME = 65;
// The value of a pack's second option, `opt_[1]`, that marks a special gift; the first option is
// the count.
constexpr int SPECIAL_GIFT = 1;

// Two gifts match when the same giver hands over the same item. Parts and kits fail the type test,
// so each of them keeps a row of its own.
bool IsSameItem(const PrizeRow& row, const AudienceGift& gift) {
    const Ref<ItemData> shown = row.pack->Get<ItemData>();
    return row.character == gift.character && shown && row.pack->type_ == DataPack::TYPE_ITEM_DATA &&
           gift.pack->type_ == DataPack::TYPE_ITEM_DATA && shown == gift.pack->Get<ItemData>();
}

}  // namespace

std::vector<PrizeRow> GroupGifts(const Vector<AudienceGift>& gifts) {
    std::vector<PrizeRow> rows;
    for (const AudienceGift& gift : gifts) {
        // Rows keep the order in which their first gift came. If giver 2 brings 3 of an item,
        // giver 5 brings 1 and giver 2 brings 2 more, the result is a row of 5 for giver 2, then a
        // row of 1 for giver 5.
        const auto same = std::ranges::find_if(rows, [&](const PrizeRow& row) { return IsSameItem(row, gift); });
        if (same != rows.end()) {
            same->pack->opt_[0] += GetGiftCount(*gift.pack);
        } else {
            rows.push_back({gift.character, CopyPrize(*gift.pack)});
        }
    }
    return rows;
}

namespace {

void TYPE_PRESENT_Init(SubForm& form) {
    LoadStage(form);
    // The grouping is done once, at opening. The presents stay in `audienceGifts_` until
    // TakePresents, which hands over those and not these rows.
    form.State<Prizes>().rows = GroupGifts(App().audienceGifts_);
    form.list1_ = {DROP_FRAMES, OPEN_FRAME, LIST_FRAME};
}

// One special gift among the presents is enough to change the look of the whole box. Options that
// are null or hold only a count mean an ordinary gift.
bool HasSpecialGift() {
    return std::ranges::any_of(App().audienceGifts_.List(), [](const AudienceGift& gift) {
        const Array<int>& options = gift.pack->opt_;
        return options && options.Length() > 1 && options[1] == SPECIAL_GIFT;
    });
}

// The height of the top bar's first picture, below which the list of presents begins.
int GetViewTop() {
    return App().resGame_->seb[RESGAME_TOP_BAR]->GetBRect(0).Height;
}

void DrawPresentBox(SubForm& form, Graphics& g) {
    const int width = View().GetGameWidth();
    const int height = View().GetGameHeight();
    GetStage(form).DrawSeb(g, width / 2, height / 2, RESSPECIAL_SEB_WINDOW, 0);
    const int place = height / 2 + 20;
    const int frame = form.frame_;
    // The box comes down 40 pixels in 40 frames and then rests at `place`. With a view 240 high,
    // `place` is 140 and the fall starts at 100.
    const int y = frame < DROP_FRAMES ? Graph::Easing(place - 40, place, DROP_FRAMES, frame, 25) : place;
    const int bounce = frame >= OPEN_FRAME ? Util::Easing2(0, 2, 5, frame - OPEN_FRAME, 80) : 0;
    // Picks one of four pictures: 0 and 1 are the ordinary box before and after OPEN_FRAME, 2 and
    // 3 the same for a box with a special gift.
    const int look = (frame >= OPEN_FRAME ? 1 : 0) + (HasSpecialGift() ? 2 : 0);
    {
        // The fade covers the first 10 frames and applies to the box alone; the braces end it
        // before the opening effect is drawn.
        const ScopedAlpha fade(g, Graph::Easing(0, 255, 10, frame, 0));
        DrawCom(g, RESCOM_PRESENT_BOX, look, width / 2, y - bounce);
    }
    if (frame >= OPEN_FRAME)
        DrawOnce(g, *App().resCom_, RESCOM_ITEM_USE_SUCCESS, frame - OPEN_FRAME, width / 2, y - 20);
}

void TYPE_PRESENT_Draw(SubForm& form, Graphics& g) {
    DrawPresentBox(form, g);
    // Until the list is due, only the box is drawn and the touch area is registered here.
    if (form.frame_ < LIST_FRAME) {
        GameView::AddTouch(GameView::ID_DLGSEL);
        return;
    }
    const int top = GetViewTop();
    // The list counts its own opening from 0, hence the subtraction. It fills the view between the
    // top bar and a margin of 20 pixels at the bottom.
    DrawGetItemWindow(form, g, 0, top, View().GetGameWidth(), View().GetGameHeight() - top - 20,
                      form.frame_ - LIST_FRAME, form.State<Prizes>().rows);
}

// Every present is stored before the list is cleared, and the save comes last, so what is saved
// has the rewards in it and no presents left to hand over a second time.
void TakePresents() {
    for (const AudienceGift& gift : App().audienceGifts_) {
        StoreReward(*gift.pack);
        const Ref<ItemData> item = gift.pack->Get<ItemData>();
        // Receiving an arrival item as a present also puts it on sale in its shop. One that is on
        // sale already is left alone, so its running sale is not started over.
        if (item && item->Check(ItemData::FLAG_ARRIVAL) && !item->shopSale_) item->StartShopSale(false);
    }
    App().audienceGifts_.Clear();
    app::AutoSave();
}

bool TYPE_PRESENT_Update(SubForm& form) {
    form.frame_++;
    if (form.frame_ == OPEN_FRAME) app::PlaySe(RESSOUND_CHARAN);
    if (form.frame_ == LIST_FRAME) app::PlayJingle(RESSOUND_SUCCESS);
    if (!IsDecidePressed()) return true;
    // `switch1_` is set by DrawGetItemWindow once the list shows. Until then a press can only
    // hurry the animation, and the presents are not handed over.
    if (!form.switch1_) {
        // A press in the first five frames is ignored. A later one jumps to the list and has to
        // play the jingle itself: the next update counts on to 66, so the test for LIST_FRAME
        // above does not fire again.
        if (form.frame_ > 5 && form.frame_ < LIST_FRAME) {
            form.frame_ = LIST_FRAME;
            app::PlayJingle(RESSOUND_SUCCESS);
        }
        return true;
    }
    TakePresents();
    return form.Pop();
}

// ---- The rank-up ----

constexpr int READY_FRAME = 17;

void TYPE_RANKUP_Init(SubForm& form) {
    LoadStage(form);
    form.jingle_ = RESSOUND_SUCCESS;
    const Vector<Ref<Character>> staff = app::GetStaffs(-1);
    form.list1_ = Array<int>(staff.Size());
    for (int i = 0; i < staff.Size(); i++) {
        form.list1_[i] = staff[i]->id_;
    }
    // The size of the fuel tank as the window opens, before the update starts the new rank. Both
    // ways of granting the fuel use this amount.
    form.value3_ = app::GetFuelMax();
}

bool IsReady(SubForm& form) {
    // Holding the hurry input pins the frame at 17 and also counts as the confirming press, so the
    // page is passed in the same call.
    if (IsHurryHeld()) form.frame_ = READY_FRAME;
    if (form.frame_ < READY_FRAME) return false;
    AdvanceNextMark();
    return IsDecidePressed() || IsHurryHeld();
}

// Works through up to two pages. While `mode_` is 0, confirming carries out the rank-up; `mode_` 1
// is the page for the fuel, and confirming that one grants it and closes the window.
bool TYPE_RANKUP_Update(SubForm& form) {
    if (!IsReady(form)) return true;
    if (form.mode_ != 0) {
        // Guard: the page announces the whole fuel, so what the full tanks drop of it is told in a toast.
        PourIntoTanks(*App().itemData_[ItemData::ID_FUEL], form.value3_, [&] { app::AddFuel(form.value3_); });
        app::UpdateOfferList(1);
        return form.Pop();
    }
    app::StartUpdateRankOrTechnology();
    if (form.value3_ > 0) {
        // If the event has run before, the fuel gets its own page and is granted on the next
        // confirmation. Otherwise the event runs now and PresentRankGift takes the fuel, so the
        // amount goes out by one way only.
        if (app::CheckAlreadyEvent(EVENT_RANKUP_FIRST2)) {
            form.mode_ = 1;
        } else {
            app::ExecEvent(EVENT_RANKUP_FIRST2);
            app::PresentRankGift(ItemData::ID_FUEL, form.value3_);
        }
    }
    // Reached on the first confirmation only, since the fuel page returns further up. Moving it
    // above that branch would give the bonus twice.
    app::ExecuteRankupBonus(true);
    if (!app::CheckAlreadyEvent(EVENT_AFTER_FIRST_RANKUP)) app::ExecEvent(EVENT_AFTER_FIRST_RANKUP);
    // The window stays open for the fuel page; the offer list is then updated when that page
    // closes.
    if (form.mode_ != 0) return true;
    FormManager::GetInstance().DrawAllForms();
    app::UpdateOfferList(1);
    return form.Pop();
}

// ---- An opened box ----

std::vector<PrizeRow> GetBoxRows(const SubForm& form) {
    std::vector<PrizeRow> rows;
    // An opener that sets no list gets an empty window rather than a failure.
    if (!form.packList_) return rows;
    for (const Ref<DataPack>& prize : form.packList_) {
        // The row shares the opener's pack instead of copying it, as no counts are added up here.
        // -1 means that there is no giver.
        rows.push_back({-1, prize});
    }
    return rows;
}

/// The opener hands the box's prizes over in the typed `packList_`, which stands for `ary1_`.
void TYPE_BOX_OPEN_Init(SubForm& form) {
    form.jingle_ = RESSOUND_SUCCESS;
    form.State<Prizes>().rows = GetBoxRows(form);
}

void TYPE_BOX_OPEN_Draw(SubForm& form, Graphics& g) {
    DrawGetItemWindow(form, g, 0, 0, SubForm::WINDOW_SIZE, SubForm::WINDOW_SIZE, form.frame_,
                      form.State<Prizes>().rows);
}

// There is no animation to sit through and `switch1_` is not asked: the first press stores each
// prize on show and closes the window.
bool TYPE_BOX_OPEN_Update(SubForm& form) {
    form.frame_++;
    if (!IsDecidePressed()) return true;
    for (const PrizeRow& row : form.State<Prizes>().rows) {
        StoreReward(*row.pack);
    }
    return form.Pop();
}

// ---- The report of a delivery ----

constexpr int SLIDE_FRAMES = 10;
// The message is uncovered from count 25 on, and the report can be closed from 50. A press before
// that only jumps to 50.
constexpr int MESSAGE_FRAME = 25;
constexpr int DONE_FRAME = 50;
constexpr int OWNER_STILL_UNTIL = 20;
constexpr int MESSAGE_COLOR = app::Opaque(55, 55, 55);
constexpr int NAME_COLOR = app::Opaque(0, 128, 255);
/// The kind of rewarded video that follows a bonus.
constexpr int BONUS_VIDEO = 3;

// The sources are tried in order: the install bonus names medals by `value1_`, then comes a queued
// purchase, then the prize in `data_`. With none of them the name is empty. A count is written
// from 2 up, so a single thing shows its bare name.
String GetDeliveredName(const SubForm& form) {
    if (form.type_ == TYPE_RECEIVED_INSTALLBONUS)
        return Concat(App().itemData_[ItemData::ID_MEDAL]->name_, LT("<0>枚", form.value1_));
    // A purchase that the delivery queue hands over is reported here too: the queue opens this window for it.
    if (form.applyTask_) {
        const int value = form.applyTask_->provisionValueI_;
        return value >= 2 ? Concat(form.applyTask_->name_, " ", LT("<0>個", value)) : form.applyTask_->name_;
    }
    if (!form.data_) return "";
    const int count = GetGiftCount(*form.data_);
    const String name = form.data_->GetName();
    if (count < 2) return name;
    const Ref<ItemData> item = form.data_->Get<ItemData>();
    // The count follows the name directly; a translation may put a space between them.
    return LT("<0><1>", Concat(name, "\t", item ? item->GetNumText(count) : LT("<0>個", count)));
}

String GetDeliveryMessage(const SubForm& form) {
    if (form.type_ == TYPE_RECEIVED_MARKET && form.mode_ == 1) return LT("ﾌﾟｯｼｭ通知により\nﾎﾞｰﾅｽが届きました");
    return LT("アイテムが無事に\n届きました");
}

void DrawDeliveryPicture(SubForm& form, Graphics& g, const WindowRect& wnd) {
    ResourceManager& art = *App().resBilling_;
    const int l = wnd.boxLeft;
    const int t = wnd.boxTop;
    art.DrawSeb(g, l + 4, t + 6, RESBILLING_BG, 0);
    if (App().owner_) {
        // The owner is held on the first picture for 20 counts and then continues from picture 20.
        app::DrawOwner(g, l + 46, t + 70, RESBODY_O_HAPPY, form.frame_ < OWNER_STILL_UNTIL ? 0 : form.frame_,
                       *App().owner_);
    } else {
        art.DrawSeb(g, l + 46, t + 70, RESBILLING_FIGURE, form.frame_);
    }
    // With no prize in `data_`, as when only a task or a number of medals was given, a medal
    // stands in for the icon.
    if (form.data_) {
        app::DrawIcon(g, l + 24, t + 15, *form.data_, 0);
    } else {
        app::DrawMedal(g, l + 24, t + 15, 0.5f);
    }
    art.DrawSeb(g, l + 44, t + 18, RESBILLING_GET, 0);
    if (form.frame_ == 4) app::PlaySe(RESSOUND_DELIVERY);
    // Counts 4 to 19 show pictures 0 to 3, four counts each: count 11 gives (11 - 4) / 4 = 1.
    if (form.frame_ >= 4 && form.frame_ < 20) art.DrawSeb(g, l + 32, t + 23, RESBILLING_SPARKLE, (form.frame_ - 4) / 4);
}

void DrawDeliveryText(SubForm& form, Graphics& g, const WindowRect& wnd) {
    const int l = wnd.boxLeft;
    const int t = wnd.boxTop;
    {
        const ScopedClip line(g, 117, t + 16, 100, 16);
        // The name slides in from 80 pixels to the left within 10 counts, and the clip hides what
        // is still outside its line.
        const int slide = Graph::Easing(-80, 0, SLIDE_FRAMES, form.frame_, -80);
        g.DrawString(GetDeliveredName(form), 167 + slide, t + 16, Graphics::ANCHOR_CENTER, NAME_COLOR);
    }
    if (form.frame_ >= MESSAGE_FRAME) {
        // The clip grows by a pixel for each count, so the text unrolls downwards: at count 35 its
        // top 10 pixels show.
        const ScopedClip reveal(g, l + 98, t + 41, 100, form.frame_ - MESSAGE_FRAME);
        TextLayout::Draw(g, GetDeliveryMessage(form), l + 98, t + 41, 100, 40, MESSAGE_COLOR, 4, 0);
    }
    // Announces the video advertisement, and only for a bonus that came by push notification, when
    // the video form reports its kind as due.
    if (form.type_ == TYPE_RECEIVED_MARKET && form.mode_ == 1 && VemrolForm::AlreadyVemrolForm(BONUS_VIDEO)) {
        const ScopedFont small(g, 10);
        FillRect(g, wnd.boxLeft, wnd.boxBottom - 14, wnd.boxWidth, 14, app::Opaque(255, 255, 255));
        g.DrawString(LT("この後、動画広告が表示されるよ"), WINDOW_MIDDLE, wnd.boxBottom - 13, Graphics::ANCHOR_CENTER,
                     MESSAGE_COLOR);
    }
}

void TYPE_RECEIVED_MARKET_Draw(SubForm& form, Graphics& g) {
    const WindowRect wnd = form.DrawWindow(g, 214, 118, LT("報告"), 6, 4, 7, WNDFLAG_BOX);
    DrawDeliveryPicture(form, g, wnd);
    DrawDeliveryText(form, g, wnd);
    if (form.frame_ < DONE_FRAME) return;
    DrawNextMark(g, wnd.right - 17, wnd.bottom - 14);
    GameView::AddTouch(GameView::ID_DLGCMD);
}

/// What was delivered goes to the team as the report closes: the prize, or the task's own grant, once.
void Deliver(SubForm& form) {
    // The install bonus shares this window but is only reported here; closing it grants nothing.
    if (form.type_ != TYPE_RECEIVED_MARKET) return;
    // The task is taken out of the form before it is granted, so the form no longer holds it if
    // this runs again. A task goes before `data_`, which is stored only when there is no task.
    if (const Ref<ApplyTask> task = std::exchange(form.applyTask_, nullptr)) {
        MyBilling::GetInstance().Provisioning(task);
    } else if (form.data_) {
        StoreReward(*form.data_);
    }
}

bool TYPE_RECEIVED_MARKET_Update(SubForm& form) {
    if (form.frame_ == 0) app::PlaySe(RESSOUND_DELIVERY);
    form.frame_ = NextCount(form.frame_);
    if (form.frame_ >= DONE_FRAME) AdvanceNextMark();
    if (!app::IsPushSoftLabel(SOFT_MODORU, Canvas::KEY_SELECT)) return true;
    // The first press completes the animation and a second one delivers, so nothing is granted
    // before the report can be read.
    if (form.frame_ < DONE_FRAME) {
        form.frame_ = DONE_FRAME;
        return true;
    }
    Deliver(form);
    return form.Pop();
}

}  // namespace

void RegisterRewardWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_PRESENT}, {.labels = {SOFT_NONE, SOFT_NONE}, .keepsPlace = true});
    windows.AddTraits({TYPE_RANKUP, TYPE_BOX_OPEN}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(TYPE_PRESENT, {.init = TYPE_PRESENT_Init, .draw = TYPE_PRESENT_Draw, .update = TYPE_PRESENT_Update});
    // The rank-up has its own first step and update but is drawn by the gift window's step, so a
    // change to that step shows here as well.
    windows.Add(TYPE_RANKUP, {.init = TYPE_RANKUP_Init, .draw = TYPE_GIFT_Draw, .update = TYPE_RANKUP_Update});
    windows.Add(TYPE_BOX_OPEN,
                {.init = TYPE_BOX_OPEN_Init, .draw = TYPE_BOX_OPEN_Draw, .update = TYPE_BOX_OPEN_Update});
    // The delivery report's own steps start from its fields as the opener set them and name no first step, though
    // the table of window types counts one among its hooks.
    windows.Add({TYPE_RECEIVED_MARKET, TYPE_RECEIVED_INSTALLBONUS},
                {.draw = TYPE_RECEIVED_MARKET_Draw, .update = TYPE_RECEIVED_MARKET_Update});
}

}  // namespace game
