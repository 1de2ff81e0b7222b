// What the code that moves particles and the code that draws them both know of a particle's record.
#pragma once

#include "game/base/particles.h"

namespace quorvel {
class Seb;
}

namespace game::app::particle {

// The elements that follow `EFF3DP_FRAME`. What the first of them means depends on the kind.
inline constexpr int VX = EFF3DP_ARG;
inline constexpr int WAIT = EFF3DP_ARG;
inline constexpr int DEPTH = EFF3DP_ARG;
inline constexpr int CHARA = EFF3DP_ARG;
inline constexpr int VY = 6;
inline constexpr int VH = 7;
inline constexpr int DIR = 8;
inline constexpr int TIRE = 8;
inline constexpr int INDEX = 9;
inline constexpr int RECORD_SIZE = 10;

/// Most kinds keep positions and velocities in this many parts of a pixel.
inline constexpr int SUBPIXELS = 100;

// The lives, in ticks, of the kinds that do not end with their animation.
inline constexpr int TIRE_LIFE = 12;
inline constexpr int DRIFT_SMOKE_LIFE = 18;
inline constexpr int NITRO_BOOST_LIFE = 6;

struct Animation {
    int package;  ///< `GOBJTYPE_RACE`, `GOBJTYPE_GAME` or `GOBJTYPE_COM`.
    int seb;
    int ticksPerFrame;

    Seb& GetSeb() const;
};

/// What a kind of particle plays. Drift smoke and nitro flames pick their own pictures.
Animation GetAnimation(int kind);

constexpr bool IsSplash(int kind) {
    return kind >= EFF3D_SPLASH_WATER && kind <= EFF3D_SPLASH_SANDGRAIN;
}

}  // namespace game::app::particle
