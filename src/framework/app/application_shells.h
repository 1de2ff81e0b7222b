// The application as drawing and text see it. Saving's view is declared in "framework/io/save_shell.h".
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class IApplication;

/// Without an application, the bare shells come back.
void InstallShells(const Ref<IApplication>& app);

}  // namespace quorvel
