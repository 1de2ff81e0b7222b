// MainPanel: the text-entry panel with a length limit and forbidden characters.
#pragma once

#include <functional>

#include "framework/platform/fep_panel.h"

namespace quorvel {

class Canvas;

class TextBox {
public:
    // Input modes.
    static constexpr int NUMBER = 0;
    static constexpr int ALPHA = 1;
    static constexpr int KANA = 2;
};

class MainPanel : public FepPanel {
public:
    /// Receives the text, or null when the player went back.
    using OnFinishMethod = std::function<void(const String& result)>;

    MainPanel();
    /// `itemName` is what the player is asked for, and may be null.
    MainPanel(const String& label, const String& defaultText, int maxLength, int inputMode, const String& itemName);

    /// Blocks until the entry has ended.
    String Show(Canvas& canvas);
    /// Returns at once.
    void Show(Canvas& canvas, OnFinishMethod onFinish);
};

}  // namespace quorvel
