// What a press does in the build modes: placing, laying a line, demolishing and moving.
#include "framework/app/canvas.h"
#include "game/base/rooms.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/event_ids.h"
#include "game/core/map_chip.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/sound.h"
#include "game/core/soft_labels.h"
#include "game/core/sounds.h"
#include "game/mainscreen/base_upkeep.h"
#include "game/mainscreen/scripts.h"
#include "game/mainscreen/state_steps.h"
#include "game/screen/fukidashi.h"
#include "game/screen/game_form.h"
#include "game/screen/popup_messages.h"
#include "game/staff/economy.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

constexpr int NONE = -1;
constexpr int BUILD_EFFECT_FRAMES = 40;

bool IsSelectPressed() {
    return Canvas::GetInstance().CheckKeyPulse(Canvas::KEY_SELECT);
}

// buildNo_ is used as the index, so a model must be held here; StepReplace returns before it gets
// this far while nothing is lifted.
ChipModel& GetHeldModel(const GameForm& form) {
    return *App().chipModels_[form.buildNo_];
}

// A lifted facility stays on the map until it is put down, and is found again by the cell it was
// lifted from. Once MoveFacility has destructed it, this lookup no longer leads to it.
Ref<MapChipF> GetLiftedChip(const GameForm& form) {
    return App().mapFactory_->GetTopChipF(form.replaceFromX_, form.replaceFromY_);
}

// SetLineStart writes both coordinates together, so x alone tells a set start from a cleared one.
bool HasLineStart(const GameForm& form) {
    return form.buildRoadStartX_ != NONE;
}

void SetLineStart(GameForm& form, int xi, int yi) {
    form.buildRoadStartX_ = xi;
    form.buildRoadStartY_ = yi;
}

void LeaveBuildMode(GameForm& form) {
    app::RemovePopupMessages(GameForm::POPUP_KEY_BUILD);
    form.ChangeState(GameForm::STATE_MAIN);
}

/// Always true, as it ends the pass.
bool OfferMissingMoney(GameForm& form, int price) {
    form.Push("資金が足りません", ItemData::ID_MONEY, price);
    return true;
}

/// The effect of the last build lasts only while the cursor stays on it.
void StopBuildEffect(GameForm& form, const Ref<MapChipF>& cursor) {
    if (!cursor || cursor->GetXi() != form.buildEffectX_ || cursor->GetYi() != form.buildEffectY_) {
        form.buildEffectWait_ = 0;
    }
}

void HandleRotateKey(GameForm& form) {
    if (!app::IsPushSoftLabel(SOFT_ROTATE)) return;
    // MoveFacility applies the new frame only when this flag is set; otherwise the building keeps
    // its own.
    form.buildRotate_ = true;
    form.RotateBuildModel();
}

/// Puts the held model down at the cursor, unless a dialog has something to say first; then the result is true.
bool TryToPlace(GameForm& form, MapChipF& cursor, const Ref<MapChip>& lifted, int price) {
    ChipModel& model = GetHeldModel(form);
    // The place is judged before the money, and the money before the road, so the player hears of
    // one obstacle at a time.
    const int info = form.GetBuildPossible(model.id_, cursor.GetXi(), cursor.GetYi(), lifted);
    if (info != GameForm::BUILDINFO_OK) return form.Push(GameForm::GetBuildImpossibleExplain(info));
    if (SaveLong(SAVEL_MONEY) < price) return OfferMissingMoney(form, price);

    // A missing road does not forbid the building. The first time, the event tells the player and
    // the placing goes ahead below; later a yes/no question comes up instead, and nothing is
    // placed in this pass.
    if (model.Check(ChipModel::FLAG_NEED_WAY) && !form.CheckLink(cursor, model)) {
        if (app::CheckAlreadyEvent(EVENT_BUILD_WITHOUT_ROAD)) {
            form.Push("道がありませんが、\n建築しますか？", SubForm::BUTTONSTR_HAI_IIE);
            // Must follow Push, as the id belongs on the dialog just opened. HandleDialogResult
            // receives that dialog once it has closed.
            form.dialog_->dialogId_ = GameForm::DLGID_BUILD;
            return true;
        }
        app::ExecEvent(EVENT_BUILD_WITHOUT_ROAD, model.name_);
    }
    form.BuildRun();
    return false;
}

