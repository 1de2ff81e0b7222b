// Races that come and go by the clock, over the packaged tables.
#include <gtest/gtest.h>

#include "framework/base/config.h"
#include "framework/text/language.h"
#include "game/calendar/entries.h"
#include "game/core/app_data.h"
#include "game/core/game_flags.h"
#include "game/core/game_services.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/team_data.h"
#include "game/core/save_slots.h"
#include "game/screen/time_text.h"
#include "support/config_scope.h"
#include "support/race_harness.h"

namespace game {
namespace {

// The game clock counts milliseconds, so an hour is 60 * 60 * 1000.
constexpr int64_t HOUR = 3'600'000;

// The result is the table's own record, so what a test changes in it is seen by the game functions
// too. It is null when the table has no such entry, which the callers assert against.
Ref<EntryData> FirstOfType(int type) {
    for (const Ref<EntryData>& entry : App().entryData_) {
        if (entry && entry->type_ == type) return entry;
    }
    return nullptr;
}

bool Lists(const Array<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

TEST(TimedRaces, TheStrengthOfGeneratedRacesFollowsTheRankWithTwoKnees) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        // Up to rank 54 each rank adds 10, from there to 114 it adds 5, and beyond that 2.5 with
        // the fraction cut. Rank 100 gives 600 + 46 * 5 = 830, and rank 115 gives 902.5, shown as
        // 902.
        const std::pair<int, int> cases[] = {{1, 70},    {2, 80},    {54, 600},  {55, 605},  {100, 830},
                                             {114, 900}, {115, 902}, {150, 990}, {200, 1115}};
        for (const auto& [rank, strength] : cases) {
            SaveInt(SAVEI_RANK) = rank;
            EXPECT_EQ(app::GetSpecialEntrySpeck(), strength) << rank;
        }
    }));
}

// The table may have empty slots, so each entry is tested for null before its type is read.
int CountOfType(int type) {
    return static_cast<int>(std::ranges::count_if(
        App().entryData_, [type](const Ref<EntryData>& entry) { return entry && entry->type_ == type; }));
}

/// Moves the game clock to `time`.
void SetGameTime(int64_t time) {
    // Adding the difference to the offset moves the clock forward or back alike, whatever offset
    // was set before.
    SaveLong(SAVEL_OFFSETTIME) += time - app::GetTimeMillis();
}

// A window opened at its very first millisecond, or a clock set back into it, brings its races once.
TEST(TimedRaces, EachWindowOfSpecialRacesIsMadeOnce) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        // Special races are made only while this flag is on; the last part of the test turns it
        // off and expects nothing to happen.
        app::On(app::FLAG_SPECIAL_RACE);
        const Array<int> today = app::GetCalendar();
        const int64_t noon =
            app::GetCalendarTime(today[app::CAL_YEAR], today[app::CAL_MONTH], today[app::CAL_DAY], 12, 0, 0, 0);
        const int before = CountOfType(EntryData::TYPE_SPECIAL);

        // One millisecond before noon still belongs to the window from 4:00, so the two updates on
        // either side of the boundary must bring two separate sets of three.
        SetGameTime(noon - 1);
        app::UpdateSpecialEntry(true, false);
        const int morning = CountOfType(EntryData::TYPE_SPECIAL);
        EXPECT_EQ(morning, before + 3) << "the window from 4:00";
        app::UpdateSpecialEntry(true, false);
        EXPECT_EQ(CountOfType(EntryData::TYPE_SPECIAL), morning);

        SetGameTime(noon);
        app::UpdateSpecialEntry(true, false);
        EXPECT_EQ(CountOfType(EntryData::TYPE_SPECIAL), morning + 3) << "the window from 12:00";
        std::vector<Ref<EntryData>> made;
        for (const Ref<EntryData>& entry : App().entryData_) {
            // A race begins with its window and not at the moment of the update, so the start time
            // picks out the three races made for noon.
            if (entry && entry->type_ == EntryData::TYPE_SPECIAL && entry->appearBeginTime_ == noon)
                made.push_back(entry);
        }
        ASSERT_EQ(made.size(), 3u);
        // The weak grade's lead rival is the weakest, the upper grade's the strongest.
        std::ranges::sort(made, {}, [](const Ref<EntryData>& race) {
            const Array<int>& lead = race->racers_[0];
            return lead[EntryData::RACER_SPEED] + lead[EntryData::RACER_ACCEL] + lead[EntryData::RACER_CURVE];
        });
        // The sort is ascending by the lead rival's summed values, so index 0 is the weak grade, 1
        // the normal and 2 the upper one.
        const Ref<EntryData>& upper = made[2];
        const Ref<EntryData>& normal = made[1];
        EXPECT_EQ(upper->upperGrade_, 1);
        EXPECT_GE(upper->level_, normal->level_ + 2);
        EXPECT_EQ(upper->circuits_[0][EntryData::CIRCUIT_ID], normal->circuits_[0][EntryData::CIRCUIT_ID]);
        EXPECT_EQ(upper->prizeItemFirst_[0][EntryData::PRIZE_COUNT],
                  2 * normal->prizeItemFirst_[0][EntryData::PRIZE_COUNT]);
        app::UpdateSpecialEntry(true, false);
        // The clock goes back to 11:00, in the window already handled, and then on to 13:00, in
        // the noon window. Neither may bring more races.
        SetGameTime(noon - HOUR);
        app::UpdateSpecialEntry(true, false);
        SetGameTime(noon + HOUR);
        app::UpdateSpecialEntry(true, false);
        EXPECT_EQ(CountOfType(EntryData::TYPE_SPECIAL), morning + 3);

        app::Off(app::FLAG_SPECIAL_RACE);
        SetGameTime(noon + 9 * HOUR);
        // With the flag off the update must leave the time of the last handled window alone as
        // well, not merely make no races.
        const int64_t handled = SaveLong(SAVEL_LAST_SPENTRY_TIME);
        app::UpdateSpecialEntry(true, false);
        EXPECT_EQ(SaveLong(SAVEL_LAST_SPENTRY_TIME), handled);
    }));
}

