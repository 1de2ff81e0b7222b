// The designers' balance dumps read the game and write only the log: the save that follows is the one before.
#include <gtest/gtest.h>

#include "game/core/app_data.h"
#include "game/core/game_save.h"
#include "game/core/save_slots.h"
#include "game/devtools/balance_dumps.h"
#include "game/staff/character.h"
#include "support/race_harness.h"

namespace game {
namespace {

std::vector<std::vector<uint8_t>> PackedSave() {
    app::PrePackSave();
    std::vector<std::vector<uint8_t>> blobs;
    for (int id = 0; id < SAVEB_END; id++) {
        const Bytes bytes = app::PackSave(id);
        blobs.emplace_back(bytes ? std::vector<uint8_t>(bytes.begin(), bytes.end()) : std::vector<uint8_t>());
    }
    return blobs;
}

TEST(BalanceDumps, LeaveTheSaveAsItWas) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        const std::vector<std::vector<uint8_t>> before = PackedSave();
        for (void (*dump)() :
             {Debug::PrintRepair, Debug::PrintBanana, Debug::PrintRankBonus, Debug::PrintSpeck, Debug::PrintCarExp,
              Debug::PrintCarFuelCost, Debug::PrintComposeCost, Debug::PrintCharaInitStatus, Debug::PrintCharaStatus,
              Debug::PrintPartsExp, Debug::PrintCharaExp, Debug::PrintCharaStatus2, Debug::PrintBuildSpeck,
              Debug::PrintGear}) {
            dump();
        }
        const std::vector<std::vector<uint8_t>> after = PackedSave();
        ASSERT_EQ(before.size(), after.size());
        for (size_t id = 0; id < before.size(); id++)
            EXPECT_EQ(before[id], after[id]) << "save blob " << id;
    }));
}

TEST(BalanceDumps, StatusTablesLevelCopiesOfThePeople) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        std::vector<int> levels;
        for (const Ref<Character>& chara : App().characters_)
            levels.push_back(chara ? chara->level_ : -1);
        const std::string table = Debug::CharaInitStatusTable().Utf8();
        EXPECT_GT(std::count(table.begin(), table.end(), '\n'), 4) << table;
        EXPECT_NE(Debug::CharaStatusTable().Utf8().find('\t'), std::string::npos);
        for (size_t i = 0; i < levels.size(); i++) {
            const Ref<Character>& chara = App().characters_[static_cast<int>(i)];
            EXPECT_EQ(chara ? chara->level_ : -1, levels[i]) << "character " << i;
        }
    }));
}

TEST(BalanceDumps, BananasAndGearRunsAddUp) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        const std::string bananas = Debug::BananaTable().Utf8();
        EXPECT_EQ(std::count(bananas.begin(), bananas.end(), '\n'), 3) << bananas;
        const std::string gear = Debug::GearTable().Utf8();
        EXPECT_EQ(std::count(gear.begin(), gear.end(), '\n'), 1 + 11 * 11) << "a header and a row per pair";
    }));
}

}  // namespace
}  // namespace game
