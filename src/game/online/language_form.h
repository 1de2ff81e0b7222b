// LanguageForm: lets the player choose and download a language.
#pragma once

#include <functional>
#include <vector>

#include "game/screen/my_form_base.h"

namespace game {

inline constexpr int FORMID_LANGUAGE = 908;

class LanguageForm : public MyFormBase {
public:
    // What the panel offers.
    static constexpr int MODE_WITH_TEMPLATES = 0;
    static constexpr int MODE_AFTER_FAILURE = 1;
    static constexpr int MODE_PLAIN = 2;

    explicit LanguageForm(int mode = MODE_WITH_TEMPLATES) : MyFormBase(FORMID_LANGUAGE), mode_(mode) {}

    /// The button that opens the form, in the corner that `anchor` names. `callback` runs after a change of language.
    static void DrawButton(Graphics& g, std::function<void()> callback, int anchor);
    static void DrawButton(Graphics& g, int x, int y, std::function<void()> callback);
    /// False when the touch was that button's.
    static bool OnButtonTouch(TouchEvent& e);

    bool Init() override;
    bool Update() override;
    bool CheckMainWindow() override { return false; }
    String ToString() const override { return "LanguageForm"; }

private:
    void OpenPanel();
    void Act(const Array<String>& answer);

    int mode_;
    bool start_ = false;
    std::vector<String> files_;  ///< By row of the panel.
};

}  // namespace game
