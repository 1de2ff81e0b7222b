/*
 * Moves the net ranking between its states on keys and server replies: the top menu leads to the
 * player's places or, through the period menu, to a board that can be paged. A choice starts a
 * worker through Connect, and Update takes no input until the worker has left its reply in recv_
 * and cleared th_. Connected then reads the reply by state_, which a request leaves alone, so the
 * state in which a request began decides how its answer is read.
 */
#include "game/online/rank_form.h"

#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/io/http.h"
#include "game/core/app_data.h"
#include "game/core/save_slots.h"
#include "game/core/soft_labels.h"
#include "game/online/plain_requests.h"
#include "game/screen/form_manager.h"
#include "game/screen/form_text.h"
#include "game/screen/title_form.h"
#include "game/subwindow/menus.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_input.h"
#include "service/quorvel_base.h"

namespace game {
namespace {

String GetScoreText() {
    return String::Of(SysSaveLong(SYSSAVEL_PLAYSCORE));
}

Bytes RegisterScore(const String& mode, const String& score) {
    return QuorvelBase::GetInstance().ConnectRegistScore(mode, score, "0", "1");
}

}  // namespace

RankForm::RankForm() : MyFormBase(FORMID_RANK) {}

bool RankForm::Init() {
    MyFormBase::Init();
    state_ = STATE_TOP;
    topMenuSelect_ = 0;
    rankMenuSelect_ = 0;
    recv_.reset();

    if (arg_ && arg_->open == OPEN_MY_RANK) {
        // A reply brought along is handled as if it had just arrived. state_ must already be
        // STATE_TOP here, because Connected chooses TakePlacings by it.
        Connected({.data = arg_->reply});
    } else if (arg_) {
        page_ = arg_->open == OPEN_SECOND_BOARD ? 1 : 0;
        state_ = STATE_RANK_MENU;
    }
    ShowSoftLabels();
    return true;
}

void RankForm::ShowSoftLabels() {
    if (IsBusy()) return SetSoftLabel(SOFT_NONE, SOFT_NONE, NO_LABEL, NO_LABEL);
    const auto [left, right] = At(softLabels, state_);
    // This follows the last jump and not the page number: paging passes the focus on, so after a
    // jump to the first page the label stays SOFT_MY on the pages below it too.
    const bool firstPage = state_ == STATE_RANK && rankFocus_ == RANKFOCUS_HIGH;
    SetSoftLabel(firstPage ? SOFT_MY : left, right, NO_LABEL, NO_LABEL);
}

bool RankForm::Update() {
    MyFormBase::Update();
    if (th_) return true;

    if (recv_) {
        // recv_ is emptied before Connected runs, so a reply is taken once and the form no longer
        // counts as busy.
        Connected(*std::exchange(recv_, std::nullopt));
    } else {
        frame_ = NextCount(frame_);
        switch (state_) {
            case STATE_TOP:
                UpdateTopMenu();
                break;
            case STATE_RANK_MENU:
                UpdatePeriodMenu();
                break;
            case STATE_RANK:
                UpdateBoard();
                break;
            default:
                if (IsBackPressed()) GoBackToTop();
        }
    }
    // The steps above may have popped the form, and a closed form must not set the labels.
    if (IsAlive()) ShowSoftLabels();
    return true;
}

void RankForm::UpdateTopMenu() {
    topMenuSelect_ = StepUpDown(topMenuSelect_, TOP_MENU.size());
    // The form has a single board.
    if (IsKeyPressed(Canvas::KEY_LEFT) || IsKeyPressed(Canvas::KEY_RIGHT)) page_ = 0;
    if (!IsDecidePressed()) {
        if (IsBackPressed()) Pop();
    } else if (topMenuSelect_ == TOPMENU_RANK) {
        state_ = STATE_RANK_MENU;
    } else if (SysSaveLong(SYSSAVEL_PLAYSCORE) == 0) {
        Push(LT("0Pは登録できません。"));
    } else {
        // The answer to a registration holds the places, so this one request both sends the score
        // and fetches them.
        RequestPlacings();
    }
}

void RankForm::UpdatePeriodMenu() {
    rankMenuSelect_ = StepUpDown(rankMenuSelect_, RANK_MENU.size());
    if (IsDecidePressed()) {
        RequestBoard(BoardPage::NO_PAGE, RANKFOCUS_MY);
    } else if (IsBackPressed()) {
        GoBackToTop();
    }
}

void RankForm::UpdateBoard() {
    // Up counts back by one, while down uses the page that the server named as next. Both keep the
    // period and the focus of the board on show.
    if (IsKeyPressed(Canvas::KEY_UP) && rankData_.page > 0) {
        RequestBoard(rankData_.page - 1, nextRankFocus_);
    } else if (IsKeyPressed(Canvas::KEY_DOWN) && rankData_.next != BoardPage::NO_PAGE) {
        RequestBoard(rankData_.next, nextRankFocus_);
    } else if (app::IsPushSoftLabel(SOFT_MY)) {
        RequestBoard(BoardPage::NO_PAGE, RANKFOCUS_MY);
    } else if (app::IsPushSoftLabel(SOFT_HIGH_RANK)) {
        RequestBoard(0, RANKFOCUS_HIGH);
    } else if (IsBackPressed()) {
        FormManager::GetInstance().DrawAllForms();
        state_ = STATE_RANK_MENU;
    }
}

/// A form that was opened past its top menu closes instead.
void RankForm::GoBackToTop() {
    if (arg_) {
        Pop();
    } else {
        state_ = STATE_TOP;
    }
}

void RankForm::Connect(std::function<Bytes()> request) {
    // The worker holds its own reference to the form, so the form outlives a request that is still
    // running.
    th_ = Make<JThread>([form = RefOf(*this), request = std::move(request)] {
        // This runs when the body is left, after recv_ is set. Update tests th_ first, so it finds
        // the reply waiting and never a gap in which input would be taken.
        const Finally done([&] { form->th_ = nullptr; });
        Reply reply;
        try {
            reply.data = request();
        } catch (const Exception& error) {
            Log::Info(error);
            reply.errorCode = Http::GetErrorCode();
            reply.errorText = app::GetHttpErrorText();
        }
        form->recv_ = reply;
    });
    th_->Start();
}

void RankForm::RequestPlacings() {
    Connect([mode = GetRankingMode(), score = GetScoreText()] { return RegisterScore(mode, score); });
}

/// Without a page, the server answers with the one that holds the player.
void RankForm::RequestBoard(int page, int focus) {
    nextRankFocus_ = focus;
    // The values are copied before the thread starts, since a touch can change page_ and
    // rankMenuSelect_ meanwhile. If the registration throws, the board is not asked for. NO_PAGE
    // goes out as "-1".
    Connect([mode = GetRankingMode(), score = GetScoreText(), period = rankMenuSelect_, page] {
        RegisterScore(mode, score);
        return QuorvelBase::GetInstance().ConnectRanking(mode, String::Of(period), String::Of(page));
    });
}

void RankForm::Connected(const Reply& reply) {
    constexpr int ERROR_GENERAL = -1;
    // A failed request leaves state_ as it was, so the player can try again from the same place.
    if (reply.errorCode != 0) {
        Push(reply.errorCode == ERROR_GENERAL ? SubForm::MakeNoMymenu(reply.errorText)
                                              : SubForm::MakeDialog(reply.errorText));
        return;
    }

    try {
        if (state_ == STATE_TOP) {
            TakePlacings(reply.data);
        } else {
            TakeBoard(reply.data);
        }
    } catch (const Exception& error) {
        Log::Info(error);
        Push(SubForm::MakeDialog(LT("エラーが発生しました")));
        // An unreadable reply closes the form in the top state, also when it came through arg_.
        // From the period menu or the board the form stays, with the earlier page still in
        // rankData_.
        if (state_ == STATE_TOP) Pop();
    }
}

void RankForm::TakePlacings(const Bytes& data) {
    myRank_ = ReadPlacings(data);
    // The all-time place is the fourth entry, so a shorter reply leaves the saved text alone.
    // Place 12 among 340 is saved as "12/340", and a title form directly below is told to show it.
    if (std::ssize(myRank_) > MYRANK_ALL) {
        SysSaveString(SYSSAVES_RANK_PLAYSCORE) = Concat(myRank_[MYRANK_ALL].place, "/", myRank_[MYRANK_ALL].entries);
        const FormManager& forms = FormManager::GetInstance();
        const int index = forms.GetFormIndex(RefOf(*this));
        if (const auto title = index > 0 ? As<TitleForm>(forms.GetForm(index - 1)) : nullptr) title->UpdatePlayRank();
    }
    App().SaveSystem();
    state_ = STATE_MY_RANK;
}

void RankForm::TakeBoard(const Bytes& data) {
    rankData_ = ReadBoardPage(data);
    // The focus changes together with the board it belongs to, so the label does not switch for a
    // request that failed.
    rankFocus_ = nextRankFocus_;
    App().SaveSystem();
    state_ = STATE_RANK;
}

// Returns false only when a click on the play point button has opened its sub-form.
bool RankForm::OnTouchEvent(TouchEvent& e) {
    if (e.type != TouchEvent::TYPE_CLICK || !e.component || e.component->id != GameView::ID_PLAYPOINT_BUTTON)
        return true;
    Push(Make<SubForm>(TYPE_CLEARPOINT));
    return false;
}

// Must map the same kinds to the same fields as SetTouchValue: VALUE_SELECT is the top menu's row
// and VALUE_SELECT2 the period menu's, as the drawing code registers them.
int RankForm::GetTouchValue(int type, int index) {
    switch (type) {
        case GameView::VALUE_PAGE:
            return page_;
        case GameView::VALUE_SELECT2:
            return rankMenuSelect_;
        case GameView::VALUE_SELECT:
            return topMenuSelect_;
        default:
            return MyFormBase::GetTouchValue(type, index);
    }
}

void RankForm::SetTouchValue(int type, int value) {
    switch (type) {
        case GameView::VALUE_PAGE:
            page_ = value;
            break;
        case GameView::VALUE_SELECT2:
            rankMenuSelect_ = value;
            break;
        case GameView::VALUE_SELECT:
            topMenuSelect_ = value;
            break;
        default:
            MyFormBase::SetTouchValue(type, value);
    }
}

}  // namespace game
