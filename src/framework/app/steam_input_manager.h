// SteamInputManager: the desktop edition's seam for game controllers, and its three on-screen buttons.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

class Graphics;
class Image;
class TouchOption;

namespace SteamInputManager {

inline constexpr const char* PREF_THANKS = "@STEAM_THANKS";
inline constexpr int THANKS_UNREAD = -1;
inline constexpr int THANKS_NOT_GIVEN = 0;
inline constexpr int THANKS_GIVEN = 1;

/// Whether the player has followed the review button.
inline int steamThanksState_ = THANKS_UNREAD;
/// When an on-screen button was last pressed, in ms of the clock.
inline int64_t downButtonTime_ = 0;

/// One control of a controller; as a condition, its state.
class Button : public Object {
public:
    explicit Button(const char* name) : Name(name) {}

    virtual void Update();
    virtual Ref<Image> GetImage() const { return nullptr; }

    /// Takes the pulse.
    bool Pulse() { return std::exchange(pulse_, false); }
    void SetPulse(bool pulse) { pulse_ = pulse; }
    explicit operator bool() const { return State; }

    /// Turns a glyph dark when all that is visible of it is light.
    static void CreateVisibility(Image& img);

protected:
    bool pulse_ = false;
    Ref<Image> image_;
    String file_;  ///< The file of the glyph; no controller sets it on this edition.

public:
    const char* const Name;
    float X = 0;
    float Y = 0;
    bool State = false;
};

class DigialButton : public Button {
public:
    using Button::Button;
    bool Check() const { return false; }
    Ref<Image> GetImage() const override { return image_; }
};

class AnalogButton : public Button {
public:
    using Button::Button;
    bool Check() const { return false; }
    Ref<Image> GetImage() const override { return image_; }
};

namespace Buttons {
inline DigialButton Up("Up");
inline DigialButton Down("Down");
inline DigialButton Left("Left");
inline DigialButton Right("Right");
inline DigialButton SoftL("L");
inline DigialButton SoftR("R");
inline DigialButton TriggerL("TriggerL");
inline DigialButton TriggerR("TriggerR");
inline DigialButton Start("Start");
inline DigialButton Option("Option");
inline DigialButton Select("A");
inline DigialButton Back("B");
inline DigialButton X("X");
inline DigialButton Y("Y");
inline AnalogButton StickL("StickL");
inline AnalogButton StickR("StickR");
}  // namespace Buttons

// This edition never has a controller, so these have nothing to do or to report, and the controller's state below
// keeps its first values.
inline bool initialized_ = false;
inline int64_t vibrationStopTime_ = 0;
inline Ref<Image> dpadImage_;
inline int isSteamDeck_ = -1;
inline std::vector<std::reference_wrapper<Button>> buttons_;

inline void Update() {}
inline void ShowBindingPanel() {}
inline void Vibrator(int64_t /*ms*/) {}
inline void StartVibration() {}
inline void StopVibration() {}
inline void Dipose() {}
inline bool HasController() {
    return false;
}
inline bool IsSteamDeck() {
    return false;
}
inline Ref<Image> GetDPadImage() {
    return dpadImage_;
}

/// The image that holds the right-click glyph, whatever the button.
Ref<Image> GetMouseButtonImage(int button);

/// The caller's way of registering a touch area.
using AddTouchDelegate =
    std::function<void(Graphics& g, int id, int x, int y, int width, int height, int value, Ref<TouchOption> option)>;

// The on-screen buttons, which draw only on the desktop platform.

/// Opens the controller settings.
void DrawButton(Graphics& g, int x, int y, int id, const AddTouchDelegate& addTouch);
/// Opens the page that maps the keys.
void DrawKeyboardButton(Graphics& g, int x, int y, int id, const AddTouchDelegate& addTouch);
/// Opens the store's page, once. `button` is the joystick index bound to it, or -1.
void DrawReviewButton(Graphics& g, int x, int y, float scale, int anchor, int id, const AddTouchDelegate& addTouch,
                      int button = -1);
void DrawReviewButton(Graphics& g, int x, int y, int anchor, int id, const AddTouchDelegate& addTouch, int button = -1);

}  // namespace SteamInputManager
}  // namespace quorvel
