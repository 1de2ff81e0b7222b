// The labels of the pad's buttons: a text, then the text's colour and the fill.
#include <gtest/gtest.h>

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
        // The text ends at its first comma, and a third colour part is not read.
        {"left,right|1,2,3|4,5,6|7,8,9",
         {"left", "right"},
         Graphics::GetColorOfRGB(1, 2, 3, 255),
         Graphics::GetColorOfRGB(4, 5, 6, 255)},
        // Neither two nor five numbers make a colour.
        {"odd|1,2|1,2,3,4,5", {"odd"}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const GamePad::ParsedLabel& label = GamePad::ParseLabel(c.labelLine);
        EXPECT_EQ(label.parts, c.parts) << c.labelLine;
        EXPECT_EQ(label.color, c.color) << c.labelLine;
        EXPECT_EQ(label.fill, c.fill) << c.labelLine;
        EXPECT_EQ(&GamePad::ParseLabel(c.labelLine), &label) << "parsed again: " << c.labelLine;
    }
}

}  // namespace
}  // namespace test
