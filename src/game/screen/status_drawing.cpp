/*
 * Paints the status parts of the screen from values read at the moment of drawing, out of the save
 * data and App(). The top bar is put together from small helpers that mostly use fixed places on
 * the bar, while the medals' part follows a rectangle, since the compact bar moves it. The loading
 * screen and the saving mark share one wheel, turned by a step number. Drawing changes state too:
 * the saving and connecting marks advance frame counters kept in App(), so their pace follows the
 * number of calls, and the loading screen may choose a new hint.
 */
#include "game/screen/status_drawing.h"

#include <algorithm>

#include "framework/app/application.h"
#include "framework/app/surface_manager_base.h"
#include "framework/app/touch_option.h"
#include "framework/text/font.h"
#include "framework/text/language.h"
#include "framework/text/text_layout.h"
#include "game/core/app_data.h"
#include "game/core/rank_points.h"
#include "game/core/records/hint_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/connect.h"
#include "game/core/resources/game.h"
#include "game/core/util.h"
#include "game/screen/box_drawing.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/form_manager.h"
#include "game/screen/form_text.h"
#include "game/screen/game_view.h"
#include "game/screen/gauge_drawing.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/loading_hints.h"
#include "game/screen/my_form_base.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/sprite_pieces.h"
#include "game/staff/economy.h"

