// The account link's routines over a new team's base, in the real program, against a stand-in account service.
#include <httplib.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "framework/base/config.h"
#include "game/online/login_form.h"
#include "game/online/ranking_form.h"
#include "support/paths.h"
#include "support/played_window.h"

namespace game {
namespace {

/// A stand-in service on a port of its own, answering once its routes are set.
struct StandIn {
    // Binding comes before the thread starts, so port holds the chosen number as soon as Listen
    // returns and an address can be built from it at once. The derived services call this last in
    // their constructors, after their routes are set.
    void Listen() {
        port = server.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { server.listen_after_bind(); });
    }
    // The stop ends the loop in listen_after_bind, without which the join would wait forever. The
    // join is needed too, since destroying a std::thread that is still joinable ends the program.
    ~StandIn() {
        server.stop();
        serving.join();
    }

    httplib::Server server;
    int port = 0;
    std::thread serving;
};

/// Links every key to one account, and enciphers nothing.
struct AccountService : StandIn {
    AccountService() {
        server.Post("/getUsrObjId.php", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("u-4711", "text/plain");
        });
        // An empty body with a successful status stands for an encipherment that yields nothing,
        // which is how the login page is brought to its error code.
        server.Post("/getEncKeyOpenSSL.php", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("", "text/plain");
        });
        Listen();
    }
};

/// What the console was given while it was kept.
struct KeptConsole {
    // The process id in the name keeps test processes running side by side from sharing a file.
    // The flush sends text already buffered to the real console, and dup keeps that console's
    // descriptor so that Text can bring it back after freopen has redirected the stream.
    KeptConsole() : path(testing::TempDir() + "torvane_console_" + std::to_string(getpid()) + ".txt") {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        std::freopen(path.c_str(), "w", stderr);
    }
    // The flush must come first, or text still in the buffer would be missing from the file and
    // would land on the real console once dup2 has put it back. After this call nothing more is
    // kept.
    std::string Text() {
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string path;
    int saved = -1;
};

// The service and the console are static because the open and check steps are lambdas without
// captures, yet must share them, and both must outlive the open step while the script runs.
TEST(AccountLink, TheLinkedAccountIsStoredButNotLoggedAndAFailedPageShowsItsCode) {
    static std::unique_ptr<AccountService> service;
    static std::unique_ptr<KeptConsole> console;
    const test::PlayedWindow game{
        .open =
            [] {
                service = std::make_unique<AccountService>();
                Config::NUMB_SERVER = Concat("http://127.0.0.1:", service->port, "/");
                Config::PRINT = true;
                console = std::make_unique<KeptConsole>();
                // The flag starts as true so that the check can tell that the failed page cleared
                // it.
                LoginForm::flgLogin = true;
                const Ref<LoginForm> form = Make<LoginForm>();
                // The login page opens only in the callback, once the account routine is through.
                // The callback's copy of form keeps the form alive until then.
                IApplication::GetCurrentApp().StartRoutine(form->GetUsrObjIdFromSrv("0123456789ab"),
                                                           [form] { form->OpenLoginPage(); });
            },
        .script = "until \"(E101)\"\nwait 10\nshot " + test::BuildFolder() + "/shots/account_link_error.png\n",
        .check =
            [] {
                // Taking the text first also restores the real console before any failure is
                // reported.
                const std::string logged = console->Text();
                service.reset();
                if (LoginForm::GetUsrObjId() != "u-4711") return std::string("the account was not stored");
                if (LoginForm::flgLogin) return std::string("the page is still taken as open");
                if (logged.find("u-4711") != std::string::npos) return std::string("the account was logged");
                if (logged.find("★******") == std::string::npos) return "no masked line in: " + logged;
                // An empty string means success. If the code is not the last line of the message,
                // the whole message is returned as the reason for the failure.
                return LoginForm::msg_.EndsWith("\n(E101)") ? std::string() : std::string(LoginForm::msg_.Utf8());
            },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

/// Links every key to one account, registers every score as "R1" and enciphers a text by marking it, remembering the
/// results it was asked to encipher.
struct RankingService : StandIn {
    RankingService() {
        server.Post("/getUsrObjId.php", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("u-4711", "text/plain");
        });
        server.Post("/getEncKeyOpenSSL.php", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string text = request.get_param_value("keyword1");
            // Only texts sent with "4" as keyword2 are remembered. Other requests to this route
            // get their marked answer as well, but leave the count in the check untouched.
            if (request.get_param_value("keyword2") == "4") results.push_back(text);
            response.set_content("enc-" + text, "text/plain");
        });
        server.Post("/ranking/accessRankData.php", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("R1", "text/plain");
        });
        Listen();
    }

    std::vector<std::string> results;
};

TEST(RankingLink, TheResultViewShowsTheLastRegistrationEvenWithoutAScoreOfItsOwn) {
    static std::unique_ptr<RankingService> service;
    const test::PlayedWindow game{
        .open =
            [] {
                service = std::make_unique<RankingService>();
                Config::NUMB_SERVER = Concat("http://127.0.0.1:", service->port, "/");
                LoginForm::flgLogin = true;
                const Ref<LoginForm> form = Make<LoginForm>();
                // Each step waits for the one before: the account is linked, then the score is
                // registered and answered with "R1", and only then is the view asked for, from the
                // registration's callback.
                IApplication::GetCurrentApp().StartRoutine(form->GetUsrObjIdFromSrv("0123456789ab"), [] {
                    RankingForm::SetRankData("1,500", "1", "7", [](const String&) {
                        RankingForm::DoProcRanking(RankingForm::PROC_TYPE_SET_VIEW, "1", "0");
                    });
                });
            },
        .script = "wait 120\n",
        .check =
            [] {
                // The results are copied because the reset on the next line destroys the service
                // that owns them.
                const std::vector<std::string> results = service->results;
                service.reset();
                // Exactly one result is expected. Both none and a repeated one fail here, which
                // also guards the access to the first element below.
                if (results.size() != 1) return "results enciphered: " + std::to_string(results.size());
                return results[0] == "R1#0" ? std::string() : "enciphered " + results[0];
            },
    };
    EXPECT_EQ(test::PlayWindow(game), 0);
}

}  // namespace
}  // namespace game
