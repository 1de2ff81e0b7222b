// The designers' balance dumps read the game and write only the log: the save that follows is the one before.
#include <gtest/gtest.h>

#include <set>

#include "game/core/app_data.h"
#include "game/core/game_save.h"
#include "game/core/game_tables.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/parts_data.h"
#include "game/core/save_slots.h"
#include "game/devtools/balance_dumps.h"
#include "support/race_harness.h"

namespace game {
namespace {

// Packs the blobs in the order of their ids. One for which PackSave returns nothing becomes an
// empty vector instead of being skipped, so that an index in the result is also the blob's id.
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
        // Taken after the new game has begun and in the same session, so that a difference found
        // later comes from the dumps and not from the start of the game.
        const std::vector<std::vector<uint8_t>> before = PackedSave();
        // The fourteen dumps run one after the other and are compared once at the end. A failure
        // therefore names the blob that changed but not the dump that did it; to find that one,
        // shorten this list.
        for (void (*dump)() :
             {Debug::PrintRepair, Debug::PrintBanana, Debug::PrintRankBonus, Debug::PrintSpeck, Debug::PrintCarExp,
              Debug::PrintCarFuelCost, Debug::PrintComposeCost, Debug::PrintCharaInitStatus, Debug::PrintCharaStatus,
              Debug::PrintPartsExp, Debug::PrintCharaExp, Debug::PrintCharaStatus2, Debug::PrintBuildSpeck,
              Debug::PrintGear}) {
            dump();
        }
        const std::vector<std::vector<uint8_t>> after = PackedSave();
        // Stops here on a size mismatch, because the loop below indexes both lists with the ids of
        // the first.
        ASSERT_EQ(before.size(), after.size());
        for (size_t id = 0; id < before.size(); id++)
            EXPECT_EQ(before[id], after[id]) << "save blob " << id;
    }));
}

TEST(BalanceDumps, StatusTablesLevelCopiesOfThePeople) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        // Empty places are recorded as -1, so that an index here stays the index in characters_
        // when the levels are compared again at the end.
        std::vector<int> levels;
        for (const Ref<Character>& chara : App().characters_)
            levels.push_back(chara ? chara->level_ : -1);
        const std::string table = Debug::CharaInitStatusTable().Utf8();
        EXPECT_GT(std::count(table.begin(), table.end(), '\n'), 4) << table;
        // Per potential class: its rank, the names, the status names, the gains, then levels 1, 10, 20 ... 100.
        const std::string growth = Debug::CharaStatusTable().Utf8();
        std::vector<std::string> rows;
        // Splits at line ends and keeps what stands before each. Text behind the last line end
        // would be dropped, so a table must close its final row to have it counted.
        for (size_t start = 0, end; (end = growth.find('\n', start)) != std::string::npos; start = end + 1)
            rows.push_back(growth.substr(start, end - start));
        // Six classes of 15 rows each, 4 heading rows and 11 level rows, make 90. The fixed
        // offsets used below rely on this.
        ASSERT_EQ(rows.size(), 6u * (4 + 11)) << growth;
        for (size_t block = 0; block < rows.size(); block += 15) {
            // The first cell of a block, up to its first tab, is the rank. It may be empty, but
            // otherwise it has to be one of the known rank names.
            const std::string rank = rows[block].substr(0, rows[block].find('\t'));
            EXPECT_TRUE(rank.empty() || std::ranges::find(app::RANKNAMES, rank) != app::RANKNAMES.end()) << rank;
            EXPECT_NE(rows[block + 2].find("気力"), std::string::npos) << rows[block + 2];
            // Offset 4 is the first row behind the four heading rows, level 1, and offset 14 is
            // the last row of the block, level 100.
            EXPECT_EQ(rows[block + 4].substr(0, rows[block + 4].find('\t')), "1") << rows[block + 4];
            EXPECT_EQ(rows[block + 14].substr(0, rows[block + 14].find('\t')), "100") << rows[block + 14];
        }
        // The tables are computed for many levels, so this makes sure that the people in the
        // running game still have the level they had before.
        for (size_t i = 0; i < levels.size(); i++) {
            const Ref<Character>& chara = App().characters_[static_cast<int>(i)];
            EXPECT_EQ(chara ? chara->level_ : -1, levels[i]) << "character " << i;
        }
    }));
}

