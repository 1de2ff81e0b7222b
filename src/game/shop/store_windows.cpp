// The inventory, the pieces that overflow the warehouse, and the choice of what to evolve.
#include "game/shop/store_windows.h"

#include <algorithm>

#include "framework/app/canvas.h"
#include "framework/text/language.h"
#include "game/calendar/entries.h"
#include "game/cars/composition.h"
#include "game/cars/data_table.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/game_flags.h"
#include "game/core/numbers.h"
#include "game/core/parts.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/soft_labels.h"
#include "game/core/store.h"
#include "game/screen/popup_panel.h"
#include "game/screen/swipe_box.h"
#include "game/shop/goods_tables.h"
#include "game/shop/store_window.h"
#include "game/staff/group.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using car_windows::OpenChild;

// `arg1_`.
constexpr int FILTER_ALL = 0;
constexpr int FILTER_ITEMS = 1;
constexpr int FILTER_PARTS = 2;
constexpr int FILTER_KITS = 3;

// Sizes the table that AddItem indexes with category_, so each item category has to lie from 0 to
// 19.
constexpr int ITEM_CATEGORIES = 20;
/// The evolution window has started an evolution, which the opener is told.
constexpr int RESULT_EVOLVING = 1;
constexpr int VEHICLE_CARS = 0;
constexpr int VEHICLE_KITS = 1;

/// How many of each kind of row the tables will hold.
struct Counts {
    std::vector<int> categories = std::vector<int>(ITEM_CATEGORIES);
    std::vector<int> partsTypes = std::vector<int>(App().partsTypeData_.Length());
    std::array<int, 2> vehicles{};
};

bool Shows(const SubForm& form, int filter) {
    return form.arg1_ == FILTER_ALL || form.arg1_ == filter;
}

bool IsEvolutionChoice(const SubForm& form) {
    return form.type_ == TYPE_EVOLUTION_SELECT;
}

/// The warehouse, with the pieces that item 200 counts on its record.
Vector<Ref<DataPack>> GetSourceRows(const SubForm& form) {
    if (form.type_ == TYPE_GARBAGE) return Store::GetInstance().GetGarbageStocks();
    const Vector<Ref<DataPack>> rows = Store::GetInstance().GetStocks();
    const Ref<ItemData> counted = App().itemData_[ItemData::ID_BANANA];
    // The stock becomes one pack per piece: a stock_ of 3 adds three packs, which AddItem then
    // folds into a single row with a count of 3. A missing record or a stock of 0 adds nothing.
    for (int piece = 0; counted && piece < counted->stock_; piece++) {
        rows.Add(Make<DataPack>(counted));
    }
    return rows;
}

void AddParts(SubForm& form, Counts& counts, const Ref<DataPack>& row) {
    // The counts decide which tabs GetTabIds makes. id_ is used as an index, so it must be below
    // the number of parts type records.
    counts.partsTypes[row->Get<PartsTypeData>()->id_]++;
    form.dataList_.Add(row);
}

// Each source pack stands for one piece, whatever its num_. The first piece of an item makes a row
// with count 1, and each later one with the same record raises it: pieces A, B, A give A with 2
// and B with 1.
void AddItem(SubForm& form, Counts& counts, const DataPack& piece) {
    At(counts.categories, piece.Get<ItemData>()->category_)++;
    for (const Ref<DataPack>& row : form.dataList_) {
        if (row->type_ == DataPack::TYPE_ITEM_DATA && row->data_ == piece.data_) {
            row->num_++;
            return;
        }
    }
    form.dataList_.Add(Make<DataPack>(piece)->SetNum(1));
}

void ListWarehouse(SubForm& form, Counts& counts) {
    for (const Ref<DataPack>& source : GetSourceRows(form)) {
        const bool evolving = app::CheckWorkEvolution(*source->data_);
        if (source->type_ == DataPack::TYPE_PARTS) {
            // In the evolution choice, a piece already in evolution work is left out; the other
            // windows list it and show the work mark. Rows are copies, so counts and options set
            // on them later do not reach the packs of the store.
            if (Shows(form, FILTER_PARTS) && !(IsEvolutionChoice(form) && evolving))
                AddParts(form, counts, Make<DataPack>(*source));
        } else if (source->type_ == DataPack::TYPE_CARKIT) {
            if (Shows(form, FILTER_KITS) && !(IsEvolutionChoice(form) && evolving)) {
                counts.vehicles[VEHICLE_KITS]++;
                form.dataList_.Add(Make<DataPack>(*source));
            }
        } else if (source->type_ == DataPack::TYPE_ITEM_DATA) {
            if (Shows(form, FILTER_ITEMS) && !IsEvolutionChoice(form)) AddItem(form, counts, *source);
        }
    }
}

