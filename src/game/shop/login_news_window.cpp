// The notice board that opens on a new day. The opener puts today's calendar fields in `list1_`.

#include <algorithm>
#include "framework/base/graph.h"
#include "framework/text/text_layout.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/core/game_tables.h"
#include "game/core/soft_labels.h"
#include "game/core/util.h"
#include "game/screen/form_text.h"
#include "game/screen/time_text.h"
#include "game/shop/daily_news.h"
#include "game/shop/flier.h"
#include "game/shop/lottery_window.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"

namespace game {
namespace {

constexpr int WIDTH = 188;
constexpr int FULL_HEIGHT = 177;
// Counted in updates: the eighth one ends the opening and already listens to the keys.
constexpr int OPEN_FRAMES = 8;

constexpr int MODE_OPENING = 0;
constexpr int MODE_OPEN = 1;

void TYPE_LOGIN_NEWS_Init(SubForm& form) {
    App().calendarBonus_ = 0;
    form.text_ = MakeDailyNews();
    // Without news the form closes itself before any flier is collected.
    if (form.text_ == "") {
        form.Pop();
        return;
    }
    form.dataList_ = CollectFliers();
    // The choice is weighted by the first option of a flier. A result of -1 means none was chosen;
    // then data_ stays unset, no flier is drawn and the window isn't lifted.
    const int chosen = Util::RandomChoice(form.dataList_, [](const Ref<DataPack>& flier) { return flier->opt_[0]; });
    if (chosen != -1) form.data_ = form.dataList_[chosen];
}

WindowRect DrawBoard(SubForm& form, Graphics& g, int width, int height, const String& title, int flag) {
    return form.DrawWindow(g, width, height, title, 8, 8, 21, flag);
}

/// A short text gets a lower window.
int MeasureHeight(SubForm& form, const WindowRect& wnd) {
    constexpr int MOST_SAVED = 70;
    const Ref<TextLayout> layout = LayOutNotice(wnd, form.text_);
    // The room left under the text is taken off the height, 70 at most. With 30 to spare the
    // window is 147 high, with 100 it is 107, and a text longer than the window keeps the full
    // 177.
    return FULL_HEIGHT - std::clamp(layout->GetRenderingHeight() - layout->GetHeight(), 0, MOST_SAVED);
}

String GetTitle(const Array<int>& today) {
    // The three values are joined by tabs and fill the marks <0>, <1> and <2> in turn.
    const String weekday = LT(At(app::WEEKS, today[app::CAL_WEEKDAY])).Trim();
    return LT("<0>月<1>日(<2>) のおしらせ", Concat(today[app::CAL_MONTH], "\t", today[app::CAL_DAY], "\t", weekday));
}

/// At the bottom of the screen, wherever the window is.
void DrawHangingFlier(SubForm& form, Graphics& g) {
    // The origin's height is set to 0 while its x is kept, so the flier's place is counted from
    // the top of the screen. It is put back on leaving, or the closing command drawn next would be
    // misplaced.
    g.PushOrigin(g.GetOriginFX(), 0);
    const Finally popOrigin([&] { g.PopOrigin(); });
    form.frame2_++;
    DrawFlier(form, g, GameView::GetInstance().GetGameHeight() - 85, form.data_, 0, form.dataList_);
}

void TYPE_LOGIN_NEWS_Draw(SubForm& form, Graphics& g) {
    int& height = form.value1_;
    WindowRect wnd;
    // A height of 0 means not measured yet. The text can be laid out only in a window's rectangle,
    // so the first draw makes one at full size without a box or title and keeps the result in
    // value1_. Later draws grow the window from a tenth of its size, 18 to 188 in width.
    if (height == 0) {
        wnd = DrawBoard(form, g, WIDTH, FULL_HEIGHT, "", WNDFLAG_NONE_WND);
        height = MeasureHeight(form, wnd);
    } else {
        const auto grown = [&](int size) { return Graph::Easing(size / 10, size, OPEN_FRAMES, form.frame_, 80); };
        wnd = DrawBoard(form, g, grown(WIDTH), grown(height), GetTitle(form.list1_), WNDFLAG_BOX);
    }
    if (form.mode_ == MODE_OPEN) DrawNotice(form, g, wnd);
    if (form.data_) DrawHangingFlier(form, g);
    if (form.mode_ == MODE_OPEN) DrawClosingCommand(form, g, wnd, LT("閉じる"));
}

void TurnFliers(SubForm& form) {
    if (!form.dataList_ || form.dataList_.Size() < 2) return;
    const int shown = form.dataList_.IndexOf(form.data_);
    const int next = StepByKeys(shown, form.dataList_.Size(), Canvas::KEY_USER2, Canvas::KEY_USER3);
    if (next != shown) form.data_ = form.dataList_[next];
}

bool TYPE_LOGIN_NEWS_Update(SubForm& form) {
    ScrollNotice(form);
    form.frame_ = NextCount(form.frame_);
    if (form.mode_ == MODE_OPENING) {
        // While the window opens, the keys for the fliers and for closing are not looked at.
        if (form.frame_ < OPEN_FRAMES) return true;
        form.mode_ = MODE_OPEN;
    }
    TurnFliers(form);
    // Without a key press this is true and Pop is not called; with one, the form is popped and
    // Pop's result is returned.
    return !(IsDecidePressed() || IsBackPressed()) || form.Pop();
}

/// The flyer hangs below the news, which on a short screen must move up for it.
int GetFlyerLift(const SubForm& form, int gameHeight) {
    // At a game height of 280 the lift is 40, at 320 it is 20, and from 360 on it is 0.
    constexpr int FLYER_OVERHANG = 40;
    constexpr int SHORTEST_HEIGHT = 280;
    if (!form.data_) return 0;
    return std::max(0, FLYER_OVERHANG - (gameHeight - SHORTEST_HEIGHT) / 2);
}

/// Mode 0 is the opening of the paper.
void TYPE_LOGIN_NEWS_SoftLabels(SubForm& form, SoftLabels& labels) {
    if (form.mode_ == 0) labels.right = SOFT_NONE;
}

}  // namespace

// The lift, the soft labels and the two finishing steps are tied to the same window type as the
// three main functions, so a change of type must be made in all five calls.
void RegisterLoginNewsWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_LOGIN_NEWS}, {.lift = GetFlyerLift});
    windows.Add(TYPE_LOGIN_NEWS, {TYPE_LOGIN_NEWS_Init, TYPE_LOGIN_NEWS_Draw, TYPE_LOGIN_NEWS_Update});
    windows.AddSoftLabels({TYPE_LOGIN_NEWS}, TYPE_LOGIN_NEWS_SoftLabels);
    windows.AddFinish({TYPE_LOGIN_NEWS}, ReleaseFlierMovie);
    windows.AddFinish({TYPE_LOGIN_NEWS}, ClearReadLotteryMarks);
}

}  // namespace game
