/*
 * Keeps the open overlays in the order they were added and switches SDL's text input on and off.
 * The newest modal overlay is the one that input events go to.
 */
#include "host/overlay.h"

#include "host/input_feed.h"
#include "host/overlay_stack.h"
#include "host/screen.h"
#include "host/sdl_library.h"

namespace host {

using namespace quorvel;

namespace {

std::vector<Ref<Overlay>> overlays;
bool textInputOn = false;

bool HasVideo() {
    return Sdl().wasInit(SDL_INIT_VIDEO) != 0;
}

/// Tells the input method where to put its candidates.
void PlaceInputMethod(const PixelRect& field) {
    SDL_Window* window = Sdl().glGetCurrentWindow();
    if (window == nullptr) return;
    int width = 0;
    int height = 0;
    Sdl().getWindowSize(window, &width, &height);
    // Scales from screen pixels to window points: on a screen 960 wide in a window 480 wide, x 100
    // becomes 50. Multiplying first keeps the integer division from losing the fraction early.
    const SDL_Rect inPoints{field.x * width / GetScreenWidth(), field.y * height / GetScreenHeight(),
                            field.width * width / GetScreenWidth(), field.height * height / GetScreenHeight()};
    Sdl().setTextInputRect(&inPoints);
}

}  // namespace

void AddOverlay(Ref<Overlay> overlay) {
    // The key-up events will go to the overlay, so keys held now would otherwise stay down for the
    // game.
    if (overlay->IsModal()) ReleaseAllInput();
    overlays.push_back(std::move(overlay));
}

void RemoveOverlay(const Overlay& overlay) {
    std::erase_if(overlays, [&](const Ref<Overlay>& open) { return open == &overlay; });
}

void RemoveAllOverlays() {
    overlays.clear();
    SetTextInputArea(std::nullopt);
}

std::vector<Ref<Overlay>> GetOverlays() {
    return overlays;
}

Ref<Overlay> GetModalOverlay() {
    for (auto overlay = overlays.rbegin(); overlay != overlays.rend(); ++overlay) {
        if ((*overlay)->IsModal()) return *overlay;
    }
    return nullptr;
}

void SetTextInputArea(std::optional<PixelRect> field) {
    // Recorded even without video, so that IsTextInputOn also answers in a headless run.
    const bool wasOn = std::exchange(textInputOn, field.has_value());
    if (!HasVideo()) return;
    if (field) PlaceInputMethod(*field);
    if (textInputOn && !wasOn) Sdl().startTextInput();
    if (!textInputOn && wasOn) Sdl().stopTextInput();
}

bool IsTextInputOn() {
    return textInputOn;
}

String GetClipboardText() {
    if (!HasVideo()) return "";
    char* text = Sdl().getClipboardText();
    // SDL owns the allocator of this text; the returned String is built before the release runs.
    const Finally release([&] { Sdl().free(text); });
    return text != nullptr ? text : "";
}

}  // namespace host
