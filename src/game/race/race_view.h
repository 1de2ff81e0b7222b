// What the parts of the race screen's drawing share.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {
class Graphics;
}

namespace game {

class RaceForm;

/// The size of the whole game view, in its own pixels.
int GetViewWidth();
int GetViewHeight();

/// Fills the whole game view with black of this opacity.
void DarkenView(Graphics& g, int alpha);

/// Stretches the off-screen picture of the circuit over the map's rectangle, but for `cut` pixels at the bottom.
void DrawCircuitPicture(Graphics& g, const RaceForm& form, int cut);

/// The side view that takes the place of the map and the HUD during fast-forward.
void DrawSkipView(Graphics& g, RaceForm& form);

/// How many segments of the speed meter a speed lights; the slower ones stand for less.
int GetSpeedSegments(int kph);

/// The buttons of the control panel; also the values of their touch areas.
enum PanelButton { PANEL_NITRO, PANEL_BRAKE, PANEL_KERS, PANEL_AURA, PANEL_BUTTONS };

}  // namespace game
