// What every form of the game draws its menu lines through.
#include <gtest/gtest.h>

#include <vector>

#include "drawing_fixture.h"
#include "game/screen/component.h"
#include "game/screen/my_form_base.h"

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
