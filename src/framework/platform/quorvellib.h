// The framework's own resource package.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class ResourceManager;
class Seb;

namespace Quorvellib {

/// Null when the package could not be loaded.
inline Ref<ResourceManager> resource;

Ref<Seb> Splash();
Ref<Seb> SteamBg();

}  // namespace Quorvellib

}  // namespace quorvel
