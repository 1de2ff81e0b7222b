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

enum class Motion { Still, Bob, Rise, Sink };

// Priorities.
constexpr int ABSENT = -1;
constexpr int CHATTER = 0;
constexpr int NEWS = 1;
constexpr int GAIN = 100;

/// A row of the one balloon table that holds `FUKIDASHITEXT` and `FUKIDASHIPARAM`, whose columns
/// `FUKIDASHIPARAM_TYPE` and `FUKIDASHIPARAM_WARN` are `motion` and `warn`, beside the priority.
struct Fukidashi {
    const char* text;  ///< Null for a picture.
    Motion motion;
    int priority;
    bool warn = false;
};

constexpr std::array<Fukidashi, FUKIDASHI_END> FUKIDASHIS = {{
    {"やったー", Motion::Still, CHATTER},        // YATTA
    {"えい!!", Motion::Still, CHATTER},          // EI
    {"頑張るぞ!!", Motion::Still, CHATTER},      // GANBARUZO
    {"絶好調!!", Motion::Still, CHATTER},        // ZEKKOUCHO
    {"うーむ…", Motion::Still, CHATTER},         // YOTTEKITA
    {"ﾊﾟｰﾌｪｸﾄ!!", Motion::Still, CHATTER},       // GENKAI
    {"", Motion::Still, GAIN},                   // RESEARCH_DATA
    {"OKだ", Motion::Still, CHATTER},            // YOSHI
    {"大成功", Motion::Still, CHATTER},          // DAISEIKOU
    {"楽勝!!", Motion::Still, CHATTER},          // RAKUSHOU
    {"しまった", Motion::Still, CHATTER},        // SHIMATTA
    {"失敗", Motion::Still, CHATTER},            // SIPPAI
    {"めげそう", Motion::Still, CHATTER},        // MUZUKASII
    {"あれ？", Motion::Still, CHATTER},          // ARE
    {"ｱｸｾﾙ", Motion::Still, GAIN},               // ACCEL2_UP
    {"ｼﾌﾄ", Motion::Still, GAIN},                // SHIFT_UP
    {"ｽﾃｱ", Motion::Still, GAIN},                // CORNER_UP
    {"魅力", Motion::Still, GAIN},               // CHARM_UP
    {"技術", Motion::Still, GAIN},               // TECK_UP
    {"分析", Motion::Still, GAIN},               // ANALYSIS_UP
    {"修理完了", Motion::Still, CHATTER},        // REPAIR_FIN
    {"ｵｰﾗ発動!!", Motion::Still, CHATTER},       // AURA_PUT
    {"ｵｰﾗ!!", Motion::Still, CHATTER},           // AURA_PUT2
    {"ｵｰﾗ出ちゃった", Motion::Bob, NEWS},        // HUSTLE
    {"ﾀｯﾁして変更", Motion::Still, CHATTER},     // TOUCH_CHANGE
    {"完了", Motion::Bob, CHATTER},              // KANRYOU
    {"ﾁｰﾑ情報", Motion::Bob, CHATTER},           // INFO
    {"…", Motion::Bob, CHATTER},                 // DOT3
    {"どうぞ", Motion::Bob, CHATTER},            // DOUZO
    {"ﾌﾌﾌ…", Motion::Bob, CHATTER},              // FUFUFU
    {nullptr, Motion::Bob, CHATTER},             // GIFT
    {nullptr, Motion::Bob, CHATTER},             // EXP_UP
    {nullptr, Motion::Bob, CHATTER},             // LEVELUP
    {"環境", Motion::Rise, NEWS},                // ENVIRONMENT_UP
    {"環境", Motion::Sink, NEWS},                // ENVIRONMENT_DOWN
    {"道が無い…", Motion::Bob, CHATTER, true},   // MICHIGANAI
    {nullptr, Motion::Still, GAIN},              // SPEED_UP
    {nullptr, Motion::Still, GAIN},              // ACCEL_UP
    {nullptr, Motion::Still, GAIN},              // CURVE_UP
    {nullptr, Motion::Still, CHATTER},           // EMPHASIS
    {"勝負!!", Motion::Still, CHATTER},          // SYOUBU
    {"ｼｸｼｸ", Motion::Still, CHATTER},            // SIKUSIKU
    {"ｶﾞｽ欠…", Motion::Still, CHATTER, true},    // FUEL_EMPTY
    {"ﾜｯｼｮｲ!!", Motion::Still, CHATTER},         // WASSHOI
    {"ｱﾛﾏON!!", Motion::Still, CHATTER},         // HEAL
    {nullptr, Motion::Still, CHATTER},           // SKILL
    {nullptr, Motion::Bob, NEWS},                // CASKET_GET
    {"ﾀｯﾁ", Motion::Still, CHATTER},             // TOUCH
    {"ｳﾏｲ!!", Motion::Still, CHATTER},           // UMAI
    {"ﾌﾞﾗﾎﾞｰ!!", Motion::Still, CHATTER},        // BRAVO
    {"ﾋｭｰﾋｭｰ", Motion::Still, CHATTER},          // HYUHYU
    {"ありゃ", Motion::Still, CHATTER},          // ARYA
    {"おー!!", Motion::Still, CHATTER},          // OH
    {"熱い!!", Motion::Still, CHATTER},          // ATSUI
    {"いけー!!", Motion::Still, CHATTER},        // IKE
    {"参りました", Motion::Still, CHATTER},      // MAIRIMASHITA
    {"ﾀﾞｳﾝﾌｫｰｽ発生!!", Motion::Still, CHATTER},  // PUT_DFORCE
    {"", Motion::Rise, NEWS},                    // VALUE_UP
    {"", Motion::Sink, NEWS},                    // VALUE_DOWN
    {"ごめんなさい", Motion::Still, CHATTER},    // GOMEN
    {"ｱｯﾌﾟｸﾞﾚｰﾄﾞ可能", Motion::Bob, CHATTER},    // UPGRADE_OK
}};

