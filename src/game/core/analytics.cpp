/*
 * Hands page views to the framework's tracker, with the parts of the path joined into one string:
 * "a" and "b" become "a/b".
 */
#include "game/core/analytics.h"

#include "framework/base/string_util.h"
#include "host/settings.h"
#include "service/analytics_tracker.h"

namespace game::analytics::AnalyticsTracker {

void TrackPageView(bool packageName, const Array<String>& p) {
    // The setting is looked up at each call.
    TrackPageViewId(packageName, host::settings::GetString("analytics.game_property", PROPERTY_ID), p);
}

void TrackPageViewId(bool packageName, const String& id, const Array<String>& p) {
    quorvel::AnalyticsTracker::TrackPageView(packageName, id, {StringUtil::Join("/", p)});
}

}  // namespace game::analytics::AnalyticsTracker
