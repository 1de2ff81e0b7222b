// GameBanner: the strip that shows the maker's own banners for as long as no advertisement takes its place.
#pragma once

#include <array>
#include <vector>

#include "framework/app/surface_base.h"
#include "framework/base/jrandom.h"
#include "runtime/runtime.h"

namespace quorvel {
class Image;
class JarInflater;
}  // namespace quorvel

namespace game {

using namespace quorvel;

class GameBanner : public SurfaceBase {
public:
    GameBanner();
    /// Made on first use.
    static GameBanner& GetInstance();

    void Draw(Graphics& g) override;
    void OnTouchEvent(TouchEvent& e) override;
    bool IsGameSurface() override { return false; }
    void RotateClear() override {}

    /// On the screen, and not covered by an advertisement.
    bool Visible() const;

    /// Changes to another banner, or to none. It never fails.
    void Load();
    void Unload();

    bool useAdmob_ = true;  ///< The advertisements may be started.

private:
    static constexpr int NO_BANNER = -1;

    void Rotate();
    void DrawBanner(Graphics& g);
    std::vector<int> GetCandidates(const JarInflater& archive) const;

    static inline Ref<GameBanner> instance_;

    Ref<Image> image_;
    int current_ = NO_BANNER;
    int64_t currentBeginTime_ = 0;
    int64_t showBeginTime_;
    JRandom random_;
    String friendBanner_;
};

}  // namespace game
