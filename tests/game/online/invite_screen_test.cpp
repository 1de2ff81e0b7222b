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

// The check returns an empty string for a pass and a message for a failure, and reads the probe's
// list of texts as the window shows them once the script has ended. The picture is kept for
// looking at; only the texts decide the result.
TEST(InviteScreen, EachStepShowsItsMedalsBesideThePlainNumber) {
    const std::string shot = test::BuildFolder() + "/shots/friend_invite.png";
    const test::PlayedWindow game{.open = [] { app::Push(Make<SubForm>(TYPE_FRIEND_INVITE)); },
                                  .script = "until \"Your first invitation\"\nwait 10\nshot " + shot + "\n",
                                  .check =
                                      [] {
                                          // Counted afresh in this one look at the screen, so the
                                          // total is the number of plain "100" texts visible at
                                          // the same moment.
                                          int steps = 0;
                                          for (const host::probe::VisibleText& text : host::probe::GetTexts()) {
                                              // The whole text must be equal, so a "1000" or a
                                              // "100" with more words around it is passed over and
                                              // does not count as a step.
                                              if (text.text != "100") continue;
                                              steps++;
                                              // Three digits of the window's font; a medal drawn inside the text would
                                              // widen it.
                                              if (text.place.width > 45)
                                                  return std::string("the number carries its medal: ") +
                                                         std::to_string(text.place.width);
                                          }
                                          // Exactly six are wanted: a window that shows none fails
                                          // with "steps shown: 0", and a seventh "100" elsewhere
                                          // on the screen fails as well.
                                          return steps == 6 ? std::string() : "steps shown: " + std::to_string(steps);
                                      }};
    EXPECT_EQ(test::PlayWindow(game), 0);
}

// The window is opened once for each language, and one of its visible texts must hold the label
// and the number together.
TEST(InviteScreen, TheJoinedCountReadsAsOneLineInEachLanguage) {
    struct Case {
        const char* language;
        const char* until;
        const char* count;
    };
    for (const Case c :
         {Case{"ja", "紹介アドレスを発行する", "起動された人数0人"}, Case{"en", "Your first invitation", ""}}) {
        // Static because the check captures nothing and still has to see it. It is set on each
        // turn of the loop, before the window is played.
        static std::string count;
        count = c.count;
        const test::PlayedWindow game{.language = c.language,
                                      .open = [] { app::Push(Make<SubForm>(TYPE_FRIEND_INVITE)); },
                                      .script = std::string("until \"") + c.until + "\"\nwait 10\nshot " +
                                                test::BuildFolder() + "/shots/friend_invite_" + c.language + ".png\n",
                                      .check =
                                          [] {
                                              for (const host::probe::VisibleText& text : host::probe::GetTexts()) {
                                                  const std::string shown = text.text.Utf8();
                                                  // An empty count selects the English wording,
                                                  // "Joined: 0". For Japanese the text must equal the
                                                  // case's own line, so a number drawn as a separate
                                                  // text would not match.
                                                  if (count.empty() ? shown == "Joined: 0" : shown == count)
                                                      return std::string();
                                              }
                                              return "no count line " + count;
                                          }};
        EXPECT_EQ(test::PlayWindow(game), 0) << c.language;
    }
}

}  // namespace
}  // namespace game
