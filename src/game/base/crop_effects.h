// The amounts and fireworks that rise above a facility when it hands over its product.
#pragma once

namespace quorvel {
class Graphics;
}

namespace game::app {

// Each takes the facility's cell, the effect's place in map pixels and the amount to show.
void AddEffectSurplus(int xi, int yi, int x, int y, int value);
void AddEffectFuel(int xi, int yi, int x, int y, int value);
void AddEffectNitro(int xi, int yi, int x, int y, int value);
void AddEffectPoint(int xi, int yi, int x, int y, int value);
void AddEffectFireWorks(int xi, int yi, int x, int y, int value);

/// Ages every effect by a frame and drops those that have run out.
void UpdateEffect();

/// `scale` is in percent.
void DrawEffect(quorvel::Graphics& g, int camX, int camY, int scale);

}  // namespace game::app
