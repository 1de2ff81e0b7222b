// GameFront: the topmost surface, with the data-code banner, the hints on the soft keys and the fades.
#pragma once

#include "framework/app/surface_base.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}  // namespace quorvel

namespace game {

/// It keeps no `app_`, `canvas_`, `effMan_` or `formMan_`: the application, the `Canvas`, the touch-effect manager and
/// the `FormManager` are singletons, which it asks for by their instances where it uses them.
class GameFront : public SurfaceBase {
public:
    /// `In` goes from black to clear.
    enum class Fade { None = 0, In = 1, Out = 2 };

    GameFront();
    /// Made on first use.
    static GameFront& GetInstance();

    /// The fade draws `length` + 1 frames.
    void SetFade(Fade fade, int length);

    /// A tutorial guide points into the main menu, and the right key opens it: the key gets a finger.
    static bool PointsIntoMenu();

    void Draw(Graphics& g) override;
    void OnTouchEvent(TouchEvent& /*e*/) override {}
    bool IsGameSurface() override { return false; }
    void RotateClear() override {}

    Fade fadeMode_ = Fade::None;

private:
    void DrawDataCode(Graphics& g);
    void DrawKeyHints(Graphics& g) const;
    void DrawFade(Graphics& g);

    static inline Ref<GameFront> instance_;

    int fadeFrame_ = 0;
    int fadeLength_ = 0;
    int frame_ = 0;
};

}  // namespace game
