/*
 * Lists other players' inns to visit and the visitor ranking, with the network work done on a
 * worker thread. ThreadStart records what to do and sets the state to THSTATE_RUN; Run makes the
 * requests and fills the lists, and the worker then leaves success or failure in `threadState_`.
 * Update polls that state: input is ignored while it runs, and the first Update afterwards lets
 * Conclude handle the result and reset it. Draw shows the last content, with the connection notice
 * over it during a request. A type set at construction decides whether the form shows inns or the
 * ranking.
 */
#include "game/online/match_form.h"

#include "framework/base/boxed.h"
#include "framework/base/config.h"
#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/io/http.h"
#include "framework/io/record_store.h"
#include "game/core/save_records.h"
#include "game/core/save_slots.h"
#include "game/core/soft_labels.h"
#include "game/core/util.h"
#include "game/online/connect_form.h"
#include "game/online/online_drawing.h"
#include "game/screen/form_manager.h"
#include "game/screen/form_util.h"
#include "game/screen/game_form.h"
#include "game/subwindow/sub_form.h"
#include "service/game_data_record.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

using User = MatchForm::UserRecord;
using app::COLOR_FONT_BLACK;

constexpr int COMMAND_REFRESH = 0;

QuorvelBase& Client() {
    return QuorvelBase::GetInstance();
}

// Writes the columns that the rest of the file reads back: FindInns searches by the year in "v0"
// and asks for "is_alive=1", and ReadInn takes apart "s1". A change to the order of the values in
// "s1" has to be made in both places.
void Upload(const Bytes& picture) {
    const auto row = Make<GameDataRecord>(0, true);
    row->Add("v0", SaveInt(SAVEI_YEAR));
    row->Add("s0", SaveString(SAVES_NAME));
    row->Add("s1", Concat(SaveInt(SAVEI_YEAR), ",", SaveInt(SAVEI_MONTH), ",", SaveInt(SAVEI_WEEK), ",",
                          SaveLong(SAVEL_MONEY)));
    row->Add("d0", picture);
    row->Add("d1", RecordStore::ReadRecord(RS_SYSTEM, GAME_SAVE_RECORDS.record));
    row->Add("is_alive", 1);
    Client().ConnectGameData(row);
}

// "s1" must hold four values parted by commas: "2,6,1,50000" gives year 2, month 6, week 1 and
// 50000 in money. The initializers have to stay in the order in which the record declares its
// fields.
User ReadInn(const GameDataRecord& row) {
    const Array<String> progress = row.GetString("s1").Split(u',');
    return {.friendId_ = row.GetFriendId(),
            .number_ = row.GetNumber(),
            .visitor_ = row.GetInteger("v1"),
            .innName_ = row.GetString("s0"),
            .year_ = JInteger::ParseInt(progress[0]),
            .month_ = JInteger::ParseInt(progress[1]),
            .week_ = JInteger::ParseInt(progress[2]),
            .money_ = JLong::ParseLong(progress[3]),
            .country_ = row.GetString("country"),
            .name_ = row.GetString("t_user.name"),
            .image_ = Image::Load(row.GetData("d0"))};
}

/// A few of the players who are about as far in the game.
std::vector<User> FindInns() {
    constexpr int YEARS = 5;
    // This search asks for little more than the keys of the rows. In year 7 its bounds are 2 and
    // 12.
    const Vector<Ref<GameDataRecord>> found = Vector<Ref<GameDataRecord>>::From(Client().ConnectGameDataSearch(
        "friendid, number, v0", Concat("pid=", Config::PID, ", is_alive=1, reg_friend=1"), nullptr, "v0",
        SaveInt(SAVEI_YEAR), SaveInt(SAVEI_YEAR) - YEARS, SaveInt(SAVEI_YEAR) + YEARS, "50,50", 2));
    // The player's own inn can match the search too, and must not be offered for a visit.
    std::erase_if(found.List(),
                  [](const Ref<GameDataRecord>& row) { return row->GetFriendId() == Client().GetFriendIdInt(); });

    // The player's own rows are dropped and a taken row removed, where a weight of 0 would stand: with every other
    // player weighing the same, each draw of the random number picks the same player as the walk over the weights.
    constexpr int WEIGHT = 100;
    const Vector<Ref<GameDataRecord>> picked;
    while (picked.Size() < MatchForm::USER_MAX && !found.IsEmpty()) {
        // With three rows left, a draw of 250 gives 250 / 100 = 2, the last row.
        const int index = Util::Random(found.Size() * WEIGHT) / WEIGHT;
        // The larger columns, picture included, are requested just for the picked rows.
        picked.Add(Make<GameDataRecord>(found[index]->GetFriendId(), found[index]->GetNumber(),
                                        "v1, s0, s1, d0, country, t_user.name", false));
        // Keeps a player from being picked twice, and lets the loop end when fewer than USER_MAX
        // were found.
        found.RemoveElementAt(index);
    }
    std::vector<User> inns;
    if (picked.IsEmpty()) return inns;
    for (const Ref<GameDataRecord>& row : Client().ConnectGameData(picked.ToArray())) {
        inns.push_back(ReadInn(*row));
    }
    return inns;
}

