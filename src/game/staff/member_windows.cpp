// The windows that show one of the team's people at a time: the member, the dismissal and the renewal of a contract.
// The person card draws them; these are their keys.
#include <array>

#include "game/cars/window_kit.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/records/character.h"
#include "game/core/records/item_data.h"
#include "game/core/soft_labels.h"
#include "game/core/store.h"
#include "game/staff/crew_work_dialogs.h"
#include "game/staff/economy.h"
#include "game/staff/group.h"
#include "game/staff/people_list.h"
#include "game/staff/staff_windows.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/shared_hooks.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

using namespace car_windows;
using namespace staff_windows;

/// Days of contract left at which the team is first told that contracts end.
constexpr int CONTRACT_WARNING_DAYS = 3;

// These numbers have a meaning only within their window: select_ 0 is training for a member but
// renewal for an ending contract. WORK_BUTTON_SKIP is compared with select3_, a separate
// selection.
constexpr int COMMAND_TRAIN = 0;
constexpr int COMMAND_LEARN = 1;
constexpr int WORK_BUTTON_SKIP = 0;
constexpr int COMMAND_RENEW = 0;
constexpr int COMMAND_RELEASE = 1;

/// What a crew's work is called when its last member may not leave it.
constexpr std::array<const char*, 8> WORK_NAMES{
    "", "マシンの開発", "研究", "", "車種の改良", "パーツの改良", "マシンの解析", "進化",
};

Character& GetShown(const SubForm& form) {
    // page_ is a position in list1_, whose entries identify the characters. The list must not be
    // empty and page_ must lie inside it.
    return GetChara(form.list1_[form.page_]);
}

SubForm& OpenForPerson(SubForm& form, int type, const Ref<Character>& chara) {
    // The child is opened first and given its person afterwards. It is returned so that a caller
    // can set more, as the training command does with value1_.
    SubForm& child = OpenChild(form, type);
    child.chara_ = chara;
    return child;
}

Ref<Character> GetShownRef(const SubForm& form) {
    return App().characters_[form.list1_[form.page_]];
}

// ---- The member ----

void TakeMemberChild(SubForm& form, const SubForm& child) {
    // The crew is looked up again from the person shown, which works because the child is handled
    // before the page can turn.
    const Ref<Group> crew = GetCrewOf(GetShown(form));
    if (!crew || child.result_ != ANSWER_YES) return;
    if (child.dialogId_ == DLGID_CANCEL) crew->CancelWork();
    if (child.dialogId_ == DLGID_TIMESKIP) GroupWorkDecideSkip(form, *crew);
}

void WarnOfContractEnd(const Character& chara) {
    // Reached on each update, so the event has to be one that runs once. Only drivers count: 3
    // days left gives the warning, 4 does not.
    if (chara.IsDriver() && chara.contract_ <= CONTRACT_WARNING_DAYS) ExecEventOnce(EVENT_CONTRACT_ENDING, chara.name_);
}

void PressWorkButton(SubForm& form) {
    const Ref<Group> crew = GetCrewOf(GetShown(form));
    if (!crew) return;
    if (form.select3_ == WORK_BUTTON_SKIP) {
        GroupWorkSelectSkip(form, *crew);
    } else {
        GroupWorkSelectCancel(form, *crew);
    }
}

