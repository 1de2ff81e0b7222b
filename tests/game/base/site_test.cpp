/*
 * Follows a base from its text picture through building, moving, taking down, extending, saving
 * and loading. After each change the tests compare the layers of cells, the buildings, the view
 * and the spatial index, which have to agree with one another. Extensions run phase by phase from
 * EXTENTION_CLEAR to EXTENTION_FINISH, and a load reads the map file first and the saved record
 * over it. Damaged records must be refused with an exception.
 */
#include "framework/base/exceptions.h"
#include "game/base/bsp_map.h"
#include "game/base/particles.h"
#include "game/base/site_fence.h"
#include "game/core/building.h"
#include "game/core/records/event_data.h"
#include "game/core/records/item_data.h"
#include "map_fixture.h"

namespace game {
namespace {

class Site : public MapTest {
protected:
    Site() {
        // Both tables start empty, so no purchase affects a test that has not called Buy.
        App().itemData_ = Table<ItemData>(0);
        App().eventData_ = Table<EventData>(0);
    }

    /// The shop's chip is its anchor: it covers the cells to its left and above as well.
    static Picture Base() {
        return {
            "..T.....",  //
            "....T...",  //
            "...T....",  //
            "5222227.",  //
            "3.....1.",  //
            "3...S.1.",  //
            "3.....1.",  //
            "3F....1.",  //
            "622G228.",
        };
    }

    // Chips are compared by identity, so another chip of the same model on the same cell does not
    // count as indexed.
    static bool Indexes(const Map& map, const Ref<MapChip>& chip) {
        for (int i = 0; i < map.bspMap_->Count(); i++) {
            if (map.bspMap_->Item(i) == chip) return true;
        }
        return false;
    }

