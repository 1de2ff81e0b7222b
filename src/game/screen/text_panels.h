// The game's text-entry panels.
#pragma once

#include "framework/platform/main_panel.h"
#include "runtime/runtime.h"

namespace game {

/// For entries with settings of their own, such as codes.
class InputPanel : public quorvel::MainPanel {
public:
    using quorvel::MainPanel::MainPanel;
};

/// For the names of teams and cars.
class MainPanel : public quorvel::MainPanel {
public:
    static constexpr int NAME_LENGTH = 14;

    MainPanel() = default;
    MainPanel(const String& label, const String& defaultText, int maxLength = NAME_LENGTH)
        : quorvel::MainPanel(label, defaultText, maxLength, TextBox::KANA, nullptr) {}
};

}  // namespace game