// List 0 is the top of the ranking and list 1 the rows around the player, the order in which
// DrawRanking unpacks them. A list that the reply lacks stays empty.
std::array<std::vector<User>, 2> FetchRanking() {
    const Array<QuorvelBase::Rows> reply = Client().ConnectGameDataRanking(
        Client().GetFriendId(), "friendid, number, v0, t_user.name, s0", Concat("pid=", Config::PID, ", is_alive=1"),
        "v0", String::Of(MatchForm::TOPRANK_MAX), true, nullptr);
    std::array<std::vector<User>, 2> lists;
    for (int list = 0; list < reply.Length(); list++) {
        for (const Ref<GameDataRecord>& row : reply[list]) {
            User& user = At(lists, list).emplace_back();
            user.rank_ = row->GetInteger("_rank");
            user.friendId_ = row->GetFriendId();
            user.number_ = row->GetNumber();
            user.visitor_ = row->GetInteger("v0");
            user.innName_ = row->GetString("s0");
            // A player without a name is shown as "--".
            user.name_ = row->GetString("t_user.name").IsNull() ? "--" : row->GetString("t_user.name");
        }
    }
    return lists;
}

void Visit(const User& host) {
    const auto row = Make<GameDataRecord>(host.friendId_, host.number_, "d1, v1", true);
    // The new count is sent as an expression over the column, not as a number worked out from
    // `visitor_`, which may be out of date by now.
    row->Add("v1", "v1+1");
    Client().ConnectGameData(row);
}

// Three lines of text, 16 pixels apart, stand to the right of a 48 pixel picture and fit the 51
// pixel row of DrawUsers.
void DrawInn(Graphics& g, const User& inn, const Rect& row) {
    const int x = row.X + 54;
    const int right = row.X + row.Width - 4;
    g.DrawImage(inn.image_, row.X + 2, row.Y + 1, 0, 0, 48, 48);
    g.DrawString(inn.innName_, x, row.Y + 3, ALIGN_LEFT, app::COLOR_FONT_LIGHTBLUE);
    g.SetColor(COLOR_FONT_BLACK);
    g.DrawString(Concat(inn.name_, " ", inn.country_), right, row.Y + 3, ALIGN_RIGHT);
    // Year and month are stored from 0, and the tab parts the two arguments: 2 and 6 become "03"
    // and "07" for <0> and <1>.
    g.DrawString(LT("<0>年<1>月", Concat(MyFormBase::Format(inn.year_ + 1, 2, u'0'), "\t",
                                         MyFormBase::Format(inn.month_ + 1, 2, u'0'))),
                 x, row.Y + 19);
    g.DrawString(YEN(inn.money_), right, row.Y + 19, ALIGN_RIGHT);
    g.DrawString(LT("訪問者"), x, row.Y + 35);
    g.DrawString(LT("<0> 人", inn.visitor_), right, row.Y + 35, ALIGN_RIGHT);
}

}  // namespace

void MatchForm::ThreadStart(int type) {
    threadType_ = type;
    error_ = nullptr;
    // Has to be set before the thread starts: set afterwards, it could overwrite the result of a
    // quick worker, and Update would wait forever.
    threadState_ = THSTATE_RUN;
    // The captured reference keeps the form alive while the worker uses it, even if the form is
    // popped meanwhile.
    th_ = Make<JThread>(quorvel::ThreadStart([form = RefOf(*this)] {
        // Runs on success and failure alike, and drops the form's hold on the thread, whose
        // function in turn holds the form.
        const Finally done([&] { form->th_ = nullptr; });
        try {
            form->Run();
            form->threadState_ = THSTATE_SUCCESS;
        } catch (const Exception&) {
            // The message shown later is the text kept by Http; the exception itself is not used.
            form->error_ = Http::PopErrorText();
            form->threadState_ = THSTATE_FAILURE;
        }
    }));
    th_->Start();
}

