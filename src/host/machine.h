// The facts of the machine that the program runs on.
#pragma once

#include <string>

namespace host {

/// The machine's network name; empty when the system gives none.
std::string GetMachineName();

}  // namespace host