TEST(TimedRaces, AWeekRaceClosedInItsDayStaysClosedAndReopensWithItsPrizesUnpaid) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        app::On(app::FLAG_SPECIAL_RACE);
        const Ref<EntryData> race = FirstOfType(EntryData::TYPE_WEEK);
        ASSERT_TRUE(race);
        ASSERT_TRUE(app::AppearWeekRace(*race));
        EXPECT_TRUE(Lists(app::GetSpecialEntries(), race->id_));
        EXPECT_FALSE(app::AppearWeekRace(*race)) << "found, and its day still runs";

        // Both prizes are marked as paid, so that the reopening further down can be seen to clear
        // them.
        race->acquireWinningPrize_ = true;
        race->acquireParticPrize_ = true;
        race->ChangeState(EntryData::STATE_CLOSE);
        EXPECT_FALSE(Lists(app::GetSpecialEntries(), race->id_));
        EXPECT_FALSE(app::AppearWeekRace(*race)) << "closed, and its day still runs";
        EXPECT_EQ(race->state_, EntryData::STATE_CLOSE);

        // The start is put 25 hours back, which is longer than the race's day, so it may appear
        // again without the game clock being moved.
        race->appearBeginTime_ = app::GetTimeMillis() - 25 * HOUR;
        ASSERT_TRUE(app::AppearWeekRace(*race));
        EXPECT_EQ(race->state_, EntryData::STATE_FINDED);
        EXPECT_FALSE(race->acquireWinningPrize_);
        EXPECT_FALSE(race->acquireParticPrize_);
    }));
}

TEST(TimedRaces, WithoutRivalTeamsAWeekRaceStaysShutAndACollaborationFieldIsItsLeadAlone) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        app::On(app::FLAG_SPECIAL_RACE);
        for (const Ref<TeamData>& team : App().teamData_) {
            // Rivals are drawn from teams of the normal type, so changing the type of each team
            // leaves none to draw.
            if (team) team->type_ = TeamData::TYPE_NORMAL + 1;
        }
        const Ref<EntryData> week = FirstOfType(EntryData::TYPE_WEEK);
        ASSERT_TRUE(week);
        EXPECT_FALSE(app::AppearWeekRace(*week));
        EXPECT_NE(week->state_, EntryData::STATE_FINDED);

        const Ref<EntryData> collabo = App().entryData_[EntryData::ID_HOLLIN];
        ASSERT_TRUE(collabo);
        // The collaboration race brings a lead of its own. With no team to fill the other places,
        // the field ends with that one racer.
        collabo->Find(false);
        EXPECT_EQ(collabo->racers_.Length(), 1);
    }));
}

TEST(TimedRaces, AnExpiredSpecialRaceNobodyFoundIsRecycledUnlessItIsEntered) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        const Ref<EntryData> race = FirstOfType(EntryData::TYPE_WEEK);
        ASSERT_TRUE(race);
        // The race is set up anew on each call, since an earlier one may have changed its type. It
        // began two hours ago and lasted one, so it ended an hour ago without being found.
        const auto expire = [&] {
            race->type_ = EntryData::TYPE_SPECIAL;
            race->state_ = EntryData::STATE_UNFINDED;
            race->appearBeginTime_ = app::GetTimeMillis() - 2 * HOUR;
            race->appearTimeLength_ = HOUR;
            app::UpdateExpirationEntries();
        };
        // While the save names this race as the one entered, it must outlive its time, because its
        // id is still in use. With -1 no race is entered and the slot is freed.
        SaveInt(SAVEI_ENTRY_GRASSRACE) = race->id_;
        expire();
        EXPECT_EQ(race->type_, EntryData::TYPE_SPECIAL);

        SaveInt(SAVEI_ENTRY_GRASSRACE) = -1;
        expire();
        EXPECT_EQ(race->type_, EntryData::TYPE_RECYCLE);
    }));
}

