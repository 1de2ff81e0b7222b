/*
 * Asks the system for its host name.
 */
#include "host/machine.h"

#include <unistd.h>

#include <array>

namespace host {

std::string GetMachineName() {
    std::array<char, 256> name{};
    // The last byte stays zero, so a name that fills the buffer still ends.
    if (gethostname(name.data(), name.size() - 1) != 0) return "";
    return name.data();
}

}  // namespace host
