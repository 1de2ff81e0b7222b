// Connects the framework, which lies below this layer, to the service client.
#pragma once

namespace quorvel::service {

/// Call it before the application starts, whose first act is to set the page-view tracker up.
void InstallHooks();

}  // namespace quorvel::service
