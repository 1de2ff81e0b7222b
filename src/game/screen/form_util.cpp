/*
 * Thin wrappers that bind fixed sound and sprite ids to the game's shared player and drawing
 * calls.
 */
#include "game/screen/form_util.h"

#include "framework/app/application.h"
#include "framework/render/resource_manager.h"
#include "game/core/app_data.h"
#include "game/core/resources/com.h"
#include "game/core/resources/sound.h"
#include "game/core/sounds.h"
#include "game/screen/number_drawing.h"

namespace game::FormUtil {
namespace {

// The frame comes from the application's running total, so marks drawn together stay in step and
// none needs a counter of its own.
void DrawLooping(Graphics& g, int x, int y, int seb) {
    App().resCom_->DrawSeb(g, x, y, seb, IApplication::TotalFrames());
}

}  // namespace

void PlaySe() {
    app::PlaySe(RESSOUND_CHARAN);
}

void DrawPush(Graphics& g, int x, int y) {
    DrawLooping(g, x, y, RESCOM_PUSH);
}

void DrawFingerL(Graphics& g, int x, int y) {
    DrawLooping(g, x, y, RESCOM_FINGER_L);
}

void DrawFingerR(Graphics& g, int x, int y) {
    DrawLooping(g, x, y, RESCOM_FINGER_R);
}

void DrawNumMedal(Graphics& g, int x, int y, int value, int anchor) {
    // The value goes before the position here, unlike in this function's own parameters.
    app::DrawNumImage(g, RESCOM_NUM_MEDAL, value, x, y, 0, anchor);
}

}  // namespace game::FormUtil
