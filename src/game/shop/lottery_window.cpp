// The lottery window's steps: the fade-in, the choice of a category and a lottery, the pull, the boxes and the results.
#include "game/shop/lottery_window.h"

#include <algorithm>
#include <map>

#include "framework/app/canvas.h"
#include "framework/base/config.h"
#include "framework/io/record_store.h"
#include "framework/render/resource_manager.h"
#include "game/core/analytics.h"
#include "game/core/app_data.h"
#include "game/core/car_kit.h"
#include "game/core/counter.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/game_save.h"
#include "game/core/my_config.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/item_data.h"
#include "game/core/records/limited_lottery_data.h"
#include "game/core/records/lot_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/save_slots.h"
#include "game/core/soft_labels.h"
#include "game/core/sounds.h"
#include "game/core/store.h"
#include "game/core/util.h"
#include "game/screen/command_drawing.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_view.h"
#include "game/screen/swipe_box.h"
#include "game/shop/flier.h"
#include "game/shop/lottery_manager.h"
#include "game/staff/economy.h"
#include "game/subwindow/get_item_kinds.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

using Manager = LotteryManager;

// FadeIn counts frame_ up before it compares, so the mode changes in the fifteenth update.
constexpr int FADE_IN_FRAMES = 15;
// Start compares with one less than this: frame_ runs 1, 2, 3 and so on, and the eighth update,
// where 8 > 7, passes on to MODE_RUN.
constexpr int START_FRAMES = 8;
constexpr int CLOSE_FRAMES = 15;
/// The lottery list is shown at once when the results close.
constexpr int LIST_SHOWN_FRAME = 10;
/// Steps of the boxes per update while the screen is held.
constexpr int HURRIED_STEPS = 5;
/// Premium ropes of a rare lottery, and of the other lottery on a golden day.
constexpr int RARE_PREMIUM_ROPES = 8;
constexpr int GOLDEN_PREMIUM_ROPES = 3;
/// Cars above this rank are reported when they are first drawn.
constexpr int TOP_RANK = 9;

// Usable from TYPE_LOTTERY_Init, which makes the manager, until ReleaseLotteryManager clears it.
// lotMan_ is dereferenced without a test, so a step must not come here after the window has
// finished.
Manager& GetManager(SubForm& form) {
    return *form.State<FlierState>().lotMan_;
}

// Restarts the frame counter together with the mode, since the modes count from 0 unless the
// caller hands in another start, as Close does. The mode is stored before the labels are refreshed
// because TYPE_LOTTERY_SoftLabels chooses them by mode_.
void SetMode(SubForm& form, int mode, int frame = 0) {
    form.mode_ = mode;
    form.frame_ = frame;
    form.SetSoftLabel();
}

void TYPE_LOTTERY_Init(SubForm& form) {
    form.State<FlierState>().lotMan_ = Make<Manager>();
    // The package belongs to the app data, not to the form, so one that is already loaded is used
    // again. Holding it by reference lets a new package take the shared one's place.
    Ref<ResourceManager>& package = App().resLottery_;
    if (!package || !package->loaded_) {
        package = Make<ResourceManager>();
        package->Load(RecordStore::ReadRecord(RS_RESOURCE, RSRES_LOTTERY), 3);
    }
    // The check runs beside the fade-in: TYPE_LOTTERY_Update plays the fade before it looks at
    // thState_, and holds back the later modes until the job is over.
    form.ThreadStart(SubForm::THMODE_VERSION_CHECK);
}

// ---- The fade-in, and a draw that a ticket asks for ----

Ref<LotData> FindLotteryOfTicket(int itemId) {
    // Empty entries of the table are skipped, and the first lottery that takes the ticket wins. An
    // item that is no lottery's ticket gives null, and FadeIn then stays at the choice of a
    // category.
    for (const Ref<LotData>& lottery : App().lotData_) {
        if (lottery && lottery->ticket_ == itemId) return lottery;
    }
    return nullptr;
}

