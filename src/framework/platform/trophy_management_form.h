// TrophyManagementForm: the debug screen that unlocks and resets achievements.
#pragma once

#include <vector>

#include "framework/platform/library_form_base.h"

namespace quorvel {

/// The cursor runs over the ids and then over the three commands.
class TrophyManagementForm : public LibraryFormBase {
public:
    static constexpr int STEP = 11;  ///< From row to row.

    TrophyManagementForm() : LibraryFormBase(FORMID_TROPHY_MANAGER) {}

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    bool OnTouchEvent(TouchEvent& e) override { return TakeCommandTouches(e); }

    /// Shows a message at the bottom for a moment.
    void Log(const String& text);

private:
    enum Command { ALL_UNLOCK, ALL_RESET, THANKS_RESET };

    int CountIds() const { return static_cast<int>(trophyList_.size()); }
    void Toggle(const String& id);
    void Execute(int command);
    void DrawEntry(Graphics& g, const String& text, int x, int y, int index);
    void DrawCommands(Graphics& g, int x, int top, float screenWidth);

    std::vector<String> trophyList_;
    String log_;
    int logTime_ = 0;
};

}  // namespace quorvel
