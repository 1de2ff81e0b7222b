// The net ranking over a new team's base, in the real program.
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

#include "framework/io/http.h"
#include "game/core/app_data.h"
#include "game/core/save_slots.h"
#include "game/online/rank_form.h"
#include "game/screen/form_manager.h"
#include "host/endpoints.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

TEST(NetRanking, ARegistrationThatCannotReachTheServerSaysWhyAndKeepsTheMenu) {
    static Ref<RankForm> ranking;
    static std::string server;
    const test::PlayedWindow game{
        .open =
            [] {
                SysSaveLong(SYSSAVEL_PLAYSCORE) = 500;
                server = host::endpoints::Resolve(host::endpoints::GAME_SERVER);
                // A request of the UI thread's own that succeeds: the worker's failure must still be the one shown.
                quorvel::Http::Connect(String(server.c_str()) + "time.php", Bytes(), false);
                host::endpoints::SetServerUrl("http://127.0.0.1:1/");
                ranking = Make<RankForm>();
                FormManager::GetInstance().Push(ranking);
            },
        // The failure is the worker's, whose transport knows why, and the worker hands it to the UI thread.
        .script =
            "tap \"Show my place\"\nuntil \"Make sure to allow connection to network and check your signal "
            "quality.\"\nwait 5\n",
        .check =
            [] {
                host::endpoints::SetServerUrl(server);
                const bool open = FormManager::GetInstance().GetFormIndex(ranking) != -1;
                ranking = nullptr;
                return open ? std::string() : std::string("the ranking closed");
            },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

TEST(NetRanking, AReplyThatDoesNotReadSaysSoAndClosesTheTopMenu) {
    static Ref<RankForm> ranking;
    static std::string server;
    // Made in the played program: its threads must not be running when the test forks it.
    static std::unique_ptr<httplib::Server> broken;
    static std::thread serving;
    const test::PlayedWindow game{
        .open =
            [] {
                broken = std::make_unique<httplib::Server>();
                const auto answer = [](const httplib::Request&, httplib::Response& response) {
                    response.set_content("OK\nfirst|second", "text/plain");
                };
                broken->Get(".*", answer);
                broken->Post(".*", answer);
                const int port = broken->bind_to_any_port("127.0.0.1");
                serving = std::thread([] { broken->listen_after_bind(); });
                SysSaveLong(SYSSAVEL_PLAYSCORE) = 500;
                server = host::endpoints::Resolve(host::endpoints::GAME_SERVER);
                host::endpoints::SetServerUrl("http://127.0.0.1:" + std::to_string(port) + "/");
                ranking = Make<RankForm>();
                FormManager::GetInstance().Push(ranking);
            },
        .script = "until \"Show my place\"\nwait 10\nshot " + test::BuildFolder() + "/shots/net_ranking_menu.png\n" +
                  "tap \"Show my place\"\nuntil \"An error occurred\"\nwait 5\nshot " + test::BuildFolder() +
                  "/shots/net_ranking_unreadable.png\n",
        .check =
            [] {
                host::endpoints::SetServerUrl(server);
                broken->stop();
                serving.join();
                const bool open = FormManager::GetInstance().GetFormIndex(ranking) != -1;
                ranking = nullptr;
                return open ? std::string("the ranking stayed open") : std::string();
            },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

}  // namespace
}  // namespace game
