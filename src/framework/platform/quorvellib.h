// The framework's own resource package.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class Graphics;
class ResourceManager;
class Seb;

namespace Quorvellib {

/// Null when the package could not be loaded.
inline Ref<ResourceManager> resource;
/// Drawing a button glyph tells the current form that the button is on show.
inline bool AutoCancelJoystick = true;

Ref<Seb> Splash();
Ref<Seb> SteamBg();

inline constexpr int SAFEAREA_BG = 8;

Ref<Seb> IPhoneX();
Ref<Seb> ButtonGamePad();
Ref<Seb> ButtonKeyboard();
Ref<Seb> ButtonReview();
Ref<Seb> RightClick();

void DrawButtons(Graphics& g, int x, int y, int buttonFrame, int layer, bool autoKeyReverse, bool force = false);
void DrawPrivacyPolicy(Graphics& g, int x, int y, int anchor);
void DrawNewText(Graphics& g, float x, float y, int frame, float scale);
void DrawCurrencyPolicy(Graphics& g, int x, int y, int style, int anchor);
void DrawTouchEffect(Graphics& g, float x, float y, int frame, int maxFrame);

}  // namespace Quorvellib

}  // namespace quorvel
