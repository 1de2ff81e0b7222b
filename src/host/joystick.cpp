#include "host/joystick.h"

#include <SDL.h>

#include <algorithm>
#include <limits>

namespace host {

uint32_t GetJoystickButtons() {
    if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0 && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return 0;
    SDL_JoystickUpdate();
    if (SDL_NumJoysticks() <= 0) return 0;
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(0));
    if (joystick == nullptr) joystick = SDL_JoystickOpen(0);

    uint32_t held = 0;
    const int count = std::min(SDL_JoystickNumButtons(joystick), std::numeric_limits<uint32_t>::digits);
    for (int button = 0; button < count; ++button) {
        if (SDL_JoystickGetButton(joystick, button) != 0) held |= 1u << button;
    }
    return held;
}

}  // namespace host
