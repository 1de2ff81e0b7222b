/*
 * Builds chip models from table lines, given as column and text pairs, and checks what is derived
 * from them: costs, level values, rotations, move maps and depth runs. The later tests send a
 * model's stock and a hen's state through `Saved` and `Restore`, including an older record and a
 * stock too large for its count. In the texts, "@" parts maps, "&" parts rows or entries, and
 * commas part numbers.
 */
#include "game/base/hen_param.h"
#include "game/core/resources/game.h"
#include "map_fixture.h"

namespace game {
namespace {

using ChipModels = MapTest;

TEST_F(ChipModels, DerivesCostsRotationAndDoorsFromItsLine) {
    const ChipModel& model =
        Define(20, 0,
               {{COL_WIDTH, "2"},
                {COL_HEIGHT, "2"},
                {COL_COST2, "4"},
                {COL_ROTATE, "0,0,0&1,4,1&2,8,1"},
                {COL_MOVE_FRAMES, "4"},
                {COL_MOVE_MAPS, "0,0,0,0&0,5,5,4&0,5,5,0&0,0,0,0@0,0,0,0&0,5,5,0&0,5,5,0&0,9,0,0"}});
    EXPECT_EQ(model.cost2_, 20);
    EXPECT_TRUE(model.Check(ChipModel::FLAG_BUILDING));
    EXPECT_EQ(model.frame_, 8);
    // The second number of a rotation entry is its first frame and the first number its direction.
    // Frame 6 lies between 4 and 8, so it belongs to the entry "1,4,1": base frame 4, direction 1.
    EXPECT_EQ(model.GetBaseFrame(6), 4);
    EXPECT_EQ(model.GetRotateDirect(6), 1);
    EXPECT_EQ(model.GetBaseFrame(3), 0);

    // The map is the 2 by 2 footprint with a ring of one cell around it, and a nonzero number in
    // the ring is a door. Frame 4 is listed and takes the first map, whose 4 stands at (3, 1).
    // Frame 0 is not listed and takes the last map, whose 9 stands at (1, 3).
    const auto doors = [&](int frame) {
        std::vector<Int2> open;
        ForEachCellOf({0, 0, 4, 4}, [&](int x, int y) {
            if (model.GetWayMap(frame)[y][x]) open.push_back({x, y});
        });
        return open;
    };
    EXPECT_EQ(doors(4), (std::vector<Int2>{{3, 1}}));
    EXPECT_EQ(doors(0), (std::vector<Int2>{{1, 3}}));
    EXPECT_TRUE(Define(21, ChipModel::FLAG_PLAY).Check(ChipModel::FLAG_PLAY));
}

TEST_F(ChipModels, LevelsFollowTheirFormulas) {
    // The growth terms are 0, so level 3 still has the initial time. It is moved to a nearby step,
    // up or down: 41 minutes become 45, and 70 become 60.
    for (const auto& [init, minutes] : {Int2{10, 10}, {30, 30}, {41, 45}, {70, 60}, {80, 90}, {150, 120}}) {
        const ChipModel& model = Define(20, 0, {{COL_FORMULAS, Concat("0,0,0&", init, ",0,0&0,0,0")}});
        EXPECT_EQ(model.GetProductTime(3), minutes * 60000) << init;
    }
    // At level 14 the squared term counts a hundredfold.
    const ChipModel& model = Define(20, ChipModel::FLAG_ENVIRONMENT,
                                    {{COL_FORMULAS, "1249,1000,200&0,0,0&100,250,150"}, {COL_ENVIRONMENT, "20"}});
    // Level 1 adds no growth, so the initial 1249 shows the rounding alone: the cost is cut down
    // to 1200.
    EXPECT_EQ(model.GetUpgradeCost(1), 1200);
    EXPECT_EQ(model.GetUpgradeCost(14), 1550);
    EXPECT_EQ(model.GetValue(14), 280);
    EXPECT_EQ(model.GetFacilEnvironment(6), 28);
}

TEST_F(ChipModels, EachProductHasItsOwnCropBalloon) {
    // Money's balloon has a number of its own, as 98 is the pad's nitro track; the others are the game's own.
    const std::vector<Int2> sprites{{-1, -1}, {0, 98}, {1, 69}, {2, 45}, {3, 46}};
    for (const auto& [product, sprite] : sprites) {
        const ChipModel& model = Define(20, 0, {{COL_PRODUCT, String::Of(product)}});
        EXPECT_EQ(model.GetCropSebId(), sprite) << product;
        EXPECT_NE(model.GetCropSebId(), RESGAME_RELOCATE_TOOL) << product;
    }
}

TEST_F(ChipModels, SplitsItsSheetIntoDepthRunsAndSightLines) {
    App().resChip_[0][0]->seb[1] = MakeSheet(5, {{0}, {0}, {Seb::TEXID_HIDERECT, 10}, {0}, {SheetLayer::MISSING}, {0}});
    const ChipModel& model = Define(20, 0, {{COL_SEB, "1"}, {COL_SIGHT_LOOP, "1"}, {COL_SIGHT_LINES, "&1&0&"}});
    // Each run packs its first layer into the low 16 bits and its number of layers above them,
    // followed by its depth. The hiding layer 2 ends the run of layers 0 and 1 and lowers the
    // depth for what follows; the missing layer 4 ends a run but leaves the depth at 5000.
    EXPECT_TRUE(model.depthLayers_[0].SameElements({{0 | 2 << 16, 7500}, {3 | 1 << 16, 5000}, {5 | 1 << 16, 5000}}));
    EXPECT_TRUE(model.sightLineTable_.SameElements({2, 1, 2, 1, 2}));
    // The table has one entry for each of the sheet's five frames, 0 to 4, so frame 5 has no sight
    // line.
    EXPECT_EQ(model.GetSightLine(5), -1);

    const ChipModel& unloaded = Define(21, 0, {{COL_SEB, "7"}, {COL_SPACE, "-1"}, {COL_FIRST_HAVE, "2"}});
    EXPECT_FALSE(unloaded.CheckSpace(0));
    EXPECT_EQ(unloaded.GetStockNum(), 2);
}

TEST_F(ChipModels, AFrameTakesTheMoveMapItIsListedForEvenWhenEmptyButNotAnEmptyNodeMap) {
    constexpr int COL_MOVE_NODES = 23;
    App().resChip_[0][0]->seb[1] = MakeSheet(3, {{0}});
    // The frame list "&1" gives the first map no frame and the empty second map frame 1; the third
    // map serves the frames not listed. So frame 1 keeps an empty move map and frame 0 gets the
    // ones. An empty node map counts as none, and frame 1 falls back to the sevens.
    const ChipModel& model = Define(20, 0,
                                    {{COL_SEB, "1"},
                                     {COL_MOVE_FRAMES, "&1"},
                                     {COL_MOVE_MAPS, "0,0,0&0,0,0&0,0,0@@1,1,1&1,1,1&1,1,1"},
                                     {COL_MOVE_NODES, "5,5,5&5,5,5&5,5,5@@7,7,7&7,7,7&7,7,7"}});
    ASSERT_EQ(model.moveMapTable_.Length(), 3);
    EXPECT_EQ(model.moveMapTable_[1].Length(), 0);
    EXPECT_EQ(model.moveMapTable_[0][0][0], 1);
    EXPECT_EQ(model.nodeMapTable_[1][0][0], 7);
}

// A save of a later build may name a model beyond the table, which the load makes from its id alone: it has a sheet
// but no move maps, and preparing the game must not fail on them.
TEST_F(ChipModels, AModelMadeFromItsIdAloneGetsNoMoveMapsAndNoFailure) {
    ChipModel model(20);
    ASSERT_TRUE(model.GetSeb());
    model.NewGame();
    // The tables still get their full length, so a reader has to check the entry as well as the
    // index.
    ASSERT_EQ(model.moveMapTable_.Length(), 20);
    EXPECT_FALSE(model.moveMapTable_[0]);
    EXPECT_FALSE(model.nodeMapTable_[19]);
}

TEST_F(ChipModels, ALineWithoutADefaultFrameOrFormulasFails) {
    constexpr int COL_FRAME = 14;
    EXPECT_ANY_THROW(Define(20, 0, {{COL_FRAME, ""}}));
    EXPECT_ANY_THROW(Define(20, 0, {{COL_FORMULAS, ""}}));
}

TEST_F(ChipModels, TheStockKeepsItsOrderThroughASave) {
    ChipModel& shop = *App().chipModels_[SHOP];
    for (const auto& [level, name] : {std::pair{2, "a"}, {3, "b"}, {2, "c"}, {4, "d"}}) {
        shop.PushStock(level, 99, name);
    }
    const Bytes record = Saved(shop);
    Restore(shop, record);
    String order = "";
    // The highest level leaves first, and equal levels leave in the order they were pushed, hence
    // "a" before "c". An empty stock gives null, which ends the loop.
    while (const Ref<ChipModel::Stock> stock = shop.PopStock()) {
        order += Concat(stock->Name, stock->Level, ":", stock->Date, " ");
    }
    EXPECT_EQ(order, "d4:99 b3:99 a2:99 c2:99 ");
}

TEST_F(ChipModels, ALargeStockDoesNotSpoilTheRecord) {
    // The record keeps at most 255 units, the most one unsigned byte can count; 128 is where a
    // signed byte would turn negative.
    for (const auto& [stored, loaded] : {Int2{0, 0}, {128, 128}, {300, 255}}) {
        ChipModel& shop = *App().chipModels_[SHOP];
        shop.NewGame();
        shop.levelMaxGain_ = 7;
        for (int count = 0; count < stored; count++) {
            shop.PushStock(1, 1, "");
        }
        const Bytes record = Saved(shop);
        shop.NewGame();
        shop.PushStock(1, 1, "left over");
        Restore(shop, record);
        EXPECT_EQ(shop.GetStockNum(), loaded);
        // The gain comes back right only if the count in the record agrees with the units written,
        // also when 300 were cut to 255.
        EXPECT_EQ(shop.levelMaxGain_, 7);
    }
}

TEST_F(ChipModels, AnOldSaveHasNoNamesDatesOrGainedLevels) {
    SaveInt(SAVEI_SAVEDATA_VERSION) = 11;
    ChipModel& shop = *App().chipModels_[SHOP];
    // The version decides how the record is read, so it is set before this call.
    Restore(shop, Bytes{0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1});
    EXPECT_TRUE(shop.new_);
    EXPECT_EQ(shop.PopStock()->Level, 1);
}

TEST(HenParam, SavesItsEggsButNotTheGrainLastSeen) {
    HenParam hen;
    hen.eggs_ = {5, 6};
    hen.layEggs_ = {Make<HenParam::Egg>(HenParam::Egg{7, 1, 2, 3, 4, 5, 6, 19, 1, 0})};
    hen.ChangeState(HenParam::State::Eat);
    hen.frame_ = 3;
    // Changing to the state the hen is already in must not restart its frame, so the 3 is what
    // gets saved.
    hen.ChangeState(HenParam::State::Eat);
    hen.lastGrain_ = 9;

    HenParam loaded;
    Restore(loaded, Saved(hen));
    // Six single numbers take 24 bytes, the two eggs 4 bytes each, and the laid egg 40: ten fields
    // of 4 bytes.
    EXPECT_EQ(Saved(hen).Length(), 24 + 2 * 4 + 40);
    EXPECT_TRUE(Saved(loaded).SameElements(Saved(hen)));
    EXPECT_EQ(loaded.frame_, 3);
    EXPECT_EQ(loaded.layEggs_[0]->frame_, 19);
    EXPECT_EQ(loaded.lastGrain_, 0);
}

TEST(HenParam, WritesItsFieldsInRecordOrder) {
    HenParam hen;
    hen.eatGrain_ = 11;
    hen.eggExp_ = 12;
    hen.eggs_ = {13};
    hen.ChangeState(HenParam::State::Spawn);
    hen.frame_ = 14;
    hen.layEggs_ = {Make<HenParam::Egg>(HenParam::Egg{15, 0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 16, 1, 1})};

    ByteArrayInputStream stream(Saved(hen));
    std::vector<int> ints;
    for (int field = 0; field < 8; field++) {
        ints.push_back(StreamUtil::ReadInt(stream));
    }
    // Both lists are preceded by their length: 1 before the egg 13, and 1 before the laid egg that
    // starts with 15. The 2 is the state and the 14 its frame.
    EXPECT_EQ(ints, (std::vector<int>{11, 12, 1, 13, 2, 14, 1, 15}));
    std::vector<float> floats;
    for (int field = 0; field < 6; field++) {
        floats.push_back(StreamUtil::ReadFloat(stream));
    }
    EXPECT_EQ(floats, (std::vector<float>{0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f}));
    // The egg's state comes before its frame.
    const int state = StreamUtil::ReadInt(stream);
    const int frame = StreamUtil::ReadInt(stream);
    const int bounce = StreamUtil::ReadInt(stream);
    // The last number is what remains in the stream: 0 means that the record ends with the bounce.
    EXPECT_EQ((Int4{state, frame, bounce, StreamUtil::Read(stream).Length()}), (Int4{1, 16, 1, 0}));
}

}  // namespace
}  // namespace game