    // Replaces the whole item table by one building item. The command counts once for each
    // purchase: a count of 2 with {SCR_BUILD, SHOP, 2} stands for four shops.
    static void Buy(int count, const Array<int>& command) {
        const auto item = Make<ItemData>();
        item->category_ = ItemData::CATEGORY_BUILD;
        item->buyNum_ = count;
        item->execsScript_ = {command};
        App().itemData_ = {item};
    }
};

TEST_F(Site, AFileKeepsTrafficOutOfTheCells) {
    const auto map = Make<Map>("course01.mab", false);
    map->LoadMap(FileOf({"Tc "}), nullptr);
    // Layers are listed from the top down, so the tree comes before the grass under it. The
    // traffic character leaves plain grass, and a blank leaves no chip at all.
    EXPECT_EQ(Cell(*map, 0, 0), (Layers{{TREE, 0}, {GRASS, 0}}));
    EXPECT_EQ(Cell(*map, 1, 0), (Layers{{GRASS, 0}}));
    EXPECT_EQ(Cell(*map, 2, 0), Layers{});
    EXPECT_EQ(map->startLinePoint_, Vector3D(-10, 0, 5));
    EXPECT_FALSE(map->firstLot_) << "a race map has no site";
}

TEST_F(Site, AFileBecomesASiteWithItsFacilities) {
    const Ref<Map> map = OpenBase(Base());
    // The lot is given as left, top, width and height of the ground inside the fence. The fence
    // occupies columns 0 and 6 and rows 3 and 8, which leaves columns 1 to 5 and rows 4 to 7.
    EXPECT_EQ(map->lot_, (Int4{1, 4, 5, 4}));
    EXPECT_EQ(map->firstLot_, map->lot_);
    EXPECT_TRUE(map->CheckSpace(1, 5) && map->CheckSpace(3, 7));
    EXPECT_FALSE(map->CheckSpace(2, 6) || map->CheckSpace(6, 5));

    ASSERT_EQ(map->buildings_.Size(), 3);
    const Ref<Building> shop = map->GetBuildings(ChipModel::FLAG_VISIT)[0];
    // A cell that the shop merely covers points to the anchor at (4, 5) as its parent.
    EXPECT_EQ(map->GetTopChipF(3, 4)->GetParent(), map->GetTopChipF(4, 5));
    EXPECT_EQ(map->GetTopChip(3, 4)->GetDepth(0), (105 + 15) * 500);
    EXPECT_EQ(Cell(*map, 3, 5)[1][0], app::CHIP_WAY);
    EXPECT_EQ(Cell(*map, 3, 4), (Layers{{SHOP, 0}, {GRASS, 0}}));
    EXPECT_EQ(Map::GetLinkedBuildings(nullptr).FirstElement(), shop);

    // The grid of linked cells is kept and refilled, so that whoever holds it sees the cut too.
    const CellGrid<bool> linked = map->linkGateMap_;
    ASSERT_TRUE(linked);
    // The value is copied now, because the map refills this same grid and the old answer would be
    // lost. The tree alone does not change it; UpdateLinkGate does.
    const bool wasLinked = linked[6][3];
    map->Build(TREE, 3, 6, nullptr, true);
    map->UpdateLinkGate();
    EXPECT_FALSE(shop->linkedGate_);
    EXPECT_TRUE(wasLinked && !linked[6][3]) << "the grid held before the cut does not show it";
}

TEST_F(Site, AFacilityIsMovedAndThenBuiltOver) {
    const Ref<Map> map = OpenBase(Base());
    const Ref<Building> shop = map->GetTopChipF(4, 5)->GetBuilding();
    const int indexed = map->bspMap_->Count();
    // Naming one covered cell is enough to take down the whole shop, not just that cell.
    map->Destruct(map->GetTopChip(3, 4), true, false, true);
    EXPECT_EQ(map->GetBuildings(ChipModel::FLAG_VISIT).Length(), 0);
    // The new anchor is (5, 7), so the shop covers columns 4 and 5 in rows 6 and 7. The index must
    // end up with as many entries as before the move.
    map->Build(shop, 5, 7);
    EXPECT_EQ(Show(*map)[5], "3.....1.");
    EXPECT_EQ(Show(*map)[6], "3...SS1.");
    EXPECT_EQ(map->bspMap_->Count(), indexed);

    // A model without space takes the cells' own top chips, so what stood there has to go.
    Define(20, ChipModel::FLAG_BUILDING, {{COL_LEVEL_MAX, "5"}});
    const auto stock = Make<ChipModel::Stock>(ChipModel::Stock{4, 77, "old"});
    // The new building takes only (4, 6), but the shop that owned this cell goes as a whole. Name
    // and level come from the stock.
    const Ref<Building> built = Cast<MapChipF>(map->Build(20, 4, 6, stock, true))->GetBuilding();
    EXPECT_FALSE(map->buildings_.Contains(shop));
    EXPECT_EQ(built->mapchip_, map->GetTopChipF(4, 6));
    // The cell belonged to the shop, whose anchor is elsewhere: the new chip is indexed where it stands.
    EXPECT_TRUE(Indexes(*map, built->mapchip_));
    EXPECT_EQ(built->name_, "old");
    EXPECT_EQ(map->GetHighLevel(20), 4);

    // A tree, which the index holds, becomes part of a static facility, which it does not.
    map->Build(TREE, 2, 5, nullptr, true);
    const Ref<MapChip> tree = map->GetTopChip(2, 5);
    ASSERT_TRUE(Indexes(*map, tree));
    Define(21, ChipModel::FLAG_BUILDING | ChipModel::FLAG_STATIC,
           {{COL_WIDTH, "2"}, {COL_MOVE_MAPS, "0,0,0,0&0,0,0,0&0,0,0,0"}});
    // With a width of 2 the facility also covers the cell to the left of its anchor, which is
    // where the tree stands.
    map->Build(21, 3, 5, nullptr, true);
    EXPECT_EQ(map->GetTopChipF(2, 5)->GetBuilding(), map->GetTopChipF(3, 5)->GetBuilding());
    EXPECT_FALSE(Indexes(*map, tree));
}

TEST_F(Site, AFacilityFinishedAtOnceLeavesTheIndexWhenItIsTakenDown) {
    const Ref<Map> map = OpenBase(Base());
    constexpr int COL_BUILD_TIME = 34;
    Define(21, ChipModel::FLAG_BUILDING | ChipModel::FLAG_STATIC,
           {{COL_WIDTH, "2"}, {COL_MOVE_MAPS, "0,0,0,0&0,0,0,0&0,0,0,0"}, {COL_BUILD_TIME, "3600000"}});
    // The false asks for a building still under construction, and the long build time keeps it so.
    // Such a scaffold is indexed even though the finished static facility would not be.
    const Ref<MapChipF> scaffold = Cast<MapChipF>(map->Build(21, 3, 6, nullptr, false));
    ASSERT_TRUE(scaffold->IsConstructing());
    ASSERT_TRUE(Indexes(*map, scaffold));
    // Finished with medals: the chip keeps its entry from the time it was a scaffold.
    scaffold->GetBuilding()->BuildEnd(false);
    map->Destruct(scaffold, true, false, true);
    // An entry left behind would keep a chip in the index that no longer belongs to the map.
    EXPECT_FALSE(Indexes(*map, scaffold));
}

TEST_F(Site, ASavedBaseComesBackByteForByte) {
    const Ref<Map> map = OpenBase(Base());
    // This tree is not in the picture, so the loaded map can match only if the record has really
    // been read.
    map->Build(TREE, 1, 4, nullptr, true, 3);
    const Bytes record = Saved(*map);

    const auto loaded = Make<Map>("factory00.mab", true);
    App().mapFactory_ = loaded;
    // The file lays the ground, the record then replaces the cells, and DeserializeFinal completes
    // the load before the lost facilities are looked for. With the item table empty, that last
    // step has nothing to return.
    loaded->LoadMap(FileOf(Base()), nullptr);
    Restore(*loaded, record);
    loaded->DeserializeFinal();
    loaded->ModifyLottery();
    EXPECT_EQ(Show(*loaded), Show(*map));
    EXPECT_TRUE(Saved(*loaded).SameElements(record));
}

TEST_F(Site, ASavedChipThatNamesAnotherCellIsRefused) {
    const Ref<Map> map = OpenBase(Base());
    Bytes record = Saved(*map);
    // The two size bytes, the first cell's count, then its first chip: its model word and its position word,
    // in which the column sits in bits 16 to 27.
    constexpr int COUNT_AT = 2;
    // This comes to 8: two size bytes, the count, the four bytes of the model word and the top
    // byte of the position word. Flipping the lowest bit moves the column by one, so the record
    // names a neighbouring cell.
    constexpr int COLUMN_BYTE_AT = COUNT_AT + 1 + 4 + 1;
    ASSERT_GT(record[COUNT_AT], 0);
    record[COLUMN_BYTE_AT] ^= 1;

    const auto loaded = Make<Map>("factory00.mab", true);
    App().mapFactory_ = loaded;
    loaded->LoadMap(FileOf(Base()), nullptr);
    ByteArrayInputStream stream(record);
    EXPECT_THROW(loaded->Deserialize(stream), quorvel::IllegalFileException);
}

TEST_F(Site, ASavedChipOfAModelOutsideTheTableOrOfAFrameBeyondItsTablesIsRefused) {
    const Ref<Map> map = OpenBase(Base());
    const Bytes saved = Saved(*map);
    ASSERT_GT(saved[2], 0);
    // The two size bytes, the first cell's count, then its first chip, whose first word holds the model in its high
    // half and the frame in its low half.
    constexpr int MODEL_AT = 3;
    constexpr int FRAME_AT = 5;
    // Only one field is damaged in each round. With 0x7F as its high byte the number is at least
    // 32512, beyond the tables yet still positive as a signed 16-bit value.
    for (const int at : {MODEL_AT, FRAME_AT}) {
        Bytes record = saved.Clone();
        record[at] = 0x7F;
        const auto loaded = Make<Map>("factory00.mab", true);
        App().mapFactory_ = loaded;
        loaded->LoadMap(FileOf(Base()), nullptr);
        ByteArrayInputStream stream(record);
        EXPECT_THROW(loaded->Deserialize(stream), quorvel::IllegalFileException) << at;
    }
}

TEST_F(Site, ASavedFacilityOnCellsThatCannotTakeItIsRefused) {
    const Ref<Map> map = OpenBase(Base());
    const Ref<Building> shop = map->GetBuildings(ChipModel::FLAG_VISIT)[0];
    const Bytes record = Saved(*shop);

    // On its own cells, which already carry it; and on a circuit, whose cells hold no base chips.
    const auto circuit = Make<Map>("course01.mab", false);
    circuit->LoadMap(FileOf({"..."}), nullptr);
    for (const Ref<Map>& target : {map, circuit}) {
        const auto copy = Make<Building>(target, -1, -1);
        ByteArrayInputStream stream(record);
        EXPECT_THROW(copy->Deserialize(stream), quorvel::IllegalFileException);
    }
    // The refused load must not have touched the standing shop: its cells still belong to it and
    // still point to its anchor.
    EXPECT_EQ(map->GetTopChipF(4, 5)->GetBuilding(), shop);
    EXPECT_EQ(map->GetTopChipF(3, 4)->GetParent(), map->GetTopChipF(4, 5));
}

TEST_F(Site, AnExtensionClearsTheFirstBaseButMovesTheSceneryOfLaterOnes) {
    for (const int room : {0, 1}) {
        // The room has to be set before the base is opened and extended, as it decides what
        // becomes of the scenery above the fence.
        SaveInt(SAVEI_ROOM) = room;
        const Ref<Map> map = OpenBase(Base());
        for (int phase = Map::EXTENTION_CLEAR; phase <= Map::EXTENTION_FINISH; phase++) {
            map->Extention(1, phase);
        }
        Picture top = Show(*map);
        top.resize(4);
        // The fence moves from row 3 to row 2. In room 0 the tree on that row vanishes and the
        // rows above stay as they were; in room 1 the scenery moves up by one and the topmost row
        // is lost.
        EXPECT_EQ(top, room == 0 ? (Picture{"..T.....", "....T...", "5222227.", "3.....1."})
                                 : (Picture{"....T...", "...T....", "5222227.", "3.....1."}));
        // The top goes from 4 to 3 and the height from 4 to 5, so the lower edge stays where it
        // was.
        EXPECT_EQ(map->lot_, (Int4{1, 3, 5, 5}));
        EXPECT_TRUE(map->CheckSpace(5, 3));
        EXPECT_TRUE(map->update_ && App().popupMessageEnable_);
    }
}

TEST_F(Site, AnExtensionStripsTheOldFenceToItsGroundWithOneCloudOfDustACell) {
    SaveInt(SAVEI_ROOM) = 1;
    const Ref<Map> map = OpenBase(Base());
    map->Build(app::CHIP_GRID, 3, 3, nullptr, true);
    map->Build(app::CHIP_STARTLINE, 3, 3, nullptr, true);
    // Fence and grass, with the two chips just added on top of them.
    ASSERT_EQ(map->mapchips_[3][3].Length(), 4);

    map->Extention(1, Map::EXTENTION_CLEAR);
    EXPECT_EQ(Cell(*map, 3, 3), (Layers{{GRASS, 0}}));
    EXPECT_EQ(Cell(*map, 0, 3), (Layers{{app::CHIP_SITE_WALL, FENCE_LEFT}, {GRASS, 0}}));
    int dust = 0;
    for (const Array<int>& particle : App().objects_) {
        if (particle[app::EFF3DP_ID] == app::EFF3D_DESTRUCT_BUILD) dust++;
    }
    // The old fence row runs from column 0 to column 6. Cell (3, 3) loses three chips but still
    // raises a single cloud.
    EXPECT_EQ(dust, 7) << "one for each cell of the old fence, however many chips it held";
}

TEST_F(Site, AFinishedExtensionIsInTheViewAndTheIndex) {
    const Ref<Map> map = OpenBase(Base());
    const int topBefore = map->viewY_;
    const int indexedBefore = map->bspMap_->Count();
    for (int phase = Map::EXTENTION_CLEAR; phase <= Map::EXTENTION_FINISH; phase++) {
        map->Extention(1, phase);
    }
    // These values are taken before everything is measured again below. What the extension has
    // updated on its way must equal the result of a full rebuild.
    const Int4 view = {map->viewX_, map->viewY_, map->viewW_, map->viewH_};
    const int indexed = map->bspMap_->Count();
    EXPECT_LT(view[1], topBefore) << "the view has not grown by the new row";

    // As measured afresh.
    map->UpdateModelTable();
    map->UpdateViewRange();
    map->CreateBspList();
    EXPECT_EQ(view, (Int4{map->viewX_, map->viewY_, map->viewW_, map->viewH_}));
    EXPECT_EQ(indexed, map->bspMap_->Count());
    EXPECT_GT(indexed, indexedBefore);
}

TEST_F(Site, LoadingReturnsNoMoreThan255LostFacilitiesOfAModel) {
    const Ref<Map> map = OpenBase(Base());
    Buy(1000, {SCR_BUILD, SHOP, 1});
    map->ModifyLottery();
    // Of 1000 shops bought only one stands, so 999 are missing, and the stock stops at 255.
    EXPECT_EQ(App().chipModels_[SHOP]->stocks_.Size(), 255);
}

TEST_F(Site, RowsForWhichThereIsNoRoomAreDropped) {
    for (const int room : {0, 1}) {
        SaveInt(SAVEI_ROOM) = room;
        const Ref<Map> map = OpenBase(Base());
        // Nine rows are bought and one more is requested below, but only three rows lie above the
        // fence. The lot therefore stops at top 1 and height 7, with the fence on row 0. A second
        // ModifyLottery changes nothing.
        Buy(9, {SCR_EXTENTION, 1});
        map->ModifyLottery();
        map->ModifyLottery();
        for (int phase = Map::EXTENTION_CLEAR; phase <= Map::EXTENTION_FINISH; phase++) {
            map->Extention(1, phase);
        }
        EXPECT_EQ(map->lot_, (Int4{1, 1, 5, 7}));
        EXPECT_EQ(Show(*map)[0], "5222227.");
    }
}

TEST_F(Site, LoadingMendsTheFenceAndReturnsLostFacilities) {
    const Ref<Map> map = OpenBase(Base());
    // This knocks a hole into the upper fence, which the load has to close.
    map->Destruct(map->GetTopChip(5, 3), true, false, false);
    // The anchor at (6, 1) lies above the fence, outside the lot. This shop goes back into stock
    // with its own level 4, not with the average.
    map->Build(SHOP, 6, 1, Make<ChipModel::Stock>(ChipModel::Stock{4, 77, "stray"}), true);
    Buy(2, {SCR_BUILD, SHOP, 2});
    map->ModifyLottery();

    EXPECT_EQ(Show(*map)[1], "....T...");
    EXPECT_EQ(Show(*map)[3], "5222227.");
    // Of four shops one stands, one was astray, and two come back at the average level, rounded up.
    std::vector<int> levels;
    for (const Ref<ChipModel::Stock>& stock : App().chipModels_[SHOP]->stocks_) {
        levels.push_back(stock->Level);
    }
    EXPECT_EQ(levels, (std::vector{4, 3, 3}));
}

TEST_F(Site, AFacilityMayHaveAnyNumberOfNeighbors) {
    constexpr int LENGTH = 40;
    const Ref<Map> map = Lay(true, Picture(3, std::string(LENGTH, '.')));
    const auto building = Make<Building>(map, LENGTH - 1, 1);
    building->mapchips_ = MakeGrid<Ref<MapChipF>>(1, LENGTH);
    for (int xi = 0; xi < LENGTH; xi++) {
        // Building and chip are linked by hand in both directions, since no model of this width is
        // defined.
        building->mapchips_[0][xi] = map->GetTopChipF(xi, 1);
        map->GetTopChipF(xi, 1)->SetBuilding(building);
    }
    map->UpdateNeighborChips();
    // The anchor gathers the neighbours of the whole building: 40 cells in row 0 and 40 in row 2.
    // The covered cells keep empty lists of their own.
    EXPECT_EQ(building->mapchip_->neighborChips_[MapChipF::NEIGHBOR_BACK].size(), LENGTH);
    EXPECT_EQ(building->mapchip_->neighborChips_[MapChipF::NEIGHBOR_FRONT].size(), LENGTH);
    EXPECT_TRUE(map->GetTopChipF(0, 1)->neighborChips_[MapChipF::NEIGHBOR_BACK].empty());
    // Seen from outside, a neighbouring cell that belongs to a building stands for the building's
    // anchor, here 39 columns away. The list does not own it, hence the Lock().
    EXPECT_EQ(map->GetTopChipF(0, 0)->neighborChips_[MapChipF::NEIGHBOR_FRONT][1].Lock(), building->mapchip_);
}

}  // namespace
}  // namespace game
