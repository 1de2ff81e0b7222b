// InterstitialAd: a full-screen advertisement.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class Graphics;

class InterstitialAd : public Object {
public:
    static void DrawLoading(Graphics& g);
};

}  // namespace quorvel