constexpr int BOB_FRAMES = 16;
/// A rising or sinking balloon moves a pixel a frame, this far.
constexpr int DRIFT = 3;
constexpr int FLASH_FRAMES = 20;
constexpr float LEVELUP_SCALE = 0.8f;

// The frames of `RESCOM_FUKIDASHI_BASE`.
constexpr int WINDOW_LEFT = 0;
constexpr int WINDOW_RIGHT = 1;
constexpr int WINDOW_MIDDLE = 2;
constexpr int WINDOW_TAIL = 3;

/// The room that a window leaves beside it in the range that holds it.
constexpr int WINDOW_MARGIN = 6;
constexpr int TEXT_ABOVE_TIP = 15;
constexpr int TEXT_HEIGHT = 12;

constexpr int COLOR_TEXT = Opaque(55, 164, 75);
constexpr int COLOR_TEXT_WARN = Opaque(225, 55, 75);
constexpr int COLOR_TEXT_SHADOW = Opaque(208, 214, 192);

bool IsFukidashi(int id) {
    return id >= 0 && id < FUKIDASHI_END;
}

void DrawLevelUpBalloon(Graphics& g, int x, int y) {
    const Ref<Balloon> balloon = Make<Balloon>("", Balloon::COLOR_BLUE);
    const int width = ToInt(LEVELUP_SCALE * App().resCom_->seb[RESCOM_LEVELUP]->GetBRect().Width);
    balloon->SetSpace(width, 0, 0, 0, [](Graphics& target, float top, const RectangleF& left, const RectangleF&) {
        const ScopedScale scaled(target, LEVELUP_SCALE);
        App().resCom_->DrawSeb(target, left.left + left.Width() * 0.5f, top + 1, RESCOM_LEVELUP);
    });
    balloon->Draw(g, x, y);
}

void DrawPictureBalloon(Graphics& g, int x, int y, int id) {
    std::optional<ScopedBlend> flash;
    if (id == FUKIDASHI_EMPHASIS) {
        const int alpha = Util::Easing2(0, 128, FLASH_FRAMES, IApplication::TotalFrames() % FLASH_FRAMES, 0);
        flash.emplace(g, Graphics::BLEND_COLOR, Graphics::GetColorOfRGB(255, 255, 255, alpha));
    }
    App().resCom_->DrawSeb(g, x, y, RESCOM_FUKIDASHI, id);
}