bool FadeIn(SubForm& form) {
    form.frame_++;
    FormManager::GetInstance().DrawAllForms();
    if (form.frame_ < FADE_IN_FRAMES) return true;
    // The window that this one replaces stays below during the fade and is removed once covered.
    // dialog_ is emptied before Pop runs, so the form no longer refers to a window that is going
    // away.
    if (const Ref<SubForm> below = std::exchange(form.dialog_, nullptr)) FormManager::GetInstance().Pop(below);
    SetMode(form, Manager::MODE_SELECT_CATEGORY);
    if (form.itemData_) {
        if (const Ref<LotData> lottery = FindLotteryOfTicket(form.itemData_->id_)) {
            // The category comes first although the draw is already known: it fills lotteries_ and
            // swipeBox_, which SelectCount needs when the player goes back from the draw.
            // lotteryDecide then replaces MODE_SELECT_CATEGORY, set just above, with MODE_START.
            DecideLotteryCategory(form, lottery->category_);
            lotteryDecide(form, *lottery);
        }
    }
    return false;
}

// ---- The choice of a lottery ----

void PageFliers(Manager& manager) {
    const Vector<Ref<DataPack>>& fliers = manager.limitedLotteries_;
    if (!manager.limitedLottery_ || fliers.Size() <= 1) return;
    int index = 0;
    while (index < fliers.Size() && fliers[index] != manager.limitedLottery_)
        index++;
    // Adding the size before the remainder keeps the index from going negative. Of four fliers, a
    // step back from 0 gives (0 + 3) % 4 = 3, and a step forward from 3 gives 4 % 4 = 0.
    if (IsKeyRepeated(Canvas::KEY_USER2))
        index = (index + fliers.Size() - 1) % fliers.Size();
    else if (IsKeyRepeated(Canvas::KEY_USER3))
        index = (index + 1) % fliers.Size();
    manager.limitedLottery_ = fliers[index];
}

bool SelectCategory(SubForm& form) {
    // Handles just the way out, and a decision pressed in the same update takes precedence over
    // it. The choice itself arrives by touch, through ChooseLotteryCategory.
    if (IsBackPressed() && !IsDecidePressed()) return form.Pop();
    return true;
}

bool IsKitLottery(const LotData& lottery) {
    return lottery.ratios_[LotData::RATIO_CAR] >= LOTTERY_KIT_RATIO;
}

/// Tries a draw of the lottery of the list; false when a message or an offer was opened instead.
bool TryLottery(SubForm& form, LotData& lottery) {
    // The whole draw has to fit, not just its first kit: with 490 kits stored a draw of ten is
    // allowed, as 500 is not above the limit, and with 491 it is refused.
    if (IsKitLottery(lottery) && Store::GetInstance().kits_.Size() + lottery.num_ > LOTTERY_KIT_LIMIT) {
        form.Push(LT("キットはこれ以上保管出来ません"));
        return false;
    }
    // The order is that of Pay: a free draw, then a ticket, then medals. The balance matters only
    // when neither of the first two is there, so the two methods must be changed together.
    if (!lottery.free_ && lottery.GetFreeTicketsNum() == 0 && app::GetMedal() < lottery.coin_) {
        form.Push("", ItemData::ID_MEDAL, lottery.coin_);
        return false;
    }
    lotteryDecide(form, lottery);
    return true;
}

// The index that the list reports is also the index in lotteries_, because DecideLotteryCategory
// gives the list as many entries as that array has.
bool SelectCount(SubForm& form) {
    form.frame_++;
    SwipeBox& list = *form.swipeBox_;
    const int decided = list.GetDecide();
    if (decided == SwipeBox::NONE) {
        if (IsBackPressed()) return form.Pop();
        return true;
    }
    // The decision is taken back before it is acted on. Otherwise it would still stand when a
    // message from TryLottery closes, and the same lottery would be tried again.
    list.CancelDecide();
    return TryLottery(form, *GetManager(form).lotteries_[decided]);
}

bool Start(SubForm& form) {
    form.frame_++;
    // Going back is possible in the first seven updates; in the eighth the change to MODE_RUN is
    // tested first.
    if (form.frame_ > START_FRAMES - 1) {
        SetMode(form, Manager::MODE_RUN);
    } else if (IsBackPressed()) {
        SetMode(form, Manager::MODE_SELECT_COUNT);
    }
    return true;
}

bool Contains(const Array<int>& list, int value) {
    return std::ranges::find(list, value) != list.end();
}

