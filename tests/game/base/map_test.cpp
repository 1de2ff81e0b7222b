/*
 * Lays small maps from pictures, one string to a row and one character to a cell, and checks what
 * the map code makes of them. Tests change a map through calls such as Build, Destruct and
 * ApplyStage, or by writing to its chips, and read it back with Cell, which lists a cell's layers
 * from the top down as pairs of model and frame. Route prices and the index of chips are derived
 * state: UpdateNeighborRouteCost and CreateBspList make them once, and later changes have to keep
 * them in step. Models that a test defines itself go into the shared App() data before the code
 * under test reads them.
 */
#include <set>

#include "framework/render/resource_fixture.h"
#include "game/base/bsp_map.h"
#include "game/base/crop_effects.h"
#include "game/base/isometric.h"
#include "game/base/map_resources.h"
#include "game/base/reach.h"
#include "game/base/route_map.h"
#include "game/core/records/entry_data.h"
#include "game/core/resources/com.h"
#include "map_fixture.h"

namespace game {
namespace {

using Maps = MapTest;
using Steps = std::array<int16_t, SIDE_COUNT>;

TEST_F(Maps, EveryPointOfADiamondFindsItsCell) {
    const Ref<Map> map = Lay(false, {"...", "...", ".. "});
    map->ForEachCell([&](int xi, int yi) {
        // The centre and four points 7 pixels off it on both axes must lead back to the same cell,
        // so a lookup that is right only at centres fails here.
        for (const auto& [ofsX, ofsY] : {Int2{0, 0}, {-7, -7}, {7, -7}, {-7, 7}, {7, 7}}) {
            const auto [x, y] = app::GetCellCenter(xi, yi, ofsX, ofsY);
            EXPECT_EQ(Map::GetCellLocation(x, y), (Int2{xi, yi}));
        }
        const auto [x, y] = app::GetIsometric(xi, yi);
        EXPECT_EQ(app::TransormTopView(x, y), (Int2{60 * xi, 30 * yi}));
        EXPECT_EQ(app::TransormIsometricView(60 * xi, 30 * yi), (Int2{x, y}));
    });
    EXPECT_EQ(map->GetMapChip(60, 30, true), map->GetTopChip(1, 0));
    EXPECT_FALSE(map->GetMapChip(30, 75, true));
    // A point off the grid gives no chip instead of an index error, just as a map without a file
    // has a width of 0.
    EXPECT_FALSE(map->GetMapChip(-300, -300, true));
    EXPECT_EQ(Map("", false).GetWidthNum(), 0);
}

TEST_F(Maps, AChipPacksItsPlaceAndModel) {
    MapChip chip(15, 4095, 4095);
    chip.SetFlag(5);
    // Layer 15 fills 4 bits and the two coordinates of 4095 fill 12 each, so the upper 28 bits are
    // ones. The flag 5 takes the lowest four, which makes 0xFFFFFFF5, or -11 as a signed number. A
    // field that spilled into its neighbour would change this value.
    EXPECT_EQ(chip.work_, -11);
    chip.SetModelId(TREE, 7);
    chip.Reset(2, 3);
    // Reset gives the chip a new place but must leave layer 15, flag 5 and frame 7 alone.
    EXPECT_EQ((Int4{chip.GetLayer(), chip.GetFlag(), chip.GetModelId(), chip.GetFrame()}), (Int4{15, 5, 0, 7}));
    EXPECT_EQ(chip.GetDepth(0), 75 * 500 - 15);
    chip.Dispose();
    EXPECT_EQ(chip.GetModelId(), -1);

    // The frame is joined to the model as given, so a frame of -1 fills the model's half of the word too.
    chip.SetModelId(TREE, -1);
    EXPECT_EQ(chip.GetModelId(), -1);
    chip.SetModelId(TREE, 0);
    chip.SetFrame(-1);
    // The frame is read back as an unsigned half word, so -1 comes out as 0xFFFF.
    EXPECT_EQ((std::pair{chip.GetModelId(), chip.GetFrame()}), (std::pair{TREE, 0xFFFF}))
        << "a frame alone keeps the model";
}

// The four entries of a price row run up, right, down, left. A price of 10 or more is a step that
// can be taken, -1 is a barred one, -2 means that no cell lies there, and anything lower marks a
// chip without a model.
TEST_F(Maps, StepsArePricedByWhatTheyLeadInto) {
    const Ref<Map> map = Lay(true, {".w.", "c.T", ". ."});
    // The indices are row, column and place in the stack from the top, so this takes the model
    // from the grass at (2, 0) while its chip object stays in the grid.
    map->mapchips_[0][2][0]->Dispose();
    map->UpdateNeighborRouteCost();
    const auto steps = [&](int xi, int yi, int row) { return map->GetTopChipF(xi, yi)->neighborRouteCost_[row]; };

    // Up a way over grass, right a tree, below nothing, left a road for cars.
    EXPECT_EQ(steps(1, 1, MapChipF::NROUTE_HUMAN_DFS), (Steps{10, -1, -2, -1}));
    EXPECT_EQ(steps(1, 1, MapChipF::NROUTE_CAR_DFS), (Steps{10, -1, -2, 10}));
    // The Dijkstra row puts a price on steps that the DFS row bars: the tree costs 500 and the
    // road for cars 10, where DFS has -1 for both. Only the missing cell stays at -2.
    EXPECT_EQ(steps(1, 1, MapChipF::NROUTE_HUMAN_DIJKSTRA), (Steps{30, 500, -2, 10}));
    // Cell (0, 1) lies on the left border, so its last entry is -2, the same as for a blank cell.
    EXPECT_EQ(steps(0, 1, MapChipF::NROUTE_HUMAN_DFS), (Steps{10, 10, 10, -2}));
    EXPECT_LT(steps(1, 0, MapChipF::NROUTE_HUMAN_DIJKSTRA)[1], -2);
}

TEST_F(Maps, EachKindOfMoverIsPricedInItsOwnRowsAlone) {
    const Ref<Map> map = Lay(true, {".w.", "c.T", ". ."});
    // The reference stays valid after the temporary handle is gone because the map still holds the
    // chip.
    MapChipF& chip = *map->GetTopChipF(1, 1);
    const Steps unpriced{-1, -1, -1, -1};
    // A fresh row holds -1 throughout, which also means barred. This check shows that the later
    // values come from the update and were not there before.
    ASSERT_EQ(chip.neighborRouteCost_[MapChipF::NROUTE_CAR_DFS], unpriced);

    chip.UpdateNeighborRouteCost(false);
    EXPECT_EQ(chip.neighborRouteCost_[MapChipF::NROUTE_HUMAN_DFS], (Steps{10, -1, -2, -1}));
    EXPECT_EQ(chip.neighborRouteCost_[MapChipF::NROUTE_CAR_DFS], unpriced);
    EXPECT_EQ(chip.neighborRouteCost_[MapChipF::NROUTE_CAR_DIJKSTRA], unpriced);

    // Passing true fills the rows for cars only. The human row is compared again afterwards, since
    // it must survive this second call.
    chip.UpdateNeighborRouteCost(true);
    EXPECT_EQ(chip.neighborRouteCost_[MapChipF::NROUTE_CAR_DFS], (Steps{10, -1, -2, 10}));
    EXPECT_EQ(chip.neighborRouteCost_[MapChipF::NROUTE_HUMAN_DFS], (Steps{10, -1, -2, -1}));
}

TEST_F(Maps, AFacilityUnderConstructionIsEnteredOnlyByForce) {
    Define(app::CHIP_KOUZI, 0, {{COL_COST2, "77"}});
    // A build time of 3,600,000 keeps the facility unfinished for the whole test. It is set before
    // Build, and the assertion on IsConstructing confirms it.
    App().chipModels_[FACTORY]->buildTime_ = 60 * 60 * 1000;
    const Ref<Map> map = Lay(true, {"...", "...", "..."});
    App().mapFactory_ = map;
    map->Build(FACTORY, 1, 1, nullptr, false);
    ASSERT_TRUE(map->GetTopChipF(1, 1)->IsConstructing());
    map->UpdateNeighborRouteCost();
    int cost1 = 0;
    int cost2 = 0;
    // Side 3 is the left one, through which the step from (0, 1) enters. The call returns both
    // costs through its reference arguments.
    MapChipF::GetMoveCost(*map, 1, 1, 3, cost1, cost2, false);
    const int site = App().chipModels_[app::CHIP_KOUZI]->cost2_;
    ASSERT_GT(site, cost2) << "the site's own price must not hide the construction's";

    // From the cell to the left, toward the site on its right.
    const MapChipF& left = *map->GetTopChipF(0, 1);
    EXPECT_EQ(left.neighborRouteCost_[MapChipF::NROUTE_HUMAN_DFS][1], -1);
    // The forced step costs ten times the cost2 of the construction model: 77 * 10 = 770, for
    // humans and cars alike. The DFS row has -1 for the same step.
    EXPECT_EQ(left.neighborRouteCost_[MapChipF::NROUTE_HUMAN_DIJKSTRA][1], site * 10);
    EXPECT_EQ(left.neighborRouteCost_[MapChipF::NROUTE_CAR_DIJKSTRA][1], site * 10);
}

TEST_F(Maps, PricingARegionWithOneMemoGivesWhatEachChipFindsAlone) {
    // A ledge under the grass, whose top edge drops away, prices each side of its cell differently.
    constexpr int LEDGE = 12;
    Define(LEDGE, 0, {{COL_MOVE_MAPS, "0,0,0&5,5,5&0,5,0"}, {COL_COST1, "7"}, {COL_COST2, "40"}});
    const Ref<Map> map = Lay(true, {".wc~T", "c.1w=", ". .c5", "ww~T."});
    map->mapchips_[0][2][0]->Dispose();
    // Place 1 in the stack is just under the top chip, so the grass stays on top and the ledge can
    // be noticed only by code that looks further down.
    map->InsertChip(1, 1, 1, LEDGE, 0);
    map->InsertChip(1, 4, 3, LEDGE, 0);
    // The grass under a tree, left without a model.
    map->mapchips_[0][4][1]->Dispose();
    map->UpdateNeighborRouteCost();
    // A missing model deeper in the stack counts too: the tree at (4, 0) still has its own, but
    // the grass under it does not.
    EXPECT_LT(map->GetTopChipF(4, 1)->neighborRouteCost_[MapChipF::NROUTE_HUMAN_DIJKSTRA][0], -2) << "into the tree";
    // Holds copies of the prices by value, so the second pass can overwrite the chips without
    // touching what it is compared with.
    std::vector<std::array<Steps, MapChipF::NROUTE_END>> together;
    map->ForEachCell([&](int xi, int yi) {
        if (const Ref<MapChipF> chip = map->GetTopChipF(xi, yi)) together.push_back(chip->neighborRouteCost_);
    });
    size_t index = 0;
    // ForEachCell has to visit the cells in the same order as before, and blank cells are skipped
    // in both passes, because index is all that pairs a chip with its stored rows.
    map->ForEachCell([&](int xi, int yi) {
        const Ref<MapChipF> chip = map->GetTopChipF(xi, yi);
        if (!chip) return;
        chip->UpdateNeighborRouteCost();
        EXPECT_EQ(chip->neighborRouteCost_, together.at(index++)) << xi << "," << yi;
    });
    // Guards against a loop that compares nothing. The picture has 20 cells, one of them blank.
    EXPECT_GT(index, 12u);
}

TEST_F(Maps, AWayTakesTheFrameOfItsConnections) {
    // The 16 cases are the possible sets of connected sides, and they use the frames 0 to 15 once
    // each.
    const std::pair<std::string, int> cases[] = {
        {"UDLR", 2}, {"UDL", 4}, {"UDR", 6}, {"UD", 0}, {"ULR", 5}, {"DLR", 7}, {"UL", 11}, {"UR", 9},
        {"DL", 8},   {"DR", 10}, {"LR", 1},  {"L", 15}, {"U", 14},  {"D", 12},  {"R", 13},  {"", 3},
    };
    const std::map<char, Int2> cells{{'U', {1, 0}}, {'D', {1, 2}}, {'L', {0, 1}}, {'R', {2, 1}}};
    for (const auto& [sides, frame] : cases) {
        const Ref<Map> map = Lay(true, {"...", "...", "..."});
        // The middle way is built first and alone, at frame 3. Its final frame therefore depends
        // on the later builds beside it framing it anew: with "UL", the ways at (1, 0) and (0, 1)
        // must turn it to 11.
        map->Build(app::CHIP_WAY, 1, 1, nullptr, true);
        for (char side : sides) {
            map->Build(app::CHIP_WAY, cells.at(side)[0], cells.at(side)[1], nullptr, true);
        }
        EXPECT_EQ(Cell(*map, 1, 1), (Layers{{app::CHIP_WAY, frame}, {GRASS, 0}})) << sides;
    }
}

TEST_F(Maps, MergingEveryCellFramesTheWaysAsMergingAroundEachCellDoes) {
    const Picture rows{"ww.w", ".wGw", "wwwT", ".w.w", "ww=w"};
    const Ref<Map> each = Lay(true, rows);
    each->ForEachCell([&](int xi, int yi) { each->MergeAround(xi, yi); });
    // A second map is laid from the same picture, since merging changes frames in place and would
    // otherwise hand its results to the other method.
    const Ref<Map> once = Lay(true, rows);
    once->MergeEveryCell();
    std::set<int> frames;
    each->ForEachCell([&](int xi, int yi) {
        EXPECT_EQ(Cell(*once, xi, yi), Cell(*each, xi, yi)) << xi << "," << yi;
        frames.insert(Cell(*each, xi, yi)[0][1]);
    });
    // Two maps whose ways were never framed would agree as well, so the test also asks for at
    // least four different top frames.
    EXPECT_GE(frames.size(), 4u);
}

/// A chip that became static since it entered the index (a finished scaffold) still leaves it.
/// A base whose gate is still a plain chip, not yet a facility, reads its ground beneath that chip.
TEST_F(Maps, TheGroundIsReadBeneathAGateThatIsNotYetAFacility) {
    const Ref<Map> map = Lay(true, {"..", ".G"});
    // With no facility in the list, the ground can be found only by way of the gate's chip at (1,
    // 1).
    ASSERT_TRUE(map->buildings_.IsEmpty());
    EXPECT_EQ(map->GetBaseGround()->id_, GRASS);
}

TEST_F(Maps, AChipLeavesTheIndexWhateverItsModelIsNow) {
    const Ref<Map> map = Lay(true, {"G..", "..."});
    map->CreateBspList();
    const Ref<MapChip> tree = map->Build(TREE, 1, 1, nullptr, true);
    const int indexed = map->bspMap_->Count();
    // The change of model comes after the chip was indexed. If leaving the index depended on the
    // present model, the chip would stay behind and the count would not drop.
    tree->SetModelId(ROAD, 0);
    map->UnregistBsp(tree);
    EXPECT_EQ(map->bspMap_->Count(), indexed - 1);
}

TEST_F(Maps, BuildingAndDemolishingKeepLayersRoutesAndIndexInStep) {
    const Ref<Map> map = Lay(true, {"G..", "..."});
    map->UpdateNeighborRouteCost();
    map->CreateBspList();
    // Reads the price anew at each call, so it shows whether Build and Destruct have repriced the
    // cell to the left without another full update.
    const auto stepRight = [&] { return map->GetTopChipF(0, 1)->neighborRouteCost_[MapChipF::NROUTE_HUMAN_DFS][1]; };

    map->Build(TREE, 1, 1, nullptr, true);
    // The second tree replaces the first. One tree over grass remains, and the index holds 2
    // chips; a first tree left behind would make 3.
    const Ref<MapChip> tree = map->Build(TREE, 1, 1, nullptr, true);
    EXPECT_EQ(Cell(*map, 1, 1), (Layers{{TREE, 0}, {GRASS, 0}}));
    EXPECT_EQ(stepRight(), -1);
    EXPECT_EQ(map->bspMap_->Count(), 2);

    map->Destruct(tree, true, false, false);
    EXPECT_EQ(Cell(*map, 1, 1), (Layers{{GRASS, 0}}));
    EXPECT_EQ(stepRight(), 10);
    EXPECT_EQ(map->bspMap_->Count(), 1);

    // Water takes the place of the grass instead of lying on it, so the cell has one layer, and
    // demolishing it has to put grass back.
    const Ref<MapChip> water = map->Build(WATER, 2, 1, nullptr, true);
    EXPECT_EQ(Cell(*map, 2, 1), (Layers{{WATER, 0}}));
    map->Destruct(water, true, false, false);
    EXPECT_EQ(Cell(*map, 2, 1), (Layers{{GRASS, 0}}));
    // The map is three cells wide, so column 3 is the first one outside.
    EXPECT_THROW(map->Build(TREE, 3, 0, nullptr, true), IndexOutOfRangeException);
    EXPECT_THROW(map->Build(App().chipModels_.Length(), 1, 1, nullptr, true), IndexOutOfRangeException)
        << "a model id outside the table";
}

/// Without a model (id -1) the top chip of the one cell turns empty, at frame 0 unless one is given, and the ways
/// beside it are framed anew.
TEST_F(Maps, BuildingWithoutAModelEmptiesTheTopChipOfItsCell) {
    const Ref<Map> map = Lay(true, {"...", "www"});
    map->MergeEveryCell();
    // The empty model's own frame and space play no part.
    Define(app::CHIP_EMPTY, ChipModel::FLAG_STATIC, {{COL_SPACE, "-1"}}).frame_ = 4;
    ASSERT_EQ(Cell(*map, 0, 1)[0], (Int2{app::CHIP_WAY, 13}));

    const Ref<MapChip> blank = map->Build(-1, 1, 1, nullptr, true);
    EXPECT_EQ(blank, map->GetTopChip(1, 1));
    EXPECT_EQ(Cell(*map, 1, 1), (Layers{{app::CHIP_EMPTY, 0}, {GRASS, 0}}));
    // The left way was joined on its right (13) and has now lost its only connection, so it goes
    // to 3, the frame of a lone way.
    EXPECT_EQ(Cell(*map, 0, 1)[0], (Int2{app::CHIP_WAY, 3}));
    EXPECT_EQ(Cell(*map, 2, 1)[0], (Int2{app::CHIP_WAY, 3}));

    // The grass is this cell's only chip, so it is the one that turns empty and no layer remains
    // beneath. The last argument gives the frame 7.
    map->Build(-1, 1, 0, nullptr, true, 7);
    EXPECT_EQ(Cell(*map, 1, 0), (Layers{{app::CHIP_EMPTY, 7}}));
    EXPECT_EQ(Cell(*map, 0, 0), (Layers{{GRASS, 0}}));
}

TEST_F(Maps, ACircuitNeverLosesACellsLastChip) {
    const Ref<Map> map = Lay(false, {"T"});
    map->Destruct(map->GetTopChip(0, 0), false, false, false);
    EXPECT_EQ(Cell(*map, 0, 0), (Layers{{GRASS, 0}}));
    // Now only the grass is left. Removing it must not leave an empty stack, so a ground chip at
    // frame 0 takes its place.
    map->Destruct(map->GetTopChip(0, 0), false, false, false);
    EXPECT_EQ(Cell(*map, 0, 0), (Layers{{app::CHIP_GROUND, 0}}));
}

TEST_F(Maps, AStageReadsItsRoadsLinesWallsAndCells) {
    // Writes a stage in the order in which Load reads it: three roads, two course lines, two rings
    // of walls with their normals, then the replaced cells. Each list comes after its own count,
    // so a field of another width would shift everything behind it.
    const auto write = [](int count) {
        ByteArrayOutputStream os;
        for (int road : {-1, 5, -1}) {
            StreamUtil::WriteShort(os, road);
        }
        StreamUtil::WriteByte(os, 1);
        StreamUtil::WriteShort(os, 3);
        StreamUtil::WriteShort(os, -4);
        StreamUtil::WriteByte(os, 0);
        StreamUtil::WriteByte(os, count);
        // With a count of 200 the walls are written in full, so the failure expected below comes
        // from the count and not from data that runs out.
        for (int wall = 0; wall < (count > 0 ? count : 0); wall++) {
            for (int coordinate : {1, 2, 3, 4}) {
                StreamUtil::WriteInt(os, coordinate);
            }
            StreamUtil::WriteFloat(os, 0.5f);
            StreamUtil::WriteFloat(os, -1.0f);
        }
        StreamUtil::WriteByte(os, 0);
        StreamUtil::WriteInt(os, 1);
        StreamUtil::WriteShort(os, 2);
        StreamUtil::WriteShort(os, 1);
        StreamUtil::WriteByte(os, 2);
        for (const auto& [model, frame] : {Int2{255, 3}, {TREE, 1}}) {
            StreamUtil::WriteShort(os, model);
            StreamUtil::WriteByte(os, frame);
        }
        return os.ToByteArray();
    };

    Stage stage;
    ByteArrayInputStream stream(write(1));
    stage.Load(stream);
    // Nothing may be left over, which shows that Load read exactly as many bytes as were written.
    EXPECT_EQ(StreamUtil::Read(stream).Length(), 0);
    EXPECT_EQ(stage.roads_, (std::array<int, 3>{-1, 5, -1}));
    ASSERT_EQ(stage.courseLines_[0].Length(), 1);
    EXPECT_EQ(stage.courseLines_[0][0], (Int2{3, -4}));
    EXPECT_EQ(stage.courseLines_[1].Length(), 0);
    ASSERT_EQ(stage.wallLines_[0].Length(), 1);
    EXPECT_EQ(stage.wallLines_[0][0], (Int4{1, 2, 3, 4}));
    EXPECT_EQ(stage.wallNorms_[0][0], (Float2{0.5f, -1.0f}));
    EXPECT_EQ(stage.wallLines_[1].Length(), 0);
    ASSERT_EQ(stage.chipList_.size(), 1u);
    const Stage::Chip& chip = stage.chipList_[0];
    EXPECT_EQ((Int2{chip.xi_, chip.yi_}), (Int2{2, 1}));
    ASSERT_EQ(chip.layers_.Length(), 4);
    // The layers lie flat as model, frame, model, frame. A stored model of 255 is read as -1, so
    // {255, 3} becomes -1, 3.
    EXPECT_EQ((Int4{chip.layers_[0], chip.layers_[1], chip.layers_[2], chip.layers_[3]}), (Int4{-1, 3, TREE, 1}));

    // A count of 128 or more is a negative byte.
    ByteArrayInputStream broken(write(200));
    EXPECT_THROW(Stage().Load(broken), Exception);
}

TEST_F(Maps, AStageReplacesCellsAndDropsWhatCannotBeSeen) {
    for (const bool roadIsLaid : {true, false}) {
        const Ref<Map> map = Lay(false, {"=.."});
        Stage& stage = *map->stages_[0];
        // With -1 the road at (0, 0) stays; with 23 it is taken off and the grass beneath it
        // shows.
        stage.roads_[1] = roadIsLaid ? -1 : 23;
        stage.chipList_ = {{1, 0, {TREE, 1, -1, 3, WATER, 0}}, {2, 0, Array<int>(0)}};
        map->ApplyStage(0, false);
        EXPECT_EQ(Cell(*map, 0, 0), (Layers{{roadIsLaid ? ROAD : GRASS, 0}}));
        // Three layers are given and two remain: the -1 becomes model 0 with its frame 3, and the
        // water below it is dropped. The empty list for (2, 0) leaves that cell without chips.
        EXPECT_EQ(Cell(*map, 1, 0), (Layers{{TREE, 1}, {0, 3}}));
        EXPECT_EQ(Cell(*map, 2, 0), Layers{});
    }
}

TEST_F(Maps, SnowLiesOnTheGroundAndThinsOutOverWater) {
    const Ref<Map> map = Lay(false, {"T....", ".~~~.", ".~~~.", ".~~~.", "....."});
    // This snow lies on grass and must be kept with its frame 2, with no second cover on it. The
    // one at (2, 2) lies amid the water and must go.
    map->InsertChip(0, 4, 4, app::CHIP_SNOW_POUDER, 2);
    map->InsertChip(0, 2, 2, app::CHIP_SNOW_POUDER, 9);
    map->weather_ = EntryData::WEATHER_SNOW;
    map->ApplyStage(0, false);

    EXPECT_EQ(Cell(*map, 0, 0), (Layers{{TREE, 0}, {app::CHIP_SNOW_POUDER, 0}, {GRASS, 0}}));
    EXPECT_EQ(Cell(*map, 4, 4), (Layers{{app::CHIP_SNOW_POUDER, 2}, {GRASS, 0}}));
    std::vector<int> pond;
    ForEachCellOf({1, 1, 3, 3}, [&](int xi, int yi) {
        const Layers layers = Cell(*map, xi, yi);
        // A cell with one layer is bare water and is noted as -1; otherwise the frame of the snow
        // is noted.
        pond.push_back(layers.size() == 1 ? -1 : layers[0][1]);
    });
    // The corners of the pond get 15, 13, 14 and 12, its sides 4 to 7, and the middle, which
    // touches no covered cell, stays bare.
    EXPECT_EQ(pond, (std::vector{15, 4, 13, 5, -1, 6, 14, 7, 12}));

    // Given a grid of its own: a frame past the cover's is bare again and edged; another value stays as it is.
    const CellGrid<int> snow = MakeGrid<int>(1, 3);
    snow[0][0] = 0;
    snow[0][1] = 20;
    snow[0][2] = -2;
    // Works in place: the handle is const, but its cells are written. The 20 has cover only on its
    // left and becomes the edge frame 5.
    Map::MakeSnowPouder(snow);
    EXPECT_EQ(std::vector(snow[0].begin(), snow[0].end()), (std::vector{0, 5, -2}));
}

TEST_F(Maps, ReversingMirrorsTheGridAndLeavesTheStageAlone) {
    const Ref<Map> map = Lay(false, {"g.|..", ".g..."});
    map->grids_ = {{0, 0}, {1, 1}};
    map->courseDirection_ = 1;
    const Array<Int2> line{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    map->stages_[0]->courseLines_.fill(line);
    map->ApplyStage(0, true);

    // Column xi moves to 4 - xi in this map of five columns, so the grid places (0, 0) and (1, 1)
    // land on (4, 0) and (3, 1).
    EXPECT_EQ(Show(*map), (Picture{"..|.g", "...g."}));
    EXPECT_EQ(Cell(*map, 4, 0), (Layers{{app::CHIP_GRID, 2}, {GRASS, 0}}));
    EXPECT_TRUE(map->grids_.SameElements({{4, 0}, {3, 1}}));
    EXPECT_EQ(map->courseDirection_, 3);
    // The x values 0, 1, 2, 3 come back as 1, 0, 3, 2: a ring that runs the other way round and
    // starts at another point.
    EXPECT_TRUE(map->courseLines_[Map::COURSE_OUTSIDE].SameElements({{1, 0}, {0, 0}, {3, 0}, {2, 0}}));
    // The points of the stage must not be overwritten, or applying it again would start from
    // reversed data.
    EXPECT_EQ(line[0], (Int2{0, 0}));
}

TEST_F(Maps, AFileThatEndsEarlyThrowsAndEndsTheLoading) {
    const Bytes file = FileOf({".T", " c"});
    EXPECT_EQ(Map::GetStagesNum(file), 1);
    // Tries each length from 0 to one byte short of the whole. The map is new each time, so that
    // nothing read in an earlier try can help.
    for (int length = 0; length < file.Length(); length++) {
        const auto map = Make<Map>("course01.mab", false);
        EXPECT_THROW(map->LoadMap(Bytes::From(file.Span(0, length)), nullptr), Exception);
        // The flag has to be cleared on the way out through the exception too, not just after a
        // full load.
        EXPECT_FALSE(map->loading_);
    }
}

TEST_F(Maps, ReachPrefersAllowedStepsToForcedOnes) {
    const Ref<Map> map = Lay(true, {".T.", "...", "..."});
    map->UpdateNeighborRouteCost();
    RouteMap nodes(3, 3, false);
    map->ForEachCell([&](int xi, int yi) { nodes.Route[yi][xi] = Make<RouteNode>(xi, yi); });
    // Marks a node as reached at the given cost, as a finished search would leave it.
    const auto reach = [&](int xi, int yi, int cost) {
        nodes.Route[yi][xi]->flag_ = RouteNode::FLAG_FIX;
        nodes.Route[yi][xi]->cost_ = cost;
    };

    EXPECT_FALSE(app::GetNearNeighborNode(nodes, 1, 1, -1));
    reach(1, 0, 0);
    // The tree is the only reached neighbour and its step is barred in the DFS row, so that row
    // alone finds nothing. With -1 a forced step will do, and the tree's node is returned.
    EXPECT_FALSE(app::GetNearNeighborNode(nodes, 1, 1, nodes.NROUTE_DFS()));
    EXPECT_EQ(app::GetNearNeighborNode(nodes, 1, 1, -1), nodes.Route[0][1]);
    reach(0, 1, 900);
    reach(2, 1, 900);
    reach(1, 2, 950);
    // The tree's cost of 0 no longer wins once allowed steps exist. Among those, 900 beats 950,
    // and of the two at 900 the right one is chosen over the left.
    EXPECT_EQ(app::GetNearNeighborNode(nodes, 1, 1, -1), nodes.Route[1][2]);
    EXPECT_EQ(app::GetLowestMapChip(nodes, 1, 1), map->GetTopChipF(1, 1));

    const ChipStack chips{map->GetTopChip(0, 0), map->GetTopChip(1, 0), map->GetTopChip(2, 0), map->GetTopChip(0, 1)};
    // Sorted by cost: 3, then the two at 5 in their given order. The chip with NO_COST is left
    // out.
    EXPECT_TRUE(app::AdjustMapChip(chips, {5, RouteNode::NO_COST, 3, 5}).SameElements({chips[2], chips[0], chips[3]}));
}

// Of a large sheet only the frames that the map shows stay loaded; a small sheet stays whole, whatever it shows.
TEST_F(Maps, AMapKeepsInUseOnlyThePicturesItShows) {
    const Ref<ResourceManager>& chips = App().resChip_[0][0];
    const auto sheet = [](std::initializer_list<int> images) {
        std::vector<test::Keyframe> frames;
        for (const int image : images) {
            frames.push_back({.frame = static_cast<int>(frames.size()), .tex = image});
        }
        return Make<Seb>(test::SebFile(static_cast<int>(frames.size()), {frames}));
    };
    chips->seb = {sheet({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), sheet({10, 11, 12})};
    chips->img = Array<Ref<Image>>(16);
    for (int index = 0; index < 14; index++) {
        chips->img[index] = Image::CreateImage(1, 1, Image::Format::ARGB32);
        // The images start out alternately marked, so the loader has to change marks both ways: 0
        // and 2 must be kept after all, while 1 and 3 must be let go.
        chips->img[index]->SetExpiration(index % 2 == 0);
    }
    Define(WATER, ChipModel::FLAG_LOWEST | ChipModel::FLAG_STATIC, {{COL_SEB, "1"}});

    const Ref<Map> map = Lay(false, {"2.7", "~.."});  // the walls and grass on the frame-exact sheet 0
    // One wall is shown turned: its frame is the mirrored one, past the sheet's own frames, and keeps its picture.
    map->ForEachChip([](const Ref<MapChip>& chip) {
        if (chip->GetFrame() == 7) chip->SetFrame(7 + Seb::FLIP_FRAME);
    });
    app::LoadMapChipResource(map);
    std::vector<int> kept;
    for (int index = 0; index < 14; index++) {
        if (!chips->img[index]->IsExpiration()) kept.push_back(index);
    }
    // The large sheet keeps 0 for the grass and 2 and 7 for the walls. The water's small sheet
    // keeps 10 to 12 whole, and 13, which no sheet uses, goes. The slots 14 and 15 were never
    // filled.
    EXPECT_EQ(kept, (std::vector<int>{0, 2, 7, 10, 11, 12}));
}

TEST_F(Maps, AnAmountOutlivesItsFireworks) {
    App().resCom_ = Make<ResourceManager>();
    // The array reaches just far enough for the index RESCOM_ITEM_USE_SUCCESS to exist, and its
    // slots share one sheet.
    App().resCom_->seb = Array<Ref<Seb>>(RESCOM_ITEM_USE_SUCCESS + 1, MakeSheet(8, {{0}}));
    app::AddEffectFireWorks(0, 0, 0, 0, 0);
    app::AddEffectSurplus(0, 0, 0, 0, 500);
    for (int age = 1; age <= 21; age++) {
        app::UpdateEffect();
        // Two effects live up to age 7, the amount alone from 8 to 20, and none at 21.
        EXPECT_EQ(App().effect_.Size(), (age < 8) + (age <= 20)) << age;
    }
}

}  // namespace
}  // namespace game