void DrawTextBalloon(Graphics& g, int x, int y, int id, float scale) {
    const Fukidashi& kind = FUKIDASHIS[id];
    const Ref<Balloon> balloon = Make<Balloon>(kind.text, kind.warn ? Balloon::COLOR_RED : Balloon::COLOR_BLUE);
    balloon->Scale = scale;
    if (id == FUKIDASHI_ENVIRONMENT_UP || id == FUKIDASHI_ENVIRONMENT_DOWN) {
        const int arrow = id == FUKIDASHI_ENVIRONMENT_UP ? 0 : 1;
        balloon->SetSpace(nullptr, 0, App().resCom_->seb[RESCOM_UP_DOWN], arrow, 0, 0);
    }
    balloon->Draw(g, x, y);
}

void DrawWindowPieces(Graphics& g, float left, float y, int width, bool tail, float tailX) {
    ResourceManager& com = *App().resCom_;
    com.DrawSeb(g, left, y, RESCOM_FUKIDASHI_BASE, WINDOW_LEFT);
    com.DrawSeb(g, left + width, y, RESCOM_FUKIDASHI_BASE, WINDOW_RIGHT);
    DrawSebRepeat(g, com, left, y, RESCOM_FUKIDASHI_BASE, WINDOW_MIDDLE, width);
    if (tail) com.DrawSeb(g, tailX, y, RESCOM_FUKIDASHI_BASE, WINDOW_TAIL);
}

}  // namespace

int GetFukidashiPriority(int fukidashi) {
    if (fukidashi == FUKIDASHI_NONE) return ABSENT;
    return IsFukidashi(fukidashi) ? FUKIDASHIS[fukidashi].priority : CHATTER;
}

bool CheckFukidashiPriority(int src, int dest) {
    return GetFukidashiPriority(src) >= GetFukidashiPriority(dest);
}

int GetFukidashiY(int y, int fukidashiId, int time) {
    if (!IsFukidashi(fukidashiId)) return y;
    switch (FUKIDASHIS[fukidashiId].motion) {
        case Motion::Bob:
            return time < BOB_FRAMES ? y - time / 4 % 2 : y;
        case Motion::Rise:
            return y - Graph::Easing(0, DRIFT, DRIFT, time, 0);
        case Motion::Sink:
            return y + Graph::Easing(0, DRIFT, DRIFT, time, 0);
        case Motion::Still:
            break;
    }
    return y;
}

void DrawFukidashi(Graphics& g, int x, int y, int fukidashiId, int time, float scale) {
    if (!IsFukidashi(fukidashiId)) return;
    const ScopedFrame local(g, x, y);
    y = GetFukidashiY(y, fukidashiId, time);
    if (fukidashiId == FUKIDASHI_LEVELUP) {
        DrawLevelUpBalloon(g, x, y);
    } else if (FUKIDASHIS[fukidashiId].text == nullptr) {
        DrawPictureBalloon(g, x, y, fukidashiId);
    } else {
        DrawTextBalloon(g, x, y, fukidashiId, scale);
    }
}

Rect DrawFukidashiWindow(Graphics& g, float x, float y, int width, bool tail, float vx, int vw) {
    return DrawFukidashiWindow(g, x, y, width, tail, vx, vw, x);
}

Rect DrawFukidashiWindow(Graphics& g, float x, float y, int width, bool tail, float vx, int vw, float fukiX) {
    const float callerX = x;
    const ScopedFrame local(g, x, y);
    vx += x - callerX;
    fukiX += x - callerX;

    width += width % 2 + 4;
    float left = x - width / 2;
    if (vw != 0) left = std::min(std::max(left, vx + WINDOW_MARGIN), vx + vw - WINDOW_MARGIN - width);
    DrawWindowPieces(g, left, y, width, tail, fukiX);
    return {ToInt(left), ToInt(y - TEXT_ABOVE_TIP), width, TEXT_HEIGHT};
}

void DrawFukidashiWindow2(Graphics& g, int x, int y, int width, bool tail, int fukiX) {
    DrawWindowPieces(g, x, y, width, tail, fukiX);
}

void DrawFukidashiWindow2(Graphics& g, int x, int y, int width, bool tail, int fukiX, const String& str, bool warn) {
    DrawWindowPieces(g, x, y, width, tail, fukiX);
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
    DrawSideFukidashi(g, x + 16, y - 4, width - 16);
    g.SetColor(COLOR_FONT_BLACK);
    g.DrawString(text, x + 26, y - 1);
}

}  // namespace game::app
