/*
 * Draws a small window with moving dots while a worker is busy. It works in two ways: as a pushed
 * form, whose `Update` counts frames until `close_` is set, or through `DrawConnect`, which draws
 * a form of its own and advances it. Both share the static frame count and sleep for 50 ms a
 * frame.
 */
#include "game/online/connect_form.h"

#include "framework/base/jthread.h"
#include "framework/base/log.h"
#include "framework/render/graphics.h"
#include "game/core/my_config.h"
#include "game/core/soft_labels.h"
#include "game/online/quorvel_text.h"
#include "game/screen/colors.h"
#include "game/screen/game_view.h"

namespace game {

bool ConnectForm::Init() {
    MyFormBase::Init();
    frame_ = 0;
    SetSoftLabel(SOFT_NONE, SOFT_NONE, NO_LABEL, NO_LABEL);
    return true;
}

bool ConnectForm::Update() {
    frame_ = NextCount(frame_);
    // Reading the flag also clears it, or the next window pushed would close at once.
    if (std::exchange(close_, false)) return Pop();
    Pause();
    return true;
}

void ConnectForm::Advance() {
    frame_ = NextCount(frame_);
    Pause();
}

/// The pause leaves the time to the worker.
void ConnectForm::Pause() {
    constexpr int PAUSE_MS = 50;
    JThread::Yield();
    JThread::Sleep(PAUSE_MS);
}

void ConnectForm::Draw(Graphics& g) {
    MyFormBase::Draw(g);
    GameView& view = GameView::GetInstance();
    g.SetOrigin((view.GetGameWidth() - MyConfig::SCREEN_WIDTH) / 2,
                (view.GetGameHeight() - MyConfig::SCREEN_HEIGHT) / 2 + 13);
    const Finally resetOrigin([&] { g.SetOrigin(0, 0); });

    const WindowRect wnd = DrawWindow(g, 212, 102, "", 5, 6, 7, WNDFLAG_BOX);
    // Shows 0 to 3 dots, each for four frames: frame 8 gives two, frame 16 none again.
    const String dots = String("...").Substring(0, frame_ / 4 % 4);
    g.SetColor(app::COLOR_FONT_BLACK);
    g.DrawString(LF(",-20").Get(), QuorvelText::LT("通信中") + dots,
                 wnd.boxLeft + (wnd.boxRight - wnd.boxLeft) / 2 - 19, wnd.boxTop + (wnd.boxBottom - wnd.boxTop) / 2 - 6,
                 Graphics::ANCHOR_LEFT);
}

void ConnectForm::DrawConnect(Graphics& g) {
    try {
        // The form is built on the first call and kept for later ones.
        if (!form_) {
            form_ = Make<ConnectForm>();
            form_->Init();
        }
        form_->Draw(g);
        Advance();
    } catch (const Exception& e) {
        Log::Info(e);
    }
}

}  // namespace game
