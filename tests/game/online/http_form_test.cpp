// The form that runs a request behind its indicator, over a new team's base, in the real program.
#include <string>

#include "game/online/http_form.h"
#include "game/screen/form_manager.h"
#include "support/played_window.h"

namespace game {
namespace {

TEST(HttpRequestForm, AFailureShowsTheTransportsTextAndSkipsTheResult) {
    static bool resulted = false;
    const test::PlayedWindow game{
        .open =
            [] {
                // A failure before anything was sent: the transport answers with its standing text.
                FormManager::GetInstance().Push(Make<HttpForm>(
                    [](HttpForm&, HttpForm::ResultData&) { throw FormatException("The request cannot be made."); },
                    [](HttpForm&, HttpForm::ResultData&) { resulted = true; }));
            },
        .script = "until \"Make sure to allow connection to network and check your signal quality.\"\nwait 5\n",
        .check = [] { return resulted ? std::string("the result method ran") : std::string(); },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

}  // namespace
}  // namespace game
