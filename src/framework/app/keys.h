// The framework's key codes and the numbering of a controller's controls.
#pragma once

#include <array>
#include <utility>

namespace quorvel {

/// `Canvas` offers these as its own: `Canvas::KEY_SELECT`.
struct KeyConstants {
    // Key ids are bit positions: each must be unique and lie in 0 to 31, because the masks below
    // shift an int by them. A digit's id is the digit itself, and 14 and 15 are not assigned.
    static constexpr int KEYID_0 = 0;
    static constexpr int KEYID_1 = 1;
    static constexpr int KEYID_2 = 2;
    static constexpr int KEYID_3 = 3;
    static constexpr int KEYID_4 = 4;
    static constexpr int KEYID_5 = 5;
    static constexpr int KEYID_6 = 6;
    static constexpr int KEYID_7 = 7;
    static constexpr int KEYID_8 = 8;
    static constexpr int KEYID_9 = 9;
    static constexpr int KEYID_ASTERISK = 10;
    static constexpr int KEYID_POUND = 11;
    // These two ids mark a gamepad code. With a mark set, the low bits that otherwise mean digit
    // keys select a control, so the ids 0 to 9 have two readings.
    static constexpr int KEYID_GAMEPAD1 = 12;
    static constexpr int KEYID_GAMEPAD2 = 13;
    // The four directions are consecutive and run left, up, right, down, as the joystick indexes
    // 12 to 15 do, so a direction's key id is its joystick index plus 4.
    static constexpr int KEYID_LEFT = 16;
    static constexpr int KEYID_UP = 17;
    static constexpr int KEYID_RIGHT = 18;
    static constexpr int KEYID_DOWN = 19;
    static constexpr int KEYID_SELECT = 20;
    static constexpr int KEYID_SOFT1 = 21;
    static constexpr int KEYID_SOFT2 = 22;
    static constexpr int KEYID_SOFT3 = 23;
    static constexpr int KEYID_SOFT4 = 24;
    static constexpr int KEYID_USER1 = 25;
    static constexpr int KEYID_USER2 = 26;
    static constexpr int KEYID_USER3 = 27;
    static constexpr int KEYID_USER4 = 28;
    static constexpr int KEYID_USER5 = 29;
    static constexpr int KEYID_USER6 = 30;
    // The highest bit of an int: a further id above it would not fit.
    static constexpr int KEYID_B_BACK = 31;

    // A plain key code is the bit of its key id.
    static constexpr int KEY_0 = 1 << KEYID_0;
    static constexpr int KEY_1 = 1 << KEYID_1;
    static constexpr int KEY_2 = 1 << KEYID_2;
    static constexpr int KEY_3 = 1 << KEYID_3;
    static constexpr int KEY_4 = 1 << KEYID_4;
    static constexpr int KEY_5 = 1 << KEYID_5;
    static constexpr int KEY_6 = 1 << KEYID_6;
    static constexpr int KEY_7 = 1 << KEYID_7;
    static constexpr int KEY_8 = 1 << KEYID_8;
    static constexpr int KEY_9 = 1 << KEYID_9;
    static constexpr int KEY_ASTERISK = 1 << KEYID_ASTERISK;
    static constexpr int KEY_POUND = 1 << KEYID_POUND;
    static constexpr int KEY_GAMEPAD1 = 1 << KEYID_GAMEPAD1;
    static constexpr int KEY_GAMEPAD2 = 1 << KEYID_GAMEPAD2;
    static constexpr int KEY_LEFT = 1 << KEYID_LEFT;
    static constexpr int KEY_UP = 1 << KEYID_UP;
    static constexpr int KEY_RIGHT = 1 << KEYID_RIGHT;
    static constexpr int KEY_DOWN = 1 << KEYID_DOWN;
    static constexpr int KEY_SELECT = 1 << KEYID_SELECT;
    // Keypad::DecideKeyState removes this key and KEY_SOFT2 from the held keys after each step, so
    // without a new write from the canvas they read as held for one step only.
    static constexpr int KEY_SOFT1 = 1 << KEYID_SOFT1;
    static constexpr int KEY_SOFT2 = 1 << KEYID_SOFT2;
    static constexpr int KEY_SOFT3 = 1 << KEYID_SOFT3;
    static constexpr int KEY_SOFT4 = 1 << KEYID_SOFT4;
    static constexpr int KEY_USER1 = 1 << KEYID_USER1;
    static constexpr int KEY_USER2 = 1 << KEYID_USER2;
    static constexpr int KEY_USER3 = 1 << KEYID_USER3;
    static constexpr int KEY_USER4 = 1 << KEYID_USER4;
    static constexpr int KEY_USER5 = 1 << KEYID_USER5;
    static constexpr int KEY_USER6 = 1 << KEYID_USER6;
    // This is the sign bit, so the value is negative, and a masked state must be compared with !=
    // 0 and not with > 0.
    static constexpr int KEY_B_BACK = 1 << KEYID_B_BACK;

