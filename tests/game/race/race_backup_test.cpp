// The snapshot from which a race runs again: what the race changed goes back, what it earned for good stays.
#include <gtest/gtest.h>

#include "game/core/records/character.h"
#include "game/core/save_slots.h"
#include "game/screen/popup_messages.h"
#include "game/staff/economy.h"
#include "support/race_harness.h"

namespace game {
namespace {

// The expected values are read right after backup(), before anything changes, so they equal what
// the snapshot holds.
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
        // Set after the backup, so a restore that covered research points would undo this as well
        // as the 10 added below.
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

        // A second restore must throw before it writes anything: the level raised here has to
        // survive the failed call.
        driver.level_++;
        EXPECT_THROW(form.restore(), InvalidOperationException) << "one backup serves one restore";
        EXPECT_EQ(driver.level_, level + 1);
    }));
}

/// The values go back to the people that they were read from, even when the list of them has been reordered since.
TEST(RaceBackup, ARestorePutsEachValueBackWhereItCameFrom) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::Race race({});
        ASSERT_TRUE(race.RunToStart());
        RaceForm& form = race.form;
        std::vector<Ref<Character>> fans;
        // Slots of the table can be empty, so the first two people present are taken.
        for (const Ref<Character>& chara : App().characters_) {
            if (chara && fans.size() < 2) fans.push_back(chara);
        }
        ASSERT_EQ(fans.size(), 2u);
        fans[0]->fans_ = 10;
        fans[1]->fans_ = 20;
        // audiences_ holds ids, not the people themselves, and backup() reads the fans of those
        // listed at that moment.
        form.audiences_ = Vector<int>{fans[0]->id_, fans[1]->id_};
        form.backup();

        fans[0]->fans_ = 11;
        fans[1]->fans_ = 21;
        // The list is now the other way round. A restore that went by position would give 20 to
        // the first person and 10 to the second; going by the ids kept in the snapshot gives each
        // their own number back.
        form.audiences_ = Vector<int>{fans[1]->id_, fans[0]->id_};
        form.restore();

        EXPECT_EQ(fans[0]->fans_, 10);
        EXPECT_EQ(fans[1]->fans_, 20);
    }));
}

}  // namespace
}  // namespace game
