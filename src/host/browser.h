// The desktop's web browser.
#pragma once

#include "runtime/runtime.h"

namespace host {

/// Opens the address without a shell; throws when it cannot.
void OpenUrl(const quorvel::String& url);

/// Shows a folder in the file manager, likewise.
void OpenFolder(const quorvel::String& path);

}  // namespace host