/// Every scissors jumps to a rope that none of them is on.
void MoveScissors(Manager& manager) {
    // The list holds the new ropes of the slots already moved and the old ropes of the others, and
    // both are avoided. From {2, 5}, slot 0 may go to 7, and slot 1 then avoids 7 and 5. There
    // must be more ropes than scissors, or the search for a free one would not end.
    Array<int>& scissors = manager.scissors_;
    for (int slot = 0; slot < scissors.Length(); slot++) {
        int rope = Util::Random(manager.lotRopes_.Size());
        while (Contains(scissors, rope))
            rope = Util::Random(manager.lotRopes_.Size());
        scissors[slot] = rope;
    }
}

bool Run(SubForm& form) {
    form.frame_++;
    // The scissors do not move in the update of the press, so lotteryRun cuts the ropes that they
    // reached in the update before.
    if (IsDecidePressed()) {
        app::PlaySe(RESSOUND_PIKO);
        lotteryRun(form);
    } else if (IsBackPressed()) {
        SetMode(form, Manager::MODE_SELECT_COUNT);
    } else {
        MoveScissors(GetManager(form));
    }
    return true;
}

// ---- The boxes ----

/// One step of the boxes; true once the batch has opened.
bool StepBoxes(SubForm& form) {
    Manager& manager = GetManager(form);
    form.frame_++;
    manager.scissorFrame_++;
    // A batch is taken up only when boxes_ is empty. lotteryRun and Finish empty it for that
    // reason, and the batch leaves the buffer as it is taken, so an empty buffer tells Finish that
    // none is left.
    if (manager.boxes_.IsEmpty() && !manager.boxBuffer_.IsEmpty()) {
        manager.boxes_ = manager.boxBuffer_[0];
        manager.boxBuffer_.RemoveElementAt(0);
    }
    for (int index = 0; index < manager.boxes_.Size(); index++) {
        manager.StepBox(*manager.boxes_[index], index, *form.State<FlierState>().lot_);
    }
    for (const Ref<LotObject>& rope : manager.lotRopes_) {
        // lotteryRun sets frame_ to 1 on the ropes under the scissors; here the cut ropes count on
        // while the others stand still.
        if (rope->IsCut()) rope->frame_++;
    }
    if (!manager.IsBatchOpened()) return false;
    SetMode(form, Manager::MODE_FINISH);
    return true;
}

bool Decide(SubForm& form) {
    const int steps = Canvas::GetInstance().CheckKeyState(Canvas::KEY_SELECT) ? HURRIED_STEPS : 1;
    // The work is done in the condition. The loop ends as soon as StepBoxes reports an opened
    // batch, so a held key does not step the boxes further once the mode is MODE_FINISH.
    for (int step = 0; step < steps && !StepBoxes(form); step++) {
    }
    return true;
}

/// The facility model that a facility item names.
Ref<ChipModel> GetFacilityModel(const ItemData& item) {
    // For items of CATEGORY_BUILD only, which both callers test first: the second value of the
    // first script is read as an index in chipModels_, without a range check.
    return App().chipModels_[item.execsScript_[0][1]];
}

/// Announces every facility of the batch, one window for each model, the highest id on top. True when it opened one.
bool AnnounceFacilities(SubForm& form) {
    // Merges the facilities by model and keeps the ids in ascending order. Boxes with the models
    // 7, 3 and 7 open a window for 3 and then one for 7, which lies on top because it is pushed
    // last.
    std::map<int, int> pieces;
    for (const Ref<LotObject>& box : GetManager(form).boxes_) {
        const Ref<ItemData> item = box->data_->Get<ItemData>();
        if (item && item->category_ == ItemData::CATEGORY_BUILD) pieces[GetFacilityModel(*item)->id_]++;
    }
    for (const auto& [model, count] : pieces) {
        if (count <= 0) continue;
        const auto window = Make<SubForm>(TYPE_GETITEM);
        window->list1_ = {GETITEM_FACILITY, model};
        window->arg1_ = 1;
        form.Push(window);
    }
    return std::ranges::any_of(pieces, [](const auto& piece) { return piece.second > 0; });
}

