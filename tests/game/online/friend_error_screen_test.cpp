// The friend screen's report of a failed request, opened in the real program.
#include <gtest/gtest.h>

#include "game/core/form_stack.h"
#include "game/online/friend_screen.h"
#include "game/subwindow/sub_form.h"
#include "host/script_probe.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

TEST(FriendErrorScreen, TheMessageKeepsToItsNarrowBox) {
    const std::string shot = test::BuildFolder() + "/shots/friend_error.png";
    const test::PlayedWindow game{.open = [] { app::Push(FriendForm::MakeErrorDialog(nullptr, nullptr)); },
                                  .script = "wait 10\nshot " + shot + "\n",
                                  .check =
                                      [] {
                                          // The message's box is 140 game pixels wide about the window's middle, 120;
                                          // the screen has 2 pixels to each.
                                          constexpr float LEFT = 2 * (120 - 70);
                                          constexpr float RIGHT = 2 * (120 + 70);
                                          int lines = 0;
                                          for (const host::probe::VisibleText& text : host::probe::GetTexts()) {
                                              if (text.text.IndexOf("onnect") < 0 && text.text.IndexOf("later") < 0)
                                                  continue;
                                              lines++;
                                              if (text.place.x < LEFT || text.place.x + text.place.width > RIGHT)
                                                  return "outside the box: " + text.text.Utf8();
                                          }
                                          return lines > 0 ? std::string() : std::string("no message");
                                      }};
    EXPECT_EQ(test::PlayWindow(game), 0);
}

TEST(FriendErrorScreen, AnExplanationAnywhereOnTheStackHidesTheScreensUnderTheTop) {
    const test::PlayedWindow game{.open =
                                      [] {
                                          app::Push(FriendForm::MakeErrorDialog(nullptr, nullptr));
                                          app::Push(Make<FriendForm>(FriendForm::TYPE_ABOUT_FRIEND));
                                          app::Push(SubForm::MakeDialog("On top"));
                                      },
                                  .script = "until \"On top\"\nwait 10\n",
                                  .check =
                                      [] {
                                          for (const host::probe::VisibleText& text : host::probe::GetTexts()) {
                                              if (text.text == "Report") return std::string("the report shows");
                                          }
                                          return std::string();
                                      }};
    EXPECT_EQ(test::PlayWindow(game), 0);
}

}  // namespace
}  // namespace game
