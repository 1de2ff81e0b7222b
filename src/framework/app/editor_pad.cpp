/*
 * Maps joystick buttons to keys by way of a small settings file. Load passes the file's text to
 * Parse, which stores button numbers, counted from 0, as strings in the public fields.
 * GetButtonOfRow picks the field for a key code, and its string goes to GetKey, GetKeyDown or
 * GetKeyUp, which test it against the two button snapshots that Poll keeps.
 */
#include "framework/app/editor_pad.h"

#include <charconv>

#include "host/files.h"
#include "host/input.h"
#include "host/joystick.h"

namespace quorvel {
namespace {

namespace key = host::key;

/// A decimal integer, with a sign of either kind.
std::optional<int> ParseNumber(const String& text) {
    const std::string digits = text.Utf8();
    const char* begin = digits.data();
    const char* end = begin + digits.size();
    // from_chars takes a minus but no plus, so a plus is skipped here. "+-5" keeps its plus and so
    // fails, where skipping it would give -5.
    if (digits.starts_with('+') && !digits.starts_with("+-")) begin++;
    int number = 0;
    const std::from_chars_result result = std::from_chars(begin, end, number);
    return result.ec == std::errc() && result.ptr == end ? std::optional(number) : std::nullopt;
}

}  // namespace

void EditorPad::Load() {
    const std::optional<std::string> folder = host::GetLocalAppDataFolder();
    if (!folder) return;
    if (const auto file = host::ReadFile(*folder + "/tessel_joystick.ini")) {
        Parse(std::string(file->begin(), file->end()));
    }
}

void EditorPad::Parse(const String& text) {
    for (const String& line : text.Split(u'\n')) {
        const Array<String> parts = line.Split(u'=');
        if (parts.Length() < 2) continue;
        String* entry = FindEntry(parts[0].Trim());
        const String value = parts[1].Trim();
        const std::optional<int> number = ParseNumber(value);
        // A number of 0 names no button, as the file counts from 1, so the line is skipped and the
        // field keeps its value.
        if (entry == nullptr || value.IsNullOrEmpty() || number == 0) continue;
        *entry = number ? String::Of(*number - 1) : value;
    }
}

String* EditorPad::FindEntry(const String& name) {
    const std::pair<const char*, String*> entries[] = {{"Up", &Up},     {"Right", &Right}, {"Down", &Down},
                                                       {"Left", &Left}, {"A", &A},         {"B", &B},
                                                       {"L", &L},       {"R", &R},         {"Mode", &Mode}};
    for (const auto& [entryName, entry] : entries) {
        if (name == entryName) return entry;
    }
    const std::array<String*, 10> nums = Nums();
    for (int digit = 0; digit < std::ssize(nums); ++digit) {
        if (name == Concat("Num", digit)) return At(nums, digit);
    }
    return nullptr;
}

std::array<String*, 10> EditorPad::Nums() {
    return {&Num0, &Num1, &Num2, &Num3, &Num4, &Num5, &Num6, &Num7, &Num8, &Num9};
}

std::array<const String*, 10> EditorPad::Nums() const {
    return {&Num0, &Num1, &Num2, &Num3, &Num4, &Num5, &Num6, &Num7, &Num8, &Num9};
}

void EditorPad::Poll() {
    // Presses and releases are differences between these two snapshots, so each lasts until the
    // next Poll; a second call within one key decision would lose them.
    heldBefore_ = std::exchange(held_, host::GetJoystickButtons());
}

bool EditorPad::Holds(const Buttons& buttons, const String& name) {
    const std::optional<int> button = ParseNumber(name);
    // The range test must come first, since operator[] of a bitset does not check its index.
    return button && *button >= 0 && *button < std::ssize(buttons) && buttons[*button];
}

String EditorPad::GetButtonOfRow(int keyCode) const {
    const std::array<const String*, 10> nums = Nums();
    // Relies on the keypad codes running on from KEYPAD_0 in digit order: KEYPAD_0 + 3 gives Num3.
    if (keyCode >= key::KEYPAD_0 && keyCode < key::KEYPAD_0 + std::ssize(nums))
        return *At(nums, keyCode - key::KEYPAD_0);
    switch (keyCode) {
        case key::KEYPAD_ENTER:
            return A;
        case key::BACKSPACE:
            return B;
        case 'z':
        case key::LEFT_SHIFT:
        case key::LEFT_CONTROL:
            return L;
        case 'x':
        case key::RIGHT_SHIFT:
        case key::RIGHT_CONTROL:
            return R;
        case key::UP:
            return Up;
        case key::DOWN:
            return Down;
        case key::RIGHT:
            return Right;
        case key::LEFT:
            return Left;
        default:
            return nullptr;
    }
}

}  // namespace quorvel