bool Finish(SubForm& form) {
    form.frame_++;
    // SetMode left frame_ at 0, so this is true in the first update of the mode alone and the
    // jingle plays once.
    if (form.frame_ == 1) app::PlayJingle(RESSOUND_LOTTERY_RESULT);
    // switch1_ is set by DrawListContents when the list of prizes is drawn, so a press made before
    // the prizes can be seen does not close them.
    if (!form.switch1_ || !IsDecidePressed()) return true;
    // Has to run before boxes_ is emptied below, since it reads the prizes from there.
    const bool announced = AnnounceFacilities(form);
    Manager& manager = GetManager(form);
    if (!manager.boxBuffer_.IsEmpty()) {
        manager.boxes_ = Vector<Ref<LotObject>>();
        SetMode(form, Manager::MODE_DECIDE);
    } else {
        app::AutoSave();
        SetMode(form, Manager::MODE_CLOSE);
    }
    // False when windows were opened on top, so that the update ends there.
    return !announced;
}

bool Close(SubForm& form) {
    form.frame_++;
    if (form.frame_ < CLOSE_FRAMES) return true;
    // frame_ starts at LIST_SHOWN_FRAME instead of 0, so the list does not open anew after each
    // draw.
    SetMode(form, Manager::MODE_SELECT_COUNT, LIST_SHOWN_FRAME);
    // DrawListContents makes a swipe box only when there is none and gives it the number of
    // entries at that moment. Kept, this one would show the next results with the count of these.
    form.swipeBox2_ = nullptr;
    // The next results wait for their own list again: a mark left standing from these would let a tap at the end of
    // the boxes close the next results before their list is shown.
    form.switch1_ = false;
    GetManager(form).boxes_ = Vector<Ref<LotObject>>();
    return true;
}

bool StepMode(SubForm& form) {
    switch (form.mode_) {
        case Manager::MODE_SELECT_CATEGORY:
            return SelectCategory(form);
        case Manager::MODE_SELECT_COUNT:
            return SelectCount(form);
        case Manager::MODE_START:
            return Start(form);
        case Manager::MODE_RUN:
            return Run(form);
        case Manager::MODE_DECIDE:
            return Decide(form);
        case Manager::MODE_FINISH:
            return Finish(form);
        case Manager::MODE_CLOSE:
            return Close(form);
        default:
            return true;
    }
}

bool TYPE_LOTTERY_Update(SubForm& form) {
    // The fade comes before the test of the job because both run at the same time; the other modes
    // wait for the job.
    if (form.mode_ == Manager::MODE_FADE_IN) return FadeIn(form);
    if (form.thState_ != SubForm::THSTATE_NONE) return true;
    if (form.mode_ == Manager::MODE_SELECT_CATEGORY || form.mode_ == Manager::MODE_SELECT_COUNT)
        PageFliers(GetManager(form));
    const bool goesOn = StepMode(form);
    // The step may have closed the form or opened another over it. A closed form has no manager
    // left to ask, and under another window the effects stand still.
    if (form.IsAlive() && app::IsTopForm(form)) GetManager(form).AgeEffects();
    return goesOn;
}

// ---- The draw ----

void MarkFirstAcquisition(LotObject& box) {
    // Sets the mark on the box and on the prize's own record together. When a draw brings the same
    // thing twice, the second box finds acquired_ already set and gets no mark.
    DataPack& prize = *box.data_;
    if (const Ref<ItemData> item = prize.Get<ItemData>(); prize.type_ == DataPack::TYPE_ITEM_DATA) {
        if (item->acquired_) return;
        box.acquire_ = item->acquired_ = true;
        if (item->IsNeedStoreNew()) item->storeNew_ = true;
    } else if (prize.type_ == DataPack::TYPE_PARTS) {
        const Ref<PartsData> model = prize.Get<Parts>()->GetData();
        if (model->acquired_) return;
        box.acquire_ = model->acquired_ = true;
    } else if (prize.type_ == DataPack::TYPE_CARKIT) {
        const Ref<CarData> car = prize.Get<CarKit>()->GetData();
        if (car->acquired_) return;
        box.acquire_ = car->acquired_ = true;
        // Reached only on a first acquisition, since a known car has returned above. The service
        // is asked for the user's id only when it is installed.
        if (car->rank_ > TOP_RANK && QuorvelBase::IsInstalled()) {
            const int user = QuorvelBase::GetInstance().GetUserIdInt();
            analytics::AnalyticsTracker::TrackPageView(
                true, {Config::DEBUG ? "D_Sﾗﾝｸ" : "Sﾗﾝｸ", user % 2 != 0 ? "奇数" : "偶数",  // not shown
                       Concat("car", car->id_), car->GetName(0)});
        }
    }
}

