// The terms of use that a first start shows before the title: their panel and buttons, and how only the agreement
// closes them.
#include <gtest/gtest.h>

#include "framework/app/canvas.h"
#include "framework/io/record_store.h"
#include "game/core/app_data.h"
#include "game/core/save_slots.h"
#include "game/screen/drawing_fixture.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "support/scratch_folders.h"
#include "support/window_stack.h"

namespace test {
namespace {

using namespace game;

// Draws the terms on the test screen or feeds them keys on a window stack. The agreement is kept
// in a system save slot, so the store is set up in scratch folders, which exist before the
// constructor's body runs.
class TermsWindow : public ScreenKit, public WindowStack {
protected:
    TermsWindow() { RecordStore::Setup(); }

    // Plays one press and returns what Update reports. It does not carry out the finish, so a test
    // can still read from the window whether it asked to close.
    static bool Press(SubForm& window, int key) {
        Canvas::GetInstance().KeyClick(key);
        Canvas::GetInstance().DecideKeyState();
        const bool open = Update(window);
        Canvas::GetInstance().DecideKeyState();
        return open;
    }

private:
    ScratchFolders folders_;
};

// Builds an opaque colour with alpha on top, so Rgb(133, 133, 209) is 0xFF8585D1. Parts must lie
// within 0 to 255, as a larger one would spill into its neighbour.
constexpr uint32_t Rgb(int r, int g, int b) {
    return 0xFF000000u | static_cast<uint32_t>(r << 16 | g << 8 | b);
}

TEST_F(TermsWindow, ItsPanelAndButtonsHaveTheirColoursOnceFadedIn) {
    const auto terms = Make<SubForm>(TYPE_KIYAKU);
    // Set by hand to a frame at which the fade is over, since the draw hook is called here without
    // any updates.
    terms->frame_ = 10;
    PaintScreen(false, [&](Graphics& g) { HooksOf(TYPE_KIYAKU).draw(*terms, g); });
    SaveScreenshot("terms_window");
    struct Spot {
        int x, y;
        uint32_t color;
        const char* what;
    };
    const Spot spots[] = {
        {6, 33, Rgb(133, 133, 209), "panel's outer rim"},
        {7, 100, Rgb(133, 133, 209), "panel's second rim"},
        {8, 100, Rgb(152, 152, 252), "panel's third rim"},
        {230, 174, Rgb(152, 152, 252), "panel's face"},
        {5, 100, Rgb(0, 0, 0), "left of the panel"},
        {47, 91, Rgb(54, 54, 212), "read button's edge"},
        {192, 112, Rgb(54, 54, 212), "read button's far corner"},
        {50, 92, Rgb(199, 199, 248), "read button's gradient at its top"},
        {50, 111, Rgb(143, 143, 241), "read button's gradient at its bottom"},
        {68, 122, Rgb(115, 115, 115), "agree button's edge"},
        {70, 123, Rgb(178, 206, 255), "agree button's gradient at its top"},
        {70, 162, Rgb(93, 152, 255), "agree button's gradient at its bottom"},
    };
    for (const Spot& spot : spots) {
        // The tolerance of 8 still tells neighbouring parts apart: the red of the second and third
        // rims, 133 and 152, differs by 19.
        EXPECT_TRUE(ColorNear(ScreenPixel(spot.x, spot.y), spot.color, 8)) << spot.what;
    }
}

TEST_F(TermsWindow, ItFadesInAndLeavesPlainDrawing) {
    const auto terms = Make<SubForm>(TYPE_KIYAKU);
    terms->frame_ = 0;
    PaintScreen(false, [&](Graphics& g) {
        // Starts from an unusual blending mode on purpose, so the checks after the draw fail
        // unless the window itself returns to plain drawing. They run inside the painter because
        // that is where this Graphics is at hand.
        g.SetRenderMode(Graphics::OP_ADD, 100, 155);
        HooksOf(TYPE_KIYAKU).draw(*terms, g);
        EXPECT_EQ(g.GetRenderModeOperator(), Graphics::OP_REPL);
        EXPECT_EQ(g.GetRenderModeSrcRatio(), 255);
        EXPECT_EQ(g.GetRenderModeDstRatio(), 0);
    });
}

TEST_F(TermsWindow, OnlyTheAgreementClosesItAndIsRecorded) {
    // Cleared first, so that a 1 at the end can only come from the agreement below.
    SysSaveInt(SYSSAVEI_AGREE_KIYAKU) = 0;
    const Ref<SubForm> terms = Open(Make<SubForm>(TYPE_KIYAKU));
    Press(*terms, Canvas::KEY_SOFT1);
    Press(*terms, Canvas::KEY_BACK);
    EXPECT_NE(terms->GetProcessMode(), FormBase::MODE_FINISH) << "the back key left the terms";
    // Select with a choice that is no button must neither close the window nor record anything.
    terms->select_ = 0;
    Press(*terms, Canvas::KEY_SELECT);
    EXPECT_NE(terms->GetProcessMode(), FormBase::MODE_FINISH) << "a selection that is no button closed it";
    EXPECT_EQ(SysSaveInt(SYSSAVEI_AGREE_KIYAKU), 0);
    // 101 is the agree button; only now may the same key finish the window and set the slot to 1.
    terms->select_ = 101;
    Press(*terms, Canvas::KEY_SELECT);
    EXPECT_EQ(terms->GetProcessMode(), FormBase::MODE_FINISH);
    EXPECT_EQ(SysSaveInt(SYSSAVEI_AGREE_KIYAKU), 1);
}

}  // namespace
}  // namespace test