namespace game::app {
namespace {

constexpr float BAR_ICON_SCALE = 0.8f;
constexpr float BAR_DIGIT_SCALE = 0.92f;
// A float, so that the division in DrawMedalCount keeps its fraction.
constexpr float MEDAL_COUNT_ROOM = 25;
constexpr int MEDAL_DIGIT_WIDTH = 8;
/// The touch value of the medals' plus button; the lower ones are those of fuel, nitro and grain.
constexpr int PLUS_MEDALS = 3;

/// In the framework's package.
constexpr int WHEEL_ANIMATION = 2;
constexpr float WHEEL_SCALE = 0.13f;
// Must divide 360 evenly, as DrawWheel divides integers: 12 steps give 30 degrees each.
constexpr int WHEEL_STEPS = 12;
constexpr int LOADING_STEP_MILLIS = 100;
// Counted in calls of DrawAutoSave, not in milliseconds.
constexpr int SAVE_MARK_FRAMES = 20;

constexpr int BOARD_WIDTH = 220;
constexpr int BOARD_CAP = 10;
constexpr int HINT_LINE_SPACE = 16;
constexpr int COLOR_HINT_TITLE = Opaque(255, 241, 0);
constexpr int COLOR_HINT = Opaque(238, 238, 238);
constexpr int COLOR_INFO_BAR_LIGHT = Opaque(223, 245, 255);

void DrawTeamRank(Graphics& g) {
    App().resCom_->DrawSeb(g, 5, 3, RESCOM_TEAM_RANK, 0);
    DrawNumImage(g, RESCOM_NUM_RANK, SaveInt(SAVEI_RANK), 46, 2, 0, Graphics::ANCHOR_RIGHT);
    DrawRankGauge(g, 4, 13, 44, SaveInt(SAVEI_RANKPOINT), GetNextRankPoint(-1), 0);
}

// The digits shrink when the number would outgrow its room, so a long count does not run into the
// icon on its left.
void DrawMedalCount(Graphics& g, const Rect& area) {
    {
        const ScopedScale scaled(g, BAR_ICON_SCALE);
        DrawMedal(g, area.X + 3, area.Y + 1.5f, 0.5f);
    }
    const int medals = GetMedal();
    // Three digits give 25 / 24, above 0.92, so the usual scale holds; five digits give 25 / 40
    // and are drawn at 0.625.
    const float fit = MEDAL_COUNT_ROOM / (Util::GetNumFigures(medals) * MEDAL_DIGIT_WIDTH);
    const ScopedScale scaled(g, std::min(fit, BAR_DIGIT_SCALE));
    DrawNumImage(g, RESCOM_NUM_MEDAL, medals, area.X + 41, area.Y + 8, 0,
                 Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_MIDDLE);
}

// The whole medals' rectangle takes the touch, not just the plus sign. The id and value checked
// for the pressed shade must be the same as those registered below, or the shade would not follow
// the finger.
void DrawMedalButton(Graphics& g, const Rect& area) {
    App().resCom_->DrawSebAnchor(g, area.X + 49, area.Y + 8, RESCOM_PLUS_BTN, 1, ANCHOR_CENTER_MIDDLE);
    if (GameView::GetInstance().CheckTouch(GameView::ID_RESOUCE_PLUS, PLUS_MEDALS)) {
        g.FillRect(area.X, area.Y, area.Width, area.Height, COLOR_PRESSED);
    }
    GameView::AddTouch(g, GameView::ID_RESOUCE_PLUS, area.X, area.Y, area.Width, area.Height, PLUS_MEDALS,
                       TouchOption::Create(TouchOption::FLAG_SAME_ID));
}

void DrawResearchData(Graphics& g, int point) {
    {
        const ScopedScale scaled(g, BAR_ICON_SCALE);
        App().resCom_->DrawSeb(g, 116, 4, RESCOM_RESEARCH_DATA);
    }
    const ScopedScale scaled(g, BAR_DIGIT_SCALE);
    DrawNumImage(g, RESCOM_NUM_POINT, point, 155, 4.5f, 0, Graphics::ANCHOR_RIGHT);
}

// Placed from the view's right edge, unlike the rest of the bar, so the amount moves along when
// the view is wider. A debt is shown in red.
void DrawFunds(Graphics& g) {
    const int64_t money = SaveLong(SAVEL_MONEY);
    const ScopedFont font(g, 10);
    g.SetColor(money < 0 ? Graphics::RED : Graphics::WHITE);
    g.DrawText(YEN(money), GameView::GetInstance().GetGameWidth() - 79, 5, 70, Graphics::ANCHOR_RIGHT);
}

void DrawWheel(Graphics& g, int x, int y, int64_t step) {
    // The remainder is taken first, which keeps the angle below 360 for a step of any size: step
    // 14 becomes 2 and turns the wheel by 60 degrees.
    const float degrees = step % WHEEL_STEPS * (360 / WHEEL_STEPS);
    const ScopedMatrix turned(g, Matrix::Scale(WHEEL_SCALE, WHEEL_SCALE).PostRotate(degrees));
    IApplication::GetResource()->DrawSeb(g, x, y, WHEEL_ANIMATION);
}

// Looks through the whole list of forms, so the form counts as open even with others above it.
bool IsInstallFormOpen() {
    const FormManager& forms = FormManager::GetInstance();
    for (int i = 0; i < forms.GetFormsNum(); i++) {
        if (forms.GetForm(i)->GetId() == FORMID_INSTALL_BONUS) return true;
    }
    return false;
}

/// The label has no translations.
bool CanReadLoadingLabel() {
    const String code = Language::GetLanguageCode();
    return Language::Japanese() || code.IsNull() || code == "en-US" || code.StartsWith("*");
}

void DrawLoadingLabel(Graphics& g, int right, int bottom, int64_t step) {
    const String label = "Loading";
    const ScopedFont font(g, 8);
    // Measured after the font is set, since the width depends on it. With a width of 30 and a
    // right edge of 240 the text begins at 206, and the figure stands over its middle at 221.
    const int width = g.StringWidth(label);
    App().resCom_->DrawSeb(g, right - width / 2 - 4, bottom - 14, RESCOM_QUORVEL_WALK, static_cast<int>(step));
    g.SetColor(Graphics::WHITE);
    g.DrawString(label, right - width - 4, bottom - 4, Graphics::ANCHOR_BOTTOM);
}

}  // namespace

void DrawHintBoard(Graphics& g, int centerX, int centerY, const String& text) {
    DrawSebStrip(g, *App().resCom_, centerX - BOARD_WIDTH / 2, centerY - 53, RESCOM_BOARD, BOARD_WIDTH, BOARD_CAP,
                 BOARD_CAP);

    // Holds for both the title and the text; the pop runs however the function is left, so pushes
    // and pops stay paired.
    Font::PushLocalizeSetting(false);
    const Finally restore([] { Font::PopLocalizeSetting(); });
    {
        // The block gives up the title's font before the line height is measured below, so the
        // hint is measured and drawn in the font set by the caller.
        const ScopedFont font(g, 14);
        g.SetColor(COLOR_HINT_TITLE);
        g.DrawString(Language::LT("ヒント"), centerX, centerY - 34, Graphics::ANCHOR_CENTER);
    }
    g.SetColor(COLOR_HINT);
    // Two lines of the font's pixel size: the default font's size is the preset index 0, and a box of two lines of
    // that would shrink every hint of two lines into one line of tiny text.
    const int twoLines = g.font_->GetHeight() * 2 + HINT_LINE_SPACE;
    TextLayout::Draw(g, text, centerX - 105, centerY - 8, 210, twoLines, Graphics::WHITE, HINT_LINE_SPACE,
                     Graphics::ANCHOR_CENTER);
}

void DrawTopBar(Graphics& g, bool active, int point, int barType) {
    const bool full = barType == TOP_BAR_FULL;
    // The compact bar has nothing to the left of the medals, so they move to the origin. Count and
    // button share this rectangle and stay together.
    const Rect medals(full ? 53 : 0, full ? 2 : 0, 58, 16);
    App().resGame_->DrawSeb(g, 0, 0, RESGAME_TOP_BAR, barType);
    if (full) DrawTeamRank(g);
    DrawMedalCount(g, medals);
    if (full) DrawResearchData(g, point < 0 ? GetPoint() : point);
    // Comes after the count, so that the pressed shade covers the digits too. On an inactive bar
    // no touch area is registered either.
    if (active) DrawMedalButton(g, medals);
    if (full) DrawFunds(g);
}

void DrawLoadingScreen(Graphics& g, int64_t deltaTime) {
    const int64_t step = deltaTime / LOADING_STEP_MILLIS;
    // While that form is open, just the wheel is drawn over what is already there: no black
    // ground, no board, and no hint is chosen.
    if (IsInstallFormOpen()) {
        GameView& view = GameView::GetInstance();
        DrawWheel(g, view.GetGameWidth() / 2, view.GetGameHeight() / 2, step);
        return;
    }
    // Choosing needs a save to be loaded. If there is still no hint, the choice is tried again at
    // the next draw, and until then the board is left out.
    if ((deltaTime == 0 || !App().loadingHint_) && App().save_) ChooseLoadingHint(deltaTime == 0);

    const Ref<SurfaceBase> surface = SurfaceManagerBase::CurrentSurface();
    const int width = surface->GetGameWidth();
    const int height = surface->GetGameHeight();
    g.FillRect(0, 0, width, height, Graphics::BLACK);
    if (App().loadingHint_) DrawHintBoard(g, width / 2, height / 2, App().loadingHint_->text_);
    if (CanReadLoadingLabel()) DrawLoadingLabel(g, width, height, step);
}

void DrawAutoSave(Graphics& g) {
    int& frame = App().showSaveFrame_;
    const bool saving = App().IsAutoSaving();
    // A frame of 0 means that the mark is not showing. Above 0 it runs on after the save has
    // ended.
    if (!saving && frame <= 0) return;

    GameView& view = GameView::GetInstance();
    // Sets the view's own rectangle and scale afresh, so the wheel's place is in game units
    // whatever was drawn before. The render state is left like this on return.
    g.ResetRender();
    g.SetRenderRect(view.GetX(), view.GetY(), view.GetWidth(), view.GetHeight());
    g.Scale(view.GetScaleRatio());
    // Halving the frame makes the wheel take one step in two calls.
    DrawWheel(g, view.GetGameWidth() - 9, 10, frame / 2);

    frame++;
    // A short save is drawn for frames 0 to 20, which is 21 calls. A longer one lets the counter
    // run past 20, and the first call after its end draws once more and resets it.
    if (frame > SAVE_MARK_FRAMES && !saving) frame = 0;
}

void DrawConnecting(Graphics& g, int x, int y, bool simple) {
    const Ref<ResourceManager> art = App().resConnect_;
    if (!art) return;
    // Counts on in the simple form too. At frame 14 the ground shows picture 14 / 12 % 2 = 1, and
    // the plane stands at y - 5 with picture 7 % 3 = 1.
    const int frame = App().connectFrame_++;
    if (!simple) art->DrawSeb(g, x, y, RESCONNECT_BG, frame / 12 % 2);
    art->DrawSeb(g, x, y + 11, RESCONNECT_FONT);
    if (!simple) art->DrawSeb(g, x, y - 5 - frame / 6 % 2, RESCONNECT_PLANE, frame / 2 % 3);
}

// The colour type is an index from 0 to 9, used for both gradation tables here and for the border
// table in the box.
void DrawInfoBar(Graphics& g, int x, int y, int w, int h, int colorType) {
    DrawGradationBox(g, x, y, w, h, colorType, At(DEF_GRADATION_START_COLORS, colorType),
                     At(DEF_GRADATION_END_COLORS, colorType));
}

void DrawGradationBox(Graphics& g, int x, int y, int w, int h, int colorType, const Rgb& topColor,
                      const Rgb& bottomColor) {
    // Three layers, one inside the other: the border, a light line one unit in, and the gradation
    // two units in. A width of 40 leaves 36 for the filling. The lower limit of 0 keeps boxes
    // narrower or lower than 4 units from passing negative sizes.
    FillRect(g, x + 2, y + 2, std::max(w - 4, 0), std::max(h - 4, 0), topColor, bottomColor, 2);
    g.SetColor(Opaque(At(DEF_INFO_BAR_BORDER_COLORS, colorType)));
    g.DrawRect(x, y, std::max(w - 1, 0), std::max(h - 1, 0));
    g.SetColor(COLOR_INFO_BAR_LIGHT);
    g.DrawRect(x + 1, y + 1, std::max(w - 3, 0), std::max(h - 3, 0));
}

void DrawRirekiBox(Graphics& g, int x, int y, int width) {
    DrawSebStrip(g, *App().resGame_, x, y, RESGAME_RIREKI, width, 10, 10);
}

}  // namespace game::app
