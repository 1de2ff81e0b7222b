// Races that come and go by the clock, over the packaged tables.
#include <gtest/gtest.h>

#include "framework/base/config.h"
#include "framework/text/language.h"
#include "game/calendar/entries.h"
#include "game/calendar/entry_data.h"
#include "game/core/app_data.h"
#include "game/core/game_flags.h"
#include "game/core/game_services.h"
#include "game/core/save_slots.h"
#include "support/config_scope.h"
#include "support/race_harness.h"

namespace game {
namespace {

constexpr int64_t HOUR = 3'600'000;

Ref<EntryData> FirstOfType(int type) {
    for (const Ref<EntryData>& entry : App().entryData_) {
        if (entry && entry->type_ == type) return entry;
    }
    return nullptr;
}

bool Lists(const Array<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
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

        race->acquireWinningPrize_ = true;
        race->acquireParticPrize_ = true;
        race->ChangeState(EntryData::STATE_CLOSE);
        EXPECT_FALSE(Lists(app::GetSpecialEntries(), race->id_));
        EXPECT_FALSE(app::AppearWeekRace(*race)) << "closed, and its day still runs";
        EXPECT_EQ(race->state_, EntryData::STATE_CLOSE);

        race->appearBeginTime_ = app::GetTimeMillis() - 25 * HOUR;
        ASSERT_TRUE(app::AppearWeekRace(*race));
        EXPECT_EQ(race->state_, EntryData::STATE_FINDED);
        EXPECT_FALSE(race->acquireWinningPrize_);
        EXPECT_FALSE(race->acquireParticPrize_);
    }));
}

TEST(TimedRaces, AnExpiredSpecialRaceNobodyFoundIsRecycledUnlessItIsEntered) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        const Ref<EntryData> race = FirstOfType(EntryData::TYPE_WEEK);
        ASSERT_TRUE(race);
        const auto expire = [&] {
            race->type_ = EntryData::TYPE_SPECIAL;
            race->state_ = EntryData::STATE_UNFINDED;
            race->appearBeginTime_ = app::GetTimeMillis() - 2 * HOUR;
            race->appearTimeLength_ = HOUR;
            app::UpdateExpirationEntries();
        };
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
        Language::SetTextTable({{"<0><1>ﾁｬﾚﾝｼﾞ", "<0> <1> Challenge"}, {"<0><1>上級ﾁｬﾚﾝｼﾞ", "<0> <1> Pro Challenge"}});
        const Ref<EntryData> race = FirstOfType(EntryData::TYPE_WEEK);
        ASSERT_TRUE(race);
        race->type_ = EntryData::TYPE_SPECIAL;
        for (const int grade : {0, 1}) {
            race->upperGrade_ = grade;
            for (const int style : {-1, 0}) {
                race->qualifyBodyStyle_ = style;
                race->ResetName(nullptr);
                EXPECT_EQ(race->name_.IndexOf("  "), -1) << race->name_.Utf8();
                EXPECT_NE(race->name_.IndexOf(" Challenge"), -1) << race->name_.Utf8();
            }
        }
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
        race->name_ = "<0>カップ";
        const String name = race->GetName(false, 1);
        EXPECT_NE(name.IndexOf(" Cup 2nd"), -1) << name.Utf8();
        Language::InitStaticFields();
    }));
}

}  // namespace
}  // namespace game
