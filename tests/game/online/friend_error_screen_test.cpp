// The friend screen's report of a failed request, opened in the real program.
#include <gtest/gtest.h>

#include "game/core/form_stack.h"
#include "game/online/friend_screen.h"
#include "game/screen/form_manager.h"
#include "game/subwindow/sub_form.h"
#include "host/endpoints.h"
#include "host/script_probe.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

// The box is measured on the texts actually drawn, after a short wait, and the first one that
// leaves it is returned as the reason for the failure.
TEST(FriendErrorScreen, TheMessageKeepsToItsNarrowBox) {
    const std::string shot = test::BuildFolder() + "/shots/friend_error.png";
    const test::PlayedWindow game{.open = [] { app::Push(FriendForm::MakeErrorDialog(nullptr, nullptr)); },
                                  .script = "wait 10\nshot " + shot + "\n",
                                  .check =
                                      [] {
                                          // The message's box is 140 game pixels wide about the window's middle, 120;
                                          // the screen has 2 pixels to each.
                                          constexpr float LEFT = 2 * (120 - 70);
                                          // With two screen pixels to each game pixel, the box
                                          // reaches from 2 * 50 = 100 to 2 * 190 = 380.
                                          constexpr float RIGHT = 2 * (120 + 70);
                                          int lines = 0;
                                          for (const host::probe::VisibleText& text : host::probe::GetTexts()) {
                                              // The message may be drawn as several lines, so its
                                              // lines are recognised by fragments. Leaving out the
                                              // first letter of "onnect" lets it match with either
                                              // a capital or a small one.
                                              if (text.text.IndexOf("onnect") < 0 && text.text.IndexOf("later") < 0)
                                                  continue;
                                              lines++;
                                              if (text.place.x < LEFT || text.place.x + text.place.width > RIGHT)
                                                  return "outside the box: " + text.text.Utf8();
                                          }
                                          // Without this count the test would pass when no line of
                                          // the message was found at all.
                                          return lines > 0 ? std::string() : std::string("no message");
                                      }};
    EXPECT_EQ(test::PlayWindow(game), 0);
}

TEST(FriendErrorScreen, AnExplanationAnywhereOnTheStackHidesTheScreensUnderTheTop) {
    const test::PlayedWindow game{.open =
                                      [] {
                                          // The report is pushed first and so lies lowest, the
                                          // explanation is in the middle and the dialog on top.
                                          // The explanation has to hide the report although it is
                                          // not itself the top screen.
                                          app::Push(FriendForm::MakeErrorDialog(nullptr, nullptr));
                                          app::Push(Make<FriendForm>(FriendForm::TYPE_ABOUT_FRIEND));
                                          app::Push(SubForm::MakeDialog("On top"));
                                      },
                                  .script = "until \"On top\"\nwait 10\n",
                                  .check =
                                      [] {
                                          // A text counts only if it is exactly "Report", so a
                                          // longer text that contains the word does not fail the
                                          // test.
                                          for (const host::probe::VisibleText& text : host::probe::GetTexts()) {
                                              if (text.text == "Report") return std::string("the report shows");
                                          }
                                          return std::string();
                                      }};
    EXPECT_EQ(test::PlayWindow(game), 0);
}

// A list that fails to load on its first opening reports it under the explanation that the opening put above it.
std::string server;

TEST(FriendErrorScreen, AFirstListThatFailsReportsItUnderTheExplanation) {
    const std::string shot = test::BuildFolder() + "/shots/friend_list_failed.png";
    const test::PlayedWindow game{
        .open =
            [] {
                // The address in use is remembered before it is replaced by a local port where no
                // server is expected, so that fetching the list fails.
                server = host::endpoints::Resolve(host::endpoints::GAME_SERVER);
                host::endpoints::SetServerUrl("http://127.0.0.1:9/");
                app::Push(Make<FriendForm>(FriendForm::TYPE_FRIEND_LIST));
            },
        .script = "wait 60\nshot " + shot + "\n",
        .check =
            [] {
                // The address is put back before anything is checked, so that it is restored
                // whatever the outcome.
                host::endpoints::SetServerUrl(server);
                // From the top down: the explanation, the report, and no list, which closed.
                const FormManager& forms = FormManager::GetInstance();
                std::string stack;
                // The highest index is the top of the stack, so walking down gives the order from
                // the top. Forms that are not friend screens come out of the cast as null and are
                // skipped.
                for (int i = forms.GetFormsNum() - 1; i >= 0; i--) {
                    const Ref<FriendForm> screen = As<FriendForm>(forms.GetForm(i));
                    if (screen) stack += std::to_string(screen->type_) + " ";
                }
                // Comparing the whole string checks the order as well as the absence of the list:
                // a list still open would add a third number.
                const std::string expected = std::to_string(FriendForm::TYPE_ABOUT_FRIEND) + " " +
                                             std::to_string(FriendForm::TYPE_ERROR_MSG) + " ";
                return stack == expected ? std::string() : "friend screens from the top: " + stack;
            }};
    EXPECT_EQ(test::PlayWindow(game), 0);
}

}  // namespace
}  // namespace game
