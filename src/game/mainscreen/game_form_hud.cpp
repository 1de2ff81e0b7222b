// What the main screen shows over its map: the top bar, the stocks, the match-race band, the messages and the fades.
#include "framework/app/touch_option.h"
#include "framework/base/graph.h"
#include "framework/render/offscreen.h"
#include "framework/render/resource_manager.h"
#include "game/base/scene_list.h"
#include "game/core/app_data.h"
#include "game/core/chip_ids.h"
#include "game/core/form_stack.h"
#include "game/core/game_flags.h"
#include "game/core/game_services.h"
#include "game/core/resources/body.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/util_geometry.h"
#include "game/mainscreen/view_layers.h"
#include "game/online/battle_log.h"
#include "game/online/league.h"
#include "game/online/online_team.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/fukidashi.h"
#include "game/screen/game_view.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/popup_messages.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/screen/status_drawing.h"
#include "game/staff/economy.h"
#include "game/staff/timed_items.h"
#include "game/staff/touch_guides.h"

namespace game {

namespace {

constexpr int ERRLINE_MAP = 4;
constexpr int WINDOW_SIZE = 240;
constexpr int FADE_FRAMES = 5;

constexpr int STOCK_BOX_WIDTH = 87;
constexpr int STOCK_BOX_STEP = 15;

constexpr int RANK_NOTICE_FRAMES = 60;

// A new challenger says something after a pause, in frames.
constexpr int CHALLENGE_PAUSE = 10;
constexpr int CHALLENGE_LENGTH = 60;

/// Returns the y below the last.
int DrawStockBoxes(const GameForm& form, Graphics& g) {
    const bool canBuy = form.Active() && app::Check(app::FLAG_ITEMSHOP);
    int y = GameForm::VIEW_Y + 1;
    const auto drawBox = [&](int display, int chip) {
        const int value = At(form.displayValue_, display);
        const int max = app::GetTankMax(chip);
        app::DrawFuelNitroBox(g, GameForm::VIEW_X + GameForm::VIEW_W - 1, y, STOCK_BOX_WIDTH, value, max, chip,
                              canBuy && value < max, Graphics::ANCHOR_RIGHT);
        y += STOCK_BOX_STEP;
    };
    drawBox(GameForm::DISPLAY_FUEL, app::CHIP_FUEL_TANK);
    drawBox(GameForm::DISPLAY_NITRO, app::CHIP_NITRO_TANK);
    if (app::Check(app::FLAG_GRAIN)) drawBox(GameForm::DISPLAY_GRAIN, app::CHIP_GRAIN_TANK);
    return y;
}

/// A stair that descends to the right, from the newest to the oldest.
void DrawItemsInUse(Graphics& g, int y) {
    for (int index = App().usingItems_.Size() - 1; index >= 0; index--) {
        const Array<int64_t>& use = App().usingItems_[index];
        const int x = GameForm::VIEW_X + GameForm::VIEW_W - 17 * (index + 1);
        app::DrawIcon(g, x, y, *App().itemData_[use[app::USINGITEM_ID]], true, false);
        const int64_t remaining =
            std::max<int64_t>(use[app::USINGITEM_START] + use[app::USINGITEM_DURATION] - app::GetTimeMillis(), 0);
        const ScopedZoom half(g, x + 8, y + 13, 0.5f);
        app::DrawTimeDigital(g, 0, 0, remaining, Graphics::ANCHOR_CENTER);
        y += 16;
    }
}

void DrawRankNotice(Graphics& g) {
    int& frame = SaveInt(SAVEI_RANKPOINT_NOTICE_FRAME);
    const int points = SaveInt(SAVEI_RANKPOINT_NOTICE_VALUE);
    if (frame < 1 || points < 1) return;
    app::DrawNumImage(g, RESCOM_NUM18, ";", points, "", 31, AdvanceRankNotice(frame), 0, Graphics::ANCHOR_CENTER);
}

void DrawChallenger(GameForm& form, Graphics& g, int y, const Ref<BattleLog>& challenger) {
    if (const int friendId = challenger ? challenger->vsFriendid_ : -1; friendId != form.vsFriendId_) {
        form.vsFriendId_ = friendId;
        form.vsTime_ = -CHALLENGE_PAUSE;
    }
    form.vsTime_++;
    if (!challenger) return;
    {
        const ScopedClip band(g, 0, y + 1, WINDOW_SIZE, 12);
        app::DrawOwner(g, 85, y + 14, RESBODY_BUSTUP, 2, *challenger->team_->owner_);
    }
    if (form.vsTime_ >= 0 && form.vsTime_ < CHALLENGE_LENGTH)
        app::DrawFukidashi(g, 85, y + 3, app::FUKIDASHI_SYOUBU, form.vsTime_, 1.0f);
}

bool HasNewMatchLog() {
    return std::ranges::any_of(App().matchLog_, [](const Vector<Ref<BattleLog>>& logs) {
        return std::ranges::any_of(logs.List(), [](const Ref<BattleLog>& log) { return log->new_; });
    });
}

void DrawMatchBand(GameForm& form, Graphics& g) {
    const int y = GameForm::VIEW_Y;
    const Ref<BattleLog> challenger = app::GetMatchChallenger();
    std::optional<ScopedBlend> pressed;
    if (GameView::GetInstance().CheckTouch(GameView::ID_MATCHLOG))
        pressed.emplace(g, Graphics::BLEND_COLOR, app::COLOR_PRESSED);

    App().resGame_->DrawSeb(g, 0, y, RESGAME_MATCHRACE_SCORE_BAR, challenger ? 1 : 0);
    App().resCom_->DrawSeb(g, 1, y, RESCOM_LEAGUE_SCORE);
    app::DrawNumImage(g, RESCOM_NUM_LEAGUE_SCORE, app::GetLeaguePoint(), 20, y + 2, 0, 0);
    DrawChallenger(form, g, y, challenger);
    if (app::IsTouchGuideVisible(TGUIDE_MATCH_REVANGE) && app::IsTopForm(form)) {
        App().resCom_->DrawSeb(g, 95 - form.loopCounter_ / 10 % 2, y + 5, RESCOM_TOUCH_GUIDE, 0);
    }
    if (HasNewMatchLog()) app::DrawNew(g, 37, y - 1, 0, 0.67f);
    GameView::AddTouch(g, GameView::ID_MATCHLOG, 0, y, challenger ? 100 : 50, 14, GameView::VALUE_DUMMY,
                       TouchOption::Create(TouchOption::FLAG_MAX_PRIORITY)->Margin(10, 10, 10, 10));
}

void DrawMessages(Graphics& g) {
    const int bottom = GameView::GetInstance().GetGameHeight() - GameForm::BOTTOM_INFO_BAR;
    const ScopedClip above(g, GameForm::VIEW_X, GameForm::VIEW_Y, GameForm::VIEW_W, bottom - GameForm::VIEW_Y);
    app::DrawPopupMessage(g, bottom);
    app::DrawPopupMessage(g, bottom, true);
}

void DrawFactoryPanel(GameForm& form, Graphics& g) {
    std::optional<ScopedBlend> grey;
    if (!form.Active()) grey.emplace(g, Graphics::BLEND_GRAYSCALE, 0);
    form.DrawFactoryInfo(g, form.Active());
}

/// The screen opens from its middle line outward.
void DrawOpeningWipe(Graphics& g, int frame) {
    constexpr int BAND = 2;
    GameView& view = GameView::GetInstance();
    const int height = view.GetGameHeight();
    const int half = height / 2;
    const int shift = Graph::Easing(half, -half, FADE_FRAMES, frame - 1, 0);
    g.BeginGLRender();
    const Finally flush([&g] { g.EndGLRender(); });
    // Neighbouring bands of the same darkness are filled as one, as the title's curtain is (TitleForm::DrawCurtain).
    int runTop = 0;
    int runAlpha = -1;
    const auto fillRun = [&](int end) {
        if (end == runTop) return;
        g.FillRect(0, runTop, view.GetGameWidth(), end - runTop, Graphics::GetColorOfRGB(0, 0, 0, runAlpha));
    };
    for (int y = 0; y < height; y += BAND) {
        const int band = std::min(BAND, height - y);
        const int alpha = Graph::Easing(0, 255, half, std::abs(half - y - band / 2) + shift, -80);
        if (alpha == runAlpha) continue;
        fillRun(y);
        runTop = y;
        runAlpha = alpha;
    }
    fillRun(height);
}

}  // namespace

float AdvanceRankNotice(int& frame) {
    const int read = frame;
    frame = (read + 1) % RANK_NOTICE_FRAMES;
    // The hop is timed by the frame as read, so that the notice is back at rest on the frame it wraps to 0.
    return 15.0f - Util::Easing2(0.0f, 6.0f, 15.0f, static_cast<float>(read + 1), 80.0f);
}

void DrawBlackCover(Graphics& g, int alpha) {
    GameView& view = GameView::GetInstance();
    const ScopedAlpha translucent(g, alpha);
    g.FillRect(0, 0, view.GetGameWidth(), view.GetGameHeight(), Graphics::BLACK);
}

void GameForm::DrawMain(Graphics& g) {
    app::ClearZSortObjects();
    errLine_ = ERRLINE_MAP;
    g.DrawScaledImage(offGameScreen_->GetImage(), VIEW_X, VIEW_Y, VIEW_W, VIEW_H, VIEW_X, VIEW_Y, GetGameWidth(),
                      GetGameHeight());
    DrawFollowers(*this, g);
    if (!isSharing()) {
        DrawTopBar(g);
        const int belowBoxes = DrawStockBoxes(*this, g);
        DrawItemsInUse(g, belowBoxes);
    }
    g.SetOrigin(0, 0);
    if (IsDraggingCursor(*this)) DrawDragGuides(*this, g);
    if (app::Check(app::FLAG_MATCHRACE) && state_ != STATE_START) DrawMatchBand(*this, g);
    if (app::IsTopForm(*this) && (state_ == STATE_MAIN || IsCursorMode())) DrawMessages(g);
    if ((state_ == STATE_START || state_ == STATE_MAIN) && !app::IsTopMenu()) DrawFactoryPanel(*this, g);
    if (IsCursorMode()) DrawBuildCaption(*this, g);

    if (state_ == STATE_FADEIN) DrawBlackCover(g, Graph::Easing(255, 0, FADE_FRAMES, frame_, 0));
    if (state_ == STATE_START) DrawOpeningWipe(g, startFrame_++);
}

void GameForm::DrawTopBar(Graphics& g) {
    // A view that began at the top of the screen would leave the bar no room.
    if (VIEW_Y == 0) return;
    app::DrawTopBar(g, Active(), displayValue_[DISPLAY_POINT], app::TOP_BAR_FULL);
    if (state_ != STATE_START) DrawRankNotice(g);
}

void GameForm::SetCenterOrigin(Graphics& g, bool bar) {
    GameView& view = GameView::GetInstance();
    const int spare = view.GetGameHeight() - WINDOW_SIZE;
    g.SetOrigin((view.GetGameWidth() - WINDOW_SIZE) / 2, spare / 2 + (bar ? spare / 4 : 0));
}

}  // namespace game
