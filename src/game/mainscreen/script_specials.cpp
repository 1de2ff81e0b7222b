// The one-off actions of SCR_SPECIAL: offers, questions and steps of the tutorial.
#include "framework/text/language.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/car.h"
#include "game/core/chip_ids.h"
#include "game/core/form_stack.h"
#include "game/core/game_object.h"
#include "game/core/map.h"
#include "game/core/records/entry_data.h"
#include "game/mainscreen/script_command.h"
#include "game/mainscreen/scripts.h"
#include "game/online/collaborations.h"
#include "game/screen/form_manager.h"
#include "game/screen/form_text.h"
#include "game/screen/game_form.h"
#include "game/screen/race_form.h"
#include "game/staff/delayed_scripts.h"
#include "game/staff/group.h"
#include "game/subwindow/sub_form.h"

namespace game {

namespace {

using Command = ScriptCommand;

// The selectors, as the tables hold them.
constexpr int SPECIAL_CEREMONY = 1;
constexpr int SPECIAL_RETURN_TO_BASE = 2;
constexpr int SPECIAL_OFFER_MOVING = 3;
constexpr int SPECIAL_MOVE = 4;
constexpr int SPECIAL_FILL_PUMP = 5;
constexpr int SPECIAL_OFFER_PROMOTER = 6;
constexpr int SPECIAL_REQUIRE_WORN_CAR = 7;
constexpr int SPECIAL_REQUIRE_ANALYSIS = 8;
constexpr int SPECIAL_FINISH_ANALYSIS = 9;
constexpr int SPECIAL_ASK_REVIEW = 10;
constexpr int SPECIAL_LEVEL_UP_FIRST_GP = 11;
constexpr int SPECIAL_ASK_PHOTO = 12;
constexpr int SPECIAL_LEVEL_UP_ENTRY = 13;
constexpr int SPECIAL_ASK_LAST_EXCHANGE = 14;
constexpr int SPECIAL_LOOK_AT_GUEST = 15;
constexpr int SPECIAL_ASK_HELP = 16;
constexpr int SPECIAL_INSTALL_BONUS = 17;
// One past the last selector. It sizes SPECIALS and bounds RunSpecialCommand, so it has to rise
// when a selector is added; the existing numbers must stay, as script rows refer to them.
constexpr int SPECIAL_END = 18;

// ---- Questions

Ref<SubForm> PushQuestion(const String& text, int dialogId, const String& buttons = SubForm::BUTTONSTR_HAI_IIE) {
    // Only pushes the dialog and returns it. The caller has to put it into `command.window` if the
    // script is to wait, and into some form's `dialog_` if that form is to hold it.
    const Ref<SubForm> dialog = SubForm::MakeDialog(text, buttons);
    dialog->dialogId_ = dialogId;
    app::Push(dialog);
    return dialog;
}

/// The main screen takes the answer, and the money.
Ref<SubForm> PushOffer(const String& text, int dialogId, int cost) {
    const Ref<SubForm> dialog = PushQuestion(Language::LT(text, YEN(cost)), dialogId);
    // The price in the text and the one in `value1_` come from the same `cost`, so the sum the
    // player reads is the sum the main screen finds.
    dialog->value1_ = cost;
    App().frmGame_->dialog_ = dialog;
    return dialog;
}

void AskForReview(Command& command) {
    const String text = Language::LT("レビューをお願いします!!\n今なら研究ﾃﾞｰﾀ<co=60,100,200>100P</co>GET!!");
    command.window = PushQuestion(text, DLGID_REVIEW, "はい\tあとで");
    // The race form holds this question, where PushOffer and AskForLastExchange give theirs to the
    // main form.
    App().frmRace_->dialog_ = command.window;
}

Ref<SubForm> GetLowestWindow() {
    const FormManager& forms = FormManager::GetInstance();
    for (int index = 0; index < forms.GetFormsNum(); index++) {
        // As gives null for a form of another kind, so such forms are passed over and the SubForm
        // with the smallest index is returned.
        if (const Ref<SubForm> window = As<SubForm>(forms.GetForm(index))) return window;
    }
    return nullptr;
}

/// The menu from which the player came takes the answer.
void AskForPhoto(Command& command) {
    // Looked up before the question is pushed. Afterwards, with no other window open, the search
    // would find the question itself.
    const Ref<SubForm> opener = GetLowestWindow();
    command.window = PushQuestion(Language::LT("写真を撮りますか？\n1日1回 メダル配布中!!"), DLGID_SHARE);
    // Without a menu underneath, the question is still shown and waited for, but no form's
    // `dialog_` is set to it.
    if (opener && opener->IsMenu()) opener->dialog_ = command.window;
}

void AskForLastExchange(Command& command) {
    command.window = PushQuestion(Language::LT("最後に宝物を交換しますか？"), DLGID_COLLABO);
    App().frmGame_->dialog_ = command.window;
}

void AskForHelp(Command& command) {
    constexpr int WITH_SPEAKER = 99;
    const Ref<SubForm> dialog = SubForm::MakeDialog(Language::LT("手伝って欲しいにゃあ…"), "いいけど\t任せて！");
    dialog->arg1_ = WITH_SPEAKER;
    dialog->chara_ = App().characters_[app::CHARA_TOVIKREL];
    // No dialog id is set and no form is given the dialog, so the script simply goes on after it
    // and the two buttons are not told apart here.
    command.Show(dialog);
}

// ---- The tutorial

void FillFirstPump(Command&) {
    for (const Ref<Building>& pump : App().mapFactory_->modelBuildings_[app::CHIP_FUEL_PUMP]) {
        // Pumps being built or upgraded are skipped, and the first one ready is filled. If none is
        // ready, the saved mark stays as it was too.
        if (pump->isConstruct_ || pump->isUpgrade_) continue;
        pump->stock_ = pump->GetValue(true, -1);
        SaveInt(SAVEI_FUEL_PUMP_CROP) = 1;
        return;
    }
}

/// Without a car that is worth analysing, the lesson is put off.
void RequireWornCar(Command& command) {
    const auto isWorthAnalysing = [](const Ref<Car>& car) {
        constexpr int TOO_FEW_POINTS = 10;
        // The car has to be the one saved as the lead scrap car, be out of development and yield
        // more than 10 points; exactly 10 is still too few.
        return car->id_ == SaveInt(SAVEI_LEAD_SCRAP_CAR) && !car->IsDevelop() &&
               car->GetResearchFromAnalyze(nullptr) > TOO_FEW_POINTS;
    };
    if (std::ranges::any_of(App().garage_.List(), isWorthAnalysing)) return;
    command.cancelled = true;
    app::EndEvent(EVENT_SCLAP_LEAD);
    // Written after EndEvent, so that 0 stands whatever that call leaves there. `cancelled` drops
    // the rows below, and the lesson does not count as held.
    App().eventNum_[EVENT_SCLAP_LEAD] = 0;
}

Ref<Group> FindAnalysingCrew() {
    for (const Ref<Group>& crew : App().groups_) {
        // An empty slot, or a crew with neither driver nor mechanics, is not considered.
        if (!crew || (crew->driver_ == -1 && crew->mechanic_.IsEmpty())) continue;
        // Both the crew's work and its car's state must say analysis. RequireAnalysis and
        // FinishAnalysis share this search, so they agree on what a running analysis is.
        if (crew->mecWork_ == Group::MECWORK_ANALYSIS && crew->car_ && crew->car_->state_ == Car::STATE_ANALYSIS)
            return crew;
    }
    return nullptr;
}

/// An offer of help that comes too late is not counted.
void RequireAnalysis(Command& command) {
    if (FindAnalysingCrew()) return;
    command.cancelled = true;
    // Takes the offer back in full: its count goes down by one, its delayed event is ended and the
    // time of the last offer is cleared.
    SaveInt(SAVEI_ANALYZE_HELP)--;
    app::EndEvent(app::GetDelayId(command.script));
    SaveLong(SAVEL_LAST_ANALYZE_HELP) = 0;
}

void FinishAnalysis(Command&) {
    // Searches anew instead of relying on an earlier RequireAnalysis; if the work has ended by
    // now, nothing happens.
    if (const Ref<Group> crew = FindAnalysingCrew()) crew->CompleteWork();
}

// ---- The rest

void HoldCeremony(Command&) {
    // Set before the switch, so the race form already has the flag when it becomes current.
    App().frmRace_->championshipCelemony_ = true;
    FormManager::GetInstance().ChangeCurrentForm(App().frmRace_, true);
}

void LookAtGuest(Command&) {
    const Ref<GameObject> guest = App().frmGame_->GetRoomObject(GameObject::TYPE_COLLABO);
    // With no guest in the room the cursor stays where it is.
    if (guest) App().frmGame_->SetCursor(ToInt(guest->x_), ToInt(guest->y_));
}

void NoteInstallBonus(Command&) {
    // Set before SaveGame, so that the save includes it.
    SaveInt(SAVEI_HOLLIN_INSTALL_BONUS) = 1;
    App().SaveGame(false, true);
}

constexpr auto SPECIALS = [] {
    // RunSpecialCommand calls the entry without a null test, so each selector from 1 up to
    // SPECIAL_END needs a line here. Slot 0 stays null and is kept out by the range check.
    std::array<void (*)(Command&), SPECIAL_END> actions{};
    actions[SPECIAL_CEREMONY] = HoldCeremony;
    actions[SPECIAL_RETURN_TO_BASE] = [](Command&) { FormManager::GetInstance().ChangeCurrentForm(App().frmGame_); };
    actions[SPECIAL_OFFER_MOVING] = [](Command& c) { c.window = app::PushMovingDialog(); };
    actions[SPECIAL_MOVE] = [](Command&) { App().frmGame_->MovingMode(); };
    actions[SPECIAL_FILL_PUMP] = FillFirstPump;
    actions[SPECIAL_OFFER_PROMOTER] = [](Command& c) { c.window = app::PushPromoterDialog(); };
    actions[SPECIAL_REQUIRE_WORN_CAR] = RequireWornCar;
    actions[SPECIAL_REQUIRE_ANALYSIS] = RequireAnalysis;
    actions[SPECIAL_FINISH_ANALYSIS] = FinishAnalysis;
    actions[SPECIAL_ASK_REVIEW] = AskForReview;
    actions[SPECIAL_LEVEL_UP_FIRST_GP] = [](Command&) { App().entryData_[EntryData::ID_FIRST_GP]->LevelUp(true); };
    actions[SPECIAL_ASK_PHOTO] = AskForPhoto;
    // Operand 1 is taken by the selector, so the entry's index is in operand 2.
    actions[SPECIAL_LEVEL_UP_ENTRY] = [](Command& c) { App().entryData_[c[2]]->LevelUp(true); };
    actions[SPECIAL_ASK_LAST_EXCHANGE] = AskForLastExchange;
    actions[SPECIAL_LOOK_AT_GUEST] = LookAtGuest;
    actions[SPECIAL_ASK_HELP] = AskForHelp;
    actions[SPECIAL_INSTALL_BONUS] = NoteInstallBonus;
    return actions;
}();

}  // namespace

void RunSpecialCommand(ScriptCommand& command) {
    const int selector = command[1];
    // A selector outside the table does nothing, and the script goes on.
    if (selector >= SPECIAL_CEREMONY && selector < SPECIAL_END) At(SPECIALS, selector)(command);
}

Ref<SubForm> app::PushMovingDialog() {
    constexpr int FIRST_MOVE_COST = 20'000;
    constexpr int SECOND_MOVE_COST = 3'000'000;
    // Room 0 costs 20,000 to leave; any other room value costs 3,000,000.
    const int cost = SaveInt(SAVEI_ROOM) == 0 ? FIRST_MOVE_COST : SECOND_MOVE_COST;
    return PushOffer("誘いを受けますか？\n費用:<0>", DLGID_MOVING, cost);
}

Ref<SubForm> app::PushPromoterDialog() {
    constexpr int PROMOTER_FEE = 2'000;
    return PushOffer("ﾌﾟﾛﾓｰﾀｰと契約しますか？\n契約金:<0>", DLGID_PROMOTER, PROMOTER_FEE);
}

}  // namespace game