TEST(TimedRaces, AChallengeForEveryStyleHasNoDoubleBlankInItsName) {
    const test::ConfigScope config;
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        Config::TRANSLATE = true;
        Config::LANGUAGE = Config::LANGUAGE_ENGLISH;
        Language::InitStaticFields();
        // The translations put blanks between their placeholders where the Japanese keys have
        // none, so a placeholder filled with nothing could leave two blanks side by side.
        Language::SetTextTable({{"<0><1>ﾁｬﾚﾝｼﾞ", "<0> <1> Challenge"}, {"<0><1>上級ﾁｬﾚﾝｼﾞ", "<0> <1> Pro Challenge"}});
        const Ref<EntryData> race = FirstOfType(EntryData::TYPE_WEEK);
        ASSERT_TRUE(race);
        race->type_ = EntryData::TYPE_SPECIAL;
        for (const int grade : {0, 1}) {
            race->upperGrade_ = grade;
            // Style -1 admits all body styles and so has no style name to put in, while 0 names
            // one.
            for (const int style : {-1, 0}) {
                race->qualifyBodyStyle_ = style;
                // The name is built from the grade and the style, so both must be set before this
                // call.
                race->ResetName(nullptr);
                EXPECT_EQ(race->name_.IndexOf("  "), -1) << race->name_.Utf8();
                EXPECT_NE(race->name_.IndexOf(" Challenge"), -1) << race->name_.Utf8();
            }
        }
        // The text table is static and would otherwise stay in place for later tests.
        Language::InitStaticFields();
    }));
}

TEST(TimedRaces, ARaceHeldAgainShowsItsTranslatedNameBeforeItsRound) {
    const test::ConfigScope config;
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        Config::TRANSLATE = true;
        Config::LANGUAGE = Config::LANGUAGE_ENGLISH;
        Language::InitStaticFields();
        Language::SetTextTable({{"<0>カップ", "<0> Cup"}});
        const Ref<EntryData> race = FirstOfType(EntryData::TYPE_WEEK);
        ASSERT_TRUE(race);
        // The record keeps the Japanese text as the key, and the translation takes place when the
        // name is asked for.
        race->name_ = "<0>カップ";
        // The count starts at 0, so 1 gives "2nd".
        const String name = race->GetName(false, 1);
        EXPECT_NE(name.IndexOf(" Cup 2nd"), -1) << name.Utf8();
        Language::InitStaticFields();
    }));
}

// A week race that gives items from a list that is missing or empty gives no prize, for winning or taking part.
TEST(TimedRaces, AnEmptyPrizeListGivesNoPrize) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        Ref<EntryData> eggRace;
        for (const Ref<EntryData>& entry : App().entryData_) {
            if (entry && entry->id_ == EntryData::ID_EGG_RACE) eggRace = entry;
        }
        ASSERT_TRUE(eggRace);
        const Table<ItemData> kept = App().eggItemData_;
        // The first table exists but has no items, the second is a default one without any
        // storage. Both must be handled before an item is drawn.
        for (const Table<ItemData>& list : {Table<ItemData>(0), Table<ItemData>()}) {
            App().eggItemData_ = list;
            // Winning keeps a count of 1 even without an item, taking part has 0. In both cases
            // the item -1 keeps the prize out of the rows.
            for (const auto& [partic, count] : {std::pair{false, 1}, std::pair{true, 0}}) {
                const app::PrizePick prize = app::MakeSpecialPrize(900, partic, eggRace);
                EXPECT_EQ(prize.item, -1) << partic;
                EXPECT_EQ(prize.count, count) << partic;
                EXPECT_EQ(prize.ToRows().Length(), 0) << partic;
            }
        }
        App().eggItemData_ = kept;
    }));
}

// When every prize that the tables offer is like the last one, the redraws give up and the races are still made.
TEST(TimedRaces, SpecialRacesAreMadeWhenEveryPrizeIsLikeTheLastOne) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        app::On(app::FLAG_SPECIAL_RACE);
        // One shared group makes every item similar to every other, so no draw is ever accepted.
        std::vector<std::pair<Ref<ItemData>, int>> kept;
        // The item records are changed in place, so each one's old flags are kept here and put
        // back at the end.
        for (const Ref<ItemData>& item : App().itemData_) {
            if (!item) continue;
            kept.emplace_back(item, item->flag_);
            item->flag_ |= ItemData::FLAG_CASH;
        }
        // The last prize must itself be in the shared group, or the new draws would not count as
        // similar to it.
        SaveInt(SAVEI_LAST_SPECIAL_PRIZE) = ItemData::ID_MEDAL;
        const Array<int> today = app::GetCalendar();
        SetGameTime(
            app::GetCalendarTime(today[app::CAL_YEAR], today[app::CAL_MONTH], today[app::CAL_DAY], 12, 0, 0, 0));
        const int before = CountOfType(EntryData::TYPE_SPECIAL);
        app::UpdateSpecialEntry(true, false);
        // A full set of three shows both that the redrawing ends and that no race is dropped for
        // want of a different prize.
        EXPECT_EQ(CountOfType(EntryData::TYPE_SPECIAL), before + 3);
        for (const auto& [item, flag] : kept)
            item->flag_ = flag;
    }));
}

}  // namespace
}  // namespace game
