// ServiceHooks: all that the framework asks of the online service client, which lies in a layer above it.
#pragma once

namespace quorvel {

/// Inert until the service client installs hooks of its own.
class ServiceHooks {
public:
    virtual ~ServiceHooks() = default;

    static ServiceHooks& Get();

    /// `hooks` must live until they are replaced; null restores the inert ones.
    static void Install(ServiceHooks* hooks);

    /// Opens a connection for the calling thread, fetches the server's time and sets `ClockTime` by it, or throws.
    virtual void ConnectTime() {}
};

}  // namespace quorvel