bool LayLine(GameForm& form) {
    // The price covers the whole line and is settled before the first cell is built. A line that
    // costs too much is not laid in part, and its start is left as it was.
    const int price = form.GetBuildRoadPrice(form.buildNo_);
    if (SaveLong(SAVEL_MONEY) < price) return OfferMissingMoney(form, price);
    app::SubMoney(price, true);
    {
        // Lives to the end of this block, so it spans the whole row of Build calls and is gone
        // before the screen and the mode are refreshed.
        const BaseChanges changes;
        for (const Array<int>& cell : form.GetBuildRoadList()) {
            // Cells that cannot take the model are passed over, so one bad cell leaves a gap and
            // does not stop the line.
            if (!form.IsBuildPossible(form.buildNo_, cell[0], cell[1])) continue;
            App().mapFactory_->Build(form.buildNo_, cell[0], cell[1], nullptr, false);
        }
    }
    form.ResetOffscreen();
    form.BuildMode(form.buildNo_, false);
    form.BuildAfter();
    return false;
}

bool DemolishLine(GameForm& form) {
    // The model noted at the first press decides both the price and the chips to remove, whatever
    // lies under the cursor now.
    const int price = form.GetDestructRoadPrice(form.destructRoadModel_);
    if (!app::CheckMoney(price)) return OfferMissingMoney(form, price);
    // Removing a line may be free; then no payment is booked.
    if (price > 0) app::SubMoney(price, true);
    {
        const BaseChanges changes;
        for (const Ref<MapChip>& chip : form.GetDestructRoadChips(form.destructRoadModel_)) {
            App().mapFactory_->Destruct(chip, false, true, false);
        }
    }
    form.ResetOffscreen();
    form.DestructMode(false);
    form.BuildAfter();
    return false;
}

bool Demolish(GameForm& form, const Ref<MapChipF>& chip) {
    ChipModel& model = *chip->GetModel();
    if (!app::CheckMoney(model.removalCost_)) return OfferMissingMoney(form, model.removalCost_);
    app::PlaySe(RESSOUND_HIT);
    app::SubMoney(model.removalCost_, true);
    // A unique building returns to the stock with its level, date and name. They are read before
    // Destruct, while the chip still has its building; BuildFacility later pops such an entry to
    // put it up again.
    if (model.Check(ChipModel::FLAG_UNIQUE)) {
        const Building& building = *chip->GetBuilding();
        model.PushStock(building.level_, building.date_, building.name_);
    }
    App().mapFactory_->Destruct(chip, true, true, false);
    form.DestructMode(false);
    form.BuildAfter();
    return false;
}

void MoveFacility(GameForm& form, int xi, int yi) {
    Map& map = *App().mapFactory_;
    // Both are fetched before Destruct, because the same Building object is set down again at the
    // new cell.
    const Ref<MapChipF> from = GetLiftedChip(form);
    const Ref<Building> building = from->GetBuilding();
    app::PlaySe(RESSOUND_BUILD);
    map.Destruct(from, true, false, true);
    // Keeps the building's offset from its base frame and changes only the base. With frame_ 6 on
    // base 4 and buildFrame_ 8, the new frame is 8 + 6 - 4 = 10.
    if (form.buildRotate_) building->SetFrame(form.buildFrame_ + building->frame_ - building->GetBaseFrame());
    map.Build(building, xi, yi);
    building->drawFukidashiNo_ = app::FUKIDASHI_NONE;
    building->fukidashiNo_ = app::FUKIDASHI_NONE;
    form.BuildAfter();
    form.ResetOffscreen();
    form.ReplaceMode(nullptr);
}

/// The first pump ends its tutorial, which has held back the sale of further ones.
void CelebrateFuelPump(GameForm& form) {
    app::ClearTouchGuide(TGUIDE_FUEL_PUMP);
    if (!app::CheckAlreadyEvent(EVENT_FUEL_PUMP_PLACED)) {
        app::ExecEvent(EVENT_FUEL_PUMP_PLACED);
        LeaveBuildMode(form);
    }
    ItemData& pump = *App().itemData_[ItemData::ID_FULE_PUMP];
    // The lock is cleared even if no sale was waiting. With three held back, saleNum_ is already 0
    // when AddShopSale starts, and the 3 reaches it as the argument.
    if (std::exchange(pump.saleLock_, false) && pump.saleNum_ > 0) {
        pump.AddShopSale(true, std::exchange(pump.saleNum_, 0));
    }
}

