// The game's page views.
#pragma once

#include "runtime/runtime.h"

namespace game::analytics::AnalyticsTracker {

/// The game's property at the collector, unless the setting "analytics.game_property" names another.
inline constexpr const char* PROPERTY_ID = "torvane";

/// Records a view of the page whose path is `p`.
void TrackPageView(bool packageName, const Array<String>& p);
void TrackPageViewId(bool packageName, const String& id, const Array<String>& p);

/// The game queues no views of its own, so there is nothing to send.
inline void DispatchPageView() {}

}  // namespace game::analytics::AnalyticsTracker
