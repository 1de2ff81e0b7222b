// The list of other players' inns, in the real program.
#include <string>

#include "game/core/form_stack.h"
#include "game/online/match_form.h"
#include "game/screen/form_manager.h"
#include "game/screen/game_view.h"
#include "game/subwindow/sub_form.h"
#include "game/subwindow/window_types.h"
#include "host/endpoints.h"
#include "support/played_window.h"

namespace game {
namespace {

TEST(InnList, StaysDrawnUnderAMenuButNotUnderAnotherWindow) {
    // Keeps the server address between the two lambdas, so the check can put it back for the tests
    // that follow.
    static std::string server;
    const test::PlayedWindow game{
        .open =
            [] {
                server = host::endpoints::Resolve(host::endpoints::GAME_SERVER);
                // Set before the form is made, so that its requests go to a local port where no
                // server is expected to answer.
                host::endpoints::SetServerUrl("http://127.0.0.1:1/");
                const Ref<MatchForm> inns = Make<MatchForm>();
                FormManager::GetInstance().Push(inns);
                // One update before the menu goes on top. The script's first step then waits for
                // the list's heading while the menu covers it.
                inns->Update();
                app::Push(Make<SubForm>(TYPE_MAIN_MENU, 5, 25));
            },
        // The refreshed list cannot reach the server, and the dialog that says so covers the list.
        .script =
            "until \"Choose an inn to visit\"\nkey escape\nwait 10\nkey up\nwait 3\nkey enter\n"
            "until \"Make sure to allow connection to network and check your signal quality.\"\n"
            "gone \"Choose an inn to visit\" 5\n",
        .check =
            [] {
                // Put back before the result is worked out, so the address is restored whether the
                // check passes or not.
                host::endpoints::SetServerUrl(server);
                // The heading would also vanish if the list had simply closed; a dialog on top
                // shows that it was covered.
                return app::IsTopForm(TYPE_DIALOG) ? std::string() : std::string("no dialog covers the list");
            },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

// From bottom to top the stack is list, dialog, menu. A menu alone leaves the list drawn, as the
// test above shows, so it must be the dialog in between that hides it. Looking at the top form
// only would miss this.
TEST(InnList, IsHiddenByAWindowUnderTheMenuOnTop) {
    const test::PlayedWindow game{
        .open =
            [] {
                const Ref<MatchForm> inns = Make<MatchForm>();
                FormManager::GetInstance().Push(inns);
                inns->Update();
                app::Push(SubForm::MakeDialog("Above the inns"));
                app::Push(Make<SubForm>(TYPE_MAIN_MENU, 5, 25));
            },
        .script = "wait 10\ngone \"Choose an inn to visit\" 5\n",
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

// The player has no row on the server, so the list around the player comes back empty.
TEST(InnList, TheRankingOfAPlayerWithoutARowIsShownWithoutItsFooter) {
    const test::PlayedWindow game{
        .open = [] { app::Push(Make<MatchForm>(MatchForm::TYPE_RANKING)); },
        .script = "until \"The top 7 inns\"\nwait 10\n",
        .check =
            [] {
                // The cast gives null when the top form is of another type, for instance after the
                // ranking was closed by an error.
                return As<MatchForm>(FormManager::GetInstance().GetTopForm()) ? std::string()
                                                                              : std::string("the ranking closed");
            },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

// Needs no window, since the two values live in the form itself. A player is chosen first, so the
// second call has a choice to take away: touching a command moves VALUE_SELECT from 1 to USER_MAX.
TEST(InnList, ATouchedCommandTakesTheChoiceOffThePlayers) {
    const auto inns = Make<MatchForm>();
    inns->SetTouchValue(GameView::VALUE_SELECT, 1);
    inns->SetTouchValue(GameView::VALUE_SELMENU, 1);
    EXPECT_EQ(inns->GetTouchValue(GameView::VALUE_SELMENU, 0), 1);
    EXPECT_EQ(inns->GetTouchValue(GameView::VALUE_SELECT, 0), MatchForm::USER_MAX);
}

}  // namespace
}  // namespace game