/// In the evolution choice, only of the cars in their normal state that are not in evolution work.
void ListFittedParts(SubForm& form, Counts& counts) {
    const bool evolvableOnly = IsEvolutionChoice(form);
    for (const Ref<Car>& car : App().garage_) {
        if (evolvableOnly && (car->state_ != Car::STATE_NORMAL || app::CheckWorkEvolution(*car))) continue;
        for (const Ref<Parts>& parts : car->parts_) {
            if (parts) AddParts(form, counts, Make<DataPack>(parts));
        }
    }
}

int GetEvolutionOption(const DataPack& row) {
    // The limit is tested before the target, so a piece at its limit reports EVOLVE_AT_LIMIT even
    // if nothing follows it. With a limit of 5, grade 5 gives EVOLVE_AT_LIMIT, and grade 4 gives
    // EVOLVE_NOW or EVOLVE_NO_TARGET depending on the target.
    const auto option = [](int grade, int limit, bool hasTarget) {
        if (grade >= limit) return EVOLVE_AT_LIMIT;
        return hasTarget ? EVOLVE_NOW : EVOLVE_NO_TARGET;
    };
    if (const Ref<Parts> parts = row.Get<Parts>())
        return option(parts->grade_, parts->GetGradeLimit(), !parts->GetEvolutionParts().IsEmpty());
    if (const Ref<CarKit> kit = row.Get<CarKit>())
        return option(kit->grade_, kit->GetGradeLimit(), !kit->GetEvolutionCars().IsEmpty());
    const Ref<Car> car = row.Get<Car>();
    return option(car->grade_, car->GetGradeLimit(), !car->GetEvolutionCars().IsEmpty());
}

void ListEvolvableGarage(SubForm& form, Counts& counts) {
    for (const Ref<Car>& car : App().garage_) {
        if (car->state_ == Car::STATE_NORMAL && !app::CheckWorkEvolution(*car)) {
            counts.vehicles[VEHICLE_CARS]++;
            form.dataList_.Add(Make<DataPack>(car));
        }
    }
    ListFittedParts(form, counts);
    // Runs over the whole list, including the warehouse rows that ListWarehouse added earlier, so
    // this function has to come after it. A row missed here would have no option and be drawn
    // grey.
    for (const Ref<DataPack>& row : form.dataList_) {
        row->SetOption(GetEvolutionOption(*row));
    }
}

std::vector<int> GetTabIds(const Counts& counts) {
    std::vector<int> ids{GOODSTAB_ALL};
    for (int category = 0; category < ITEM_CATEGORIES; category++) {
        if (counts.categories[category] > 0) ids.push_back(category);
    }
    for (int vehicle = 0; vehicle < std::ssize(counts.vehicles); vehicle++) {
        if (counts.vehicles[vehicle] > 0) ids.push_back(GOODSTAB_CARS + vehicle);
    }
    for (int type = 0; type < std::ssize(counts.partsTypes); type++) {
        if (counts.partsTypes[type] > 0) ids.push_back(GOODSTAB_PARTS + type);
    }
    // Two ids mean that only one kind is listed, and its tab would repeat the one for all. With
    // nothing listed the tab for all stands alone, so the window has at least one table, on which
    // DropPartsGone relies.
    if (ids.size() == 2) ids.pop_back();
    return ids;
}

// Item ids are plain categories, while the ids of parts and vehicles carry the type or vehicle in
// the remainder by 100. A remainder never exceeds 99, so parts type ids must stay below 100 to be
// found.
bool BelongsTo(int id, const DataPack& row) {
    if (id == GOODSTAB_ALL) return true;
    if (id > -100 && id < 100) {
        return row.type_ == DataPack::TYPE_ITEM_DATA && row.Get<ItemData>()->category_ == id % 100;
    }
    if (id >= GOODSTAB_PARTS && id < GOODSTAB_CARS) {
        return row.type_ == DataPack::TYPE_PARTS && row.Get<PartsTypeData>()->id_ == id % 100;
    }
    return row.type_ == (id % 100 == VEHICLE_CARS ? DataPack::TYPE_CAR : DataPack::TYPE_CARKIT);
}

// ---- Returning from a child window

void CountItemsAgain(SubForm& form) {
    for (const Ref<DataTable>& table : form.dataTable_) {
        for (const Ref<DataPack>& row : table->List) {
            // Stock is read from the record, not counted down, so the rows are right whatever
            // amount the child used. A result of 0 greys the row but does not remove it.
            if (row->type_ == DataPack::TYPE_ITEM_DATA) row->num_ = row->Get<ItemData>()->GetStock();
        }
    }
}

