// Connects the framework, which lies below this layer, to the service client.
#pragma once

#include <functional>

namespace quorvel::service {

/// Call it before the application starts, whose first act is to set the page-view tracker up.
void InstallHooks();

/// Runs when the application comes back to the foreground: the account link waits for that after opening its page.
void SetAccountResumeHandler(std::function<void()> handler);

}  // namespace quorvel::service
