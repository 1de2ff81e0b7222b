// Joystick: key checks by controller button, and the button hints drawn next to screen elements.
#pragma once

#include <optional>
#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

class FormBase;
class Graphics;

namespace Joystick {

/// The values are joystick indexes.
enum class Buttons { None = -1, A = 0, B = 1, X = 2, Y = 3, L = 6, R = 7, ZL = 8, ZR = 9 };

inline constexpr const char* ONCEBUTTON_PREF_KEY = "@ONCE_BUTTONS2";

/// Forms assign their cancel buttons from the hints that they register.
inline bool AutoDisplayAssign = false;

/// A hint that shows until the player has seen it on a main window.
struct OnceButton {
    Buttons button_ = Buttons::None;
    String key_;  ///< The form's class name, "_" and the caller's key.
    bool visible_ = true;
    /// Empty until the hint is first drawn on a form; a form that has gone since counts as closed.
    std::optional<Weak<FormBase>> form_;
    int lastDrawFrame_ = 0;
};

bool CheckKeyPulse(Buttons button);
bool CheckKeyState(Buttons button);
bool CheckKeyRepeat(Buttons button);

/// Whether hints are drawn now.
bool IsShown();
void ShowButton(Graphics& g, Buttons button, float x, float y, int scaleRatio = 100);
/// Registers the hint for the overlay that is drawn after the screen.
void ShowFadeButton(Graphics& g, Buttons button, float x, float y, int registerID, int scaleRatio = 100);
void ShowOnceButton(Graphics& g, Buttons button, float x, float y, const String& key, int scaleRatio = 100);
/// ZL and ZR on either side of something `width` wide.
void ShowOnceButtonZLZR(Graphics& g, float x, float y, float width, const String& key, int scaleRatio = 100);

/// Read from the preferences on first use.
std::vector<OnceButton>& GetOnceButtons();
/// The entries of a stored text; malformed lines are skipped.
std::vector<OnceButton> ParseOnceButtons(const String& text);
void SaveOnceButtons();
/// Run at the start of each draw: hides for good what has been seen.
void UpdateOnceButtons();
void ResetOnceButtons();

}  // namespace Joystick
}  // namespace quorvel
