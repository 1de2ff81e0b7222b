// Trophies, which this build does not award.
#pragma once

namespace quorvel {

class Trophy {
public:
    static void Update() {}
};

}  // namespace quorvel