    // All bits are set in -1, so compare a key with it before using the key as a mask: -1 & state
    // is non-zero for any held key.
    static constexpr int KEY_NONE = -1;
    /// No mask, but the name of the one-shot back-key event.
    static constexpr int KEY_BACK = 32769;

    // A gamepad code is a gamepad mark and one low bit.
    static constexpr int KEY_GAMEPAD = KEY_GAMEPAD1 | KEY_GAMEPAD2;
    // Shift binds tighter than |, so this is 4096 | 1 = 4097. The low bit is that of KEY_0, and
    // the mark is shared by the codes down to KEY_MINUS, so only a comparison of the whole code
    // tells one control from another.
    static constexpr int KEY_A = KEY_GAMEPAD1 | 1 << 0;
    static constexpr int KEY_B = KEY_GAMEPAD1 | 1 << 1;
    static constexpr int KEY_X = KEY_GAMEPAD1 | 1 << 2;
    static constexpr int KEY_Y = KEY_GAMEPAD1 | 1 << 3;
    // From here to KEY_MINUS the shift is the joystick index minus 2, as 6 becomes 4: the indexes
    // 4 and 5, the stick buttons, have no key code.
    static constexpr int KEY_L = KEY_GAMEPAD1 | 1 << 4;
    static constexpr int KEY_R = KEY_GAMEPAD1 | 1 << 5;
    static constexpr int KEY_ZL = KEY_GAMEPAD1 | 1 << 6;
    static constexpr int KEY_ZR = KEY_GAMEPAD1 | 1 << 7;
    static constexpr int KEY_PLUS = KEY_GAMEPAD1 | 1 << 8;
    static constexpr int KEY_MINUS = KEY_GAMEPAD1 | 1 << 9;
    // The second mark lets the low bits start over: this is 8192 | 1 = 8193, where KEY_A is 4097.
    // The order is left, right, up, down, unlike that of the joystick indexes, so no fixed offset
    // converts one into the other.
    static constexpr int KEY_LSTICK_LEFT = KEY_GAMEPAD2 | 1 << 0;
    static constexpr int KEY_LSTICK_RIGHT = KEY_GAMEPAD2 | 1 << 1;
    static constexpr int KEY_LSTICK_UP = KEY_GAMEPAD2 | 1 << 2;
    static constexpr int KEY_LSTICK_DOWN = KEY_GAMEPAD2 | 1 << 3;
    static constexpr int KEY_RSTICK_LEFT = KEY_GAMEPAD2 | 1 << 4;
    static constexpr int KEY_RSTICK_RIGHT = KEY_GAMEPAD2 | 1 << 5;
    static constexpr int KEY_RSTICK_UP = KEY_GAMEPAD2 | 1 << 6;
    static constexpr int KEY_RSTICK_DOWN = KEY_GAMEPAD2 | 1 << 7;

