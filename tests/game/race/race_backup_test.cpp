// The snapshot from which a race runs again: what the race changed goes back, what it earned for good stays.
#include <gtest/gtest.h>

#include "game/core/records/character.h"
#include "game/core/save_slots.h"
#include "game/screen/popup_messages.h"
#include "game/staff/economy.h"
#include "support/race_harness.h"

namespace game {
namespace {

TEST(RaceBackup, ARestoreTakesBackMoneyAndMessagesAndRefillsFuelButKeepsResearchPoints) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        ASSERT_TRUE(race.RunToStart());
        RaceForm& form = race.form;
        form.backup();
        const int64_t money = SaveLong(SAVEL_MONEY);
        const int64_t prize = SaveLong(SAVEL_PRIZE);
        const int fuel = app::GetFuel();
        const int messages = App().popupMessages_.Size();
        Character& driver = *race.Player().driver_;
        const int level = driver.level_;
        SaveInt(SAVEI_RESEARCH_DATA) = 100;
        const int points = app::GetPoint();

        app::AddMoney(1'000, false);
        SaveLong(SAVEL_PRIZE) += 5;
        app::SubFuel(50);
        app::AddPoint(10);
        App().popupMessages_.Add(Make<PopupMessage>());
        driver.level_++;
        form.restore();

        EXPECT_EQ(SaveLong(SAVEL_MONEY), money);
        EXPECT_EQ(SaveLong(SAVEL_PRIZE), prize);
        EXPECT_EQ(app::GetFuel(), fuel);
        EXPECT_EQ(app::GetPoint(), points + 10);
        EXPECT_EQ(App().popupMessages_.Size(), messages);
        EXPECT_EQ(driver.level_, level);
    }));
}

}  // namespace
}  // namespace game
