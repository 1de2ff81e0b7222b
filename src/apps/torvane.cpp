// The game's program.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "framework/app/application_manager.h"
#include "game/core/main.h"
#include "host/endpoints.h"
#include "host/files.h"
#include "host/options.h"
#include "host/preload.h"
#include "host/settings.h"
#include "host/window.h"
#include "server/embedded_server.h"
#include "service/client_hooks.h"

namespace {

/// The game service for a player who has named no other keeps its data beside the saves.
std::string DatabasePath() {
    return host::GetDataFolder() + "/server.db";
}

std::string QueryKey() {
    return host::settings::GetString("server.query_key", quorvel::wire::DEFAULT_QUERY_KEY).Utf8();
}

int Play(const host::Options& options) {
    quorvel::service::InstallHooks();
    // Opening the database and starting the server's threads go on beside the window's opening and the game's
    // making; the game first needs the server's address when it is made.
    std::optional<server::ServerStart> starting;
    std::unique_ptr<server::EmbeddedServer> embedded;
    const auto startServer = [&] {
        if (options.server.empty()) starting.emplace(DatabasePath(), QueryKey());
    };
    return quorvel::ApplicationManager::Run(
        options,
        [&] {
            if (options.server.empty() && !embedded) {
                // A failed start is thrown here, as if the server had been built here; a later call builds it anew.
                std::optional<server::ServerStart> started = std::exchange(starting, std::nullopt);
                embedded =
                    started ? started->Take() : std::make_unique<server::EmbeddedServer>(DatabasePath(), QueryKey());
            }
            host::endpoints::SetServerUrl(embedded ? embedded->Url() : options.server);
            return quorvel::Make<game::Main>();
        },
        startServer);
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