bool TYPE_MEMBER_Update(SubForm& form) {
    // Comes before the page step, or an answer could be applied to the crew of the next person.
    if (const Ref<SubForm> child = TakeChild(form)) TakeMemberChild(form, *child);
    form.page_ = StepLeftRight(form.page_, form.list1_.Length());
    Character& shown = GetShown(form);
    WarnOfContractEnd(shown);
    shown.UpdateEnergy();
    const bool decided = IsDecidePressed();
    if (decided && form.select_ == COMMAND_TRAIN) {
        OpenForPerson(form, TYPE_TRAINING, GetShownRef(form)).value1_ = shown.GetGroup();
    } else if ((decided && form.select_ == COMMAND_LEARN) || IsKeyPressed(Canvas::KEY_USER1)) {
        // The first user key opens the skills whichever command is selected.
        OpenForPerson(form, TYPE_LVUP_SKILL_SELECT, GetShownRef(form));
    } else if (IsKeyPressed(Canvas::KEY_USER2)) {
        PressWorkButton(form);
    } else if (IsBackPressed()) {
        return form.Pop();
    } else if (app::IsPushSoftLabel(SOFT_ITEM)) {
        OpenForPerson(form, TYPE_USE_CHARA_TOOL, GetShownRef(form));
    }
    return true;
}

// ---- The dismissal ----

bool IsMakingRoom(const SubForm& form) {
    // An opener that sets chara_ changes what a yes does: the window then returns the chosen entry
    // and lays nobody off itself.
    return form.chara_ != nullptr;
}

bool DismissShown(SubForm& form) {
    // Has to come before the list is rebuilt, since page_ then points at somebody else.
    Layoff(GetShown(form));
    form.list1_ = Array<int>::From([&] {
        std::vector<int> left(form.list1_.begin(), form.list1_.end());
        left.erase(left.begin() + form.page_);
        return left;
    }());
    if (form.list1_.Length() == 0) return form.Pop();
    // The page number stays, which brings up the next person. After the last of three is removed,
    // page 2 becomes 1.
    form.page_ = std::min(form.page_, form.list1_.Length() - 1);
    return true;
}

bool TakeLayoffAnswer(SubForm& form, int answer) {
    if (answer != ANSWER_YES) return true;
    if (IsMakingRoom(form)) return form.Pop(form.list1_[form.page_]);
    return DismissShown(form);
}

void AskToDismiss(SubForm& form) {
    const Character& shown = GetShown(form);
    const Ref<Group> crew = GetCrewOf(shown);
    // The last member cannot leave a crew whose work is under way; an event explains why, naming
    // the person and the work. A nonzero arg1_ skips this check.
    if (crew && crew->GetMemberNum() == 1 && crew->CheckWorkOccupy() && form.arg1_ == 0) {
        app::ExecEvent(EVENT_LAST_MEMBER_BUSY, Concat(shown.name_, "\t", LT(At(WORK_NAMES, crew->mecWork_))));
        return;
    }
    Ask(form, LT("<0>さんを\n解雇しますか", shown.name_), ANSWER_NO);
}

bool TYPE_LAYOFF_Update(SubForm& form) {
    // An answer ends this update early, so the page still shows the person the question was about.
    if (const std::optional<int> answer = TakeAnswer(form)) return TakeLayoffAnswer(form, *answer);
    form.page_ = StepLeftRight(form.page_, form.list1_.Length());
    if (IsDecidePressed()) {
        AskToDismiss(form);
    } else if (IsBackPressed()) {
        // When making room, the result is an entry of the list, so leaving without a choice must
        // return something distinct.
        return form.Pop(SubForm::NO_RESULT);
    } else if (IsKeyPressed(Canvas::KEY_USER1)) {
        OpenForPerson(form, TYPE_SKILL_INFO, GetShownRef(form));
    }
    return true;
}

// ---- The renewal ----

bool Renew(SubForm& form) {
    Character& chara = GetShown(form);
    // A renewal without a fee writes no expense. The money is not checked here, as AskToRenew did
    // so before asking.
    if (const int fee = chara.GetReContractCost(); fee > 0) {
        app::AddReport(app::REPORTKIND_EXPENSE, app::REPORT_DRIVER, fee);
        app::SubMoney(fee, true);
    }
    if (const Ref<Group> crew = GetCrewOf(chara)) crew->Emproy(chara);
    SaveInt(SAVEI_TALK_CHARA) = chara.id_;
    app::ExecEvent(EVENT_CONTRACT_RENEWED);
    return form.Pop();
}

