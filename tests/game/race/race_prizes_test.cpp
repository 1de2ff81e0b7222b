// The notices of the prizes that a race hands out on the spot.
#include <gtest/gtest.h>

#include "framework/base/config.h"
#include "framework/io/asset_reader.h"
#include "framework/io/encrypter.h"
#include "framework/text/language.h"
#include "game/core/data_pack.h"
#include "game/core/event_ids.h"
#include "game/core/game_flags.h"
#include "game/core/records/character.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/race/race_prizes.h"
#include "game/screen/popup_messages.h"
#include "support/config_scope.h"
#include "support/game_state.h"
#include "support/race_harness.h"

namespace game {
namespace {

constexpr int BOLTS = 5;
constexpr int ITEM_CODE = 1 << 28;

void Speak(int language, const Language::Rows& table) {
    Config::TRANSLATE = true;
    Config::LANGUAGE = language;
    Language::InitStaticFields();
    Language::SetTextTable(table);
}

const Language::Rows ENGLISH = {
    {"参加賞 <0><co=60,100,200><1></co>を獲得!!", "For taking part: <0><co=60,100,200><1></co>!!"},
    {"<0>位賞品 <co=60,100,200><1> <2></co>を獲得!!", "No. <0> wins <co=60,100,200><1> <2></co>!!"},
    {"ネジ", "Bolts"},
    {"<0>個", "x<0>"}};

class RacePrizes : public test::GameState {
protected:
    RacePrizes() {
        App().itemData_ = Table<ItemData>(10);
        App().characters_ = Table<Character>(0);
        ItemData& bolts = *(App().itemData_[BOLTS] = Make<ItemData>(BOLTS));
        bolts.name_ = "ネジ";
        bolts.icon_ = 7;
        // Texts that no table holds are looked up in the framework's own packaged ones.
        Encrypter::SetEncryptionKey(Encrypter::GetSaveKey());
        AssetReader::SetSecurity(nullptr, true);
    }

    static String Waiting(int index) { return app::GetNoticeText(App().popupScriptBuffer_[index]->message); }

    ~RacePrizes() override { Language::InitStaticFields(); }

    const test::ConfigScope config_;
};

/// A prize notice waits, also in a save, as it was written when it was won, counts included; one that an older game
/// saved as its source and arguments is written in the language of the moment it shows.
TEST_F(RacePrizes, APrizeNoticeIsWrittenWhenItIsWonAndAnOlderSavesOneWhenItShows) {
    const auto award = [](int count) {
        EntryData entry;
        entry.partic_ = EntryData::Rows{Array<int>{ITEM_CODE | BOLTS, 0}};
        entry.GetPrizePartic()->num_ = count;
        race::AwardParticipation(entry);
    };
    Speak(Config::LANGUAGE_JAPANESE, Language::Rows(0));
    award(3);
    award(1);
    Speak(Config::LANGUAGE_ENGLISH, ENGLISH);
    award(3);
    ASSERT_EQ(App().popupScriptBuffer_.Size(), 3);
    EXPECT_EQ(Waiting(0), "参加賞 <pic=icon,7,,-1><co=60,100,200>ネジ 3個</co>を獲得!!");
    EXPECT_EQ(Waiting(1), "参加賞 <pic=icon,7,,-1><co=60,100,200>ネジ</co>を獲得!!");
    EXPECT_EQ(Waiting(2), "For taking part: <pic=icon,7,,-1><co=60,100,200>Bolts x3</co>!!");

    const String older = String(std::u16string_view(u"<0>位賞品 <co=60,100,200><1> <2></co>を獲得!!\x1f")) +
                         "2\tネジ\t" + app::MakeNoticeCount(*App().itemData_[BOLTS], 20, false);
    EXPECT_EQ(app::GetNoticeText(older), "No. 2 wins <co=60,100,200>Bolts x20</co>!!");
    Speak(Config::LANGUAGE_JAPANESE, Language::Rows(0));
    EXPECT_EQ(app::GetNoticeText(older), "2位賞品 <co=60,100,200>ネジ 20個</co>を獲得!!");

    // An item that the tables no longer hold leaves its count out; a text kept whole stays whole.
    App().itemData_[BOLTS] = nullptr;
    EXPECT_EQ(app::GetNoticeText(older), "2位賞品 <co=60,100,200>ネジ </co>を獲得!!");
    EXPECT_EQ(Waiting(0), "参加賞 <pic=icon,7,,-1><co=60,100,200>ネジ 3個</co>を獲得!!");
    EXPECT_EQ(app::GetNoticeText("参加賞 ネジ 3個を獲得!!"), "参加賞 ネジ 3個を獲得!!");
}

/// A championship that ranks up hands its first prize to the talk of the next level; one whose level has no prize is
/// still won, and marked so, without that talk.
TEST(RacePrizesOfTheTables, AChampionshipThatRanksUpWithoutPrizesIsWonWithoutTheHandOver) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        Ref<EntryData> title;
        for (const Ref<EntryData>& entry : App().entryData_) {
            if (entry && entry->type_ == EntryData::TYPE_GRANDPRIX && entry->id_ != EntryData::ID_MASTER_GP) {
                title = entry;
                break;
            }
        }
        ASSERT_TRUE(title);
        app::On(app::FLAG_GRANDPRIX);
        title->flag_ |= EntryData::FLAG_RANKUP;
        title->levelupCount_ = 0;
        title->entryStartDate_ = 0;
        title->entryLastDate_ = INT64_MAX;
        title->prizes_ = EntryData::Rows(0);
        title->rankupPrizes_ = Array<EntryData::Rows>(0);
        title->acquireWinningPrize_ = false;
        ASSERT_TRUE(title->CheckEntryPeriod());
        ASSERT_EQ(title->GetPrizeItemNum(), 0);

        const int before = App().eventNum_[EVENT_ACQUIRE_WINNING_PRIZEGP_RANKUP];
        race::AwardWinningPrizes(*title);
        EXPECT_TRUE(title->acquireWinningPrize_);
        EXPECT_EQ(App().eventNum_[EVENT_ACQUIRE_WINNING_PRIZEGP_RANKUP], before);
    }));
}

}  // namespace
}  // namespace game
