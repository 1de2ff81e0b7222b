// The question dialog: where its buttons stand, which one shows as chosen, and where a touch answers it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/app/application.h"
#include "game/core/app_data.h"
#include "game/screen/drawing_fixture.h"
#include "game/screen/game_view.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_registry.h"
#include "support/gl_test.h"

namespace test {
namespace {

using namespace game;

// Draws a dialog with each button chosen in turn and reads the outcome back in two ways: from the
// painted pixels, which show where the chosen button stands, and from the touch areas that the
// drawing registers with the game view. The drawing goes through the hooks registered for the
// dialog type, and needs an application installed and a view of known scale and size.
class IdleApplication : public IApplication {
    void OnUpdate() override {}
    void OnDraw() override {}
};

class QuestionDialog : public ScreenKit {
protected:
    QuestionDialog() { IApplication::Init(Make<IdleApplication>()); }
    ~QuestionDialog() override { IApplication::Init(nullptr); }

    /// Draws the dialog and returns the touch areas of its buttons, by value.
    static std::vector<Ref<TouchComponent>> Draw(SubForm& dialog) {
        GameView& view = GameView::GetInstance();
        const float scale = view.GetScaleRatio();
        // The view is shared by the whole program, so its scale and touch registration are put
        // back on leaving, even if the drawing throws.
        const Finally restore([&] {
            view.SetScaleRatio(scale);
            view.SetTouchRegistEnable(false);
        });
        view.SetScaleRatio(100);
        view.SetSize(240, 240);
        view.SetTouchRegistEnable(true);
        // The test draws the same dialog once per choice; areas left from the last drawing would
        // be counted again.
        view.ClearTouchComponent();
        PaintScreen(false,
                    [&](Graphics& g) { WindowRegistry::GetInstance().GetWindow(TYPE_DIALOG).hooks.draw(dialog, g); });
        std::vector<Ref<TouchComponent>> buttons;
        for (int index = 0; index < view.GetComponentLength(); index++) {
            if (const Ref<TouchComponent> area = view.GetComponent(index); area->id == GameView::ID_DLGSEL)
                buttons.push_back(area);
        }
        return buttons;
    }
};

/// The middle of the columns that show the chosen button's colour.
int ChosenMiddle() {
    // Both start beyond the screen on the wrong side, so the first match sets both, and a right
    // still at -1 means that nothing matched.
    int left = 240;
    int right = -1;
    for (int y = 0; y < 240; y++) {
        for (int x = 0; x < 240; x++) {
            if (ColorNear(ScreenPixel(x, y), 0xFF000000u | (130 << 16 | 216 << 8 | 216), 2)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // Both edges are matching columns, hence the 1: columns 60 to 107 give (60 + 107 + 1) / 2 =
    // 84.
    return right < 0 ? -1 : (left + right + 1) / 2;
}

TEST_F(QuestionDialog, ItsButtonsStandEvenlyAboutTheMiddleAndOneAloneTakesATouchAnywhere) {
    const struct {
        const char* buttons;
        std::vector<int> centres;
    } cases[] = {
        {"はい\tいいえ\tあとで", {48, 120, 192}},
        {"はい\tいいえ", {84, 156}},
        {"", {120}},
    };
    // Neighbours stand 72 apart about the middle at 120: three at 120 - 72, 120 and 120 + 72, two
    // at 120 - 36 and 120 + 36.
    for (const auto& [labels, centres] : cases) {
        const Ref<SubForm> dialog = SubForm::MakeDialog("?", labels);
        ASSERT_EQ(dialog->selectButtons_.Length(), std::ssize(centres)) << labels;
        for (int i = 0; i < std::ssize(centres); i++) {
            dialog->select_ = i;
            const std::vector<Ref<TouchComponent>> buttons = Draw(*dialog);
            EXPECT_NEAR(ChosenMiddle(), centres[i], 1) << labels << " " << i;
            if (centres.size() == 1) {
                // A single button takes a touch anywhere.
                ASSERT_EQ(buttons.size(), 1u);
                // A lone button's area carries a plain 0, while one of several carries
                // VALUE_SELECT plus its index.
                EXPECT_EQ(buttons[0]->value, 0);
                EXPECT_LE(buttons[0]->x, 0);
                EXPECT_GE(buttons[0]->x + buttons[0]->width, 240);
            } else {
                ASSERT_EQ(buttons.size(), centres.size()) << labels;
                EXPECT_EQ(buttons[i]->value, GameView::VALUE_SELECT + i) << labels << " " << i;
            }
        }
    }
    EXPECT_EQ(SubForm::MakeDialog("!")->selectButtons_[0], "了解");
}

}  // namespace
}  // namespace test