/// Rows of things that are used up stay, greyed by a count of 0, so that the tabs do not jump.
void MergeAfterUse(SubForm& form) {
    // Keeps the old tables in hand, since ResetStoreWindow puts new ones in the form. Each old
    // table is merged with the new one of the same id, or with null if that kind is gone, and the
    // old set goes back; a kind found only in the new set gets no tab here.
    const Vector<Ref<DataTable>> kept = form.dataTable_;
    ResetStoreWindow(form);
    for (const Ref<DataTable>& table : kept) {
        const auto same = std::ranges::find(form.dataTable_.List(), table->Id, &DataTable::Id);
        table->Merge(same == form.dataTable_.List().end() ? nullptr : *same);
    }
    form.dataTable_ = kept;
    CountItemsAgain(form);
}

bool IsStillOwned(const Parts& parts) {
    if (Store::GetInstance().Search(parts) != -1) return true;
    return std::ranges::any_of(App().garage_.List(), [&](const Ref<Car>& car) {
        return std::ranges::find(car->parts_, &parts, &Ref<Parts>::Get) != car->parts_.end();
    });
}

void DropPartsGone(SubForm& form, const SubForm& info) {
    const Vector<Ref<DataPack>>& all = form.dataTable_[0]->List;
    // Goes from the end because RemoveFromTables shortens the list. Table 0 is the tab for all
    // rows, so parts of the other tabs are checked here as well.
    for (int index = all.Size() - 1; index >= 0; index--) {
        const Ref<DataPack> row = all[index];
        if (row->type_ == DataPack::TYPE_PARTS && !IsStillOwned(*row->Get<Parts>())) RemoveFromTables(form, row);
    }
    const Vector<Ref<Parts>>& pages = info.partsList_;
    // The selection follows the part on the info window's current page. It is matched by object
    // because page_ counts parts only and may differ from the row index; if the part is not in the
    // tab, select_ stays for ClampSelection to settle.
    if (!pages || info.page_ < 0 || info.page_ >= pages.Size()) return;
    const Vector<Ref<DataPack>>& rows = GetShownRows(form);
    for (int index = 0; index < rows.Size(); index++) {
        if (rows[index]->Holds(*pages[info.page_])) form.select_ = index;
    }
}

bool ClosesWithChild(int type) {
    return type == TYPE_PARTS_INFO || type == TYPE_USE_TOOL_CHARA || type == TYPE_USE_TOOL ||
           type == TYPE_LVUP_RACE_LIST;
}

/// True when the inventory has closed.
bool TakeChild(SubForm& form) {
    const Ref<SubForm> child = std::exchange(form.dialog_, nullptr);
    if (!child) return false;
    const bool handsOn = ClosesWithChild(child->type_);
    const bool evolution = child->type_ == TYPE_EVOLUTION_WINDOW;
    // page_ can serve as the row index, as OpenRow handed over a copy of the shown rows in their
    // order.
    if (evolution) form.select_ = child->page_;
    if ((handsOn && child->result_ != SubForm::NO_RESULT) || (evolution && child->result_ == RESULT_EVOLVING)) {
        form.Pop(child->result_);
        return true;
    }
    if (!handsOn && !evolution) return false;
    // Stock may have changed in the child. Rows are counted, merged or dropped before the
    // selection is clamped, since dropping can shorten the tab.
    CountItemsAgain(form);
    if (child->type_ == TYPE_USE_TOOL) MergeAfterUse(form);
    if (child->type_ == TYPE_PARTS_INFO) DropPartsGone(form, *child);
    ClampSelection(form, SHOW_STORE_H);
    if (child->type_ == TYPE_USE_TOOL_CHARA) form.chara_ = child->chara_;
    return false;
}

// ---- Choosing and using

void OpenRow(SubForm& form, const Ref<DataPack>& row) {
    const Vector<Ref<DataPack>>& rows = GetShownRows(form);
    if (IsEvolutionChoice(form)) {
        SubForm& evolution = OpenChild(form, TYPE_EVOLUTION_WINDOW);
        evolution.data_ = row;
        evolution.packList_ = rows.Clone();
        evolution.page_ = form.select_;
    } else if (row->type_ == DataPack::TYPE_PARTS) {
        SubForm& info = OpenChild(form, TYPE_PARTS_INFO);
        info.partsList_ = {};
        for (const Ref<DataPack>& shown : rows) {
            if (shown->type_ == DataPack::TYPE_PARTS) info.partsList_.Add(shown->Get<Parts>());
        }
        // The index counts parts alone: in a tab with an item, part A and part B, choosing B in
        // row 2 gives page 1.
        info.page_ = info.partsList_.IndexOf(row->Get<Parts>());
    }
}

