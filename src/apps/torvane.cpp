// The game's program.

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "framework/app/application_manager.h"
#include "game/core/main.h"
#include "host/endpoints.h"
#include "host/files.h"
#include "host/options.h"
#include "host/preload.h"
#include "host/settings.h"
#include "host/window.h"
#include "server/http_server.h"
#include "service/client_hooks.h"

namespace {

/// The game service for a player who has named no other. It keeps its data beside the saves.
class EmbeddedServer {
public:
    EmbeddedServer() : service_(host::GetDataFolder() + "/server.db", QueryKey()), http_(service_) {}

    const std::string& Url() const { return http_.Url(); }

private:
    static std::string QueryKey() {
        return host::settings::GetString("server.query_key", quorvel::wire::DEFAULT_QUERY_KEY).Utf8();
    }

    server::Service service_;
    server::HttpServer http_;
};

int Play(const host::Options& options) {
    quorvel::service::InstallHooks();
    std::optional<EmbeddedServer> embedded;
    return quorvel::ApplicationManager::Run(options, [&] {
        // By now the host has chosen the data folder and locked other instances out of it.
        if (options.server.empty() && !embedded) embedded.emplace();
        host::endpoints::SetServerUrl(embedded ? embedded->Url() : options.server);
        return quorvel::Make<game::Main>();
    });
}

}  // namespace

int main(int argc, char** argv) {
    const host::CommandLine commandLine = host::ParseCommandLine(argc, argv);
    if (!commandLine.options) return commandLine.exitCode;
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // The program ends with the run, and the system takes the window and the GL context back at once.
    host::LeaveWindowToTheSystem();
#endif
    host::StartLoadingLibraries();
    const int exitCode = Play(*commandLine.options);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // The run has saved what it keeps, joined its workers and closed the sound and the embedded server.
    // What is left is the game's state and the window, which the system takes back whole at less cost than freeing
    // them piece by piece. The sanitizers' builds free them, so that their leak checker sees what the run still holds.
    std::fflush(nullptr);
    std::_Exit(exitCode);
#endif
    return exitCode;
}