/// The place of the `index`th box of a draw of `count`: rows of three and two, the rows 35 pixels apart.
void PlaceBox(LotObject& box, int index, int count) {
    // A single box keeps the centre where lotteryRun made it. The others repeat in groups of five,
    // three and then two. Of ten boxes, index 8 has position 3, so column 0 of a row of two; its
    // row is 2 * 1 + 1 = 3 and its y is 105 - 42 = 63. The lift moves a larger draw up as a whole:
    // the four rows of ten stand at -42, -7, 28 and 63.
    if (count <= 1) return;
    const int position = index % 5;
    const bool rowOfTwo = position >= 3;
    const int column = rowOfTwo ? position - 3 : position;
    const int columns = rowOfTwo ? 2 : 3;
    const int width = GameView::GetInstance().GetGameWidth();
    int x = app::GetEvenlyDivisionArea(5, width - 5, 0, column, columns, true).center;
    // Draws the pair toward each other, the left one 15 pixels to the right and the right one 10
    // to the left.
    if (rowOfTwo) x += column == 0 ? 15 : -10;
    const int row = 2 * (index / 5) + (rowOfTwo ? 1 : 0);
    const int lift = count > 9 ? 42 : count > 4 ? 17 : 0;
    box.x_ = static_cast<float>(x);
    box.y_ = static_cast<float>(35 * row - lift);
}

void StorePrize(const Ref<DataPack>& prize) {
    Store& store = Store::GetInstance();
    if (prize->type_ == DataPack::TYPE_PARTS) {
        const Ref<Parts> parts = prize->Get<Parts>();
        store.Add(parts, true);
        // Cleared after the prize is added, so a new mark set while adding does not remain; the
        // same order is kept for kits and items.
        parts->GetData()->new_ = false;
    } else if (prize->type_ == DataPack::TYPE_CARKIT) {
        const Ref<CarKit> kit = prize->Get<CarKit>();
        store.Add(kit);
        kit->GetData()->new_ = false;
    } else if (const Ref<ItemData> item = prize->Get<ItemData>()) {
        if (item->category_ == ItemData::CATEGORY_BUILD) {
            const Ref<ChipModel> model = GetFacilityModel(*item);
            // A facility is counted twice, as stock of the model and as stock of the item, and
            // does not pass through Store. Its first piece also turns the model from unfound to
            // found and marks it new.
            model->PushStock(1, 0, "");
            if (model->state_ == ChipModel::STATE_UNFINDED) {
                model->ChangeState(ChipModel::STATE_FINDED);
                model->new_ = true;
            }
            item->stock_++;
        } else {
            store.Add(*item, 1);
        }
        item->new_ = false;
    }
}

/// The prize goes through the save's buffer while it is stored, so that a save made meanwhile keeps it.
void KeepPrize(const Ref<DataPack>& prize) {
    Vector<Ref<DataPack>>& buffer = App().lotteryGiftBuffer_;
    buffer.Add(prize);
    StorePrize(prize);
    // Takes away the entry added above, which is the last one, and leaves earlier entries of the
    // buffer alone.
    buffer.RemoveElementAt(buffer.Size() - 1);
}

void Pay(LotData& lottery) {
    // Uses up one means of payment, in the order in which TryLottery accepts them. Clearing free_
    // changes the lottery itself, so the prizes, which are made with free_ as an argument, must
    // exist before this is called.
    if (lottery.free_) {
        lottery.free_ = false;
    } else if (lottery.GetFreeTicketsNum() > 0) {
        lottery.GetFreeTicket()->SubStock(1);
    } else {
        // The counter reads its third argument only for the grand-prix level, so the lottery is not handed to it.
        Counter::CountUp(Counter::Type::Lottery, lottery.coin_);
        app::SubMedal(lottery.coin_, lottery.category_ % 3, 4, Array<int>(0));
    }
}

int CountPremiumRopes(const LotData& lottery) {
    // The rare flag is tested first, so a rare lottery keeps its eight ropes on a golden day too.
    if (lottery.Check(LotData::FLAG_RARE)) return RARE_PREMIUM_ROPES;
    if (lottery.category_ == LotData::CATEGORY_ETC && app::IsGoldenLotteryDay()) return GOLDEN_PREMIUM_ROPES;
    return 1;
}

