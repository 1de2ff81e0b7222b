// AdMobView: the device's banner.
#pragma once

#include "runtime/runtime.h"

namespace quorvel {

class AdMobView : public Object {
public:
    explicit AdMobView(Ref<Object> admob);

    void Dispose();
};

namespace AdMobPlugin {

/// The handle of a new banner, or null.
Ref<Object> CreateAdMobView(int adSize, const String& adUnitId, int location);

}  // namespace AdMobPlugin

}  // namespace quorvel
