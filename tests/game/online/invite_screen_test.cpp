// The invitation campaign's window, opened in the real program at a new team's base.
#include <gtest/gtest.h>

#include "game/core/form_stack.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "host/script_probe.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

TEST(InviteScreen, EachStepShowsItsMedalsBesideThePlainNumber) {
    const std::string shot = test::BuildFolder() + "/shots/friend_invite.png";
    const test::PlayedWindow game{.open = [] { app::Push(Make<SubForm>(TYPE_FRIEND_INVITE)); },
                                  .script = "until \"Your first invitation\"\nwait 10\nshot " + shot + "\n",
                                  .check =
                                      [] {
                                          int steps = 0;
                                          for (const host::probe::VisibleText& text : host::probe::GetTexts()) {
                                              if (text.text != "100") continue;
                                              steps++;
                                              // Three digits of the window's font; a medal drawn inside the text would
                                              // widen it.
                                              if (text.place.width > 45)
                                                  return std::string("the number carries its medal: ") +
                                                         std::to_string(text.place.width);
                                          }
                                          return steps == 6 ? std::string() : "steps shown: " + std::to_string(steps);
                                      }};
    EXPECT_EQ(test::PlayWindow(game), 0);
}

}  // namespace
}  // namespace game