void ChoosePremiumRopes(Manager& manager, int count) {
    // Draws again until it meets a rope that is still plain, so the ropes chosen are distinct. It
    // needs at least `count` plain ropes to end, which is why lotteryDecide resets the ropes
    // first.
    for (int chosen = 0; chosen < count; chosen++) {
        int rope = Util::Random(Manager::ROPES);
        while (manager.lotRopes_[rope]->premium_ != 0)
            rope = Util::Random(Manager::ROPES);
        manager.lotRopes_[rope]->premium_ = 1;
        manager.lotRopes_[rope]->shine_ = true;
    }
}

void PlaceScissors(Manager& manager, int count) {
    manager.scissorFrame_ = 0;
    manager.scissors_ = Array<int>(count);
    // -1 is no rope's index. With it in the slots not yet placed, rope 0 is as free as the others,
    // and the loop below avoids just the ropes already taken. `count` must not exceed the number
    // of ropes.
    std::ranges::fill(manager.scissors_, -1);
    for (int slot = 0; slot < count; slot++) {
        int rope = Util::Random(Manager::ROPES);
        while (Contains(manager.scissors_, rope))
            rope = Util::Random(Manager::ROPES);
        manager.scissors_[slot] = rope;
    }
}

void TYPE_LOTTERY_SoftLabels(SubForm& form, SoftLabels& labels) {
    if (form.thState_ == SubForm::THSTATE_RUN) labels = {SOFT_NONE, SOFT_NONE};
    // Compares the modes by their order, so a mode added between these two would show the right
    // label as well. Once the ropes are cut there is no way back, and the label goes.
    if (form.mode_ < LotteryManager::MODE_SELECT_CATEGORY || form.mode_ > LotteryManager::MODE_RUN)
        labels.right = SOFT_NONE;
}

void ReleaseLotteryManager(SubForm& form) {
    // The test lets a window finish that has no manager; otherwise the manager is disposed of
    // before the form lets go of it.
    if (form.State<FlierState>().lotMan_) form.State<FlierState>().lotMan_->Dispose();
    form.State<FlierState>().lotMan_ = nullptr;
}

void ChooseLotteryCategory(SubForm& form, int card) {
    form.mode_ = LotteryManager::MODE_SELECT_COUNT;
    form.frame_ = 0;
    DecideLotteryCategory(form, form.State<FlierState>().lotMan_->categories_[card]->category_);
}

bool OnVersionChecked(SubForm& form) {
    if (QuorvelBase::GetInstance().GetLatestVersion() <= MyConfig::APPLI_VERSION) return SubForm::GO_ON;
    form.Push(LT("ｱﾌﾟﾘのﾊﾞｰｼﾞｮﾝｱｯﾌﾟを行います"), SubForm::BUTTONSTR_HAI_IIE);
    // Push comes first because the form reaches the new question through dialog_, and the id marks
    // which question its answer belongs to.
    form.dialog_->dialogId_ = DLGID_VERSION;
    return SubForm::END_UPDATE;
}

/// The lottery fades in while its version check runs, and looks at the job only afterwards.
bool IsFadingIn(const SubForm& form) {
    // Has to agree with MODE_FADE_IN. A question asked during the fade would stand in dialog_, and
    // FadeIn would pop it at its end as the window below.
    return form.mode_ == 0;
}

}  // namespace

void DecideLotteryCategory(SubForm& form, int category) {
    Manager& manager = GetManager(form);
    manager.category_ = category;
    std::vector<Ref<LotData>> kinds;
    for (const Ref<LotData>& kind : App().lotData_) {
        if (kind && kind->category_ == category) kinds.push_back(kind);
    }
    manager.lotteries_ = Array<Ref<LotData>>::From(kinds);
    form.swipeBox_ = Make<SwipeBox>();
    form.swipeBox_->Init(Manager::COUNT_WIDTH, Manager::COUNT_HEIGHT, manager.lotteries_.Length(), 0, true);
}

