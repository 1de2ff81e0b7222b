// What each opcode of an action script does.
#include "framework/base/string_util.h"
#include "framework/text/language.h"
#include "game/cars/element_code.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/form_stack.h"
#include "game/core/game_flags.h"
#include "game/core/game_object.h"
#include "game/core/game_tables.h"
#include "game/core/map.h"
#include "game/core/parts.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/drive_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/event_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/records/technology_data.h"
#include "game/core/records/training_data.h"
#include "game/mainscreen/script_command.h"
#include "game/mainscreen/scripts.h"
#include "game/screen/game_form.h"
#include "game/screen/measurement.h"
#include "game/staff/economy.h"
#include "game/staff/touch_guides.h"
#include "game/subwindow/get_item_kinds.h"
#include "game/subwindow/sub_form.h"

namespace game {

namespace {

using Command = ScriptCommand;

// ---- Talks and scenes

/// The texts that the operands from the second on name, or without any the call's own.
String GetTextArguments(const Command& command) {
    // A row {SCR_TALK, 7, 3, 9} gives strings 3 and 9 with one tab between them, each passed
    // through Replace with the call's arguments first. {SCR_TALK, 7} hands the arguments on as
    // they are.
    if (!command.Has(2)) return command.args;
    String texts = "";
    for (int operand = 2; command.Has(operand); operand++) {
        if (operand > 2) texts += "\t";
        texts += StringUtil::Replace(EventData::stringTable_[command[operand]], command.args);
    }
    return texts;
}

// Keeps the window that ExecEvent returns without going through Show, which would push it as well.
void RunEvent(Command& command) {
    command.window = app::ExecEvent(command[1], command.args, command.argi);
}

void Talk(Command& command) {
    command.Show(SubForm::MakeTalkForm(command[1], GetTextArguments(command)));
}

void ShowNews(Command& command) {
    if (command.IsOn(2)) {
        const Ref<SubForm> window = Make<SubForm>(TYPE_FAME_EXPLAIN);
        window->text_ = App().newsTexts_[command[1]];
        command.Show(window);
    } else if (command[1] < App().newsTexts_.Length()) {
        // Reached only for an index below the table's length; a larger one opens nothing. The
        // announcement is pushed before the news, and only the news is kept in `window` as the one
        // the script waits for.
        app::Push(SubForm::MakeDialog(Language::LT("ﾃﾞｲﾘｰｸﾞﾗﾝﾌﾟﾘ") + Language::LT("最新号\nが発行されました")));
        command.Show(SubForm::MakeNews(command[1], command.args));
    }
}

void ShowScene(Command& command) {
    command.Show(SubForm::MakeEvent(App().eventMsgs_[command[1]], GetTextArguments(command)));
}

/// The scene tells an amount of an item, in the player's units.
void ShowSceneWithAmount(Command& command) {
    // Operand 2 is the amount, and operand 3 the item whose unit decides the conversion. The
    // amount is widened before the call, so the conversion works in 64 bits.
    const int64_t amount = app::ChangeMeasurementSystem(int64_t{command[2]}, App().itemData_[command[3]]->unit_);
    command.Show(SubForm::MakeEvent(App().eventMsgs_[command[1]], String::Of(amount)));
}

void Wait(Command& command) {
    const Ref<SubForm> window = SubForm::MakeWait(command[1]);
    if (command.IsOn(2)) window->waitArg_ = SubForm::WAITARG_BACKDROP;
    command.Show(window);
}

void SetGuide(Command& command) {
    const bool onlyOnce = command.IsOn(2);
    // With the switch on, a guide whose count is already above 0 is left alone. Without it, the
    // guide is set again on each run of the row.
    if (onlyOnce && App().touchGuide_[command[1]][TGUIDEPARAM_COUNT] > 0) return;
    app::SetTouchGuide(command[1]);
}

// ---- Money, points and goods

void ChangeMoney(Command& command) {
    // Held in 64 bits, so that negating even the lowest int cannot overflow. A row with -500
    // reports an expense of 500 and then takes 500, since both calls get a positive amount; zero
    // goes the income way.
    const int64_t amount = command[1];
    if (amount < 0) {
        app::AddReport(app::REPORTKIND_EXPENSE, app::REPORT_ETC, -amount);
        app::SubMoney(-amount, true);
    } else {
        app::AddReport(app::REPORTKIND_INCOME, app::REPORT_ETC, amount);
        app::AddMoney(amount, true);
    }
}

// The sign chooses the direction as in ChangeMoney, and SubPoint too gets a positive number, but
// no report is written here.
void ChangePoints(Command& command) {
    if (command[1] < 0) {
        app::SubPoint(-command[1]);
    } else {
        app::AddPoint(command[1]);
    }
}

void PutOnSale(Command& command) {
    const Ref<DataPack> good = app::UnpackElements(command[1]);
    if (!good) return;
    // The code may unpack to a part or an item, and each line acts only on its own kind; a pack of
    // another kind changes nothing. Parts go on sale by their grade, items by the count in operand
    // 2, or 1 without it.
    if (const Ref<Parts> parts = good->Get<Parts>()) parts->GetData()->StartShopSale(command.popup, parts->grade_);
    if (const Ref<ItemData> item = good->Get<ItemData>()) item->AddShopSale(command.popup, command.Or(2, 1));
}

/// The element of the first operand, with the second as its count; null for a code that names nothing.
Ref<DataPack> GetGift(const Command& command) {
    const Ref<DataPack> gift = app::UnpackElements(command[1]);
    // A row without operand 2 leaves the pack with the count it was unpacked with; no default is
    // put in.
    if (gift && command.Has(2)) gift->SetOption(command[2]);
    return gift;
}

void GiveGift(Command& command) {
    const Ref<DataPack> gift = GetGift(command);
    if (!gift) return;
    // SCR_GIFT and SCR_TOLLEN share this method, and the opcode in operand 0 picks the window. The
    // goods are only attached to the window; nothing is added to the stock here.
    const Ref<SubForm> window = Make<SubForm>(command[0] == SCR_TOLLEN ? TYPE_TOLLEN_GIFT : TYPE_GIFT);
    window->data_ = gift;
    // Operand 3 names the character outright. Without it the choice is made from the row and its
    // script, which may be null for a row that runs on its own.
    window->chara_ = command.Has(3) ? App().characters_[command[3]] : app::GetScriptChara(command.row, command.script);
    command.Show(window);
}

/// The delivery report; a code that names nothing still opens it, with nothing to store as it closes, where giving
/// the missing pack its count would fail.
void DeliverGift(Command& command) {
    const Ref<SubForm> window = Make<SubForm>(TYPE_RECEIVED_MARKET);
    window->mode_ = 1;
    window->data_ = GetGift(command);
    command.Show(window);
}

void GiveSponsorReward(Command& command) {
    const Ref<SponsorData> sponsor = App().sponsorData_[command[1]];
    // Operand 2 is an index into this sponsor's own rewards, not an item number. The item and its
    // count both come from the reward row found there.
    const Array<int> reward = sponsor->rewards_[command[2]];
    const Ref<ItemData> item = App().itemData_[reward[SponsorData::REWARD_ITEM]];
    const Ref<SubForm> window = Make<SubForm>(TYPE_SPONSOR_REWARDS);
    window->data_ = Make<DataPack>(item)->SetOption(reward[SponsorData::REWARD_NUM]);
    window->sponsor_ = sponsor;
    command.Show(window);
}

/// The box holds what the SCR_BOX_SET rows above have put in. A row whose code names nothing is left out, where giving
/// the missing pack its count would fail.
void OpenBox(Command& command) {
    const Ref<SubForm> window = Make<SubForm>(TYPE_BOX_OPEN);
    window->packList_ = Vector<Ref<DataPack>>();
    // A row on its own has no script, so an empty one stands in and the box opens with nothing
    // inside.
    for (const Array<int>& row : command.script ? command.script : Script(0)) {
        // Compared with `source` and not with `row`, because `row` has the call's arguments put in
        // and may differ from what stands in the script. Stopping here keeps later SCR_BOX_SET
        // rows out of this box.
        if (row == command.source) break;
        // These are rows of the script as it stands, so call arguments are not put into the prize
        // codes or counts.
        const Ref<DataPack> prize = row[0] == SCR_BOX_SET ? app::UnpackElements(row[1]) : nullptr;
        // {SCR_BOX_SET, code, 3} packs three; without the third entry the count is 1.
        if (prize) window->packList_.Add(prize->SetOption(row.Length() > 2 ? row[2] : 1));
    }
    command.Show(window);
}

// ---- Discoveries

void ShowGetItem(Command& command, int kind, int thing) {
    const Ref<SubForm> window = Make<SubForm>(TYPE_GETITEM);
    // `thing` means something different for each kind: FindParts passes the packed element code,
    // FindCar the car's index and GiveFacility the model's id.
    window->list1_ = {kind, thing};
    command.Show(window);
}

void FindItem(Command& command) {
    App().itemData_[command[1]]->Find(true);
}

void FindParts(Command& command) {
    const Ref<DataPack> pack = app::UnpackElements(command[1]);
    if (!pack) return;
    const Ref<Parts> parts = pack->Get<Parts>();
    parts->GetData()->Find(true);
    // The two switches work independently, so a row can show the find, start the sale, do both or
    // do neither. The sale runs with its popup flag on, whatever the script's own `popup` says.
    if (command.IsOn(2)) ShowGetItem(command, GETITEM_PARTS, command[1]);
    if (command.IsOn(3)) parts->GetData()->StartShopSale(true, parts->grade_);
}

void FindCar(Command& command) {
    App().carData_[command[1]]->Find(true);
    if (command.IsOn(2)) ShowGetItem(command, GETITEM_CAR, command[1]);
}

void FindEntry(Command& command) {
    const Ref<EntryData> entry = App().entryData_[command[1]];
    // With the switch off the entry is found on the spot. With it on, Find is not called here; the
    // entry goes to the window, which the script then waits for.
    if (!command.IsOn(2)) {
        entry->Find(true);
        return;
    }
    const Ref<SubForm> window = Make<SubForm>(TYPE_NEW_ENTRY);
    window->entry_ = entry;
    command.Show(window);
}

void FindRival(Command& command) {
    for (const Ref<EntryData>& entry : App().entryData_) {
        // The table may have empty slots, hence the null test first. Rivals that are no longer
        // unfound are passed over, and the walk ends at the first match, so one row opens at most
        // one entry.
        if (!entry || entry->type_ != EntryData::TYPE_RIVAL || entry->state_ != EntryData::STATE_UNFINDED) continue;
        if (entry->racers_[0][EntryData::RACER_CHARA] != command[1]) continue;
        entry->Find(true);
        return;
    }
}

/// A facility is announced the first time, and a unique one every time.
void GiveFacility(Command& command) {
    const Ref<ChipModel> model = App().chipModels_[command[1]];
    // A count of zero or less adds no stock, but the announcement and the change of state below
    // still happen.
    for (int left = command.Or(2, 1); left > 0; left--) {
        model->PushStock(1, 0, "");
    }
    const bool known = model->state_ != ChipModel::STATE_UNFINDED;
    // Operand 3 is on unless given with a value other than 1, unlike the switches read with IsOn,
    // which are off by default.
    if (command.Or(3, 1) == 1 && (!known || model->Check(ChipModel::FLAG_UNIQUE))) {
        ShowGetItem(command, GETITEM_FACILITY, model->id_);
        // ShowGetItem has just set `window`, so it can be used here without a test.
        if (known) command.window->arg1_ = 1;
    }
    // Done last, while `known` keeps the state from before; the choice of announcement and the
    // `arg1_` mark both depend on that earlier state.
    if (!known) model->ChangeState(ChipModel::STATE_FINDED);
}

// ---- Raised limits

void RaiseTechnology(Command& command) {
    const Ref<SubForm> window = Make<SubForm>(TYPE_TECHNOLOGY_LVUP);
    window->technology_ = App().technologyData_[command[1]];
    // The level goes up at once and not when the window closes, so the window is pushed with the
    // technology already at its new level.
    window->technology_->level_++;
    command.Show(window);
}

void ExtendSite(Command& command) {
    constexpr int TOPMOST_ROW = 1;
    // A plot whose top is already at row 1 cannot grow upward, and the row then does nothing.
    // RefundImpossibleExtention in script_steps.cpp tests for the same edge before it pays medals
    // back, so the two limits have to change together.
    if (App().mapFactory_->lot_[RECT_Y] > TOPMOST_ROW) App().frmGame_->ExtentionMode(command.Or(1, 1));
}

void AnnounceEvolution(const String& name, const String& suffix, int explanation) {
    const String args = Concat(name, "\t", suffix);
    app::ExecEvent(EVENT_EVOLUTION_UP, args);
    // One explanation serves for both kinds: once either the car's or the parts' has been run,
    // later raises stop after the announcement. The first raise goes on to its own explanation and
    // switches the evolution guide check on.
    if (app::CheckAlreadyEvent(EVENT_EVOLUTION_EXPL_CAR) || app::CheckAlreadyEvent(EVENT_EVOLUTION_EXPL_PARTS)) return;
    app::ExecEvent(explanation, args);
    SaveInt(SAVEI_EVOLUTION_GUIDE_CHECK) = 1;
    app::UpdateEvolutionTouchGuide();
}

void RaiseGradeLimit(Command& command) {
    // One operand addresses two tables. Values below SCRIPT_BODY_STYLE are parts types, and the
    // rest are body styles counted from it, so SCRIPT_BODY_STYLE + 2 is style 2. RaiseLevelLimit
    // splits its operand the same way.
    if (command[1] < SCRIPT_BODY_STYLE) {
        PartsTypeData& type = *App().partsTypeData_[command[1]];
        type.gradeLimit_++;
        // The limit is raised before the text is built, so going from 3 to 4 announces "+4".
        AnnounceEvolution(type.name_, Concat("+", type.gradeLimit_), EVENT_EVOLUTION_EXPL_PARTS);
        return;
    }
    BodyStyleData& style = *App().bodyStyleData_[command[1] - SCRIPT_BODY_STYLE];
    // A style at the highest grade stays there and announces nothing. This also keeps the footer
    // lookup below from going past GRADE_MAX.
    if (style.gradeLimit_ >= CarData::GRADE_MAX) return;
    style.gradeLimit_++;
    AnnounceEvolution(style.name_, At(app::CAR_GRADE_FOOTER, style.gradeLimit_), EVENT_EVOLUTION_EXPL_CAR);
}

/// Of a parts type or a body style.
template <class Family>
void RaiseLevelLimitOf(Family& family) {
    const int limit = family.levelLimit_;
    if (limit > 150) return;
    // The limit climbs in steps: 99 becomes 120, then 150, then 200. At 200 the test above
    // returns, so a further row neither changes nor announces anything.
    family.levelLimit_ = limit < 100 ? 120 : limit <= 120 ? 150 : 200;
    app::ExecEvent(EVENT_LEVELLIMIT_UP, Concat(family.name_, "\t", family.levelLimit_));
}

void RaiseLevelLimit(Command& command) {
    if (command[1] < SCRIPT_BODY_STYLE) {
        RaiseLevelLimitOf(*App().partsTypeData_[command[1]]);
    } else {
        RaiseLevelLimitOf(*App().bodyStyleData_[command[1] - SCRIPT_BODY_STYLE]);
    }
}

void RaiseFacilityLimit(Command& command) {
    ChipModel& model = *App().chipModels_[command[1]];
    // Operand 2 is added to the gain, so repeated rows build up, where RaiseLevelLimitOf moves to
    // fixed steps. GetLevelMax is asked only after the addition.
    model.levelMaxGain_ += command[2];
    app::ExecEvent(EVENT_LEVELLIMIT_UP, Concat(model.name_, "\t", model.GetLevelMax()));
}

// ---- Guests

void EndCollaboration(Command&) {
    // Read before the slot is cleared in the next line, since the last step still has to know
    // which guest is leaving.
    const auto guest = static_cast<Collabos>(SaveInt(SAVEI_COLLABO));
    SaveInt(SAVEI_COLLABO) = static_cast<int>(Collabos::None);
    App().frmGame_->RemoveRoomObject(GameObject::TYPE_COLLABO);
    for (const Ref<EntryData>& entry : App().entryData_) {
        if (!entry || entry->type_ != EntryData::TYPE_COLLABO_RACE) continue;
        // The reset comes before the state test, so whether this entry is closed depends on the
        // state that NewGame leaves. Other collaboration races are closed only if they are in the
        // found state.
        if (entry->id_ == EntryData::ID_HOLLIN) entry->NewGame();
        if (entry->state_ == EntryData::STATE_FINDED) entry->ChangeState(EntryData::STATE_CLOSE);
    }
    // This guest comes again.
    if (guest == Collabos::Hollin) {
        SaveInt(SAVEI_HOLLIN_COLLABO_COUNT)++;
        App().eventNum_[app::GetHollinAppearEvent()] = 0;
    }
}

/// By opcode. The delays are the line runner's, and the other gaps are rows of data.
constexpr auto ACTIONS = [] {
    // Opcodes without a line here stay null, and RunScriptCommand passes over them. SCR_BOX_SET is
    // one: its rows do nothing in their turn and are read by OpenBox. As the table is built at
    // compile time, an index outside it stops the build.
    std::array<void (*)(Command&), SCR_END> actions{};
    actions[SCR_MONEY] = ChangeMoney;
    actions[SCR_EVENT] = RunEvent;
    actions[SCR_TALK] = Talk;
    actions[SCR_NEWS] = ShowNews;
    actions[SCR_EVTMSG] = ShowScene;
    actions[SCR_WAIT] = Wait;
    actions[SCR_FLAG_ON] = [](Command& c) { app::On(c[1]); };
    actions[SCR_FLAG_OFF] = [](Command& c) { app::Off(c[1]); };
    actions[SCR_PARTS] = FindParts;
    actions[SCR_SPONSOR] = [](Command& c) { c.window = App().sponsorData_[c[1]]->Find(); };
    actions[SCR_ITEM] = FindItem;
    actions[SCR_CAR] = FindCar;
    actions[SCR_DRIVE] = [](Command& c) { c.window = App().driveData_[c[1]]->Find(); };
    actions[SCR_RESEARCH_DATA] = ChangePoints;
    actions[SCR_ENTRY] = FindEntry;
    actions[SCR_TRAINING] = [](Command& c) { App().trainingData_[c[1]]->Find(); };
    actions[SCR_CHARACTER] = [](Command& c) { App().characters_[c[1]]->ChangeState(Character::STATE_FINDED); };
    actions[SCR_GIFT] = GiveGift;
    actions[SCR_TOLLEN] = GiveGift;
    actions[SCR_SALE] = PutOnSale;
    actions[SCR_FUEL] = [](Command& c) { app::AddFuel(c[1]); };
    actions[SCR_NITRO] = [](Command& c) { app::AddNitro(c[1], false); };
    actions[SCR_TOUCH_GUIDE] = SetGuide;
    actions[SCR_TECHNOLOGY] = RaiseTechnology;
    actions[SCR_PRESENT] = [](Command& c) { c.Show(Make<SubForm>(TYPE_PRESENT)); };
    actions[SCR_BUILD] = GiveFacility;
    actions[SCR_RESEARCH] = FindItem;
    actions[SCR_SUPPLY] = [](Command& c) { App().itemData_[c[1]]->AddStock(c.Or(2, 1)); };
    actions[SCR_EXTENTION] = ExtendSite;
    actions[SCR_COMPOSE_LEVEL] = [](Command& c) { SaveInt(SAVEI_COMPOSE_LEVEL) += c[1]; };
    actions[SCR_EVOLUTION] = RaiseGradeLimit;
    actions[SCR_SPONSOR_REWARDS] = GiveSponsorReward;
    actions[SCR_RIVAL] = FindRival;
    actions[SCR_TALK_TYPE] = [](Command& c) { SaveInt(SAVEI_TALK_TYPE) = c[1]; };
    actions[SCR_FIND] = FindItem;
    actions[SCR_BOX_OPEN] = OpenBox;
    actions[SCR_GRAIN] = [](Command& c) { app::AddGrain(c[1]); };
    actions[SCR_LEVEL_LIMIT] = RaiseLevelLimit;
    actions[SCR_BUILD_LEVEL] = RaiseFacilityLimit;
    actions[SCR_SPECIAL] = RunSpecialCommand;
    actions[SCR_NOTICE_GIFT] = DeliverGift;
    actions[SCR_EVTMSG2] = ShowSceneWithAmount;
    actions[SCR_COLLABO_FIN] = EndCollaboration;
    return actions;
}();

}  // namespace

void ScriptCommand::Show(Ref<SubForm> form) {
    // `form` is moved from here, so the push has to use `window`. A second call for the same
    // command would replace the window that the script waits for.
    window = std::move(form);
    app::Push(window);
}

void RunScriptCommand(ScriptCommand& command) {
    const int opcode = command[0];
    // The range is tested before the lookup because the opcode comes from data and the table ends
    // at SCR_END.
    if (opcode < 0 || opcode >= SCR_END) return;
    if (const auto action = At(ACTIONS, opcode)) action(command);
}

}  // namespace game