/// The header row names the value columns alone; each row below opens with its level, rank or name.
TEST(BalanceDumps, HeaderRowsHoldOneCellLessThanTheRowsBelow) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        // A row with n tabs has n + 1 cells, so even an empty row counts as one.
        const auto cells = [](const std::string& row) { return std::count(row.begin(), row.end(), '\t') + 1; };
        const std::pair<const char*, String (*)()> tables[] = {
            {"rank bonus", Debug::RankBonusTable},      {"car experience", Debug::CarExpTable},
            {"compose cost", Debug::ComposeCostTable},  {"initial status", Debug::CharaInitStatusTable},
            {"parts experience", Debug::PartsExpTable},
        };
        for (const auto& [name, make] : tables) {
            const std::string text = make().Utf8();
            // The rank bonus table may be empty in a new game. For the others, empty text fails at
            // the search for the first line end.
            if (text.empty() && std::string(name) == "rank bonus") continue;
            const size_t first = text.find('\n');
            ASSERT_NE(first, std::string::npos) << name;
            const std::string header = text.substr(0, first);
            // Cuts out the second line: it starts one behind the first line end and runs up to the
            // next. With "a\nbcd\n" the first line end is at 1 and the next at 5, so the length is
            // 5 - 1 - 1 = 3.
            const std::string row = text.substr(first + 1, text.find('\n', first + 1) - first - 1);
            // A leading tab would be an empty first cell, which would bring the header up to the
            // width of the rows.
            EXPECT_FALSE(header.starts_with('\t')) << name << ": " << header;
            EXPECT_EQ(cells(header) + 1, cells(row)) << name << ": " << header << " / " << row;
        }
    }));
}

/// The composition table has one column per class that the cars and the parts hold, whatever their body styles.
TEST(BalanceDumps, ComposeCostsCoverEveryClassPresent) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        // Holds the styles of the cars that exist, in table order and without entries for empty
        // places. The loop that restores them must skip the same places, or the styles would move
        // to other cars.
        std::vector<int> styles;
        std::set<int> carClasses;
        for (const Ref<CarData>& body : App().carData_) {
            if (!body) continue;
            styles.push_back(body->bodyStyle_);
            // One common body style for the cars during the dump: the columns must follow from the
            // ranks alone, which are collected in the same pass.
            body->bodyStyle_ = 2;
            carClasses.insert(body->rank_);
        }
        std::set<int> partsClasses;
        for (const Ref<PartsData>& model : App().partsData_) {
            if (model) partsClasses.insert(model->rank_);
        }
        // The text has to be made between changing the styles and restoring them. The checks wait
        // until the cars are back as they were, so that a failed one cannot leave them altered.
        const std::string text = Debug::ComposeCostTable().Utf8();
        size_t i = 0;
        for (const Ref<CarData>& body : App().carData_) {
            if (body) body->bodyStyle_ = styles[i++];
        }
        std::vector<std::string> rows;
        for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            rows.push_back(text.substr(start, end - start));
        const size_t levels = 9 + 10;
        // Two blocks, first the cars and then the parts, each with a header and 19 level rows: 2 *
        // 20 = 40 rows.
        ASSERT_EQ(rows.size(), 2 * (1 + levels)) << text;
        const auto cells = [](const std::string& row) { return std::count(row.begin(), row.end(), '\t') + 1; };
        // What the car header holds besides its class columns. The parts header, 20 rows further
        // down, must have the same number of extra cells next to its own classes. The subtraction
        // is signed, so that missing columns show as a negative number.
        const long items = cells(rows[0]) - static_cast<long>(carClasses.size());
        EXPECT_GT(items, 0) << rows[0];
        EXPECT_EQ(cells(rows[1 + levels]), static_cast<long>(partsClasses.size()) + items) << rows[1 + levels];
    }));
}

TEST(BalanceDumps, BananasAndGearRunsAddUp) {
    EXPECT_TRUE(test::PlayNewGame([] {
        test::BeginNewGame();
        const std::string bananas = Debug::BananaTable().Utf8();
        EXPECT_EQ(std::count(bananas.begin(), bananas.end(), '\n'), 3) << bananas;
        const std::string gear = Debug::GearTable().Utf8();
        // A header and one row for each pair of 11 by 11 values, 122 line ends.
        EXPECT_EQ(std::count(gear.begin(), gear.end(), '\n'), 1 + 11 * 11) << "a header and a row per pair";
    }));
}

}  // namespace
}  // namespace game
