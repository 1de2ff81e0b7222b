// GameBanner: the strip under the game that shows the maker's own banner.
#pragma once

#include "framework/app/surface_base.h"

namespace game {

class GameBanner : public SurfaceBase {
public:
    /// Made on first use.
    static GameBanner& GetInstance();

    void Draw(Graphics& g) override;
    void OnTouchEvent(TouchEvent& e) override;
    bool IsGameSurface() override { return false; }
    void RotateClear() override {}
};

}  // namespace game
