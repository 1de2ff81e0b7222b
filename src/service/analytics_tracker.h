// Page views: queued in the preferences, so that none is lost, and sent by a worker.
#pragma once

#include "runtime/runtime.h"

namespace quorvel::AnalyticsTracker {

inline constexpr const char* ANALYTICS_KEY = "_AnalyticsTracker";

enum class HitType { PageView, ScreenView, Event, Transaction, Item, Social, Exception, Timing };

/// Nothing is tracked, saved or sent before this.
void Setup();

/// Queues a view of the page whose path is `parts`, behind the package's name if asked, for the property `id`.
void TrackPageView(bool packageName, const String& id, const Array<String>& parts);

/// Starts sending the queue, unless that is under way.
void DispatchPageView();
void Save();

String MakeClientId();
String Encode(const String& text);
String GetApplicationName();

}  // namespace quorvel::AnalyticsTracker
