// The values that arrive with notifications wait in a preference, one to a line, until the game has handled them.
#include <gtest/gtest.h>

#include "framework/io/player_prefs.h"
#include "service/notify_manager.h"
#include "support/config_scope.h"

namespace quorvel {
namespace {

TEST(NotificationValues, EmptyLinesAreDroppedAndRemovalsKeepTheOrder) {
    test::ConfigScope config;
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString(NotifyManager::NOTIFY_DATA_PREFS, "medal_100\n\n evt_1\t\nevt_2\nmedal_5");
    NotifyManager values;
    ASSERT_EQ(values.GetValuesNum(), 4);
    EXPECT_EQ(values.GetValue(1), " evt_1\t") << "a value comes back whole";
    EXPECT_TRUE(values.GetValue(-1).IsNull());
    EXPECT_TRUE(values.GetValue(4).IsNull());

    values.RemoveValues({2, 2, 9, 0});
    ASSERT_EQ(values.GetValuesNum(), 2);
    EXPECT_EQ(values.GetValue(0), " evt_1\t");
    EXPECT_EQ(values.GetValue(1), "medal_5");
    EXPECT_EQ(PlayerPrefs::GetString(NotifyManager::NOTIFY_DATA_PREFS), " evt_1\t\nmedal_5");

    values.UpdateValues();
    EXPECT_EQ(values.GetValuesNum(), 2) << "nothing is fetched before the service client exists";
    values.ClearValues();
    EXPECT_EQ(PlayerPrefs::GetString(NotifyManager::NOTIFY_DATA_PREFS), "");
    PlayerPrefs::DeleteAll();
}

}  // namespace
}  // namespace quorvel
