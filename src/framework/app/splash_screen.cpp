/*
 * Paints a logo that fades in and out over a plain background, then calls back. Start saves the
 * host's frame pacing before replacing it, and the Draw that finds the time used up puts the saved
 * values back. Each Draw turns the time since the first one into an opacity and paints a whole
 * frame with it.
 */
#include "framework/app/splash_screen.h"

#include "framework/app/canvas.h"
#include "framework/base/graph.h"
#include "framework/base/jsystem.h"
#include "framework/platform/quorvellib.h"
#include "framework/render/graphics.h"
#include "framework/render/resource_manager.h"
#include "host/frame_loop.h"
#include "host/screen.h"

namespace quorvel {
namespace {

constexpr int FRAME_RATE = 60;
constexpr int BACKGROUND = Graphics::GetColorOfRGB(41, 49, 57);
constexpr int OPAQUE = 255;
constexpr int FADE_IN_BEGIN = 300;
constexpr int FADE_OUT_BEGIN = 2000;
constexpr int FADE_MILLIS = 500;
constexpr int END_MILLIS = 3000;

/// Half as wide as the canvas, in the middle of the screen.
void DrawLogo(Graphics& g, int opacity) {
    // Mend: without the framework package there is no logo to read, and the splash would fail instead of fading.
    if (!Quorvellib::resource) return;
    const Sprite logo = Quorvellib::Splash()->GetSprite(0, 0);
    const int canvasWidth = Canvas::GetInstance().GetWidth();
    const int canvasHeight = Canvas::GetInstance().GetHeight();
    const int width = canvasWidth / 2;
    // Keeps the logo's proportions: a 400 x 100 sprite on a canvas 1000 wide becomes 500 x 125.
    const int height = Div(logo.H() * width, logo.W());
    const int x = canvasWidth / 2 + (host::GetScreenWidth() - canvasWidth) / 2 - canvasWidth / 4;
    const int y = canvasHeight / 2 + (host::GetScreenHeight() - canvasHeight) / 2 - height / 2;

    // The two weights add up to 255, so the logo gains exactly what the background loses.
    g.PushRenderMode(Graphics::OP_ADD, opacity, OPAQUE - opacity);
    const Finally pop([&] { g.PopRenderMode(); });
    g.DrawScaledImage(Quorvellib::resource->GetImage(logo.TexId()), x, y, width, height, logo.U(), logo.V(), logo.W(),
                      logo.H());
}

}  // namespace

Ref<SplashScreen> SplashScreen::Start() {
    const Ref<SplashScreen> splash = Make<SplashScreen>();
    splash->bkVSyncCount_ = host::GetVSyncCount();
    splash->bkTargetFrameRate_ = host::GetTargetFrameRate();
    host::SetVSyncCount(0);
    host::SetTargetFrameRate(FRAME_RATE);
    return splash;
}

int SplashScreen::GetOpacity(int64_t elapsed) {
    const auto progress = [&](int begin) {
        return static_cast<int>(std::clamp<int64_t>(elapsed - begin, 0, FADE_MILLIS));
    };
    // Progress is clamped to 0..500, so the opacity rises from 300 to 800 ms, holds until 2000,
    // falls until 2500 and then stays at 0.
    if (elapsed < FADE_OUT_BEGIN) return Graph::Easing(0, OPAQUE, FADE_MILLIS, progress(FADE_IN_BEGIN), 0);
    return Graph::Easing(OPAQUE, 0, FADE_MILLIS, progress(FADE_OUT_BEGIN), 0);
}

void SplashScreen::Draw() {
    const int64_t now = JSystem::CurrentTimeMillis();
    // Zero means not begun. A clock that was set back restarts the fade, which keeps the elapsed
    // time from being negative.
    if (beginTime_ == 0 || now < beginTime_) beginTime_ = now;
    const int64_t elapsed = now - beginTime_;

    const Ref<Graphics> g = Canvas::BeginPaint();
    g->FillRect(0, 0, host::GetScreenWidth(), host::GetScreenHeight(), BACKGROUND);
    DrawLogo(*g, GetOpacity(elapsed));
    Canvas::EndPaint();

    if (elapsed < END_MILLIS) return;
    // The pacing is restored before the callback runs, so whatever it starts already sees the old
    // settings and a disposed splash.
    disposed_ = true;
    host::SetVSyncCount(bkVSyncCount_);
    host::SetTargetFrameRate(bkTargetFrameRate_);
    if (OnFinishedMethod) OnFinishedMethod();
}

}  // namespace quorvel
