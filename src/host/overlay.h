// Overlays: what the device itself shows above the application, such as dialogs, text entry and toasts.
#pragma once

#include <functional>
#include <optional>

#include "host/draw_types.h"
#include "runtime/runtime.h"

namespace host {

/// One thing that the player, or a script, did.
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, Wheel, KeyDown, KeyUp, Text, Composition };

    Type type = Type::PointerMove;
    /// Pointer events: in screen pixels, y from the top.
    Vector2 position{};
    /// Wheel: notches away from the player.
    float notches = 0.0f;
    /// Key events: a code of `host::key`, whether the key repeats by itself, and whether Control is held.
    int key = 0;
    bool repeat = false;
    bool control = false;
    /// Text: what was typed. Composition: what the input method has not committed yet.
    quorvel::String text{};
};

class Overlay : public quorvel::Object {
public:
    /// The topmost modal overlay gets all input. What is held when it opens or closes reads as up for the application.
    virtual bool IsModal() const { return true; }
    virtual void OnInput(const InputEvent& /*event*/) {}
    /// Draws on the screen, once per frame, and reports its texts to the probe. It may remove the overlay.
    virtual void Draw() = 0;
};

/// Later overlays lie above earlier ones.
void AddOverlay(quorvel::Ref<Overlay> overlay);
void RemoveOverlay(const Overlay& overlay);

/// Blocks the UI thread in frames that show the overlays over the application's last picture and call no behaviour.
/// UI tasks and the script go on. Returns true when `done` does, false when the run is ending instead.
bool RunOverlayLoop(const std::function<bool()>& done);

/// Turns typed text and the input method on, for a field at that place (y from the top), or off.
void SetTextInputArea(std::optional<PixelRect> field);

quorvel::String GetClipboardText();

}  // namespace host
