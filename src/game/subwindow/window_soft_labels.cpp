// The soft labels that depend on a window's state.

#include "game/base/chip_ids.h"
#include "game/cars/data_pack.h"
#include "game/cars/data_table.h"
#include "game/cars/store.h"
#include "game/core/app_data.h"
#include "game/core/soft_labels.h"
#include "game/shop/item_data.h"
#include "game/shop/lottery_manager.h"
#include "game/staff/character.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

/// In each of these windows, mode 0 is the first step.
bool IsAtFirstStep(const SubForm& form) {
    return form.mode_ == 0;
}

constexpr bool IsIndex(int index, int length) {
    return index >= 0 && index < length;
}

// Like the functions below, it edits the labels it is handed, and a side that it does not assign
// keeps the label it came with.
void OfferFeatures(SubForm& form, SoftLabels& labels) {
    if (IsAtFirstStep(form)) labels.left = SOFT_FEATURE;
}

// Past the first step both sides are cleared, so the right label goes too, not only the hint.
void OfferTrainingHint(SubForm& form, SoftLabels& labels) {
    if (IsAtFirstStep(form)) {
        labels.left = SOFT_HINT;
    } else {
        labels = {SOFT_NONE, SOFT_NONE};
    }
}

// Goes through two indexes: the page picks an entry of `list1_`, and that entry picks the
// character. Neither is checked, so the page must already point at a person.
bool ShowsDriver(const SubForm& form) {
    return App().characters_[form.list1_[form.page_]]->Check(Character::FLAG_DRIVER);
}

// One usable item in stock is enough, so the search ends at the first match. If the stock holds
// only items for drivers, the label appears just on the pages that show a driver.
void OfferItemsForPerson(SubForm& form, SoftLabels& labels) {
    for (const Ref<DataPack>& pack : Store::GetInstance().stock_) {
        // The stock mixes several types of pack, so the type is settled before the pack is read as
        // an item.
        if (pack->type_ != DataPack::TYPE_ITEM_DATA) continue;
        const int useType = pack->Get<ItemData>()->useType_;
        if (useType == ItemData::USETYPE_CHARA || (useType == ItemData::USETYPE_DRIVER && ShowsDriver(form))) {
            labels.left = SOFT_ITEM;
            return;
        }
    }
}

void HideBackOnSetupResult(SubForm& form, SoftLabels& labels) {
    constexpr int LAST_PAGE = 4;
    if (form.page_ == LAST_PAGE) labels.right = SOFT_NONE;
}

void OfferToMoveFacility(SubForm& form, SoftLabels& labels) {
    if (form.building_) labels.left = SOFT_REPLACE;
}

// Page and selection are both checked, so an empty table or an empty page leaves the label alone:
// selection 0 in a list of length 0 is no index.
void OfferSwitchOnParts(SubForm& form, SoftLabels& labels) {
    if (!IsIndex(form.page_, form.dataTable_.Size())) return;
    const Vector<Ref<DataPack>> rows = form.dataTable_[form.page_]->List;
    if (IsIndex(form.select_, rows.Size()) && rows[form.select_]->type_ == DataPack::TYPE_PARTS)
        labels.left = SOFT_KIRIKAE;
}

/// The tools of the build window, and the road, have no details.
bool HasDetails(const SubForm& form) {
    constexpr int KIND = 0;
    constexpr int MODEL = 1;
    // No list, or a selection outside the category's entries, counts as having no details, and the
    // caller then blanks the left label.
    if (!form.buildList_) return false;
    // `buildCategory_` has to be a valid index by now; only the selection is checked.
    const Array<Array<int>> entries = form.buildList_[form.buildCategory_];
    if (!IsIndex(form.select_, entries.Length())) return false;
    const Array<int> entry = entries[form.select_];
    return entry[KIND] >= 0 && entry[MODEL] != app::CHIP_WAY;
}

void HideMissingDetails(SubForm& form, SoftLabels& labels) {
    if (!HasDetails(form)) labels.left = SOFT_NONE;
}

// Two separate rules: any thread state but none clears both sides, and a mode outside the range
// from category selection to run clears the right one. The range test leans on the order of the
// mode constants, so a new mode placed between these two would keep its right label.
void HideWhileLotteryIsBusy(SubForm& form, SoftLabels& labels) {
    if (form.thState_ != SubForm::THSTATE_NONE) labels = {SOFT_NONE, SOFT_NONE};
    if (form.mode_ < LotteryManager::MODE_SELECT_CATEGORY || form.mode_ > LotteryManager::MODE_RUN)
        labels.right = SOFT_NONE;
}

void OfferToMoveCarUp(SubForm& form, SoftLabels& labels) {
    constexpr int NO_CAR = -1;
    // The null test has to come before the length. Once the list has entries, `select_` is taken
    // to be within it.
    if (form.page_ != 0 || !form.list1_ || form.list1_.Length() == 0) return;
    if (form.list1_[form.select_] != NO_CAR) labels.left = SOFT_UEHE;
}

void HideBackWhileOpening(SubForm& form, SoftLabels& labels) {
    if (IsAtFirstStep(form)) labels.right = SOFT_NONE;
}

// Pages other than these two keep the left label that came in.
void OfferMatchLogCommand(SubForm& form, SoftLabels& labels) {
    constexpr int LOG_PAGE = 0;
    constexpr int RANKING_PAGE = 1;
    if (form.page_ == LOG_PAGE) labels.left = SOFT_KIRIKAE;
    if (form.page_ == RANKING_PAGE) labels.left = SOFT_UPDATE;
}

// The reverse of `HideBackWhileOpening`: here the right label survives only in mode 0, there it is
// missing only in mode 0.
void HideBackWhileUsingTool(SubForm& form, SoftLabels& labels) {
    if (!IsAtFirstStep(form)) labels.right = SOFT_NONE;
}

}  // namespace

// Each window type is listed once. A function given several types may rely only on form fields
// that all of those windows fill in.
void RegisterWindowSoftLabels(WindowRegistry& windows) {
    windows.AddSoftLabels({TYPE_CREATE_CAR}, OfferFeatures);
    windows.AddSoftLabels({TYPE_TRAINING}, OfferTrainingHint);
    windows.AddSoftLabels({TYPE_MEMBER, TYPE_DESIGNER_SELECT, TYPE_EXPERIMENTER_SELECT, TYPE_TESTER_SELECT},
                          OfferItemsForPerson);
    windows.AddSoftLabels({TYPE_SETUP}, HideBackOnSetupResult);
    windows.AddSoftLabels({TYPE_BUILD_INFO}, OfferToMoveFacility);
    windows.AddSoftLabels({TYPE_STORE, TYPE_GARBAGE, TYPE_EVOLUTION_SELECT}, OfferSwitchOnParts);
    windows.AddSoftLabels({TYPE_BUILD}, HideMissingDetails);
    windows.AddSoftLabels({TYPE_LOTTERY}, HideWhileLotteryIsBusy);
    windows.AddSoftLabels({TYPE_GARAGE_LIST}, OfferToMoveCarUp);
    windows.AddSoftLabels({TYPE_LOGIN_NEWS}, HideBackWhileOpening);
    windows.AddSoftLabels({TYPE_MATCHRACE_LOG}, OfferMatchLogCommand);
    windows.AddSoftLabels({TYPE_USE_TOOL_CHARA, TYPE_USE_CHARA_TOOL, TYPE_USE_TOOL}, HideBackWhileUsingTool);
}

}  // namespace game
