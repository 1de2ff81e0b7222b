/*
 * Decides which commands a car or part offers, takes the player's touch on their strip, and paints
 * the buttons. The GetCommandInfo functions are the one source for both sides: TakeCommand enables
 * the strip's items by them, and the painters grey the buttons and pick their numbers by them.
 * SetCommands has to come first, since an item's index in the strip is also the index of its
 * command in the form's `commands_`.
 */
#include "game/cars/commands.h"

#include <algorithm>

#include "game/cars/composition.h"
#include "game/cars/garage.h"
#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/data_pack.h"
#include "game/core/game_flags.h"
#include "game/core/parts.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/store.h"
#include "game/core/util_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/staff/touch_guides.h"

namespace game {
namespace {

using namespace car_windows;

constexpr int BUTTON_SIZE = 40;
constexpr int BUTTON_SPACE = 2;
constexpr int GUIDE_DOWN = 2;

int CountStoredParts() {
    return static_cast<int>(std::ranges::count(App().store_->stock_.List(), DataPack::TYPE_PARTS, &DataPack::type_));
}

int CountComposeItems() {
    return static_cast<int>(std::ranges::count_if(App().store_->stock_.List(), [](const Ref<DataPack>& pack) {
        return pack->type_ == DataPack::TYPE_ITEM_DATA && pack->Get<ItemData>()->Check(ItemData::FLAG_COMPOSE);
    }));
}

/// With nothing to feed to the car itself, the command may still lead to its parts.
CommandInfo GetComposeInfo(const Car& car) {
    // The car cannot be fed to itself, hence the -1: 3 cars, 2 kits and 1 item make 5 materials.
    // With no cars, kits or items the sum is -1, which is returned as it stands and counts as
    // unavailable.
    const int materials = app::GetCars().Size() - 1 + App().store_->kits_.Size() + CountComposeItems();
    if (materials != 0) return {materials, materials > 0 && app::IsTouchGuide(TGUIDE_COMPOSE)};
    const auto isComposable = [](const Ref<Parts>& parts) { return parts && parts->IsCompose(); };
    // The count of 1 stands for "can be used" here, not for a number of materials. It takes both a
    // part on the car that can be composed and a part in the store to feed to it.
    return {std::ranges::any_of(car.parts_, isComposable) && CountStoredParts() > 0 ? 1 : 0};
}

CommandInfo GetAnalysisInfo(const Car& car) {
    // The empty result has a count of 0, so the command is greyed. The same happens below while
    // the analysis itself stands at 0.
    if (car.IsFameEntry() || !app::Check(app::FLAG_ANALAYZE)) return {};
    return {car.GetAnalyzeValue(), app::IsTouchGuide(TGUIDE_ANALYZE) && car.id_ == SaveInt(SAVEI_LEAD_SCRAP_CAR)};
}

void DrawLabel(Graphics& g, int cmd, int x, int y) {
    DrawGame(g, RESGAME_COMMAND_LABEL, cmd, x + (cmd == CMD_KIT ? 12 : 14), y + 15);
}

/// One mark, a second from half the data on and a third with all of it.
void DrawAnalysisLabel(Graphics& g, int percent, int x, int y) {
    // 49 percent gives 1 mark, 50 gives 2 and 100 gives 3. The last mark stays at `x` and the
    // earlier ones step 3 pixels to the left, at -6, -3 and 0 for three.
    const int marks = 1 + percent / 50;
    for (int mark = 0; mark < marks; mark++) {
        DrawLabel(g, CMD_ANALYSIS, x + 3 * (mark + 1 - marks), y);
    }
    const ScopedZoom half(g, x + 24, y + BUTTON_SIZE - 8, 0.5f);
    app::DrawNumImage(g, RESCOM_NUM_ANALYSIS, "", percent, ";", 0, 0, 0, CENTER_BOTTOM);
}

void DrawSalePrice(Graphics& g, int64_t price, int x, int y) {
    constexpr int PRICE_COLOR = app::Opaque(255, 255, 128);
    const ScopedFont tiny(g, 7);
    g.SetColor(PRICE_COLOR);
    Util::DrawStringShadow(g, YEN(price), x + 18, y + 26, INK, CENTER);
}

void DrawRepairPrice(Graphics& g, bool inMedals, int price, int x, int y) {
    const int bottom = y + BUTTON_SIZE;
    DrawCom(g, inMedals ? RESCOM_MEDAL : RESCOM_RESEARCH_DATA, 1, x + 10, bottom - 15, CENTER_BOTTOM,
            inMedals ? 0.25f : 0.5f);
    DrawDigits(g, inMedals ? RESCOM_NUM_MEDAL : RESCOM_NUM_POINT, price, x + 10, bottom - 8, CENTER_BOTTOM, 0.5f);
}

void PointAt(Graphics& g, const CommandInfo& info, int x, int y) {
    if (info.IsAvailable() && info.tguide) DrawGuideUnclipped(g, x + BUTTON_SIZE / 2, y + 7, GUIDE_DOWN);
}

}  // namespace

CommandInfo GetCommandInfo(const Car& car, int cmd, const Ref<EntryData>& entry) {
    const bool isWreck = car.state_ == Car::STATE_DESTROY;
    // This comes before the switch, so that the cases below need not ask: a car in development
    // offers nothing, and a wreck can just be sold or repaired.
    if (car.IsDevelop() || (isWreck && cmd != CMD_PURCHASE && cmd != CMD_REPAIR)) return {};
    switch (cmd) {
        case CMD_NITRO:
            return {app::Check(app::FLAG_NITRO) ? 1 : 0};
        case CMD_REPAIR:
            // The price doubles as the availability, so a car with nothing to repair, at a price
            // of 0, has the button greyed. The choice of currency must match the one that
            // GarageCommandRender passes to DrawRepairPrice.
            return {isWreck ? car.GetRepairCoin() : car.GetRepairPoint()};
        case CMD_COMPOSE:
            return GetComposeInfo(car);
        case CMD_ANALYSIS:
            return GetAnalysisInfo(car);
        case CMD_ENTRY:
            // `entry` is used without a null test, so a window that lists this command must have
            // its race set.
            return {entry->CheckQualification(car) ? 1 : 0};
        case CMD_PURCHASE:
            return {car.lock_ || car.IsFameEntry() ? 0 : 1};
        default:
            return {1};
    }
}

CommandInfo GetCommandInfo(const Parts& parts, int cmd) {
    switch (cmd) {
        case CMD_EVOLUTION:
            return {app::CheckWorkEvolution(parts) ? 0 : parts.GetEvolutionParts().Size()};
        case CMD_COMPOSE:
            if (!parts.IsCompose()) return {};
            if (const int materials = CountStoredParts() + CountComposeItems(); materials > 0) {
                return {materials, app::IsTouchGuide(TGUIDE_PARTS_COMPOSE)};
            }
            return {};
        default:
            return {1};
    }
}

void SetCommands(SubForm& form, const Array<int>& commands) {
    form.commands_ = commands;
    form.swipeBox_ = Make<SwipeBox>();
    form.swipeBox_->Init(BUTTON_SIZE, BUTTON_SIZE, commands.Length(), BUTTON_SPACE, true);
    form.swipeBox_->scrollEnable_ = false;
}

int TakeCommand(SubForm& form, const std::function<CommandInfo(int cmd)>& getInfo) {
    const Array<SwipeBox::SwipeItem>& items = form.swipeBox_->GetItems();
    for (int index = 0; index < items.Length(); index++) {
        // Refreshed before the decision is read, because what can be used may have changed since
        // the last call.
        items[index].enable_ = getInfo(form.commands_[index]).IsAvailable();
    }
    const int decided = form.swipeBox_->GetDecide();
    if (decided == SwipeBox::NONE) return -1;
    // The decision is cleared even when the command turns out to be disabled; otherwise the same
    // touch would be answered again on the next call.
    form.swipeBox_->CancelDecide();
    return items[decided].enable_ ? form.commands_[decided] : -1;
}

void GarageCommandRender(SubForm& form, Graphics& g, const SwipeBox::SwipeItem& item, int x, int y, Car& car) {
    const int cmd = form.commands_[item.index_];
    const CommandInfo info = GetCommandInfo(car, cmd, form.entry_);
    const ScopedGrey grey(g, !info.IsAvailable());
    DrawGame(g, RESGAME_COMMAND_BUTTON, cmd, x, y);
    if (cmd == CMD_ANALYSIS && info.IsAvailable()) {
        DrawAnalysisLabel(g, info.count, x, y);
    } else {
        DrawLabel(g, cmd, x, y);
    }
    // A greyed button keeps its face and label but shows no price and no guide.
    if (!info.IsAvailable()) return;
    if (cmd == CMD_PURCHASE) DrawSalePrice(g, car.GetSalePrice(), x, y);
    if (cmd == CMD_REPAIR) DrawRepairPrice(g, car.state_ == Car::STATE_DESTROY, info.count, x, y);
    PointAt(g, info, x, y);
}

void PartsCommandRender(SubForm& form, Graphics& g, const SwipeBox::SwipeItem& item, int x, int y, Parts& parts) {
    const int cmd = form.commands_[item.index_];
    const CommandInfo info = GetCommandInfo(parts, cmd);
    const ScopedGrey grey(g, !info.IsAvailable());
    DrawGame(g, RESGAME_COMMAND_BUTTON, cmd, x, y);
    DrawLabel(g, cmd, x, y);
    if (cmd == CMD_PURCHASE) DrawSalePrice(g, parts.GetPurchasePrice(), x, y);
    PointAt(g, info, x, y);
}

}  // namespace game
