// SurfaceManager: the game's four surfaces, and their layout on the screen.
#pragma once

#include "framework/app/surface_manager_base.h"
#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}  // namespace quorvel

namespace game {

class GameBanner;
class GameFront;
class GamePad;
class GameView;

class SurfaceManager : public SurfaceManagerBase {
public:
    /// Builds the surfaces, once, and hands them to the canvas.
    static void Setup();
    /// Null before `Setup`.
    static Ref<SurfaceManager> GetInstance() { return instance_; }

    void AdjustSurfaceLayout() override;
    /// The surfaces, then the touch effects.
    void Draw(Graphics& g) override;
    /// Only while the pad's touch-range display is on and a finger is down.
    void DrawComponents(Graphics& g) override;

    void UpdateAdMobView();
    /// In the tall layout the view keeps the proportions of the viewport.
    void SetLayoutMode(bool enable) { layoutMode_ = enable; }
    bool IsLayoutMode() const { return layoutMode_; }

    // In the order of drawing.
    static inline Ref<GameView> view_;
    static inline Ref<GamePad> gpad_;
    static inline Ref<GameBanner> gban_;
    static inline Ref<GameFront> gfront_;

private:
    int PadBand(int screenHeight) const;
    void PlaceView(int canvasWidth, int canvasHeight, int band);

    static inline Ref<SurfaceManager> instance_;

    bool wide_ = false;  ///< At set-up the display's shape was the opposite of the application's orientation.
    bool layoutMode_ = false;
};

}  // namespace game
