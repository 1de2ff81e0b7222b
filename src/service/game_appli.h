// GameAppli: one entry of the list of the maker's other apps.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

struct GameAppli {
    static constexpr int NOT_RELEASED = -1;

    int Pid = 0;
    String Language;
    String Name;
    String AndPkg;
    int AndPrice = 0;
    int AndDate = NOT_RELEASED;
    String IOSPkg;
    String IOSId;
    int IOSPrice = 0;
    int IOSDate = NOT_RELEASED;

    bool IsReleaseAndroid() const { return AndDate != NOT_RELEASED; }
    bool IsReleaseIOS() const { return IOSDate != NOT_RELEASED; }
};

}  // namespace quorvel
