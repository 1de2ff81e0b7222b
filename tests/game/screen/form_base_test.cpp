// What every form of the game draws its menu lines through.
#include <gtest/gtest.h>

#include <vector>

#include "drawing_fixture.h"
#include "game/core/app_data.h"
#include "game/screen/component.h"
#include "game/screen/my_form_base.h"
#include "game/screen/window_rect.h"

namespace test {
namespace {

using namespace game;

/// Draws nothing, but notes the anchor and margin of each line that reaches the margin overload.
class MarginProbe : public MyFormBase {
public:
    MarginProbe() : MyFormBase(FORMID_SUB) {}

    using MyFormBase::DrawCommand;
    Rect DrawCommand(Graphics& /*g*/, const String& /*str*/, int /*x*/, int /*y*/, int anchor, bool /*active*/,
                     int margin, bool /*cursor*/) override {
        seen.push_back({anchor, margin});
        return {};
    }

    std::vector<std::pair<int, int>> seen;
};

TEST_F(ScreenKit, TheShortMenuLinesGoThroughAFormsOwnMarginOverload) {
    MarginProbe form;
    PaintScreen(false, [&](Graphics& g) {
        form.DrawCommand(g, "a", 10, 10, true, false);
        form.DrawCommand(g, "b", 10, 30, Graphics::ANCHOR_CENTER, false, true);
    });
    EXPECT_EQ(form.seen, (std::vector<std::pair<int, int>>{{0, 1}, {Graphics::ANCHOR_CENTER, 1}}));
}

// Before the common pictures are loaded the frame gets as far as its plate, and the plain window stands over it.
TEST_F(ScreenKit, AWindowWithoutTheCommonPicturesIsPlainOverItsPlate) {
    MarginProbe form;
    App().resCom_ = nullptr;
    PaintScreen(false, [&](Graphics& g) { form.DrawWindow(g, 200, 100, "t", 8, 8, 8, WNDFLAG_BOX); });
    struct Spot {
        int x, y;
        uint32_t color;
        const char* what;
    };
    const Spot spots[] = {
        {100, 68, 0xFF1C1C1Cu, "plate's edge"},        {100, 69, 0xFF393939u, "title's edge"},
        {100, 75, 0xFFF5F5F5u, "plate's face"},        {100, 86, 0xFF000000u, "plain window's outline"},
        {100, 90, 0xFFFFFFFFu, "plain window's face"}, {100, 94, 0xFF000000u, "box's outline"},
    };
    for (const Spot& spot : spots) {
        EXPECT_TRUE(ColorNear(ScreenPixel(spot.x, spot.y), spot.color)) << spot.what;
    }
}

class Counter : public Component {};

TEST_F(ScreenKit, AComponentCountsFramesFromItsSecondUpdateAndKeepsItsOwners) {
    Counter part;
    part.Owners.Add(Make<MarginProbe>());
    EXPECT_TRUE(part.Owners[0]);  // the list alone holds the form
    part.Update();
    EXPECT_EQ(part.Frame, 0);
    part.Update();
    part.Update();
    EXPECT_EQ(part.Frame, 2);
    part.Position.X = 30;
    part.Position.Y = 40;
    EXPECT_EQ(part.GetRect(), (RectF{30, 40, 1, 1}));
}

}  // namespace
}  // namespace test
