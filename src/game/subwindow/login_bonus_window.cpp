// The bonus for playing on consecutive days.

#include "framework/base/graph.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/coin_log_types.h"
#include "game/core/event_ids.h"
#include "game/core/records/item_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/resources/sound.h"
#include "game/core/save_slots.h"
#include "game/core/sounds.h"
#include "game/core/store.h"
#include "game/core/util.h"
#include "game/screen/box_drawing.h"
#include "game/screen/form_text.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/staff/economy.h"
#include "game/subwindow/script_runner.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_drawing.h"
#include "game/subwindow/window_families.h"
#include "game/subwindow/window_input.h"
#include "game/subwindow/window_pieces.h"
#include "game/subwindow/window_registry.h"
#include "game/subwindow/window_tables.h"

namespace game {
namespace {

constexpr int BONUS_MEDALS = 10;
// The data grow with the days in a row up to this limit: day 4 gives 4, day 12 gives 10. The
// medals stay the same every day.
constexpr int BONUS_DATA_MAX = 10;
// On day 1 there is no reward, and the window only tells that the date has changed.
constexpr int FIRST_BONUS_DAY = 2;

constexpr int OPEN_FRAMES = 20;
constexpr int PAUSE_FRAMES = 11;  ///< Between the flash and the counting.
constexpr int COUNT_STEPS = 10;
// The numbers are full at step 10. The steps up to 14 hold them still for a moment before the
// bonus can be taken.
constexpr int LAST_STEP = 14;
constexpr int ROW_HEIGHT = 19;

// `shown` is only what the counting has reached and is used for drawing. `Grant` pays `amount`, so
// skipping the animation cannot change what is received.
struct Reward {
    int item = 0;
    int amount = 0;
    int shown = 0;
};

/// The window's own fields, in place of the shared ones of `SubForm`: `rewards` stands for `ary2_` (each with its
/// amount and shown amount) and `value1_` (the largest amount, found where it is drawn), `phase` for `mode_`, `frame`
/// for `frame2_`, `step` for `frame3_`, `flash` for `value2_`, `scale` for `value3_`, and `twinkle` for `ary1_`,
/// since the window only ever adds the one twinkle at its fixed place.
struct LoginBonus {
    enum class Phase { Opening, Counting, Waiting };

