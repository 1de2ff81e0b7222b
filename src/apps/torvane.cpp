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

/// The embedded server, or null when it cannot start: the game then plays as it does with no server, and the player is
/// told which file stood in the way. A later call builds it anew.
std::unique_ptr<server::EmbeddedServer> StartEmbedded(std::optional<server::ServerStart>& starting) {
    try {
        // A failed start is thrown here, as if the server had been built here.
        std::optional<server::ServerStart> started = std::exchange(starting, std::nullopt);
        return started ? started->Take() : std::make_unique<server::EmbeddedServer>(DatabasePath(), QueryKey());
    } catch (const server::DatabaseInUse& error) {
        // Another server runs on the data folder's database: the file itself would read and write well.
        std::fprintf(stderr, "torvane: the game server cannot start: %s\n", error.Message().Utf8().c_str());
        game::Main::TellAtStart({.failure = {DatabasePath(), host::FileTrouble::InUse}});
        return nullptr;
    } catch (const quorvel::Exception& error) {
        std::fprintf(stderr, "torvane: the game server cannot start: %s\n", error.Message().Utf8().c_str());
        const std::optional<host::FileFailure> failure = host::ExamineWritable(DatabasePath(), false);
        game::Main::TellAtStart({.failure = failure.value_or(host::FileFailure{DatabasePath()})});
        return nullptr;
    }
}

int Play(const host::Options& options) {
    quorvel::service::InstallHooks();
    // Opening the database and starting the server's threads go on beside the window's opening and the game's
    // making; the game first needs the server's address when it is made.
    std::optional<server::ServerStart> starting;
    std::unique_ptr<server::EmbeddedServer> embedded;
    bool folderFailed = false;
    const auto startServer = [&] {
        // A data folder that cannot be written would lose every save: the game says so, and does not go on.
        if (const auto failure = host::ExamineWritable(host::GetDataFolder(), true)) {
            game::Main::TellAtStart({.failure = *failure, .fatal = true});
            folderFailed = true;
        } else if (options.server.empty()) {
            starting.emplace(DatabasePath(), QueryKey());
        }
    };
    return quorvel::ApplicationManager::Run(
        options,
        [&] {
            if (options.server.empty() && !embedded && !folderFailed) embedded = StartEmbedded(starting);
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