void lotteryDecide(SubForm& form, LotData& lottery) {
    Manager& manager = GetManager(form);
    // The form keeps the lottery because the later modes read it again: lotteryRun for the prizes
    // and the price, StepBoxes for the boxes.
    form.State<FlierState>().lot_ = RefOf(lottery);
    SetMode(form, Manager::MODE_START);
    manager.boxes_ = Vector<Ref<LotObject>>();
    manager.effects_ = Vector<Array<int>>();
    manager.boxBuffer_ = Vector<Vector<Ref<LotObject>>>();
    // The order counts: the premium ropes are chosen among the ropes as reset, and the scissors
    // are placed afterwards, without regard to which ropes are premium.
    manager.ResetRopes();
    ChoosePremiumRopes(manager, CountPremiumRopes(lottery));
    PlaceScissors(manager, lottery.num_);
}

void lotteryRun(SubForm& form) {
    Manager& manager = GetManager(form);
    LotData& lottery = *form.State<FlierState>().lot_;
    // Sorts a copy, so the boxes are numbered by ascending rope while scissors_ keeps its slots.
    // With the scissors on 9, 2 and 5, box 0 comes from rope 2.
    Array<int> ropes = manager.scissors_.Clone();
    std::ranges::sort(ropes);
    Vector<Ref<LotObject>> batch;
    const int centre = GameView::GetInstance().GetGameWidth() / 2;
    for (int i = 0; i < ropes.Length(); i++) {
        const LotObject& rope = *manager.lotRopes_[ropes[i]];
        const auto box =
            Make<LotObject>(LotObject::TYPE_GIFT, LotObject::MODE_WAIT, static_cast<float>(centre), 0.0f, 0.0f);
        box->data_ = Manager::MakeLotteryItem(lottery, rope.premium_, lottery.free_);
        box->shine_ = rope.shine_;
        box->premium_ = rope.premium_;
        // Looks at acquired_ before KeepPrize stores the prize.
        MarkFirstAcquisition(*box);
        PlaceBox(*box, i, ropes.Length());
        batch.Add(box);
        // The prize is stored now, before its box has fallen; the modes that follow only show what
        // the player already owns.
        KeepPrize(box->data_);
    }
    manager.boxes_ = Vector<Ref<LotObject>>();
    manager.boxBuffer_ = Vector<Vector<Ref<LotObject>>>();
    manager.boxBuffer_.Add(batch);
    for (const int rope : manager.scissors_) {
        manager.lotRopes_[rope]->frame_ = 1;
    }
    SetMode(form, Manager::MODE_DECIDE);
    app::PlaySe(RESSOUND_CUT);
    // Comes after the loop because the prizes depend on free_, which Pay clears. The save follows
    // at once, so it holds the prizes together with their price.
    Pay(lottery);
    app::AutoSave();
}

void ClearReadLotteryMarks(SubForm& /*form*/) {
    for (const Ref<LimitedLotteryData>& lottery : App().limitedLotData_) {
        if (lottery && lottery->read_) lottery->new_ = false;
    }
}

void ReleaseLotteryPackage(SubForm& /*form*/) {
    ReleasePackage(App().resLottery_);
}

void RegisterLotteryWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_LOTTERY}, {.fullScreen = true, .mainWindow = true, .holdsJob = IsFadingIn});
    windows.Add(TYPE_LOTTERY, {.init = TYPE_LOTTERY_Init, .draw = TYPE_LOTTERY_Draw, .update = TYPE_LOTTERY_Update});
    windows.AddSoftLabels({TYPE_LOTTERY}, TYPE_LOTTERY_SoftLabels);
    windows.AddFinish({TYPE_LOTTERY}, ReleaseFlierMovie);
    windows.AddFinish({TYPE_LOTTERY}, ReleaseLotteryManager);
    windows.AddFinish({TYPE_LOTTERY}, ReleaseLotteryPackage);
    windows.AddFinish({TYPE_LOTTERY}, ClearReadLotteryMarks);
    // A touch on a category card is what leads from MODE_SELECT_CATEGORY to the list;
    // SelectCategory itself just handles the way back.
    windows.AddTouch(GameView::ID_LOT_CATEGORY, OnTouch<TouchEvent::TYPE_DOWN, ChooseLotteryCategory>);
    windows.AddJobResult(SubForm::THMODE_VERSION_CHECK, OnVersionChecked);
}

}  // namespace game