    // The indexes number controls and are not masks. The enum Joystick::Buttons repeats the values
    // 0 to 3 and 6 to 9 as literals, so a change here must be made there too.
    static constexpr int JOYSTICK_INDEX_A = 0;
    static constexpr int JOYSTICK_INDEX_B = 1;
    static constexpr int JOYSTICK_INDEX_X = 2;
    static constexpr int JOYSTICK_INDEX_Y = 3;
    static constexpr int JOYSTICK_INDEX_StickL = 4;
    static constexpr int JOYSTICK_INDEX_StickR = 5;
    static constexpr int JOYSTICK_INDEX_L = 6;
    static constexpr int JOYSTICK_INDEX_R = 7;
    static constexpr int JOYSTICK_INDEX_ZL = 8;
    static constexpr int JOYSTICK_INDEX_ZR = 9;
    static constexpr int JOYSTICK_INDEX_Plus = 10;
    static constexpr int JOYSTICK_INDEX_Minus = 11;
    static constexpr int JOYSTICK_INDEX_Left = 12;
    static constexpr int JOYSTICK_INDEX_Up = 13;
    static constexpr int JOYSTICK_INDEX_Right = 14;
    static constexpr int JOYSTICK_INDEX_Down = 15;
    // Both sticks repeat the order left, up, right, down of the indexes 12 to 15: adding 4 leads
    // to the left stick and adding 8 to the right one.
    static constexpr int JOYSTICK_INDEX_StickLLeft = 16;
    static constexpr int JOYSTICK_INDEX_StickLUp = 17;
    static constexpr int JOYSTICK_INDEX_StickLRight = 18;
    static constexpr int JOYSTICK_INDEX_StickLDown = 19;
    static constexpr int JOYSTICK_INDEX_StickRLeft = 20;
    static constexpr int JOYSTICK_INDEX_StickRUp = 21;
    static constexpr int JOYSTICK_INDEX_StickRRight = 22;
    static constexpr int JOYSTICK_INDEX_StickRDown = 23;
    // One past the last control that has a row in the table below. The rows stand in index order,
    // so a new control needs its row in the same place.
    static constexpr int JOYSTICK_INDEX_MAX = 24;
    /// For the controls 0 to 23, the control of a gamepad input layer, and for a direction also the direction. No
    /// build here reads a gamepad through such a layer, so nothing looks them up.
    static constexpr std::array<std::pair<const char*, const char*>, JOYSTICK_INDEX_MAX> JOYSTICK_INPUTSYSTEM_CODE = {{
        {"aButton", nullptr},
        {"bButton", nullptr},
        {"xButton", nullptr},
        {"yButton", nullptr},
        {"leftStickButton", nullptr},
        {"rightStickButton", nullptr},
        {"leftShoulder", nullptr},
        {"rightShoulder", nullptr},
        {"leftTrigger", nullptr},
        {"rightTrigger", nullptr},
        {"startButton", nullptr},
        {"selectButton", nullptr},
        {"dpad", "left"},
        {"dpad", "up"},
        {"dpad", "right"},
        {"dpad", "down"},
        {"leftStick", "left"},
        {"leftStick", "up"},
        {"leftStick", "right"},
        {"leftStick", "down"},
        {"rightStick", "left"},
        {"rightStick", "up"},
        {"rightStick", "right"},
        {"rightStick", "down"},
    }};

