/*
 * Shows a help window about the screen cursor over a shaded screen, with two pictures that switch
 * between two poses. Opening it sets a shared flag, and further requests do nothing while that
 * flag is set. Each update advances the animation, and closes the form once the screen cursor is
 * off or select or back is pushed.
 */
#include "framework/platform/controller_form.h"

#include "framework/app/canvas.h"
#include "framework/app/form_manager_base.h"
#include "framework/platform/library_window.h"
#include "framework/platform/quorvellib.h"
#include "framework/render/seb.h"
#include "framework/text/text_layout.h"

namespace quorvel {
namespace {

using namespace LibraryWindow;

constexpr int WINDOW_W = 310;
constexpr int WINDOW_H = 170;
// This box and the two points below are offsets from the window's top left corner, not screen
// positions.
constexpr RectF HELP_BOX{24, 16, 263, 80};
constexpr host::Vector2 FINGER{100, 120};
constexpr host::Vector2 MASCOT{171, 102};

constexpr const char* HELP =
    "<btn=10>ボタンを押すとカーソルモードになります。<br><btn=16,1>/<btn=29,0>でカーソルを移動して<br>"
    "<btn=3>/<btn=0>ボタンでタッチしたのと同じ動きをするよ<br>もう一度、<btn=10>ボタンを押すと元に戻ります。";

}  // namespace

void ControllerForm::Start() {
    if (!std::exchange(disp, true)) FormManagerBase::GetInstance()->Push(Make<ControllerForm>());
}

bool ControllerForm::Init() {
    LibraryFormBase::Init();
    frame_ = 0;
    SetSoftLabel("", SOFTLABEL_BACK);
    return true;
}

bool ControllerForm::Update() {
    LibraryFormBase::Update();
    frame_ = (frame_ + 1) % FRAME_MAX;
    if (!canvas_->IsScreenCursor() || IsPushSelect() || IsPushBack()) Pop();
    return true;
}

void ControllerForm::Draw(Graphics& g) {
    LibraryFormBase::Draw(g);
    const ScreenOrigin origin(g);
    const SizeF screen = GetScreenSize();
    Shade(g, screen, SHADE_HALF);

    const float x = (screen.Width - WINDOW_W) / 2;
    const float y = (screen.Height - WINDOW_H) / 2;
    const Ref<Seb> picture = Quorvellib::ScreenCursor();
    picture->Draw(g, x, y, 0, Quorvellib::SCREEN_CURSOR_WINDOW);
    TextLayout::Draw(g, LT(HELP), x + HELP_BOX.X, y + HELP_BOX.Y, HELP_BOX.Width, HELP_BOX.Height, DARK_COLOR,
                     LINE_SPACE, 0);

    // The frame runs from 0 to 23, so 0 to 11 give pose 0 and 12 to 23 give pose 1.
    const int pose = frame_ / (FRAME_MAX / 2);
    {
        // The block ends the half scale after the finger, so the next picture is drawn at full
        // size.
        const MatrixScope halved(g, 0.5f);
        picture->Draw(g, x + FINGER.x, y + FINGER.y, pose, Quorvellib::SCREEN_CURSOR_FINGER);
    }
    picture->Draw(g, x + MASCOT.x, y + MASCOT.y, pose, Quorvellib::SCREEN_CURSOR_MOPSEL_PS4);
    AddTouch(ID_DLGCMD, nullptr);
}

}  // namespace quorvel
