// LineupForm: recommends one of the maker's other games over the title screen.
#pragma once

#include <span>
#include <vector>

#include "game/screen/my_form_base.h"

namespace quorvel {
class ResourceManager;
class TextLayout;
}  // namespace quorvel

namespace game {

class LineupData;

inline constexpr int FORMID_LINEUP = 903;

/// It is never on the stack: the title updates and draws it, and finishes it once `open_` is false.
class LineupForm : public MyFormBase {
public:
    static constexpr int TYPE_MAIN = 0;

    explicit LineupForm(int type) : MyFormBase(FORMID_LINEUP), type_(type) {}

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    bool Finish() override;
    bool CheckMainWindow() override { return false; }
    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;
    /// A command label through the game's command painter, whose cursor keeps this form's own frame count.
    Rect DrawCommand(Graphics& g, const String& str, int x, int y, int w, int anchor, bool active,
                     bool cursor) override;
    using MyFormBase::DrawCommand;

    int type_;
    int select_ = 0;  ///< An entry, or after the last of them the close button.
    bool open_ = false;

private:
    int GetClosePosition() const { return static_cast<int>(linups_.size()); }
    void LayOutExplanation(const Graphics& g);
    void DrawExplanation(Graphics& g, int x, int y);
    void DrawCloseButton(Graphics& g, int x, int y);

    int frame_ = 0;
    std::vector<Ref<LineupData>> linups_;
    Ref<TextLayout> lay_;
    std::span<const int> clip_;  ///< How much of the explanation each step shows.
    bool push_ = false;          ///< The explanation is complete, and input is taken.
    static inline Ref<ResourceManager> resLineupLayout_;
};

}  // namespace game