    // Further controls, which only have glyphs.
    static constexpr int JOYSTICK_INDEX_LeftSL = 24;
    static constexpr int JOYSTICK_INDEX_LeftSR = 25;
    static constexpr int JOYSTICK_INDEX_RightSL = 26;
    static constexpr int JOYSTICK_INDEX_RightSR = 27;
    static constexpr int JOYSTICK_INDEX_Dpad = 28;
    static constexpr int JOYSTICK_INDEX_Lanalog = 29;
    static constexpr int JOYSTICK_INDEX_Ranalog = 30;
    static constexpr int JOYSTICK_INDEX_Home = 31;
    // From 32 on come three groups of four with the same suffix order: N, ALL, UD, LR. The first
    // index of a group plus 0 to 3 gives the variant, so LanalogUD is 36 + 2 = 38.
    static constexpr int JOYSTICK_INDEX_DpadN = 32;
    static constexpr int JOYSTICK_INDEX_DpadALL = 33;
    static constexpr int JOYSTICK_INDEX_DpadUD = 34;
    static constexpr int JOYSTICK_INDEX_DpadLR = 35;
    static constexpr int JOYSTICK_INDEX_LanalogN = 36;
    static constexpr int JOYSTICK_INDEX_LanalogALL = 37;
    static constexpr int JOYSTICK_INDEX_LanalogUD = 38;
    static constexpr int JOYSTICK_INDEX_LanalogLR = 39;
    static constexpr int JOYSTICK_INDEX_RanalogN = 40;
    static constexpr int JOYSTICK_INDEX_RanalogALL = 41;
    static constexpr int JOYSTICK_INDEX_RanalogUD = 42;
    static constexpr int JOYSTICK_INDEX_RanalogLR = 43;
};

/// The key codes as an enumeration; it converts to the int that every key operation takes.
struct Keys {
    // The enum is unscoped so that its values convert to int without a cast, and the struct around
    // it keeps short names such as Up out of the namespace. Combining two with | gives an int: A |
    // B is 4097 | 4098 = 4099.
    enum : int {
        None = KeyConstants::KEY_NONE,
        // 32769 is 32768 + 1, so its bits overlap KEY_0; the pulse checks of Keypad therefore
        // compare a key with it before they apply the key as a mask.
        Back = KeyConstants::KEY_BACK,
        Num0 = KeyConstants::KEY_0,
        Num1 = KeyConstants::KEY_1,
        Num2 = KeyConstants::KEY_2,
        Num3 = KeyConstants::KEY_3,
        Num4 = KeyConstants::KEY_4,
        Num5 = KeyConstants::KEY_5,
        Num6 = KeyConstants::KEY_6,
        Num7 = KeyConstants::KEY_7,
        Num8 = KeyConstants::KEY_8,
        Num9 = KeyConstants::KEY_9,
        Asterisk = KeyConstants::KEY_ASTERISK,
        Pound = KeyConstants::KEY_POUND,
        Left = KeyConstants::KEY_LEFT,
        Up = KeyConstants::KEY_UP,
        Right = KeyConstants::KEY_RIGHT,
        Down = KeyConstants::KEY_DOWN,
        Select = KeyConstants::KEY_SELECT,
        Soft1 = KeyConstants::KEY_SOFT1,
        Soft2 = KeyConstants::KEY_SOFT2,
        Soft3 = KeyConstants::KEY_SOFT3,
        Soft4 = KeyConstants::KEY_SOFT4,
        User1 = KeyConstants::KEY_USER1,
        User2 = KeyConstants::KEY_USER2,
        User3 = KeyConstants::KEY_USER3,
        User4 = KeyConstants::KEY_USER4,
        User5 = KeyConstants::KEY_USER5,
        User6 = KeyConstants::KEY_USER6,
        BBack = KeyConstants::KEY_B_BACK,
        A = KeyConstants::KEY_A,
        B = KeyConstants::KEY_B,
        X = KeyConstants::KEY_X,
        Y = KeyConstants::KEY_Y,
        L = KeyConstants::KEY_L,
        R = KeyConstants::KEY_R,
        ZL = KeyConstants::KEY_ZL,
        ZR = KeyConstants::KEY_ZR,
        Plus = KeyConstants::KEY_PLUS,
        Minus = KeyConstants::KEY_MINUS,
        LStickLeft = KeyConstants::KEY_LSTICK_LEFT,
        LStickRight = KeyConstants::KEY_LSTICK_RIGHT,
        LStickUp = KeyConstants::KEY_LSTICK_UP,
        LStickDown = KeyConstants::KEY_LSTICK_DOWN,
        RStickLeft = KeyConstants::KEY_RSTICK_LEFT,
        RStickRight = KeyConstants::KEY_RSTICK_RIGHT,
        RStickUp = KeyConstants::KEY_RSTICK_UP,
        RStickDown = KeyConstants::KEY_RSTICK_DOWN,
    };
};

}  // namespace quorvel
