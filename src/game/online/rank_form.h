// RankForm: the net ranking of play scores.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "game/core/soft_labels.h"
#include "game/online/rank_replies.h"
#include "game/screen/my_form_base.h"
#include "runtime/runtime.h"

namespace quorvel {
class JThread;
}

namespace game {

class RankForm : public MyFormBase {
public:
    static constexpr int OPEN_MY_RANK = 0;
    static constexpr int OPEN_FIRST_BOARD = 1;
    static constexpr int OPEN_SECOND_BOARD = 2;

    static constexpr int STATE_TOP = 0;
    static constexpr int STATE_RANK_MENU = 1;
    static constexpr int STATE_RANK = 2;
    static constexpr int STATE_MY_RANK = 3;

    static constexpr int TOPMENU_MY_RANK = 0;
    static constexpr int TOPMENU_RANK = 1;
    static constexpr std::array TOP_MENU = {"自分の順位を表示", "ランキングを表示"};

    static constexpr int MYRANK_TODAY = 0;
    static constexpr int MYRANK_WEEK = 1;
    static constexpr int MYRANK_MONTH = 2;
    static constexpr int MYRANK_ALL = 3;
    static constexpr std::array RANK_MENU = {"今日", "最近1週間", "最近1ヶ月", "歴代"};

    static constexpr int RANKFOCUS_MY = 0;    ///< The page that holds the player.
    static constexpr int RANKFOCUS_HIGH = 1;  ///< The first page.

    /// The left and right soft labels of each state. On the board the left one is "自分" while the first page shows.
    static constexpr std::array<std::array<int, 2>, 4> softLabels{
        {{SOFT_NONE, SOFT_MODORU}, {SOFT_NONE, SOFT_MODORU}, {SOFT_HIGH_RANK, SOFT_MODORU}, {SOFT_NONE, SOFT_MODORU}}};

    struct Argument {
        int open = OPEN_MY_RANK;
        Bytes reply;  ///< That of the score's registration, for `OPEN_MY_RANK`; may be null.
    };

    RankForm();

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    bool ProcessBackKey() override { return true; }
    bool CheckMainWindow() override { return false; }
    String ToString() const override { return Concat("RankForm:", state_); }

    bool OnTouchEvent(TouchEvent& e) override;
    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;

    std::optional<Argument> arg_;  ///< Without one, the form opens at its top menu.

private:
    /// What a request brought. The transport keeps its errors by thread, so the worker hands them over: read on the
    /// UI thread, they would be those of its own last request or another worker's, and a failure could pass as a
    /// success whose empty reply then closes the form.
    struct Reply {
        Bytes data;
        int errorCode = 0;
        String errorText;
    };

    String GetRankingMode() const { return String::Of(page_ * 2); }
    bool IsBusy() const { return th_ || recv_; }
    void ShowSoftLabels();

    void UpdateTopMenu();
    void UpdatePeriodMenu();
    void UpdateBoard();
    void GoBackToTop();

    /// Runs `request` on a thread of its own: the request itself stands for the comma list of its parts (`url_`), and
    /// its thread's body for `Run`.
    void Connect(std::function<Bytes()> request);
    void RequestPlacings();
    void RequestBoard(int page, int focus);
    void Connected(const Reply& reply);
    void TakePlacings(const Bytes& data);
    void TakeBoard(const Bytes& data);

    void _draw(Graphics& g);
    void DrawTopMenu(Graphics& g) const;
    void DrawPeriodMenu(Graphics& g) const;
    void DrawBoard(Graphics& g) const;
    void DrawPlacings(Graphics& g) const;

    int frame_ = 0;
    int page_ = 0;  ///< Which board; only that of the play score exists.
    int state_ = STATE_TOP;
    int topMenuSelect_ = 0;
    int rankMenuSelect_ = 0;
    std::vector<Placing> myRank_;
    BoardPage rankData_;  ///< Its `page` and `next` are the shown page and the next one (`rankPage_`, `rankPageNext_`).
    int rankFocus_ = RANKFOCUS_MY;
    int nextRankFocus_ = RANKFOCUS_MY;

    Ref<JThread> th_;            ///< The worker, which clears this as its last act.
    std::optional<Reply> recv_;  ///< Waits for the next update; a reply here is the job's end (`connected_`).
};

/// One row of a board page at `y`, in the font that the page set.
void DrawBoardRow(Graphics& g, int y, const BoardRow& row);

}  // namespace game
