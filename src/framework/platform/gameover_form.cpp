/*
 * Dims the screen and draws a fixed window with a title and one line of text in its centre; Update
 * itself reads no key.
 */
#include "framework/platform/gameover_form.h"

#include "framework/platform/library_window.h"

namespace quorvel {
namespace {

using namespace LibraryWindow;

constexpr int WINDOW_W = 200;
constexpr int WINDOW_H = 110;

}  // namespace

bool GameoverForm::Init() {
    LibraryFormBase::Init();
    frame_ = 0;
    SetSoftLabel("", "");
    return true;
}

bool GameoverForm::Update() {
    LibraryFormBase::Update();
    frame_ = (frame_ + 1) % FRAME_MAX;
    return true;
}

void GameoverForm::Draw(Graphics& g) {
    LibraryFormBase::Draw(g);
    const ScreenOrigin origin(g);
    const SizeF screen = GetScreenSize();
    Shade(g, screen, SHADE_DARK);
    // On a 240 by 240 screen the corner lies at (20, 65).
    const float x = (screen.Width - WINDOW_W) / 2;
    const float y = (screen.Height - WINDOW_H) / 2;
    DrawWindow(g, x, y, WINDOW_W, WINDOW_H, LT("メッセージ"));
    // Starts below the title and is shortened by its height, so the text is centred in the
    // remaining area.
    DrawCentered(g, LT("ゲームを再起動して下さい。"), x, y + TITLE_HEIGHT, WINDOW_W, WINDOW_H - TITLE_HEIGHT,
                 TEXT_COLOR);
}

}  // namespace quorvel
