/*
 * Polls the first joystick through SDL, starting the joystick subsystem when needed, and packs its
 * held buttons into a bit mask.
 */
#include "host/joystick.h"

#include <algorithm>
#include <limits>

#include "host/sdl_library.h"

namespace host {

uint32_t GetJoystickButtons() {
    if (Sdl().wasInit(SDL_INIT_JOYSTICK) == 0 && Sdl().initSubSystem(SDL_INIT_JOYSTICK) != 0) return 0;
    Sdl().joystickUpdate();
    if (Sdl().numJoysticks() <= 0) return 0;
    SDL_Joystick* joystick = Sdl().joystickFromInstanceID(Sdl().joystickGetDeviceInstanceID(0));
    // Opened once; later calls find it by its instance ID.
    if (joystick == nullptr) joystick = Sdl().joystickOpen(0);

    uint32_t held = 0;
    // The mask has room for 32 buttons.
    const int count = std::min(Sdl().joystickNumButtons(joystick), std::numeric_limits<uint32_t>::digits);
    for (int button = 0; button < count; ++button) {
        if (Sdl().joystickGetButton(joystick, button) != 0) held |= 1u << button;
    }
    return held;
}

}  // namespace host