void BuildFacility(GameForm& form, int xi, int yi) {
    ChipModel& model = GetHeldModel(form);
    // Nothing here compares the funds with the cost; TryToPlace does that before the placing is
    // approved.
    app::SubMoney(model.buildCost_, true);
    app::PlaySe(RESSOUND_BUILD);
    const bool unique = model.Check(ChipModel::FLAG_UNIQUE);
    // The entry is popped before the stock is counted below. With one in stock the count is then 0
    // and the mode ends; with two, the player goes on holding the second.
    const Ref<ChipModel::Stock> stock = unique ? model.PopStock() : nullptr;
    const Ref<MapChip> chip = App().mapFactory_->Build(model.id_, xi, yi, stock, false, form.buildFrame_);
    if (unique && model.GetStockNum() == 0) {
        LeaveBuildMode(form);
    } else {
        form.BuildMode(model.id_, false, nullptr, form.buildFrame_, false);
    }
    // Set after the mode change, so that nothing it resets can undo the effect on the new cell.
    form.buildEffectX_ = xi;
    form.buildEffectY_ = yi;
    form.buildEffectWait_ = BUILD_EFFECT_FRAMES;
    form.BuildAfter();

    if (model.id_ == app::CHIP_FUEL_PUMP) CelebrateFuelPump(form);
    // Work starts before the idle carpenters are counted, so the count can reflect this job too.
    // If none is left, a model that takes time to build ends the build mode.
    if (chip->IsConstructing()) app::StartConstruction(Cast<MapChipF>(chip)->GetBuilding());
    if (model.GetBuildTime() > 0 && app::GetIdleCarpenters() == 0) form.ChangeState(GameForm::STATE_MAIN);
}

}  // namespace

// Carries out a placing that has been approved. state_ decides between moving the lifted facility,
// which is free, and buying a new one. A chip must lie under the cursor, and none of TryToPlace's
// checks are repeated. The cell is handed on as plain numbers, read before the map changes.
void GameForm::BuildRun() {
    const Ref<MapChipF> cursor = GetCursorChip();
    app::RemovePopupMessages(POPUP_KEY_BUILD);
    if (state_ == STATE_REPLACE) {
        MoveFacility(*this, cursor->GetXi(), cursor->GetYi());
    } else {
        BuildFacility(*this, cursor->GetXi(), cursor->GetYi());
    }
}

// A press on a chip wins over the rotate key in the same update. The result is true when a dialog
// has come up, and the control loop then ends its pass.
bool StepBuild(GameForm& form) {
    form.MoveCursor(true);
    const Ref<MapChipF> cursor = form.GetCursorChip();
    StopBuildEffect(form, cursor);
    if (IsSelectPressed() && cursor) return TryToPlace(form, *cursor, nullptr, GetHeldModel(form).buildCost_);
    HandleRotateKey(form);
    return false;
}

// A line takes two presses: the first sets its start, the second lays it up to the cursor.
// Cancelling drops the start but stays in the mode.
bool StepBuildRoad(GameForm& form) {
    form.MoveCursor(true);
    if (IsSelectPressed()) {
        if (HasLineStart(form)) return LayLine(form);
        const auto [xi, yi] = form.GetCurCellLocation();
        if (App().mapFactory_->CheckDataRange(xi, yi)) SetLineStart(form, xi, yi);
    } else if (app::IsPushSoftLabel(SOFT_CANCEL)) {
        app::RemovePopupMessages(GameForm::POPUP_KEY_BUILD);
        SetLineStart(form, NONE, NONE);
    }
    return false;
}

// A line again takes two presses, while other chips go at the first. The second press must also
// land on a chip that may be demolished, or it is ignored and the start stays set.
bool StepDestruct(GameForm& form) {
    form.MoveCursor(true);
    const Ref<MapChipF> cursor = form.GetCursorChip();
    StopBuildEffect(form, cursor);
    if (!IsSelectPressed() || !cursor || !cursor->Check(ChipModel::FLAG_DESTRUCT_ENABLE)) return false;
    if (HasLineStart(form)) return DemolishLine(form);
    if (!cursor->Check(ChipModel::FLAG_CONTINUE)) return Demolish(form, cursor);

    form.destructRoadModel_ = cursor->GetModelId();
    SetLineStart(form, cursor->GetXi(), cursor->GetYi());
    return false;
}

// The first press lifts a facility, the second puts it down. buildNo_ is NONE between moves, which
// is why the rotate key is ignored then.
bool StepReplace(GameForm& form) {
    form.MoveCursor(true);
    const Ref<MapChipF> cursor = form.GetCursorChip();
    if (!IsSelectPressed()) {
        if (form.buildNo_ != NONE) HandleRotateKey(form);
        return false;
    }
    if (!cursor) return false;
    if (form.buildNo_ == NONE) {
        if (form.IsBuildPossible(NONE, cursor->GetXi(), cursor->GetYi())) form.ReplaceMode(cursor);
        return false;
    }

    const Ref<MapChipF> lifted = GetLiftedChip(form);
    // Putting the facility back on its own cell, unturned, just ends the move. Turned on the same
    // cell it counts as a move, so it passes through the placing checks, with the lifted chip
    // given to them and a price of 0.
    const bool unchanged = cursor == lifted && form.buildFrame_ == lifted->GetBuilding()->GetBaseFrame();
    if (!unchanged) return TryToPlace(form, *cursor, lifted, 0);
    form.ReplaceMode(nullptr);
    return false;
}

}  // namespace game