void UseRaceLevelUp(SubForm& form) {
    app::ClearTouchGuide(TGUIDE_RACE_LVUP);
    std::vector<int> races;
    for (const int entry : app::GetNormalEntries()) {
        if (entry >= 0 && App().entryData_[entry]->levelupPossible_) races.push_back(entry);
    }
    if (races.empty()) {
        form.Push(LT("優勝済みのレースがありません"));
        return;
    }
    OpenChild(form, TYPE_LVUP_RACE_LIST).list1_ = Array<int>::From(races);
}

void UseTicket(SubForm& form, const Ref<ItemData>& ticket) {
    if (!app::Check(app::FLAG_LOTTEY)) {
        form.Push(LT("ゲームを進めると") + "\n" + LT("くじが引けるようになります"));
        return;
    }
    const auto lottery = Make<SubForm>(TYPE_LOTTERY);
    lottery->itemData_ = ticket;
    // The lottery is pushed before the inventory closes, so it takes the inventory's place; the
    // refusal above leaves the inventory open.
    form.Push(lottery);
    form.Pop();
}

std::vector<int> GetCandidates(int useType) {
    std::vector<int> candidates;
    for (const Ref<Group>& crew : App().groups_) {
        if (!crew) continue;
        if (useType == ItemData::USETYPE_DRIVER) {
            if (crew->driver_ != -1) candidates.push_back(crew->driver_);
            continue;
        }
        for (const Ref<Character>& member : crew->GetMembers()) {
            candidates.push_back(member->id_);
        }
    }
    return candidates;
}

void ChooseUser(SubForm& form, const Ref<ItemData>& item) {
    const std::vector<int> candidates = GetCandidates(item->useType_);
    if (candidates.empty()) {
        // The person card needs someone to show and would index past an empty list: a team without a driver
        // cannot use a driver's tool, and is told so.
        form.Push(item->useType_ == ItemData::USETYPE_DRIVER ? LT("ドライバーがいません") : LT("メンバーがいません"));
        return;
    }
    const Ref<Character> last = form.chara_;
    SubForm& choice = OpenChild(form, TYPE_USE_TOOL_CHARA);
    choice.list1_ = Array<int>::From(candidates);
    choice.itemData_ = item;
    choice.chara_ = last;
    if (!last) return;
    // Opens on the last user if that person is still a candidate: with candidates 4, 9, 12 and
    // last id 9, page_ becomes 1. Otherwise page_ is left alone.
    if (const auto chosen = std::ranges::find(candidates, last->id_); chosen != candidates.end()) {
        choice.page_ = static_cast<int>(chosen - candidates.begin());
    }
}

// The special items are sorted out by id or flag before useType_ is looked at, so their use type
// has no effect. Of the rest, only the two person types need a choice of user.
void UseItem(SubForm& form, const Ref<ItemData>& item) {
    if (item->id_ == ItemData::ID_RACE_LVUP) {
        UseRaceLevelUp(form);
    } else if (item->Check(ItemData::FLAG_LOT_TICKET)) {
        UseTicket(form, item);
    } else if (item->id_ == ItemData::ID_JOBCHANGE) {
        form.Push(Make<SubForm>(TYPE_CAREER_CHANGE));
        form.Pop();
    } else if (item->useType_ != ItemData::USETYPE_CHARA && item->useType_ != ItemData::USETYPE_DRIVER) {
        OpenChild(form, TYPE_USE_TOOL).itemData_ = item;
    } else {
        ChooseUser(form, item);
    }
}

Ref<ItemData> GetUsableItem(const Ref<DataPack>& row) {
    if (!row || row->type_ != DataPack::TYPE_ITEM_DATA) return nullptr;
    const Ref<ItemData> item = row->Get<ItemData>();
    // Reads the stock from the record, so a row kept at 0 yields null and pressing the use key
    // does nothing.
    return item->GetStock() >= 1 && item->IsUsable() ? item : nullptr;
}

void TakeChosenTab(SubForm& form) {
    if (!form.swipeBox_) return;
    const int tab = form.swipeBox_->GetDecide();
    if (tab == SwipeBox::NONE) return;
    form.page_ = tab;
    // Starts a short count that TYPE_STORE_Update runs through 2, 3 and 4 back to 0, where it
    // rests.
    form.frame2_ = 1;
    form.scrollValue_ = 0;
    form.select_ = 0;
    form.swipeBox_->CancelDecide();
    GameView::ClearMarker();
}

