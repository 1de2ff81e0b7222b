// What the friend screens do.
#include "game/online/friend_form.h"

#include "framework/base/boxed.h"
#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/base/string_util.h"
#include "framework/io/http.h"
#include "framework/io/storage.h"
#include "framework/text/text_layout.h"
#include "game/core/save_slots.h"
#include "game/core/soft_labels.h"
#include "game/core/sounds.h"
#include "game/online/friend_history.h"
#include "game/online/friend_screen.h"
#include "game/online/game_friend_manager.h"
#include "game/online/my_friend.h"
#include "game/online/online_drawing.h"
#include "game/online/quorvel_service.h"
#include "game/screen/form_manager.h"
#include "game/screen/text_panels.h"
#include "game/subwindow/sub_form.h"

namespace game {
namespace {

using enum FriendForm::Type;

// This is also the index just past the last row: when `select_` equals it, the cursor stands on
// the pair of commands under the friend list, and `select2_` tells which of the two.
constexpr int ROWS = FriendForm::FRIEND_LIST_MAX;
constexpr int FIRST = 0;
constexpr int CHIME_FRAME = 30;

MyFriend& Friends() {
    return MyFriend::GetInstance();
}

// Talks to the server, so its callers all run inside a StartJob thread: the wait does not hold up
// the screen, and a throw ends in an error dialog.
void RefreshFriends() {
    Friends().RefreshFriendList();
    GameFriendManager::GetInstance().RefreshFriend(false);
}

// A save that fails is logged and dropped, so that the calling screen still reaches its Pop. If
// the exception got out, Update would catch it and return false halfway through a bonus.
void SaveEverything() {
    try {
        QuorvelService::GetInstance().SaveAll();
    } catch (const Exception& e) {
        Log::Info(e);
    }
}

void SendMail(FriendForm& form, const String& subject, const String& text) {
    try {
        FriendData::ActionSendMail(subject, text);
    } catch (const Exception&) {
        form.Push(FriendForm::MakeErrorDialog(nullptr, nullptr));
    }
}

void TellOwnId(FriendForm& form) {
    SendMail(form, Friends().INTRODUCTION_SUBJECT, Friends().GetIntroductionText());
}

// The callback holds its own reference to the form, because the panel may answer later. A null or
// empty answer keeps the old text, so clearing the panel does not erase what was entered before.
void EditText(FriendForm& form, const String& label, int length, int inputMode) {
    Make<InputPanel>(label, form.text_, length, inputMode, label)
        ->Show(Canvas::GetInstance(), [form = RefOf(form)](const String& text) {
            if (!text.IsNullOrEmpty()) form->text_ = text;
        });
}

/// Null when it will do.
const char* FindNameObjection(const String& name) {
    if (name.IsNullOrEmpty()) return "ﾆｯｸﾈｰﾑを入力してください";
    // Full-width spaces are taken out before the trim, so a name made of blanks alone is refused
    // whichever width they have. The test works on a copy; the name itself goes on with its
    // spaces.
    if (name.Replace("\u3000", "").Trim().IsNullOrEmpty()) return "空白以外で入力してください";
    return FriendData::IsEffectiveRegistName(name) ? nullptr : "利用できない文字があります";
}

bool IsBooting() {
    const FormManager& forms = FormManager::GetInstance();
    for (int index = 0; index < forms.GetFormsNum(); index++) {
        if (forms.GetForm(index)->GetId() == FORMID_BOOT) return true;
    }
    return false;
}

void Register(FriendForm& form) {
    const bool first = form.type_ == TYPE_INPUT_NAME;
    // The server comes first. If it refuses, the throw skips the two lines below, the old nickname
    // stands, and the entry can be tried again. The minutes go along on the first registration; a
    // rename passes -1, which leaves the server's count alone.
    Friends().CgiRegistFriend(form.text_, first ? Friends().GetOwnMinutes() : -1);
    Friends().SetFriendName(form.text_);
    QuorvelService::GetInstance().Save();
    // After a first registration the list follows, unless a boot form is somewhere in the stack;
    // then the entry just closes and uncovers what lies beneath it.
    if (first && !IsBooting()) form.Open(TYPE_FRIEND_LIST);
    form.Pop();
}

void DecideName(FriendForm& form) {
    constexpr int NAME_LENGTH = 12;
    constexpr int ANY_TEXT = 2;
    if (form.select_ == FIRST) {
        EditText(form, LT("ﾆｯｸﾈｰﾑ ").Trim(), NAME_LENGTH, ANY_TEXT);
    } else if (const char* objection = FindNameObjection(form.text_)) {
        form.Push(LT(objection));
    } else if (form.type_ == TYPE_RENAME && form.text_ == Friends().GetFriendName()) {
        // A rename to the present nickname closes without troubling the server.
        form.Pop();
    } else {
        form.StartJob([&form] { Register(form); }, false);
    }
}

void Search(FriendForm& form, const String& id) {
    const Ref<Friend> found = Friends().CgiSearchFriend(id);
    // Thrown on purpose: StartJob turns it into the error dialog, so an unknown id and a failed
    // connection take the same way out, and the search screen stays open for another try.
    if (!found) throw IOException("The search named nobody.");
    // The application screen shows car, rank and orbs when the team is known, so a stranger's team
    // is fetched here, while the job may still block.
    if (!FriendForm::GetTeam(*found)) GameFriendManager::GetInstance().Refresh({found->GetId()});
    form.Open(TYPE_APPLY, found);
}

void DecideSearch(FriendForm& form) {
    constexpr int ID_LENGTH = 9;
    constexpr int DIGITS = 0;
    // Touching the box with the player's own id sets `select2_` to 1. It is put back to 0 as it is
    // read; otherwise the next press on this screen would open the mail again instead of
    // searching.
    if (std::exchange(form.select2_, 0) != 0) {
        TellOwnId(form);
    } else if (form.select_ == FIRST) {
        EditText(form, LT("フレンドのID"), ID_LENGTH, DIGITS);
    } else {
        // Ids are displayed with commas, so one typed as "1,234" is sent as "1234". The result
        // goes to `text2_`, and the box keeps what the player typed.
        form.text2_ = form.text_.Replace(",", "");
        if (form.text2_.IsNullOrEmpty()) {
            form.Push(LT("フレンドIDを入力してください"));
        } else {
            form.StartJob([&form] { Search(form, form.text2_); }, true);
        }
    }
}

void LoadList(FriendForm& form) {
    bool loaded = false;
    // Runs on every way out of the function, also for an exception that the handler below does not
    // take, so a list that could not be fetched does not stay on the screen.
    const Finally closeUnlessLoaded([&] {
        if (!loaded) form.Pop();
    });
    try {
        QuorvelService::GetInstance().Save();
        // The minutes are sent when they differ from the last ones sent. The note starts at -1, so
        // the first opening sends them, and it is updated after the request, so a failed one is
        // repeated next time.
        if (const int minutes = Friends().GetOwnMinutes(); Friends().previousUpdateMinute_ != minutes) {
            Friends().CgiRegistFriend(nullptr, minutes);
            Friends().previousUpdateMinute_ = minutes;
        }
        RefreshFriends();
    } catch (const Exception& e) {
        // The report opens above the list while the list still stands, and then the list closes.
        Log::Info(e);
        form.Push(FriendForm::MakeErrorDialog(nullptr, nullptr));
        return;
    }
    loaded = true;
}

// Up and down run over the rows and one more line for the commands. Left and right turn the page
// on a row, but switch between the two commands on the last line, which is why that case returns
// before the paging.
void MoveInList(FriendForm& form) {
    const bool down = IsKeyRepeated(Canvas::KEY_DOWN);
    form.select_ = StepUpDown(form.select_, ROWS + 1);
    if (form.select_ == ROWS) {
        form.select2_ = StepLeftRight(form.select2_, 2);
        return;
    }
    // The last page may have fewer places than rows. A cursor that lands beyond them goes to the
    // commands when moving down, and otherwise to the last real place. With 5 rows and 7 places,
    // page 1 has rows 0 and 1, and (7 - 1) % 5 gives row 1.
    form.page_ = StepLeftRight(form.page_, FriendForm::CountPages());
    if (form.page_ * ROWS + form.select_ >= Friends().FRIEND_MAX)
        form.select_ = down ? ROWS : (Friends().FRIEND_MAX - 1) % ROWS;
}

void DecideInList(FriendForm& form) {
    if (form.select_ == ROWS) return form.select2_ == FIRST ? form.Open(TYPE_ABOUT_FRIEND) : TellOwnId(form);
    // The row decides the screen: an empty place leads to the search, an applicant to the
    // approval, and a friend to the question whether to end the friendship.
    const auto [person, applying] = FriendForm::GetRow(form.page_ * ROWS + form.select_);
    if (!person) return form.Open(TYPE_SEARCH);
    form.Open(applying ? TYPE_APPROVE : TYPE_REFUSE, person);
}

void TurnToNextApplicant(FriendForm& form) {
    if (Friends().applyList_.IsEmpty()) {
        form.Pop();
    } else {
        form.friend_ = Friends().applyList_[0];
    }
}

/// The approval screen stays under the one that it opened, and goes on when that has closed.
void ResumeApproval(FriendForm& form) {
    // `next_` is cleared as it is read, so this runs once for each screen opened. After a refusal
    // the lists need no fetch here, since Refuse has refreshed them. After an approval they are
    // still the old ones, and the job fetches them before it picks the next applicant.
    if (std::exchange(form.next_, nullptr)->type_ == TYPE_REFUSE) return TurnToNextApplicant(form);
    form.StartJob(
        [&form] {
            RefreshFriends();
            TurnToNextApplicant(form);
        },
        true, false);
}

void Apply(FriendForm& form) {
    // The request comes before the change of screen: if it throws, the question stays open beneath
    // the error dialog and can be answered again.
    Friends().CgiApplyFriend(form.friend_->friendId_);
    form.Open(TYPE_APPLY_CONFIRM, form.friend_);
    form.Pop();
}

void Approve(FriendForm& form) {
    Friends().CgiApproveFriend(form.friend_->friendId_);
    form.Open(TYPE_APPROVE2, form.friend_);
}

void Refuse(FriendForm& form) {
    Friends().CgiRefuseFriend(form.friend_->friendId_);
    RefreshFriends();
    form.Pop();
}

/// The first of a question's two commands.
void Confirm(FriendForm& form) {
    const auto start = [&form](void (*job)(FriendForm&)) { form.StartJob([&form, job] { job(form); }, true); };
    if (form.type_ == TYPE_APPLY) {
        start(Apply);
    } else if (form.type_ == TYPE_APPLY_CONFIRM) {
        SendMail(form, Friends().INTRODUCTION_APPLY_SUBJECT, Friends().GetIntroductionApplyText());
    } else if (form.type_ == TYPE_APPROVE) {
        // Ending a friendship is asked twice: this opens TYPE_REFUSE2, whose first command falls
        // through to Refuse below. An applicant is refused at once.
        start(Approve);
    } else if (form.type_ == TYPE_REFUSE && form.friend_->state_ == Friend::STATE_FRIEND) {
        form.Open(TYPE_REFUSE2, form.friend_);
        form.Pop();
    } else {
        start(Refuse);
    }
}

void UpdateQuestion(FriendForm& form) {
    // Must come before the keys are read. `next_` is still set when the approval gets its turn
    // again, and the friend shown has then already been dealt with.
    if (form.type_ == TYPE_APPROVE && form.next_) return ResumeApproval(form);
    form.select_ = StepLeftRight(form.select_, 2);
    if (!IsDecidePressed()) return;
    if (form.select_ == FIRST) return Confirm(form);
    // The second command closes a question, except for an approval, where it means refusing and
    // opens its own question.
    if (form.type_ == TYPE_APPROVE) return form.Open(TYPE_REFUSE, form.friend_);
    form.Pop();
}

void AcceptNewFriends(FriendForm& form) {
    constexpr int GUIDE = 0;
    // Each opens right above the offer, so the player sees them in this order.
    form.Push(SubForm::MakeTalkForm(
        GUIDE, LT("おめでとうございます!<br>新しい<co=60,100,200>フレンド</co>が登録されボーナスが入りました!"),
        nullptr));
    form.Push(SubForm::MakeTalkForm(GUIDE,
                                    LT("ちなみに<co=255,0,0>アプリは削除しないで</"
                                       "co>下さいね。削除するとフレンドが全部消えて戻せなくなってしまいます。"),
                                    nullptr));
    // The list is not emptied here. Each receipt takes its own friend out when it is confirmed, in
    // PayBonus, so those whose receipt has not been confirmed remain pending.
    for (const Ref<Friend>& person : Friends().newFriendList_) {
        form.Open(TYPE_NEW_FRIEND_BONUS2, person);
    }
}

void UpdateOffer(FriendForm& form) {
    // Until this frame the choice is not drawn, so a press is ignored.
    if (form.frame_ < FriendForm::PLAY_BONUS_END_FRAME) return;
    form.select_ = StepLeftRight(form.select_, 2);
    if (!IsDecidePressed()) return;
    const bool accepted = form.select_ == FIRST;
    if (form.type_ == TYPE_NEW_FRIEND_BONUS1) {
        if (accepted) AcceptNewFriends(form);
        if (!accepted) Friends().alreadyCheckNewFriendBonus_ = true;
        app::UpdateFriendHistory();
    } else if (accepted) {
        const auto received = Make<FriendForm>(TYPE_PLAY_BONUS2);
        received->value1_ = Friends().GetPlayBonus();
        form.Push(received);
        // Only the minutes restart here. The medals stay in SAVEI_FRIENDRANK_BONUSCOIN until
        // PayBonus takes them, because the receipt draws its number from that slot.
        Friends().friSave_->ints[FriendData::FRISAVEI_MINUTE_DIFF] = 0;
        SaveEverything();
    } else {
        Friends().alreadyCheckPlayTimeBonus_ = true;
    }
    form.Pop();
}

void PayBonus(const FriendForm& form) {
    if (form.type_ == TYPE_PLAY_BONUS2) {
        SaveString(SAVES_BONUS_FRIENDS) = "";
        // The slot is emptied in the same step that reads it, so the same medals cannot be paid
        // twice.
        Friends().PlayBonus(std::exchange(SaveInt(SAVEI_FRIENDRANK_BONUSCOIN), 0));
        return;
    }
    // The friend stops being pending even when the limit is reached and nothing is paid. With one
    // bonus left and three new friends, the first receipt pays 7 medals by default and the other
    // two just close.
    Friends().newFriendList_.RemoveElement(form.friend_);
    if (SaveInt(SAVEI_NEW_FRIEND_BONUS) >= MyFriend::NEW_FRIEND_BONUS_MAX) return;
    SaveInt(SAVEI_NEW_FRIEND_BONUS)++;
    Friends().PlayBonus(Friends().PLAY_NEW_FRIEND_BONUS);
}

void UpdateReceipt(FriendForm& form) {
    if (!IsDecidePressed()) return;
    // An early press jumps to the end of the animation, and it takes another one to collect. The
    // payment comes before the save, so that the save holds it.
    if (form.frame_ < FriendForm::PLAY_BONUS2_END_FRAME) {
        form.frame_ = FriendForm::PLAY_BONUS2_END_FRAME;
        return;
    }
    PayBonus(form);
    SaveEverything();
    form.Pop();
}

bool IsReport(FriendForm::Type type) {
    return type == TYPE_APPROVE2 || type == TYPE_PLAY_BONUS2 || type == TYPE_NEW_FRIEND_BONUS2;
}

}  // namespace

Ref<FormBase> MakeFriendNameForm() {
    return Make<FriendForm>(TYPE_INPUT_NAME);
}

Ref<FormBase> MakeFriendListForm() {
    return Make<FriendForm>(TYPE_FRIEND_LIST);
}

Ref<FormBase> MakeFriendApplyForm(Ref<Friend> person) {
    return Make<FriendForm>(TYPE_APPLY, std::move(person));
}

Ref<FormBase> MakeNewFriendBonusForm() {
    return Make<FriendForm>(TYPE_NEW_FRIEND_BONUS1);
}

Ref<FormBase> MakePlayBonusForm() {
    return Make<FriendForm>(TYPE_PLAY_BONUS1);
}

// A text may have two parts split by "&": the message and a note below it. One part makes a plain
// dialog, two make the error screen, and further parts are not shown. The built-in text has two.
// `args`, unless null, is filled into every part.
Ref<FormBase> FriendForm::MakeErrorDialog(const String& msg, const String& args) {
    const String text = msg.IsNullOrEmpty() ? LT("通信できませんでした。|設定を確認し時間を|おいて挑戦して下さい。&"
                                                 "ﾌﾚﾝﾄﾞは<friend_max>人まで登録できます")
                                            : msg;
    // Split before a nickname goes in, which may hold an "&".
    const Array<String> pieces =
        text.Replace("<friend_max>", String::Of(Friends().FRIEND_MAX)).Replace("|", "").Split(u'&');
    for (String& piece : pieces) {
        if (!args.IsNull()) piece = StringUtil::Replace(piece, args);
    }
    if (pieces.Length() == 1) return SubForm::MakeDialog(pieces[0]);
    return MakeErrorMsgForm(pieces[0], pieces[1]);
}

Ref<FriendForm> FriendForm::MakeErrorMsgForm(const String& msg, const String& msg_sub) {
    const auto form = Make<FriendForm>(TYPE_ERROR_MSG);
    form->textLay_ = Make<TextLayout>();
    form->textLay_->SetText(msg);
    form->text_ = msg_sub;
    return form;
}

// Tries once in the life of the program. A failure is remembered as null, so the drawing code,
// which asks here again and again, does not read the storage anew; its callers must cope with
// null.
Ref<ResourceManager> FriendForm::LoadResource() {
    static Ref<ResourceManager> resFriend_;
    static bool tried = false;
    if (std::exchange(tried, true)) return resFriend_;
    try {
        const Ref<ResourceManager> package = Make<ResourceManager>()->SetRecordNameBits(0);
        package->Load(Storage::Read(Storage::MEDIA_RESOURCE, false, "friend.dat"));
        resFriend_ = package;
    } catch (const Exception& e) {
        Log::Info(e);
    }
    return resFriend_;
}

// One applicant at most is shown, and none while the friend list is full. He takes the first place
// when there are several pages, pushing friends down by one, else the last. With FRIEND_MAX 5 on
// one page and 3 friends, places 0 to 2 are friends, 3 is empty and 4 is the applicant.
FriendForm::Row FriendForm::GetRow(int index) {
    const Vector<Ref<Friend>>& friends = Friends().friendList_;
    if (!Friends().applyList_.IsEmpty() && friends.Size() < Friends().FRIEND_MAX) {
        const int place = ROWS < Friends().FRIEND_MAX ? 0 : Friends().FRIEND_MAX - 1;
        if (index == place) return {Friends().applyList_[0], true};
        if (index > place) index--;
    }
    return {index < friends.Size() ? friends[index] : nullptr};
}

int FriendForm::CountPages() {
    // Rounds up: 7 places in rows of 5 make (7 + 4) / 5 = 2 pages.
    return (Friends().FRIEND_MAX + ROWS - 1) / ROWS;
}

Ref<GameFriend> FriendForm::GetTeam(const Friend& person) {
    return GameFriendManager::GetInstance().Get(person.GetId());
}

void FriendForm::Open(Type type, Ref<Friend> person) {
    const auto screen = Make<FriendForm>(type, std::move(person));
    // The approval must remember what it opened, since UpdateQuestion chooses by it how to go on.
    if (type_ == TYPE_APPROVE) next_ = screen;
    Push(screen);
}

// While `th_` is set, Update leaves the keys alone and Draw shows the connection display, so the
// job has the form to itself. The captured reference keeps the form alive until the job ends.
// `explain` puts the reported reason in the dialog, and `named` fills in the friend's name.
void FriendForm::StartJob(std::function<void()> job, bool explain, bool named) {
    th_ = Make<JThread>(ThreadStart([this, self = RefOf(*this), job = std::move(job), explain, named] {
        // Declared outside the try, so `th_` is cleared after the error dialog has been pushed;
        // the form takes no key in between.
        const Finally done([this] { th_ = nullptr; });
        try {
            job();
        } catch (const Exception& e) {
            Log::Info(e);
            const String reason = explain ? Http::PopErrorText() : nullptr;
            Push(MakeErrorDialog(reason, named && friend_ ? friend_->name_ : nullptr));
        }
    }));
    th_->Start();
}

void FriendForm::ShowSoftLabels() {
    if (th_) return SetSoftLabel(SOFT_NONE, SOFT_NONE, NO_LABEL, NO_LABEL);
    const auto [left, right] = At(softLabels_, type_);
    SetSoftLabel(left, right, NO_LABEL, NO_LABEL);
}

bool FriendForm::Init() {
    LoadResource();
    if (type_ == TYPE_RENAME) text_ = Friends().GetFriendName();
    if (type_ == TYPE_FRIEND_LIST) {
        // The list opens at once and loads behind the connection display. On the first visit the
        // explanation is pushed over it, and the flag is set right away so that it does not open
        // by itself again.
        StartJob([this] { LoadList(*this); }, false);
        int& seen = Friends().friSave_->ints[FriendData::FRISAVEI_FLAG];
        if (!Check(seen, FriendData::FRISAVE_FLAG_ABOUT_FRIEND)) Open(TYPE_ABOUT_FRIEND);
        seen |= FriendData::FRISAVE_FLAG_ABOUT_FRIEND;
    }
    if (type_ == TYPE_PLAY_BONUS1) {
        for (const String& id : StringUtil::Split(SaveString(SAVES_BONUS_FRIENDS), ",", true)) {
            // Teams that the manager does not know are left out, and the offer counts and draws
            // what remains.
            if (const Ref<GameFriend> team = GameFriendManager::GetInstance().Get(JInteger::ParseInt(id)))
                gameFriends_.Add(team);
        }
    }
    ShowSoftLabels();
    return true;
}

bool FriendForm::Update() {
    // Runs on during a job, whereas `frame_` stands still, because _update is skipped.
    loopCounter_ = NextCount(loopCounter_);
    try {
        if (!th_) _update();
        ShowSoftLabels();
        return true;
    } catch (const Exception& e) {
        Log::Info(e);
        return false;
    }
}

void FriendForm::_update() {
    frame_ = NextCount(frame_);
    AdvanceNextMark();
    // The test is for equality, so the chime sounds as the count passes this frame and not after.
    if (IsReport(type_) && frame_ == CHIME_FRAME) app::PlaySe(RESSOUND_CHARAN);
    // Back is handled before the type's own keys, so an offer or a receipt left this way changes
    // no save and pays nothing.
    if (IsBackPressed()) {
        Pop();
        return;
    }
    switch (type_) {
        case TYPE_INPUT_NAME:
        case TYPE_RENAME:
        case TYPE_SEARCH:
            select_ = StepUpDown(select_, 2);
            if (IsDecidePressed()) type_ == TYPE_SEARCH ? DecideSearch(*this) : DecideName(*this);
            return;
        case TYPE_FRIEND_LIST:
            MoveInList(*this);
            if (IsDecidePressed()) DecideInList(*this);
            if (app::IsPushSoftLabel(SOFT_RENAME)) Open(TYPE_RENAME);
            return;
        case TYPE_APPROVE2:
            if (frame_ >= PLAY_BONUS_END_FRAME && IsDecidePressed()) Pop();
            return;
        case TYPE_ERROR_MSG:
        case TYPE_ABOUT_FRIEND:
            if (IsDecidePressed()) Pop();
            return;
        case TYPE_PLAY_BONUS1:
        case TYPE_NEW_FRIEND_BONUS1:
            return UpdateOffer(*this);
        case TYPE_PLAY_BONUS2:
        case TYPE_NEW_FRIEND_BONUS2:
            return UpdateReceipt(*this);
        default:
            return UpdateQuestion(*this);
    }
}

int FriendForm::GetTouchValue(int type, int index) {
    switch (type & GameView::VALUE_TYPE_MASK) {
        case VALUE_SELECT2:
            return select2_;
        case GameView::VALUE_SELECT:
            return select_;
        default:
            return MyFormBase::GetTouchValue(type, index);
    }
}

void FriendForm::SetTouchValue(int type, int value) {
    switch (type & GameView::VALUE_TYPE_MASK) {
        case VALUE_SELECT2:
            select2_ = value;
            return;
        case GameView::VALUE_SELECT:
            // The friend list's two commands follow its rows as one choice, told apart by `select2_`.
            if (type_ != TYPE_FRIEND_LIST || value < ROWS) {
                select_ = value;
                return;
            }
            select_ = ROWS;
            select2_ = value - ROWS;
            return;
        default:
            return MyFormBase::SetTouchValue(type, value);
    }
}

}  // namespace game
