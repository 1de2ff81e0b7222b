#include "game/base/balloon_painters.h"

#include <cmath>

#include "framework/render/graphics.h"
#include "framework/render/matrix.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/game.h"
#include "game/core/resources/race.h"
#include "game/screen/icon_drawing.h"
#include "game/screen/number_drawing.h"
#include "game/screen/sprite_drawing.h"

namespace game::app {
namespace {

// The frames of a digit set that follow its digits, as the characters that select them.
constexpr const char* FRAME_10 = ":";
constexpr const char* FRAME_11 = ";";
constexpr int PERCENT_FRAME = 13;

template <class Draw>
void DrawScaled(Graphics& g, float scale, Draw draw) {
    g.PushMatrix(Matrix::Scale(scale, scale));
    const Finally restore([&] { g.PopMatrix(); });
    draw();
}

}  // namespace

Balloon::BalloonRender MakeGainPainter(int value) {
    return [value](Graphics& g, float y, const RectangleF& /*left*/, const RectangleF& right) {
        DrawNumImage(g, RESCOM_NUM18, FRAME_11, value, "", right.left + 1.0f, y - 0.5f, 0.0f, 0);
    };
}

Balloon::BalloonRender MakeCasketPainter(int itemId) {
    return [itemId](Graphics& g, float y, const RectangleF& left, const RectangleF& right) {
        DrawScaled(g, 0.83f, [&] { DrawIcon(g, left.left - 7.0f, y - 6.0f, *App().itemData_[itemId], false, false); });
        App().resCom_->DrawSebAnchor(g, right.right, y + 1.0f, RESCOM_LEVELUP_MARK, 0, Graphics::ANCHOR_RIGHT);
    };
}

// The scene list's summary puts these digits after the width of the sparkle (83); the painter's own description puts
// them after the plate that it draws (79), which this follows.
Balloon::BalloonRender MakeExperiencePainter(int value, int popFrame) {
    constexpr std::array HOP{0.0f, 1.0f, 2.0f, 2.0f, 1.0f};
    const float jump = popFrame >= 0 && popFrame < std::ssize(HOP) ? HOP[popFrame] : 0.0f;
    return [value, jump](Graphics& g, float y, const RectangleF& left, const RectangleF& /*right*/) {
        ResourceManager& common = *App().resCom_;
        common.DrawSeb(g, left.left, y - 0.5f, RESCOM_EXP_PLATE);
        const auto plateWidth = static_cast<float>(common.seb[RESCOM_EXP_PLATE]->GetBRect().Width);
        DrawNumImage(g, RESCOM_NUM_EXP, FRAME_10, value, "", left.left + plateWidth + 1.0f, y - 1.0f - jump, 0.0f, 0);
    };
}

// The scene list's summary fills the gauge with race picture 77, which the race plays as a flying car's beam; the
// painter's own description fills it with the gauge's second frame, which this follows.
Balloon::BalloonRender MakeAttentionPainter(int attention) {
    constexpr int BACK_FRAME = 0;
    constexpr int FILL_FRAME = 1;
    constexpr int WHOLE = 1000;
    return [attention](Graphics& g, float y, const RectangleF& left, const RectangleF& /*right*/) {
        ResourceManager& race = *App().resRace_;
        const float x = std::trunc(left.left);
        race.DrawSeb(g, x, std::trunc(y), RESRACE_ATTENTION_GAUGE, BACK_FRAME);
        DrawSeb(g, x, std::trunc(y), *race.seb[RESRACE_ATTENTION_GAUGE], race.img, FILL_FRAME, attention * WHOLE / 100,
                WHOLE);
    };
}

Balloon::BalloonRender MakeGrainShortagePainter() {
    return [](Graphics& g, float y, const RectangleF& left, const RectangleF& /*right*/) {
        DrawScaled(g, 0.8f, [&] { App().resGame_->DrawSeb(g, left.left - 3.0f, y - 5.0f, RESGAME_GRAIN); });
    };
}

// The scene list's summary shows only the sign glyph (13) before these digits; the painter's own description also
// writes ";" before them, which this follows.
Balloon::BalloonRender MakeValueChangePainter(int add) {
    return [add](Graphics& g, float /*y*/, const RectangleF& /*left*/, const RectangleF& right) {
        const int digits = add < 0 ? RESCOM_NUM19 : RESCOM_NUM18;
        const float top = right.top - 1.0f;
        App().resCom_->DrawSebAnchor(g, right.right, top, digits, PERCENT_FRAME, Graphics::ANCHOR_RIGHT);
        DrawNumImage(g, digits, FRAME_11, std::abs(add), "", right.right - 10.0f, top, 0.0f, Graphics::ANCHOR_RIGHT);
    };
}

}  // namespace game::app