bool TakeRenewalAnswer(SubForm& form, const SubForm& child) {
    // A yes in a medal dialog does not answer the question about the contract, so it is passed
    // over.
    if (child.dialogId_ == DLGID_MEDAL || child.result_ != ANSWER_YES) return true;
    // select_ still tells which question was asked, because the update handles the child before it
    // reads the left and right keys.
    if (form.select_ == COMMAND_RELEASE) {
        Layoff(GetShown(form));
        return form.Pop();
    }
    return Renew(form);
}

void AskToRenew(SubForm& form) {
    const int fee = GetShown(form).GetReContractCost();
    // Three cases: no fee asks plainly, a fee beyond the team's money opens a notice with the
    // amount, and an affordable one is named in the question.
    if (fee < 1) {
        Ask(form, LT("契約を更新します"));
    } else if (!app::CheckMoney(fee)) {
        form.Push(LT("お金が足りません"), ItemData::ID_MONEY, fee);
    } else {
        Ask(form, LT("更新料 <0>を支払い\n契約を更新します", YEN(fee)));
    }
}

bool TYPE_RECONTRACT_Update(SubForm& form) {
    if (const Ref<SubForm> child = TakeChild(form)) return TakeRenewalAnswer(form, *child);
    // With two commands both keys do the same: 1 - 0 = 1 and 1 - 1 = 0.
    if (IsKeyRepeated(Canvas::KEY_LEFT) || IsKeyRepeated(Canvas::KEY_RIGHT)) form.select_ = 1 - form.select_;
    if (IsDecidePressed()) {
        if (form.select_ == COMMAND_RELEASE) {
            Ask(form, LT("契約を解除します"), ANSWER_NO);
        } else {
            AskToRenew(form);
        }
    } else if (IsKeyPressed(Canvas::KEY_USER1)) {
        // The back key is not read in this window, which closes itself only on a renewal or a
        // release.
        OpenForPerson(form, TYPE_SKILL_INFO, GetShownRef(form));
    }
    return true;
}

/// A character's flag bits are named by their values, as bits 128 and 0x1000 are: flag bit 4 is the value 4, a driver.
bool ShowsDriver(const SubForm& form) {
    return App().characters_[form.list1_[form.page_]]->Check(Character::FLAG_DRIVER);
}

}  // namespace

/// Offers the warehouse's items when one of them can be used on the person shown.
void TYPE_MEMBER_SoftLabels(SubForm& form, SoftLabels& labels) {
    for (const Ref<DataPack>& pack : Store::GetInstance().stock_) {
        // Other kinds of pack are passed over before Get reads the content as an item.
        if (pack->type_ != DataPack::TYPE_ITEM_DATA) continue;
        const int useType = pack->Get<ItemData>()->useType_;
        // An item for drivers counts only while a driver is shown, so the label can change as the
        // pages turn. The first match is enough; with none, the labels stay as they came.
        if (useType == ItemData::USETYPE_CHARA || (useType == ItemData::USETYPE_DRIVER && ShowsDriver(form))) {
            labels.left = SOFT_ITEM;
            return;
        }
    }
}

void RegisterMemberWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_RECONTRACT}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.AddTraits({TYPE_MEMBERLIST}, {.headedList = true, .rowClearsSelect2 = true});
    RegisterPeopleListWindow(windows);
    // Three windows share one drawing function and differ in their update.
    windows.Add(TYPE_MEMBER, {.draw = TYPE_OFFER_Draw, .update = TYPE_MEMBER_Update});
    windows.Add(TYPE_LAYOFF, {.draw = TYPE_OFFER_Draw, .update = TYPE_LAYOFF_Update});
    windows.Add(TYPE_RECONTRACT, {.draw = TYPE_OFFER_Draw, .update = TYPE_RECONTRACT_Update});
    windows.AddSoftLabels({TYPE_MEMBER}, TYPE_MEMBER_SoftLabels);
}

}  // namespace game
