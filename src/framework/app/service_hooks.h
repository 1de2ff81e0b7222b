// ServiceHooks: all that the framework asks of the online service client, which lies in a layer above it.
#pragma once

#include <optional>
#include <vector>

#include "runtime/string.h"

#include "runtime/runtime.h"

namespace quorvel {

/// Inert until the service client installs hooks of its own.
class ServiceHooks {
public:
    /// One of the maker's apps, in one language.
    struct AppEdition {
        String Language;
        String AndPkg;
        String IOSPkg;
        String IOSId;
    };

    virtual ~ServiceHooks() = default;

    static ServiceHooks& Get();

    /// `hooks` must live until they are replaced; null restores the inert ones.
    static void Install(ServiceHooks* hooks);

    /// Opens a connection for the calling thread, fetches the server's time and sets `ClockTime` by it, or throws.
    virtual void ConnectTime() {}

    /// A request to another host, without a login; the first part of its reply.
    virtual Bytes ConnectToHost(const String& /*host*/, const String& /*cgi*/, const Bytes& /*send*/) {
        return nullptr;
    }

    /// The account's ids; empty without one.
    virtual String GetUserId() { return ""; }
    virtual String GetFriendId() { return ""; }
    /// Opens a connection for the calling thread and has the server carry out an operation on the account, or throws.
    virtual void ConnectUser(const String& /*operationMode*/, const String& /*other*/) {}

    /// The client's work in each step of the form stack, and its end.
    virtual void Update() {}
    virtual void Finish() {}
    /// Stores the client's state.
    virtual void Save() {}
    /// Around an immediate save of the game.
    virtual void OnSaveGameBegin() {}
    virtual void OnSaveGameEnd() {}
    /// A step failed: lets the client carry out its reserved saves again, if that was switched off.
    virtual void EnableReserveSave() {}

    /// Whether a game is being played.
    virtual bool IsPlaying() { return false; }
    virtual void SetGameState(bool /*playing*/) {}

    /// Logged in, with connections queued.
    virtual bool HasAsyncConnects() { return false; }
    /// Opens a connection for the calling thread and sends the queued ones.
    virtual void ExecuteAsyncConnects() {}

    /// The notification manager's `DoNotify`, `DoCancel` and `UpdateValues`, when there is one.
    virtual void ScheduleNotifications() {}
    virtual void CancelNotifications() {}
    virtual void UpdateNotifications() {}

    /// The page-view tracker's `Setup` and `DispatchPageView`.
    virtual void SetupAnalytics() {}
    virtual void DispatchPageView() {}
    /// Queues a view of the page at `path` behind the package's name.
    virtual void TrackPageView(const String& /*trackingId*/, const Array<String>& /*path*/) {}

    /// The application is back: refreshes the account, if its login page was opened.
    virtual void ResumeAccount() {}

    /// Nothing without a client.
    virtual std::optional<std::vector<AppEdition>> GetAppEditions() { return std::nullopt; }
};

}  // namespace quorvel
