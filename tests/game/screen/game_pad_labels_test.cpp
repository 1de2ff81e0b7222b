// The labels of the pad's buttons: a text, then the text's colour and the fill.
#include <gtest/gtest.h>

#include "framework/app/touch_event.h"
#include "framework/render/graphics.h"
#include "game/screen/game_pad.h"

namespace test {
namespace {

using game::GamePad;
using quorvel::Graphics;
using quorvel::String;

TEST(GamePadLabels, ALabelLineGivesItsTextAndUpToTwoColours) {
    struct Case {
        const char* labelLine;
        std::vector<String> parts;
        std::optional<int> color;
        std::optional<int> fill;
    };
    const Case cases[] = {
        {"hittest", {"hittest"}, std::nullopt, std::nullopt},
        {"debug|200,0,0", {"debug"}, Graphics::GetColorOfRGB(200, 0, 0, 255), std::nullopt},
        {"skip||0,255,0,64", {"skip"}, std::nullopt, Graphics::GetColorOfRGB(0, 255, 0, 64)},
        {"1 / 2|255,255,255|200,0,0,128",
         {"1 / 2"},
         Graphics::GetColorOfRGB(255, 255, 255, 255),
         Graphics::GetColorOfRGB(200, 0, 0, 128)},
        // The text ends at its first comma.
        {"left,right|1,2,3|4,5,6",
         {"left", "right"},
         Graphics::GetColorOfRGB(1, 2, 3, 255),
         Graphics::GetColorOfRGB(4, 5, 6, 255)},
    };
    for (const Case& c : cases) {
        const GamePad::ParsedLabel& label = GamePad::ParseLabel(c.labelLine);
        EXPECT_EQ(label.parts, c.parts) << c.labelLine;
        EXPECT_EQ(label.color, c.color) << c.labelLine;
        EXPECT_EQ(label.fill, c.fill) << c.labelLine;
        EXPECT_EQ(&GamePad::ParseLabel(c.labelLine), &label) << "parsed again: " << c.labelLine;
    }
    // A third colour, one that is not a number, or one of other than three or four numbers is a mistake in the label.
    for (const char* wrong : {"left|1,2,3|4,5,6|7,8,9", "text|red,0,0", "odd|1,2", "odd||1,2,3,4,5"}) {
        EXPECT_THROW(GamePad::ParseLabel(wrong), quorvel::Exception) << wrong;
    }
}

TEST(GamePadLongPress, FiresOnceAfterItsTimeAndOnlyWhereItIsAllowed) {
    using quorvel::TouchEvent;
    constexpr int DOWN = TouchEvent::TYPE_DOWN;
    constexpr int ON = TouchEvent::TYPE_ON;
    struct Step {
        int type;
        int64_t now;
        bool allowed;
        bool fires;
        int64_t beginAfter;
    };
    struct Case {
        const char* what;
        bool cancelEnds;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"5000 ms is not long enough, 5001 is, and only once",
         true,
         {{DOWN, 1000, true, false, 1000},
          {ON, 6000, true, false, 1000},
          {ON, 6001, true, true, 0},
          {ON, 9000, true, false, 0}}},
        // A press held elsewhere keeps its time, and fires once the title is on top.
        {"held off the title",
         true,
         {{DOWN, 1000, false, false, 1000}, {ON, 7000, false, false, 1000}, {ON, 7050, true, true, 0}}},
        {"lost", true, {{DOWN, 1000, true, false, 1000}, {TouchEvent::TYPE_LOST, 2000, true, false, 0}}},
        {"cancelled", true, {{DOWN, 1000, true, false, 1000}, {TouchEvent::TYPE_CANCEL, 2000, true, false, 0}}},
        // The pad switches forget a press only when it is lost.
        {"cancelled switch",
         false,
         {{DOWN, 1000, true, false, 1000},
          {TouchEvent::TYPE_CANCEL, 2000, true, false, 1000},
          {ON, 7000, true, true, 0}}},
    };
    for (const Case& c : cases) {
        int64_t begin = 0;
        for (const Step& step : c.steps) {
            EXPECT_EQ(GamePad::LongPress(step.type, step.now, begin, 5000, true, step.allowed, c.cancelEnds),
                      step.fires)
                << c.what << " at " << step.now;
            EXPECT_EQ(begin, step.beginAfter) << c.what << " at " << step.now;
        }
    }
    // A button that is no longer under the finger does not fire, and keeps its time.
    int64_t begin = 1000;
    EXPECT_FALSE(GamePad::LongPress(ON, 9000, begin, 5000, false, true, true));
    EXPECT_EQ(begin, 1000);
}

}  // namespace
}  // namespace test