// Runs on the worker thread. An exception from any request leaves the remaining ones undone and
// reaches ThreadStart, which turns it into THSTATE_FAILURE.
void MatchForm::Run() {
    if (!Client().IsLogin()) Client().ConnectLogin(false, false);
    if (upload_) Upload(upload_);
    // Cleared after the upload has returned, so a picture whose upload throws is still there for
    // the next request.
    upload_ = nullptr;
    switch (threadType_) {
        case THTYPE_MATCHING:
            userList_ = FindInns();
            break;
        case THTYPE_RANKING:
            rankList_ = FetchRanking();
            break;
        case THTYPE_DOWNLOAD:
            Visit(dlUser_);
            break;
        default:
            break;
    }
}

bool MatchForm::Init() {
    const bool ready = MyFormBase::Init();
    // The ranking fetches itself. A matching form starts nothing here, so its list comes from a
    // later ThreadStart or the refresh command.
    if (type_ == TYPE_RANKING) ThreadStart(THTYPE_RANKING);
    ShowSoftLabels();
    return ready;
}

bool MatchForm::Update() {
    MyFormBase::Update();
    // Draw shows nothing while this is set, so the form stays hidden until its first Update.
    untilActiveHide_ = false;
    if (threadState_ != THSTATE_RUN) UpdateForm();
    ShowSoftLabels();
    return true;
}

void MatchForm::UpdateForm() {
    // A finished request takes this update for itself, and keys are read again from the next one.
    if (threadState_ != THSTATE_NONE) {
        Conclude();
        return;
    }
    if (type_ == TYPE_MATCHING) {
        // Positions 0 to USER_MAX - 1 are the inns, and USER_MAX is the row with the two commands.
        select_ = StepUpDown(select_, USER_MAX + 1);
        if (IsDecidePressed()) Choose();
    }
    if (IsBackPressed()) Pop();
}

void MatchForm::ShowSoftLabels() {
    if (threadState_ == THSTATE_RUN) return SetSoftLabel(SOFT_NONE, SOFT_NONE, NO_LABEL, NO_LABEL);
    // The third value is not a label: Draw uses it to shift the window down.
    const auto [left, right, lower] = At(configData_, type_);
    SetSoftLabel(left, right, NO_LABEL, NO_LABEL);
}

void MatchForm::Conclude() {
    // Takes the result and resets the state in one step, so that each result is handled once.
    if (std::exchange(threadState_, THSTATE_NONE) == THSTATE_FAILURE) {
        if (Config::PRINT) Log::Info(error_);
        Push(error_);
        // Without its reply the ranking has nothing to show and closes, while the list of inns
        // stays open for another try.
        if (type_ == TYPE_RANKING) Pop();
    } else if (threadType_ == THTYPE_DOWNLOAD) {
        // After a visit the game form is set up anew before this window goes. The other two
        // requests need nothing here, as Run has already stored their lists.
        App().frmGame_->Init();
        Pop();
    }
}

// FindInns returns at most USER_MAX inns, so the command row never names a player. With a shorter
// list, the positions between its end and the command row do nothing.
void MatchForm::Choose() {
    if (select_ < std::ssize(userList_)) {
        // Must be stored before the thread starts, because Run reads the host from here.
        dlUser_ = userList_[select_];
        ThreadStart(THTYPE_DOWNLOAD);
    } else if (select_ == USER_MAX && command_ == COMMAND_REFRESH) {
        ThreadStart(THTYPE_MATCHING);
    } else if (select_ == USER_MAX) {
        Push(Make<MatchForm>(TYPE_RANKING));
    }
}

int MatchForm::GetTouchValue(int type, int index) {
    if (type == GameView::VALUE_SELMENU) return command_;
    return type == GameView::VALUE_SELECT ? select_ : MyFormBase::GetTouchValue(type, index);
}

void MatchForm::SetTouchValue(int type, int value) {
    if (type == GameView::VALUE_SELMENU) {
        command_ = value;
        // A touched command is also the chosen row: with a player still chosen, the decide that the touch sends would
        // visit that player instead of running the command.
        select_ = USER_MAX;
    } else if (type == GameView::VALUE_SELECT) {
        select_ = value;
    } else {
        MyFormBase::SetTouchValue(type, value);
    }
}

