// The saved queue of page views.
#include <gtest/gtest.h>

#include "framework/base/config.h"
#include "framework/io/player_prefs.h"
#include "service/analytics_tracker.h"
#include "support/config_scope.h"

namespace quorvel {
namespace {

TEST(AnalyticsQueue, ASavedQueueKeepsItsHitsPastAnEmptyOrCutLine) {
    const test::ConfigScope config;
    Config::TESSEL_EDITOR = true;  // nothing is sent
    PlayerPrefs::SetString("_AnalyticsTracker", "1\nhttps://a/collect?x\t2\t5\n\nhttps://b/coll");
    AnalyticsTracker::Setup();
    AnalyticsTracker::Save();
    EXPECT_EQ(PlayerPrefs::GetString("_AnalyticsTracker"), "1https://a/collect?x\t2\t5");
}

}  // namespace
}  // namespace quorvel
