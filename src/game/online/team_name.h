// Team names as they are shown: behind the pictures of the team's badges.
#pragma once

#include "runtime/runtime.h"

namespace game::app {

String WithBadges(const String& name, bool gold, bool platinum);

/// With the player's badges.
String GetTeamName(const String& name);
String GetTeamName();

/// Friends' names pass through here; nothing needs to be removed from them.
inline String RemoveDoubleWappenPhotoGraph(const String& name) {
    return name;
}

}  // namespace game::app