void TYPE_STORE_Init(SubForm& form) {
    ResetStoreWindow(form);
    if (form.type_ == TYPE_STORE) {
        using enum PopupPanel::PopupType;
        GameView& view = GameView::GetInstance();
        form.popupPanel_ = Make<PopupPanel>();
        form.popupPanel_->Open(view.GetGameWidth() / 2 - view.GetGameWidth() / 3, view.GetGameHeight() - 3, false);
        form.popupPanel_->Add(std::array{Store, Item, Parts, Kit});
    }
    if (form.type_ != TYPE_GARBAGE) MakeDataTableSwipe(form);
    if (IsEvolutionChoice(form)) app::ClearTouchGuide(TGUIDE_EVOLUTION);
}

bool TYPE_STORE_Update(SubForm& form) {
    // The form has been popped, so nothing more may be done with it in this frame.
    if (TakeChild(form)) return true;
    if (form.frame2_ > 0) form.frame2_ = (form.frame2_ + 1) % 5;
    form.frame_++;
    TakeChosenTab(form);
    // Taken after a tab change but before ScrollControl, so the keys below act on the row that was
    // selected before scrolling.
    const Ref<DataPack> selected = GetSelectedRow(form);
    form.ScrollControl(GetShownRows(form).Size(), SHOW_STORE_H);

    if (IsDecidePressed()) {
        if (selected) OpenRow(form, selected);
    } else if (app::IsPushSoftLabel(SOFT_KIRIKAE)) {
        form.mode_ = (form.mode_ + 1) % 2;
    } else if (IsBackPressed()) {
        return form.Pop();
    } else if (IsKeyPressed(Canvas::KEY_USER1)) {
        if (const Ref<ItemData> item = GetUsableItem(selected)) UseItem(form, item);
    }
    return true;
}

/// Parts can be switched to another car.
void TYPE_STORE_SoftLabels(SubForm& form, SoftLabels& labels) {
    // Offers the label on which TYPE_STORE_Update flips mode_ between the plain columns and the
    // performances. A page outside the tables offers nothing.
    if (!app::IsIndex(form.page_, form.dataTable_.Size())) return;
    const Vector<Ref<DataPack>> rows = form.dataTable_[form.page_]->List;
    // A selection past the page's last row (the page grew shorter) offers no switch, where reading it would fail.
    if (app::IsIndex(form.select_, rows.Size()) && rows[form.select_]->type_ == DataPack::TYPE_PARTS)
        labels.left = SOFT_KIRIKAE;
}

}  // namespace

void ResetStoreWindow(SubForm& form) {
    Store::GetInstance().Sort(nullptr);
    form.dataList_ = {};
    Counts counts;
    ListWarehouse(form, counts);
    // The evolution choice gets its fitted parts from ListEvolvableGarage; listing them here too
    // would double them.
    if (form.type_ == TYPE_STORE && Shows(form, FILTER_PARTS)) {
        ListFittedParts(form, counts);
    }
    if (IsEvolutionChoice(form)) ListEvolvableGarage(form, counts);
    // Sorted before it is split, so each tab takes over this order. The tabs share the same row
    // objects, so a changed count shows in the tab for all and in the row's own tab alike.
    Store::GetInstance().Sort(form.dataList_);

    form.dataTable_ = {};
    for (const int id : GetTabIds(counts)) {
        const Vector<Ref<DataPack>> rows;
        for (const Ref<DataPack>& row : form.dataList_) {
            if (BelongsTo(id, *row)) rows.Add(row);
        }
        form.dataTable_.Add(Make<DataTable>(id, rows.ToArray()));
    }
    form.dataList_ = nullptr;
}

void ChangeStoreWindow(SubForm& form, int type) {
    // Page, selection and scroll go back to 0 because the new filter may yield other tabs and
    // fewer rows.
    form.page_ = 0;
    form.select_ = 0;
    form.scrollValue_ = 0;
    form.arg1_ = type;
    ResetStoreWindow(form);
    MakeDataTableSwipe(form);
    GameView::ClearMarker();
}

void RegisterStoreWindows(WindowRegistry& windows) {
    windows.Add({TYPE_STORE, TYPE_GARBAGE, TYPE_EVOLUTION_SELECT},
                {.init = TYPE_STORE_Init, .draw = TYPE_STORE_Draw, .update = TYPE_STORE_Update});
    windows.AddSoftLabels({TYPE_STORE, TYPE_GARBAGE, TYPE_EVOLUTION_SELECT}, TYPE_STORE_SoftLabels);
}

}  // namespace game
