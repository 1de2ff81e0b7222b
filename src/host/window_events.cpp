/*
 * Drains SDL's event queue and sorts what it finds: a quit or a window event changes the returned
 * news or the screen's size, and the rest is translated into input events and pushed. Pointer
 * positions are scaled from window points to screen pixels on the way, so they depend on the size
 * that the last resize set. Events without a translation are dropped.
 */
#include "host/window_events.h"

#include "host/input.h"
#include "host/input_feed.h"
#include "host/sdl_library.h"
#include "host/window.h"

namespace host {
namespace {

using Type = InputEvent::Type;

// Keys that `KeyCodeOf` cannot reach by arithmetic. Keypad 0 is among them because SDL numbers it
// after keypad 9, not before keypad 1.
constexpr std::pair<SDL_Keycode, int> NAMED_KEYS[] = {
    {SDLK_KP_0, key::KEYPAD_0},
    {SDLK_KP_PERIOD, key::KEYPAD_PERIOD},
    {SDLK_KP_DIVIDE, key::KEYPAD_DIVIDE},
    {SDLK_KP_MULTIPLY, key::KEYPAD_MULTIPLY},
    {SDLK_KP_MINUS, key::KEYPAD_MINUS},
    {SDLK_KP_PLUS, key::KEYPAD_PLUS},
    {SDLK_KP_ENTER, key::KEYPAD_ENTER},
    {SDLK_UP, key::UP},
    {SDLK_DOWN, key::DOWN},
    {SDLK_RIGHT, key::RIGHT},
    {SDLK_LEFT, key::LEFT},
    {SDLK_INSERT, key::INSERT},
    {SDLK_HOME, key::HOME},
    {SDLK_END, key::END},
    {SDLK_PAGEUP, key::PAGE_UP},
    {SDLK_PAGEDOWN, key::PAGE_DOWN},
    {SDLK_RSHIFT, key::RIGHT_SHIFT},
    {SDLK_LSHIFT, key::LEFT_SHIFT},
    {SDLK_RCTRL, key::RIGHT_CONTROL},
    {SDLK_LCTRL, key::LEFT_CONTROL},
    {SDLK_RALT, key::RIGHT_ALT},
    {SDLK_LALT, key::LEFT_ALT},
};

// SDL gives a key that types a character that character's code, which passes through unchanged up
// to Delete. Other keys lie far above that and are mapped by range or by table: keypad 3 becomes
// `KEYPAD_0 + 1 + 2`. A key found nowhere becomes `NONE`, and its event is still pushed.
int KeyCodeOf(SDL_Keycode symbol) {
    if (symbol > 0 && symbol <= key::DELETE) return symbol;
    if (symbol >= SDLK_KP_1 && symbol <= SDLK_KP_9) return key::KEYPAD_0 + 1 + (symbol - SDLK_KP_1);
    if (symbol >= SDLK_F1 && symbol <= SDLK_F12) return key::F1 + (symbol - SDLK_F1);
    for (const auto& [named, code] : NAMED_KEYS) {
        if (named == symbol) return code;
    }
    return key::NONE;
}

// On a window 800 points wide with a screen of 1600 pixels, x = 100 becomes 200.
InputEvent PointerEvent(Type type, int x, int y, const Window& window) {
    const Vector2 scale = window.GetPixelsPerPoint();
    return {.type = type, .position = {static_cast<float>(x) * scale.x, static_cast<float>(y) * scale.y}};
}

InputEvent KeyEvent(const SDL_KeyboardEvent& event) {
    return {.type = event.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp,
            .key = KeyCodeOf(event.keysym.sym),
            .repeat = event.repeat != 0,
            .control = (event.keysym.mod & KMOD_CTRL) != 0};
}

std::optional<InputEvent> ToInputEvent(const SDL_Event& event, const Window& window) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return PointerEvent(event.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp, event.button.x,
                                event.button.y, window);
        case SDL_MOUSEMOTION:
            return PointerEvent(Type::PointerMove, event.motion.x, event.motion.y, window);
        case SDL_MOUSEWHEEL:
            // A purely sideways scroll has no vertical part and gives no event.
            if (event.wheel.preciseY == 0.0f) return std::nullopt;
            return InputEvent{.type = Type::Wheel, .notches = event.wheel.preciseY};
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return KeyEvent(event.key);
        case SDL_TEXTINPUT:
            return InputEvent{.type = Type::Text, .text = event.text.text};
        case SDL_TEXTEDITING:
            return InputEvent{.type = Type::Composition, .text = event.edit.text};
        case SDL_TEXTEDITING_EXT: {
            // SDL hands over the long form of composition text as memory that the receiver must
            // free. The guard does so only after the returned event has been built from it.
            const quorvel::Finally release([&] { Sdl().free(event.editExt.text); });
            return InputEvent{.type = Type::Composition, .text = event.editExt.text};
        }
        default:
            return std::nullopt;
    }
}

void HandleWindowEvent(const SDL_WindowEvent& event, Window& window, WindowNews& news) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Done at once rather than after the loop, so that pointer events later in the queue
            // are scaled by the new size.
            window.FitScreen();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            news.minimized = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // The last change in a poll wins: a window minimised and restored between two polls
            // reports false.
            news.minimized = false;
            break;
        default:
            break;
    }
}

}  // namespace

WindowNews PollWindowEvents(Window& window, bool ignoreInput) {
    WindowNews news;
    // Without SDL's video there is no queue to read, and the news stays empty.
    if (Sdl().wasInit(SDL_INIT_VIDEO) == 0) return news;

    SDL_Event event;
    while (Sdl().pollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            news.closeRequested = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event.window, window, news);
        } else if (const std::optional<InputEvent> input = ToInputEvent(event, window); input && !ignoreInput) {
            // `ignoreInput` is tested only after the translation, so composition text that SDL
            // allocated is freed even when the input is dropped.
            PushInput(*input);
        }
    }
    // The window's loss is noticed while SDL reads the display, and ends the game as a close does.
    news.closeRequested |= window.IsLost();
    return news;
}

}  // namespace host
