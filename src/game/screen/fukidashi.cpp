/*
 * Draws speech balloons, ranks them against each other, and works out how far each has moved since
 * it appeared. A balloon id indexes both tables here, so `DrawFukidashi` checks its range first,
 * moves it by `GetFukidashiY`, and then hands it to the level-up, picture or text drawer. The
 * window functions are a separate path: they build a balloon of a given width from sprite pieces
 * in `DrawWindowPieces`, and text goes on top. The priority functions draw nothing and only settle
 * whether one balloon may take another's place. Nothing is remembered between calls, so the caller
 * supplies the age in frames.
 */
#include "game/screen/fukidashi.h"

#include "framework/app/application.h"
#include "framework/base/graph.h"
#include "framework/text/balloon.h"
#include "game/core/app_data.h"
#include "game/core/resources/com.h"
#include "game/core/util_geometry.h"
#include "game/screen/chara_drawing.h"
#include "game/screen/colors.h"
#include "game/screen/draw_scopes.h"
#include "game/screen/sprite_drawing.h"
#include "game/screen/sprite_pieces.h"

namespace game::app {
namespace {

// Priorities.
constexpr int ABSENT = -1;
// Also the rank of any id that `GetFukidashiPriority` does not list, so a new balloon starts out
// here.
constexpr int CHATTER = 0;
constexpr int NEWS = 1;
constexpr int GAIN = 100;

// Two swings of 8 frames each, so the balloon is back at its own height when the motion stops.
constexpr int BOB_FRAMES = 16;
/// A rising or sinking balloon moves a pixel a frame, this far.
constexpr int DRIFT = 3;
// The length of one flash of the emphasis picture, after which it starts over.
constexpr int FLASH_FRAMES = 20;
constexpr float LEVELUP_SCALE = 0.8f;

// The frames of `RESCOM_FUKIDASHI_BASE`.
constexpr int WINDOW_LEFT = 0;
constexpr int WINDOW_RIGHT = 1;
constexpr int WINDOW_MIDDLE = 2;
constexpr int WINDOW_TAIL = 3;

/// The room that a window leaves beside it in the range that holds it.
constexpr int WINDOW_MARGIN = 6;
// With `TEXT_HEIGHT` this puts the text area from 15 to 3 pixels above the window's y: y = 100
// gives 85 to 97.
constexpr int TEXT_ABOVE_TIP = 15;
constexpr int TEXT_HEIGHT = 12;

constexpr int COLOR_TEXT = Opaque(55, 164, 75);
constexpr int COLOR_TEXT_WARN = Opaque(225, 55, 75);
constexpr int COLOR_TEXT_SHADOW = Opaque(208, 214, 192);

// A negative id ("no balloon") would index the balloon tables below their start; it is treated as an unknown id,
// drawn as nothing and leaving the height alone.
bool IsFukidashi(int id) {
    return id >= 0 && id < FUKIDASHI_END;
}

// Shows the level-up sprite inside a balloon instead of text. The space reserved and the sprite
// drawn into it must use the same `LEVELUP_SCALE`, or the sprite would no longer fit its balloon.
void DrawLevelUpBalloon(Graphics& g, int x, int y) {
    const Ref<Balloon> balloon = Make<Balloon>("", Balloon::COLOR_BLUE);
    const int width = ToInt(LEVELUP_SCALE * App().resCom_->seb[RESCOM_LEVELUP]->GetBRect().Width);
    // The balloon calls this back with the place it has laid out, so the sprite follows the
    // balloon wherever that ends up.
    balloon->SetSpace(width, 0, 0, 0, [](Graphics& target, float top, const RectangleF& left, const RectangleF&) {
        const ScopedScale scaled(target, LEVELUP_SCALE);
        App().resCom_->DrawSeb(target, left.left + left.Width() * 0.5f, top + 1, RESCOM_LEVELUP);
    });
    balloon->Draw(g, x, y);
}

void DrawPictureBalloon(Graphics& g, int x, int y, int id) {
    // Declared outside the `if` so that the blend lasts until the sprite below has been drawn;
    // inside, it would end at the closing brace.
    std::optional<ScopedBlend> flash;
    if (id == FUKIDASHI_EMPHASIS) {
        // The phase comes from the application's frame count and not from the balloon's age, so
        // all emphasis balloons flash in step.
        const int alpha = Util::Easing2(0, 128, FLASH_FRAMES, IApplication::TotalFrames() % FLASH_FRAMES, 0);
        flash.emplace(g, Graphics::BLEND_COLOR, Graphics::GetColorOfRGB(255, 255, 255, alpha));
    }
    // The balloon id doubles as the frame number of the sprite, so renumbering the ids would also
    // change which picture appears.
    App().resCom_->DrawSeb(g, x, y, RESCOM_FUKIDASHI, id);
}

// Needs an id whose text is not null; `DrawFukidashi` has sorted out the others. Of the three
// drawers, only this one honours `scale`.
void DrawTextBalloon(Graphics& g, int x, int y, int id, float scale) {
    const Ref<Balloon> balloon = Make<Balloon>(FUKIDASHITEXT[id], Balloon::COLOR_BLUE);
    balloon->Scale = scale;
    if (FUKIDASHIPARAM[id][FUKIDASHIPARAM_WARN] == 1) balloon->TextColor = Balloon::COLOR_RED;
    if (id == FUKIDASHI_ENVIRONMENT_UP || id == FUKIDASHI_ENVIRONMENT_DOWN) {
        // Frame 0 of the arrow sprite goes with the rise and frame 1 with the fall; the text is
        // the same for both.
        const int arrow = id == FUKIDASHI_ENVIRONMENT_UP ? 0 : 1;
        balloon->SetSpace(nullptr, 0, App().resCom_->seb[RESCOM_UP_DOWN], arrow, 0, 0);
    }
    balloon->Draw(g, x, y);
}

// `left` is the left edge and `left + width` the place of the right cap, with the middle piece
// repeated between them. The tail comes last so that it lies over the middle, and `tailX` is
// independent of `left`.
void DrawWindowPieces(Graphics& g, float left, float y, int width, bool tail, float tailX) {
    ResourceManager& com = *App().resCom_;
    com.DrawSeb(g, left, y, RESCOM_FUKIDASHI_BASE, WINDOW_LEFT);
    com.DrawSeb(g, left + width, y, RESCOM_FUKIDASHI_BASE, WINDOW_RIGHT);
    DrawSebRepeat(g, com, left, y, RESCOM_FUKIDASHI_BASE, WINDOW_MIDDLE, width);
    if (tail) com.DrawSeb(g, tailX, y, RESCOM_FUKIDASHI_BASE, WINDOW_TAIL);
}

}  // namespace

// Indexed by balloon id, so the rows must keep the order of the `FUKIDASHI_` constants. A row left
// out would still compile: the later texts would move up by one and the last would become null,
// which means a picture. The `extern` declaration in the header is what makes this constant
// visible to other source files.
const std::array<const char*, FUKIDASHI_END> FUKIDASHITEXT = {
    "やったー",        // YATTA
    "えい!!",          // EI
    "頑張るぞ!!",      // GANBARUZO
    "絶好調!!",        // ZEKKOUCHO
    "うーむ…",         // YOTTEKITA
    "ﾊﾟｰﾌｪｸﾄ!!",       // GENKAI
    "",                // RESEARCH_DATA
    "OKだ",            // YOSHI
    "大成功",          // DAISEIKOU
    "楽勝!!",          // RAKUSHOU
    "しまった",        // SHIMATTA
    "失敗",            // SIPPAI
    "めげそう",        // MUZUKASII
    "あれ？",          // ARE
    "ｱｸｾﾙ",            // ACCEL2_UP
    "ｼﾌﾄ",             // SHIFT_UP
    "ｽﾃｱ",             // CORNER_UP
    "魅力",            // CHARM_UP
    "技術",            // TECK_UP
    "分析",            // ANALYSIS_UP
    "修理完了",        // REPAIR_FIN
    "ｵｰﾗ発動!!",       // AURA_PUT
    "ｵｰﾗ!!",           // AURA_PUT2
    "ｵｰﾗ出ちゃった",   // HUSTLE
    "ﾀｯﾁして変更",     // TOUCH_CHANGE
    "完了",            // KANRYOU
    "ﾁｰﾑ情報",         // INFO
    "…",               // DOT3
    "どうぞ",          // DOUZO
    "ﾌﾌﾌ…",            // FUFUFU
    nullptr,           // GIFT
    nullptr,           // EXP_UP
    nullptr,           // LEVELUP
    "環境",            // ENVIRONMENT_UP
    "環境",            // ENVIRONMENT_DOWN
    "道が無い…",       // MICHIGANAI
    nullptr,           // SPEED_UP
    nullptr,           // ACCEL_UP
    nullptr,           // CURVE_UP
    nullptr,           // EMPHASIS
    "勝負!!",          // SYOUBU
    "ｼｸｼｸ",            // SIKUSIKU
    "ｶﾞｽ欠…",          // FUEL_EMPTY
    "ﾜｯｼｮｲ!!",         // WASSHOI
    "ｱﾛﾏON!!",         // HEAL
    nullptr,           // SKILL
    nullptr,           // CASKET_GET
    "ﾀｯﾁ",             // TOUCH
    "ｳﾏｲ!!",           // UMAI
    "ﾌﾞﾗﾎﾞｰ!!",        // BRAVO
    "ﾋｭｰﾋｭｰ",          // HYUHYU
    "ありゃ",          // ARYA
    "おー!!",          // OH
    "熱い!!",          // ATSUI
    "いけー!!",        // IKE
    "参りました",      // MAIRIMASHITA
    "ﾀﾞｳﾝﾌｫｰｽ発生!!",  // PUT_DFORCE
    "",                // VALUE_UP
    "",                // VALUE_DOWN
    "ごめんなさい",    // GOMEN
    "ｱｯﾌﾟｸﾞﾚｰﾄﾞ可能",  // UPGRADE_OK
};

// In the same id order as `FUKIDASHITEXT`, each row holding the motion and the warn flag. Rows
// missing at the end would be filled with zeros, that is, a still balloon without the warning
// colour.
const std::array<std::array<int, FUKIDASHIPARAM_END>, FUKIDASHI_END> FUKIDASHIPARAM = {{
    {FUKIDASHI_MOTION_STILL, 0},  // YATTA
    {FUKIDASHI_MOTION_STILL, 0},  // EI
    {FUKIDASHI_MOTION_STILL, 0},  // GANBARUZO
    {FUKIDASHI_MOTION_STILL, 0},  // ZEKKOUCHO
    {FUKIDASHI_MOTION_STILL, 0},  // YOTTEKITA
    {FUKIDASHI_MOTION_STILL, 0},  // GENKAI
    {FUKIDASHI_MOTION_STILL, 0},  // RESEARCH_DATA
    {FUKIDASHI_MOTION_STILL, 0},  // YOSHI
    {FUKIDASHI_MOTION_STILL, 0},  // DAISEIKOU
    {FUKIDASHI_MOTION_STILL, 0},  // RAKUSHOU
    {FUKIDASHI_MOTION_STILL, 0},  // SHIMATTA
    {FUKIDASHI_MOTION_STILL, 0},  // SIPPAI
    {FUKIDASHI_MOTION_STILL, 0},  // MUZUKASII
    {FUKIDASHI_MOTION_STILL, 0},  // ARE
    {FUKIDASHI_MOTION_STILL, 0},  // ACCEL2_UP
    {FUKIDASHI_MOTION_STILL, 0},  // SHIFT_UP
    {FUKIDASHI_MOTION_STILL, 0},  // CORNER_UP
    {FUKIDASHI_MOTION_STILL, 0},  // CHARM_UP
    {FUKIDASHI_MOTION_STILL, 0},  // TECK_UP
    {FUKIDASHI_MOTION_STILL, 0},  // ANALYSIS_UP
    {FUKIDASHI_MOTION_STILL, 0},  // REPAIR_FIN
    {FUKIDASHI_MOTION_STILL, 0},  // AURA_PUT
    {FUKIDASHI_MOTION_STILL, 0},  // AURA_PUT2
    {FUKIDASHI_MOTION_BOB, 0},    // HUSTLE
    {FUKIDASHI_MOTION_STILL, 0},  // TOUCH_CHANGE
    {FUKIDASHI_MOTION_BOB, 0},    // KANRYOU
    {FUKIDASHI_MOTION_BOB, 0},    // INFO
    {FUKIDASHI_MOTION_BOB, 0},    // DOT3
    {FUKIDASHI_MOTION_BOB, 0},    // DOUZO
    {FUKIDASHI_MOTION_BOB, 0},    // FUFUFU
    {FUKIDASHI_MOTION_BOB, 0},    // GIFT
    {FUKIDASHI_MOTION_BOB, 0},    // EXP_UP
    {FUKIDASHI_MOTION_BOB, 0},    // LEVELUP
    {FUKIDASHI_MOTION_RISE, 0},   // ENVIRONMENT_UP
    {FUKIDASHI_MOTION_SINK, 0},   // ENVIRONMENT_DOWN
    {FUKIDASHI_MOTION_BOB, 1},    // MICHIGANAI
    {FUKIDASHI_MOTION_STILL, 0},  // SPEED_UP
    {FUKIDASHI_MOTION_STILL, 0},  // ACCEL_UP
    {FUKIDASHI_MOTION_STILL, 0},  // CURVE_UP
    {FUKIDASHI_MOTION_STILL, 0},  // EMPHASIS
    {FUKIDASHI_MOTION_STILL, 0},  // SYOUBU
    {FUKIDASHI_MOTION_STILL, 0},  // SIKUSIKU
    {FUKIDASHI_MOTION_STILL, 1},  // FUEL_EMPTY
    {FUKIDASHI_MOTION_STILL, 0},  // WASSHOI
    {FUKIDASHI_MOTION_STILL, 0},  // HEAL
    {FUKIDASHI_MOTION_STILL, 0},  // SKILL
    {FUKIDASHI_MOTION_BOB, 0},    // CASKET_GET
    {FUKIDASHI_MOTION_STILL, 0},  // TOUCH
    {FUKIDASHI_MOTION_STILL, 0},  // UMAI
    {FUKIDASHI_MOTION_STILL, 0},  // BRAVO
    {FUKIDASHI_MOTION_STILL, 0},  // HYUHYU
    {FUKIDASHI_MOTION_STILL, 0},  // ARYA
    {FUKIDASHI_MOTION_STILL, 0},  // OH
    {FUKIDASHI_MOTION_STILL, 0},  // ATSUI
    {FUKIDASHI_MOTION_STILL, 0},  // IKE
    {FUKIDASHI_MOTION_STILL, 0},  // MAIRIMASHITA
    {FUKIDASHI_MOTION_STILL, 0},  // PUT_DFORCE
    {FUKIDASHI_MOTION_RISE, 0},   // VALUE_UP
    {FUKIDASHI_MOTION_SINK, 0},   // VALUE_DOWN
    {FUKIDASHI_MOTION_STILL, 0},  // GOMEN
    {FUKIDASHI_MOTION_BOB, 0},    // UPGRADE_OK
}};

// Only the order of the results matters to `CheckFukidashiPriority`. `FUKIDASHI_NONE` ranks below
// everything, so any balloon may fill an empty place.
int GetFukidashiPriority(int fukidashi) {
    switch (fukidashi) {
        case FUKIDASHI_RESEARCH_DATA:
        case FUKIDASHI_ACCEL2_UP:
        case FUKIDASHI_SHIFT_UP:
        case FUKIDASHI_CORNER_UP:
        case FUKIDASHI_CHARM_UP:
        case FUKIDASHI_TECK_UP:
        case FUKIDASHI_ANALYSIS_UP:
        case FUKIDASHI_SPEED_UP:
        case FUKIDASHI_ACCEL_UP:
        case FUKIDASHI_CURVE_UP:
            return GAIN;
        case FUKIDASHI_HUSTLE:
        case FUKIDASHI_ENVIRONMENT_UP:
        case FUKIDASHI_ENVIRONMENT_DOWN:
        case FUKIDASHI_CASKET_GET:
        case FUKIDASHI_VALUE_UP:
        case FUKIDASHI_VALUE_DOWN:
            return NEWS;
        case FUKIDASHI_NONE:
            return ABSENT;
        default:
            return CHATTER;
    }
}

// A tie goes to the newcomer. `FUKIDASHI_SPEED_UP` (100) replaces `FUKIDASHI_HUSTLE` (1) but not
// the other way round, and `FUKIDASHI_NONE` as `src` can replace only itself.
bool CheckFukidashiPriority(int src, int dest) {
    return GetFukidashiPriority(src) >= GetFukidashiPriority(dest);
}

int GetFukidashiY(int y, int fukidashiId, int time) {
    if (!IsFukidashi(fukidashiId)) return y;
    // Integer division makes this switch between y and y - 1 every 4 frames: time 3 gives 0 - 0,
    // time 4 gives 0 - 1, time 8 gives 2 - 2 and time 12 gives 2 - 3.
    const int bob = y + time / 8 * 2 - time / 4;
    switch (FUKIDASHIPARAM[fukidashiId][FUKIDASHIPARAM_TYPE]) {
        case FUKIDASHI_MOTION_BOB:
            return time <= BOB_FRAMES - 1 ? bob : y;
        case FUKIDASHI_MOTION_BOB_ALWAYS:
            return bob;
        case FUKIDASHI_MOTION_RISE:
            // Smaller y is higher on the screen, so rising subtracts the drift and sinking adds
            // it.
            return y - Graph::Easing(0, DRIFT, DRIFT, time, 0);
        case FUKIDASHI_MOTION_SINK:
            return y + Graph::Easing(0, DRIFT, DRIFT, time, 0);
        default:
            return y;
    }
}

// An id outside the tables draws nothing.
void DrawFukidashi(Graphics& g, int x, int y, int fukidashiId, int time, float scale) {
    if (!IsFukidashi(fukidashiId)) return;
    const ScopedFrame local(g, x, y);
    // Applied after `ScopedFrame`, which may change x and y, so that the motion is added to the
    // final position.
    y = GetFukidashiY(y, fukidashiId, time);
    // This must come before the null test: the level-up balloon has a null text too and would
    // otherwise be drawn as a plain picture.
    if (fukidashiId == FUKIDASHI_LEVELUP) {
        DrawLevelUpBalloon(g, x, y);
    } else if (FUKIDASHITEXT[fukidashiId] == nullptr) {
        DrawPictureBalloon(g, x, y, fukidashiId);
    } else {
        DrawTextBalloon(g, x, y, fukidashiId, scale);
    }
}

Rect DrawFukidashiWindow(Graphics& g, float x, float y, int width, bool tail, float vx, int vw) {
    // Puts the tail at the balloon's own centre.
    return DrawFukidashiWindow(g, x, y, width, tail, vx, vw, x);
}

Rect DrawFukidashiWindow(Graphics& g, float x, float y, int width, bool tail, float vx, int vw, float fukiX) {
    // `vx` and `fukiX` are in the caller's coordinates. Whatever `ScopedFrame` does to x is added
    // to them below, so that all three stay in one system.
    const float callerX = x;
    const ScopedFrame local(g, x, y);
    vx += x - callerX;
    fukiX += x - callerX;

    // Adds room at the sides and makes the width even, so that halving it loses nothing: 50
    // becomes 54 and 51 becomes 56.
    width += width % 2 + 4;
    float left = x - width / 2;
    // For vx = 0, vw = 240 and width 54, `left` stays within 6 to 180. If the balloon is too wide
    // for the range, the right limit wins and it sticks out on the left. The tail is not moved
    // along.
    if (vw != 0) left = std::min(std::max(left, vx + WINDOW_MARGIN), vx + vw - WINDOW_MARGIN - width);
    DrawWindowPieces(g, left, y, width, tail, fukiX);
    return {ToInt(left), ToInt(y - TEXT_ABOVE_TIP), width, TEXT_HEIGHT};
}

// Takes the left edge and the width as they are: no widening, no range and no `ScopedFrame`.
void DrawFukidashiWindow2(Graphics& g, int x, int y, int width, bool tail, int fukiX) {
    DrawWindowPieces(g, x, y, width, tail, fukiX);
}

void DrawFukidashiWindow2(Graphics& g, int x, int y, int width, bool tail, int fukiX, const String& str, bool warn) {
    DrawWindowPieces(g, x, y, width, tail, fukiX);
    // The shadow is the same text one pixel lower, and has to be drawn first to lie beneath.
    g.SetColor(COLOR_TEXT_SHADOW);
    g.DrawString(str, x + width / 2, y - TEXT_ABOVE_TIP + 1, Graphics::ANCHOR_CENTER);
    g.SetColor(warn ? COLOR_TEXT_WARN : COLOR_TEXT);
    g.DrawString(str, x + width / 2, y - TEXT_ABOVE_TIP, Graphics::ANCHOR_CENTER);
}

void DrawSideFukidashi(Graphics& g, int x, int y, int width) {
    DrawSebStrip(g, *App().resCom_, x, y, RESCOM_SIDE_FUKIDASHI, width, 8, 4);
}

void DrawSideFukidashi(Graphics& g, int x, int y, int width, Character& chara, const String& text) {
    DrawChara(g, x + 6, y + 15, RESBODY_BUSTUP, 3, chara, 0, -1);
    // The balloon starts 16 pixels further right to clear the portrait and is 16 narrower, so its
    // right end stays at x + width: x = 10 and width = 100 give 26 to 110.
    DrawSideFukidashi(g, x + 16, y - 4, width - 16);
    g.SetColor(COLOR_FONT_BLACK);
    g.DrawString(text, x + 26, y - 1);
}

}  // namespace game::app