    std::vector<Reward> rewards;
    Phase phase = Phase::Opening;
    int frame = 0;               ///< Within the phase.
    int step = 0;                ///< Of the counting; one takes two frames.
    int flash = 0;               ///< The alpha of the white over the panel.
    int scale = 0;               ///< Of the panel, in percent.
    std::optional<int> twinkle;  ///< Its frame.
};
using Phase = LoginBonus::Phase;

int GetDaysInRow() {
    return SaveInt(SAVEI_BOOT_DAYS_CONTINUE);
}

void TYPE_LOGIN_BONUS_Init(SubForm& form) {
    // Leaves `rewards` empty, which the drawing and the granting both accept. The event is not
    // started either.
    if (GetDaysInRow() < FIRST_BONUS_DAY) return;
    form.State<LoginBonus>().rewards = {{ItemData::ID_MEDAL, BONUS_MEDALS},
                                        {ItemData::ID_POINT, std::min(GetDaysInRow(), BONUS_DATA_MAX)}};
    if (!app::CheckAlreadyEvent(EVENT_LOGIN_BONUS)) app::ExecEvent(EVENT_LOGIN_BONUS);
}

void UpdateOpening(LoginBonus& bonus) {
    // A press skips ahead to frame 21, past the end, so the phase changes in this same call. The
    // easings are then asked for a frame beyond their length and must hold their end values, 255
    // and 100.
    if (IsDecidePressed()) bonus.frame = OPEN_FRAMES + 1;
    bonus.flash = Graph::Easing(0, 255, OPEN_FRAMES, bonus.frame, 80);
    bonus.scale = Graph::Easing(0, 100, OPEN_FRAMES, bonus.frame, 80);
    if (bonus.frame > OPEN_FRAMES) {
        bonus.phase = Phase::Counting;
        // The increment below still runs, so the counting begins at frame 1, with `flash` at full
        // white.
        bonus.frame = 0;
    }
    bonus.frame++;
}

// Moves the shown amounts on by the current step. The first call comes at frame 11 and the step
// rises on even frames, so step 0 covers frames 11 and 12, and step 1 covers 13 and 14.
void Count(LoginBonus& bonus) {
    for (Reward& reward : bonus.rewards) {
        reward.shown = Graph::Easing(0, reward.amount, COUNT_STEPS, bonus.step, 80);
    }
    // The amounts are set before this test, so a skip straight to the last step still leaves the
    // full numbers on show.
    if (bonus.step >= LAST_STEP) {
        bonus.twinkle = 0;
        bonus.phase = Phase::Waiting;
        app::PlaySe(RESSOUND_CHARAN);
    }
    if (bonus.frame % 2 == 0) bonus.step++;
}

void UpdateCounting(LoginBonus& bonus) {
    constexpr int FADE_STEP = 20;
    // A press drops the white, the pause and the steps at once. `Count` then runs right below and
    // ends the phase in this same call.
    if (IsDecidePressed()) {
        bonus.flash = 0;
        bonus.frame = PAUSE_FRAMES;
        bonus.step = LAST_STEP;
    }
    if (bonus.frame >= PAUSE_FRAMES) Count(bonus);
    bonus.flash = std::max(bonus.flash - FADE_STEP, 0);
    // The frame stands still until the white is gone, so the pause starts only then. From 255 in
    // steps of 20 the fade takes 13 updates.
    if (bonus.flash == 0) bonus.frame++;
}

// Medals go through their own call, which also takes the kind of log entry. Any other reward is
// added to the store as an item, so its number must be a valid index into `itemData_`.
void Grant(const Reward& reward) {
    if (reward.item == ItemData::ID_MEDAL) {
        app::AddMedal(reward.amount, CoinLogTypes::LOGTYPE_LOGIN, Array<int>(0));
    } else {
        App().store_->Add(*App().itemData_[reward.item], reward.amount);
    }
}

bool TYPE_LOGIN_BONUS_Update(SubForm& form) {
    LoginBonus& bonus = form.State<LoginBonus>();
    // The twinkle is removed as soon as its frame reaches the picture's length, so the drawing is
    // never given a frame past the end.
    if (bonus.twinkle && ++*bonus.twinkle >= App().resCom_->seb[RESCOM_ITEM_USE_SUCCESS]->GetMaxFrame())
        bonus.twinkle.reset();

    // One phase is handled per update, so the press that skips the counting cannot also collect
    // the bonus; that takes another press.
    if (bonus.phase == Phase::Opening) {
        UpdateOpening(bonus);
    } else if (bonus.phase == Phase::Counting) {
        UpdateCounting(bonus);
    } else if (IsDecidePressed()) {
        // The rewards are paid only here, just before the window closes. With none the loop does
        // nothing.
        std::ranges::for_each(bonus.rewards, Grant);
        form.Pop();
    }
    return true;
}

void DrawPanel(Graphics& g, const Rect& panel) {
    DrawRect3(g, panel.X, panel.Y, panel.Width, panel.Height, app::Opaque(176, 125, 78), COLOR_WHITE_TEXT,
              app::Opaque(255, 233, 204));
    // An outline covers its width plus one, so this ends a pixel short of the innermost one on the right and below.
    app::FillRect(g, panel.X + 3, panel.Y + 3, panel.Width - 6, panel.Height - 6, LOGIN_BONUS_BG_START_COLOR,
                  LOGIN_BONUS_BG_END_COLOR, 2);

    const bool inRow = GetDaysInRow() >= FIRST_BONUS_DAY;
    // A single line starts lower, at 15 instead of 7, to sit nearer the middle of the space that
    // two lines would fill.
    const int y = panel.Y + (inRow ? 7 : 15);
    g.SetColor(app::COLOR_FONT_BLACK);
    g.DrawString(LT("日付が変わりました"), WINDOW_MIDDLE, y, Graphics::ANCHOR_CENTER);
    if (inRow) g.DrawString(LT("<0>日連続起動!", GetDaysInRow()), WINDOW_MIDDLE, y + 17, Graphics::ANCHOR_CENTER);
}

void DrawRewards(Graphics& g, const std::vector<Reward>& rewards, int top) {
    // `std::ranges::max` below needs at least one element.
    if (rewards.empty()) return;
    FillRect(g, 45, top, 151, ROW_HEIGHT * static_cast<int>(rewards.size()) - 1, app::Opaque(255, 227, 133));
    // The width comes from the final amounts and not the shown ones, so the columns stay put while
    // the digits grow. With 10 as the largest, two figures give 4 * 2 + 11 = 19 pixels on either
    // side of the middle.
    const int halfWidth = 4 * Util::GetNumFigures(std::ranges::max(rewards, {}, &Reward::amount).amount) + 11;
    int y = top + 3;
    for (const Reward& reward : rewards) {
        const bool medal = reward.item == ItemData::ID_MEDAL;
        if (medal) {
            app::DrawMedal(g, 118.5f - halfWidth, y - 2, 0.5f);
        } else {
            App().resCom_->DrawSeb(g, 117 - halfWidth, y - 2, RESCOM_RESEARCH_DATA);
        }
        app::DrawNumImage(g, medal ? RESCOM_NUM_MEDAL : RESCOM_NUM_POINT, reward.shown, WINDOW_MIDDLE + halfWidth, y, 0,
                          Graphics::ANCHOR_RIGHT);
        y += ROW_HEIGHT;
    }
}

void TYPE_LOGIN_BONUS_Draw(SubForm& form, Graphics& g) {
    const LoginBonus& bonus = form.State<LoginBonus>();
    const int rowsHeight = ROW_HEIGHT * static_cast<int>(bonus.rewards.size());
    const int width = bonus.scale * 184 / 100;
    // Two rewards at full scale make 2 * 19 + 60 = 98 pixels of height, and none makes 60. The
    // panel is placed by half its size, so it grows from the centre.
    const int height = bonus.scale * (rowsHeight + 60) / 100;
    const Rect panel(WINDOW_MIDDLE - width / 2, WINDOW_MIDDLE - height / 2, width, height);

    // While opening, only the white rectangle below is seen, growing with the panel. The contents
    // have fixed offsets that would not fit a smaller one.
    if (bonus.phase != Phase::Opening) {
        const int footer = panel.Y + rowsHeight + 42;
        DrawPanel(g, panel);
        DrawRewards(g, bonus.rewards, panel.Y + 39);
        App().resGame_->DrawSeb(g, panel.X + 137, footer - 17, RESGAME_LOGIN_BONUS_FIGURE);
        g.SetColor(app::COLOR_FONT_BLACK);
        if (bonus.phase == Phase::Waiting)
            form.DrawCommand(g, LT("ﾎﾞｰﾅｽをうけとる"), WINDOW_MIDDLE, footer, Graphics::ANCHOR_CENTER, true, true);
        if (bonus.twinkle)
            App().resCom_->DrawSeb(g, panel.X + 92, footer - 13, RESCOM_ITEM_USE_SUCCESS, *bonus.twinkle);
    }
    // Drawn after the contents, so the fading white uncovers them.
    if (bonus.flash > 0)
        FillRect(g, panel.X, panel.Y, panel.Width, panel.Height, Graphics::GetColorOfRGB(255, 255, 255, bonus.flash));
    GameView::AddTouch(GameView::ID_DLGCMD);
}

}  // namespace

void RegisterLoginBonusWindows(WindowRegistry& windows) {
    windows.AddTraits({TYPE_LOGIN_BONUS}, {.labels = {SOFT_NONE, SOFT_NONE}});
    windows.Add(TYPE_LOGIN_BONUS, {TYPE_LOGIN_BONUS_Init, TYPE_LOGIN_BONUS_Draw, TYPE_LOGIN_BONUS_Update});
}

}  // namespace game
