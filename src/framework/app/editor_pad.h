// EditorPad: a developer's joystick that stands in for keys inside the editor.
#pragma once

#include <array>
#include <bitset>

#include "runtime/runtime.h"

namespace quorvel {

/// Each field is the number of a joystick button, or null.
class EditorPad {
public:
    /// Reads "tessel_joystick.ini" in the user's local application-data folder, if it is there.
    void Load();
    /// Lines such as "A = 1", whose buttons count from 1.
    void Parse(const String& text);

    /// Reads the joystick; run once per key decision.
    void Poll();
    /// The button that stands for a row of the key table, by the code that the row reports.
    String GetButtonOfRow(int keyCode) const;

    // Held, pressed and released; false for a null or empty name.
    bool GetKey(const String& name) const { return Holds(held_, name); }
    bool GetKeyDown(const String& name) const { return Holds(held_ & ~heldBefore_, name); }
    bool GetKeyUp(const String& name) const { return Holds(heldBefore_ & ~held_, name); }

    String Up;
    String Right;
    String Down;
    String Left;
    String A;
    String B;
    String L;
    String R;
    String Num0;
    String Num1;
    String Num2;
    String Num3;
    String Num4;
    String Num5;
    String Num6;
    String Num7;
    String Num8;
    String Num9;
    String Mode;

private:
    using Buttons = std::bitset<20>;

    static bool Holds(const Buttons& buttons, const String& name);
    String* FindEntry(const String& name);
    /// `Num0` to `Num9`, by digit.
    std::array<String*, 10> Nums();
    std::array<const String*, 10> Nums() const;

    Buttons held_;
    Buttons heldBefore_;
};

}  // namespace quorvel