void MatchForm::Draw(Graphics& g) {
    const FormManager& forms = FormManager::GetInstance();
    if (untilActiveHide_) return;
    // Menus and other forms of its own kind above it leave it drawn; any other window above it hides it.
    for (int index = forms.GetFormIndex(RefOf(*this)) + 1; index < forms.GetFormsNum(); index++) {
        const Ref<FormBase> above = forms.GetForm(index);
        const Ref<SubForm> window = As<SubForm>(above);
        if (!As<MatchForm>(above) && !(window && window->IsMenu())) return;
    }
    // The shift applies when the game form is at the bottom of the stack; over another form the
    // window keeps its plain height.
    const int lower = forms.GetForm(0) == App().frmGame_ ? At(configData_, type_)[2] : 0;
    const ScopedWindowOrigin origin(g, y_ + lower);
    g.PushOrigin(static_cast<float>(x_), 0, true);
    const Finally popOrigin([&] { g.PopOrigin(); });
    // `draw_` records that the content has been drawn once. During a first request just the
    // connection notice appears; later requests keep the old content behind it.
    if (threadState_ != THSTATE_RUN || draw_) {
        type_ == TYPE_MATCHING ? DrawUsers(g) : DrawRanking(g);
        draw_ = true;
    }
    if (threadState_ == THSTATE_RUN) ConnectForm::DrawConnect(g);
}

void MatchForm::DrawUsers(Graphics& g) {
    constexpr int ROW_HEIGHT = 51;
    const WindowRect wnd = DrawWindow(g, 226, 220, LT("全国の旅館"), 6, 20, 26, WNDFLAG_BOX);
    g.DrawString(LT("訪問する旅館を選びましょう"), WINDOW_MIDDLE, GetBoxHeaderY(wnd.boxTop), ALIGN_CENTER,
                 COLOR_FONT_BLACK);
    for (int index = 0; index < USER_MAX; index++) {
        const Rect row(wnd.boxLeft + 2, wnd.boxTop + 2 + index * ROW_HEIGHT, wnd.boxWidth - 4, ROW_HEIGHT);
        if (index < std::ssize(userList_)) DrawInn(g, userList_[index], row);
        if (index == select_) FormUtil::DrawFingerR(g, row.X, row.Y + ROW_HEIGHT / 2);
        // Rows without an inn can be touched as well; Choose ignores them.
        AddTouchRect(g, GameView::ID_DLGSEL, row, Tv(GameView::VALUE_SELECT, index));
    }
    for (const int command : {0, 1}) {
        // The commands stand at x 70 and 170, and the chosen one is marked just while the
        // selection is on their row.
        DrawChoice(*this, g, LT(command == COMMAND_REFRESH ? "リストを更新" : "ランキング"), 70 + 100 * command,
                   wnd.boxBottom + 6, select_ == USER_MAX && command_ == command, Tv(GameView::VALUE_SELMENU, command));
    }
}

void MatchForm::DrawRanking(Graphics& g) {
    const auto& [top, around] = rankList_;
    const WindowRect wnd = DrawWindow(g, 226, 220, LT("訪問者ランキング"), 6, 36, 21, WNDFLAG_BOX);
    g.SetColor(COLOR_FONT_BLACK);
    g.DrawString(LT("人気の旅館TOP<0>", TOPRANK_MAX), WINDOW_MIDDLE, wnd.boxTop - 32, ALIGN_CENTER);
    g.DrawString(LT("女将"), wnd.boxLeft + 110, GetBoxHeaderY(wnd.boxTop));
    g.DrawString(LT("訪問者"), wnd.boxRight - 4, GetBoxHeaderY(wnd.boxTop), ALIGN_RIGHT);
    for (int index = 0; index < std::min<int>(top.size(), TOPRANK_MAX); index++) {
        const User& user = top[index];
        const int y = wnd.boxTop + 7 + index * 20;
        // Players who tie share one printed rank: ranks 1, 2, 2, 4 appear as 1, 2, a blank and 4.
        if (index == 0 || user.rank_ != top[index - 1].rank_)
            g.DrawString(LT("<0>位", user.rank_), wnd.boxLeft + 28, y, ALIGN_RIGHT);
        g.DrawText(user.innName_, wnd.boxLeft + 32, y, 76, ALIGN_LEFT);
        g.DrawText(user.name_, wnd.boxLeft + 110, y, 60, ALIGN_LEFT);
        g.DrawString(LT("<0>人", user.visitor_), wnd.boxRight - 4, y, ALIGN_RIGHT);
    }
    // Without a row of the player's own the list around the player is empty: the footer, which reads its first row,
    // is left out rather than ending the game.
    if (around.empty()) return;
    DrawFooter(g, wnd,
               LT("貴方の旅館は <co=60,100,200><0>人</co>に訪問され <co=60,100,200><1>位</co>です",
                  Concat(Comma(At(around, 0).visitor_), "\t", At(around, 0).rank_)),
               COLOR_FONT_BLACK);
}

}  // namespace game
