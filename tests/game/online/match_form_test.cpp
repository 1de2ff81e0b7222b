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
    static std::string server;
    const test::PlayedWindow game{
        .open =
            [] {
                server = host::endpoints::Resolve(host::endpoints::GAME_SERVER);
                host::endpoints::SetServerUrl("http://127.0.0.1:1/");
                const Ref<MatchForm> inns = Make<MatchForm>();
                FormManager::GetInstance().Push(inns);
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
                host::endpoints::SetServerUrl(server);
                return app::IsTopForm(TYPE_DIALOG) ? std::string() : std::string("no dialog covers the list");
            },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

TEST(InnList, ATouchedCommandTakesTheChoiceOffThePlayers) {
    const auto inns = Make<MatchForm>();
    inns->SetTouchValue(GameView::VALUE_SELECT, 1);
    inns->SetTouchValue(GameView::VALUE_SELMENU, 1);
    EXPECT_EQ(inns->GetTouchValue(GameView::VALUE_SELMENU, 0), 1);
    EXPECT_EQ(inns->GetTouchValue(GameView::VALUE_SELECT, 0), MatchForm::USER_MAX);
}

}  // namespace
}  // namespace game
