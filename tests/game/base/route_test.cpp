/*
 * Checks how actors and traffic find their way over small maps drawn as text: route searches, the
 * command queue of an actor, the lanes for cars and the depth order of the scene. The fixture lays
 * a map, and a test then asks the map or an actor directly and compares cells, costs or the
 * command at the head of the queue. Actors and maps hang on the state shared through App(). Round
 * trips through saved records and cloned grids are checked here as well.
 */
#include "framework/base/exceptions.h"
#include "game/base/actors.h"
#include "game/base/isometric.h"
#include "game/base/rooms.h"
#include "game/base/route_map.h"
#include "game/base/scene_list.h"
#include "game/core/records/character.h"
#include "game/staff/group.h"
#include "map_fixture.h"

namespace game {
namespace {

class Routes : public MapTest {
protected:
    // The costs between neighbours are worked out from the chips that lie on the map, so this runs
    // after the picture is laid and before any search.
    static Ref<Map> Walkable(const Picture& rows) {
        const Ref<Map> map = Lay(true, rows);
        map->UpdateNeighborRouteCost();
        return map;
    }

    /// Runs the script and applies the velocity, as the main screen does. Returns the cells passed.
    static std::vector<Int2> Walk(Human& walker) {
        std::vector<Int2> cells;
        // One cell is noted per tick, so the same cell appears many times in a row. The walk ends
        // when Script() returns false, when the queue is empty, or after 1000 ticks, which keeps a
        // walker that never arrives from hanging the test.
        for (int tick = 0; tick < 1000 && walker.Script() && !walker.script_.IsEmpty(); tick++) {
            walker.x_ += walker.vx_;
            walker.y_ += walker.vy_;
            cells.push_back(Map::GetCellLocation(ToInt(walker.x_), ToInt(walker.y_)));
        }
        return cells;
    }

    /// "E" is an entry; a road is the arrow of its exit, "+" for one that leads both right and down, "T" for one
    /// that leads up, right and down, or "#" for a dead end.
    /// The car-only road, whose frames are the exits of "^>v<+#T".
    static void DefineLaneRoads() {
        ChipModel& road = Define(CAR_ROAD, ChipModel::FLAG_CAR_ONLY);
        // Each frame is a 3 by 3 grid around the road's own cell, rows from top to bottom, where a
        // 1 marks an exit. Frame 1, the ">", has its 1 at the end of the middle row and so leads
        // right; frame 5, the "#", has none.
        road.moveMapTable_ = {{{0, 1, 0}, {0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 1}, {0, 0, 0}},
                              {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}},
                              {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
                              {{0, 1, 0}, {0, 0, 1}, {0, 1, 0}}};
    }

    static std::vector<std::vector<Int2>> Lanes(const Picture& rows) {
        // The place of a character in this string is used as the frame number, so its order must
        // match the table in DefineLaneRoads: "v" is found at 2 and takes the third grid.
        const std::string roads = "^>v<+#T";
        DefineLaneRoads();
        // The map itself is laid with "." alone. Entries are added to its cells, while roads go
        // only into the separate traffic grid, whose other slots stay null.
        const Ref<Map> map = Lay(true, Picture(rows.size(), std::string(rows[0].size(), '.')));
        const auto traffic = MakeGrid<Ref<MapChip>>(map->GetHeightNum(), map->GetWidthNum());
        Vector<Ref<MapChip>> entries;
        map->ForEachCell([&](int xi, int yi) {
            if (rows[yi][xi] == 'E') {
                map->InsertChip(0, xi, yi, app::CHIP_ROAD_ENTER, 0);
                entries.Add(map->GetTopChip(xi, yi));
            }
            if (const size_t frame = roads.find(rows[yi][xi]); frame != std::string::npos) {
                traffic[yi][xi] = map->MakeChip(0, xi, yi);
                traffic[yi][xi]->SetModelId(CAR_ROAD, static_cast<int>(frame));
            }
        });
        map->MakeTrafficLane(entries, traffic);
        std::vector<std::vector<Int2>> lanes;
        for (const Array<Int2>& lane : map->trafficLanes_) {
            lanes.emplace_back(lane.begin(), lane.end());
        }
        return lanes;
    }
};

TEST_F(Routes, EndBesideTheirTarget) {
    struct Case {
        Picture rows;
        Int2 target;
        int priority;
        bool force;
        Int2 goal;
    };
    // Searches start at cell (0, 0). The route stops one cell short of the target unless it starts
    // there. In the square both neighbours of (1, 1) are equally near, and priority 1 or 2 picks
    // between them. Behind a tree the target is approached from below. Where a tree blocks the
    // only row, the goal is (-1, -1), unless force is set, which gives (3, 0) regardless.
    const Case cases[] = {
        {{"....."}, {0, 0}, -1, false, {0, 0}},        {{"....."}, {4, 0}, -1, false, {3, 0}},
        {{"..", ".."}, {1, 1}, 1, false, {1, 0}},      {{"..", ".."}, {1, 1}, 2, false, {0, 1}},
        {{".TT.", "...."}, {3, 0}, -1, false, {3, 1}}, {{".T..."}, {4, 0}, -1, false, {-1, -1}},
        {{".T..."}, {4, 0}, -1, true, {3, 0}},
    };
    for (const Case& c : cases) {
        const Ref<Map> map = Walkable(c.rows);
        Int2 goal{};
        map->GetRouteMap(false, 0, 0, c.target[0], c.target[1], c.priority, c.force, &goal);
        EXPECT_EQ(goal, c.goal) << c.rows[0] << " " << c.priority;
        // A search has to leave this mode at its default, also when it found nothing or was
        // forced, or it would affect the next one.
        EXPECT_EQ(map->c3Type_, Map::C3TYPE_DEFAULT);
    }
}

TEST_F(Routes, AFloodCountsStepsAndLosesNoCellOfALargeMap) {
    const Ref<Map> map = Walkable(Picture(128, std::string(128, '.')));
    const auto countReached = [&](const Ref<RouteMap>& routes) {
        int reached = 0;
        map->ForEachCell([&](int xi, int yi) { reached += routes->Route[yi][xi]->IsReached() ? 1 : 0; });
        return reached;
    };
    // A limit of 2 reaches the start and its four direct neighbours, which makes 5 cells. Diagonal
    // cells are not one step away.
    EXPECT_EQ(countReached(map->GetRouteMapDFS(false, 64, 64, 2, nullptr)), 5);
    EXPECT_EQ(countReached(map->GetRouteMap(false, 64, 64)), 128 * 128);
    EXPECT_EQ(countReached(map->GetRouteMapDFS(false, 64, 64)), 128 * 128);
    // Route is indexed by row first, so this is the upper right corner: 64 rows up and 63 columns
    // across from (64, 64), with no diagonal short cut.
    EXPECT_EQ(map->routeMap_->Route[0][127]->cost_, (64 + 63) * Map::ONE_STEP_COST);
}

TEST_F(Routes, AWalkerGoesRoundTreesBeforeHisNextCommand) {
    const Picture rows{"..T..", "..T..", "..T..", "....."};
    // The returned map is not needed here, since the walker finds its way on the map that has just
    // been laid.
    Walkable(rows);
    const Ref<Human> walker = app::CreateHuman(Human::TYPE_HUMAN, -1);
    walker->x_ = 30.0f;
    walker->y_ = 15.0f;
    walker->AddCommandMoveRoute(app::GetCellCenter(4, 0));
    walker->AddCommandRemove();

    const std::vector<Int2> cells = Walk(*walker);
    for (const auto& [xi, yi] : cells) {
        // The trees fill column 2 in the upper three rows, so the one way across is through (2,
        // 3). A single tick spent on a tree cell fails the test.
        ASSERT_EQ(At(At(rows, yi), xi), '.') << xi << "," << yi;
    }
    EXPECT_EQ(cells.back(), (Int2{4, 0}));
    // The remove command is still at the head of the queue, which shows that the walk ended on
    // reaching it and not at the tick limit.
    EXPECT_EQ(walker->GetFirstScriptId(), Human::SCR_REMOVE);
}

TEST_F(Routes, AStepAlongAnIsometricAxisGoesStraightWithinItsTolerance) {
    Walkable({".....", ".....", ".....", ".....", "....."});
    const Int2 centre = app::GetCellCenter(2, 2);
    // The axis test halves the run across in whole numbers: 1 across and 5 down count as 5 off the axis.
    const struct {
        int dx, dy, command;
    } cases[] = {{1, 5, Human::SCR_MOVE_STEP}, {-1, -5, Human::SCR_MOVE_STEP}, {3, 6, Human::SCR_MOVE_STEP},
                 {3, 5, Human::SCR_MOVE},      {0, 5, Human::SCR_MOVE_STEP},   {4, 0, Human::SCR_MOVE}};
    // An offset of 4 from the axis still goes straight, 5 does not. For 3 across and 5 down, 3 / 2
    // is 1 and 5 - 1 is 4, which gives SCR_MOVE; for 3 across and 6 down it is 6 - 1 = 5, which
    // gives SCR_MOVE_STEP.
    for (const auto& [dx, dy, command] : cases) {
        const Ref<Human> walker = app::CreateHuman(Human::TYPE_HUMAN, -1);
        walker->x_ = static_cast<float>(centre[0]);
        walker->y_ = static_cast<float>(centre[1]);
        walker->MoveStart(centre[0] + dx, centre[1] + dy, 2, false, 0);
        EXPECT_EQ(walker->GetFirstScriptId(), command) << dx << "," << dy;
    }
}

TEST_F(Routes, WaitsAndAboutTurnsTakeTheirTicks) {
    const Ref<Human> actor = app::CreateHuman(Human::TYPE_HUMAN, -1);
    actor->dir_ = Human::DIR_UP;
    actor->AddCommandWait(3);
    actor->AddCommandRotate(Human::DIR_DOWN);
    actor->AddCommandRemove();
    std::vector<int> facings;
    while (actor->Script()) {
        facings.push_back(actor->dir_);
    }
    // The wait of 3 shows as two calls facing up, because the third call already begins the turn.
    // The half turn passes through right, and down is reached only in the call that returns false,
    // so it never enters the list.
    EXPECT_EQ(facings, (std::vector{Human::DIR_UP, Human::DIR_UP, Human::DIR_RIGHT, Human::DIR_RIGHT}));
    EXPECT_EQ(actor->dir_, Human::DIR_DOWN);
}

TEST_F(Routes, AHealerStopsWhenHisCrewLosesItsDriver) {
    App().characters_ = {Make<Character>(0), Make<Character>(1)};
    const auto crew = Make<Group>(0);
    crew->driver_ = 1;
    crew->mechanic_.Add(0);
    App().groups_ = {crew};
    Character& driver = *App().characters_[1];
    // Starting from no energy, any gain within the 75 ticks must come from the healer.
    driver.energy_ = 0;
    const Ref<Human> healer = app::CreateHuman(Human::TYPE_HUMAN, 0);
    healer->AddCommandHeal();
    for (int tick = 0; tick < 75; tick++) {
        healer->Script();
    }
    EXPECT_GT(driver.energy_, 0);
    EXPECT_EQ(healer->GetFirstScriptId(), Human::SCR_HEAL);

    // A driver of -1 means that the crew has none. The running heal command has to notice this
    // before it looks the character up, and end by leaving the queue empty.
    crew->driver_ = -1;
    EXPECT_NO_THROW(healer->Script());
    EXPECT_TRUE(healer->script_.IsEmpty());
}

TEST_F(Routes, ASearchByCharacterFindsOnlyPeople) {
    app::CreateHuman(Human::TYPE_VEHICLE, 4);
    const Ref<Human> carpenter = app::CreateHuman(Human::TYPE_CARPENTER, 4);
    EXPECT_EQ(app::SearchHumanIndex(4), -1);
    EXPECT_FALSE(app::SearchHuman(4));
    const Ref<Human> person = app::CreateHuman(Human::TYPE_HUMAN, 4);
    app::CreateHuman(Human::TYPE_HUMAN, 4);
    // Two people share character 4, and the one created first is found. The vehicle and the
    // carpenter of the same character do not count.
    EXPECT_EQ(app::SearchHuman(4), person);
    EXPECT_EQ(app::SearchHumanIndex(4), App().allHumans_.IndexOf(person));
    carpenter->id_ = 77;
    // The search by id, unlike the one by character, also finds a carpenter.
    EXPECT_EQ(app::SearchHumanId(77), carpenter);
    EXPECT_FALSE(app::SearchHumanId(78));
}

TEST(Seasons, FollowTheMonth) {
    // Months count from 0. The pairs sit at the edges of the seasons: 2 to 4 give 0, 5 to 7 give
    // 1, 8 to 10 give 2, and season 3 runs over the turn of the year with 11, 0 and 1.
    for (const auto& [month, season] : {Int2{0, 3}, {1, 3}, {2, 0}, {4, 0}, {5, 1}, {7, 1}, {8, 2}, {10, 2}, {11, 3}}) {
        EXPECT_EQ(app::GetSeason(month), season) << month;
    }
}

TEST_F(Routes, OnlyAnUnfinishedBandOutlastsAResetAndASave) {
    app::CreateHuman(Human::TYPE_HUMAN, -1);
    const Ref<Human> leader = app::CreateHuman(Human::TYPE_CHINDON, -1);
    leader->chindonFootPrint_.Add({1, 2, 3});
    leader->chindonPlayCnt_ = 2;
    leader->AddCommandChindon(4, 5, 60);
    // Removing everyone with true sets the unfinished leader aside in keepChindons_, and the
    // rollback puts him back. The ordinary person is gone for good, hence the single actor that
    // remains.
    app::RemoveAllHumans(true);
    app::RollbackChindons();
    ASSERT_EQ(App().allHumans_.Size(), 1);

    const Bytes record = Saved(*App().allHumans_[0]);
    const auto loaded = Make<Human>();
    Restore(*loaded, record);
    EXPECT_TRUE(Saved(*loaded).SameElements(record));
    EXPECT_EQ(loaded->chindonFootPrint_.Size(), 1);
    EXPECT_EQ(loaded->chindonPlayCnt_, 2);
    EXPECT_EQ(loaded->GetFirstScriptId(), Human::SCR_CHINDON);

    // Once this flag is set the band counts as finished, so the same removal no longer keeps it.
    App().allHumans_[0]->chindonCmEnd_ = true;
    app::RemoveAllHumans(true);
    EXPECT_TRUE(App().keepChindons_.IsEmpty());
}

// A record that names a kind of person beyond the known ones is refused rather than filed outside the lists by kind.
TEST_F(Routes, ARecordOfAnUnknownKindOfPersonIsRefused) {
    Bytes record = Saved(*app::CreateHuman(Human::TYPE_HUMAN, -1));
    constexpr int KIND_AT = 6;  // After the id and the character.
    // This guards the offset: if the layout of the record changes, the test stops here instead of
    // spoiling some other byte.
    ASSERT_EQ(record[KIND_AT], Human::TYPE_HUMAN);
    record[KIND_AT] = Human::TYPE_END;
    ByteArrayInputStream stream(record);
    EXPECT_THROW(Make<Human>()->Deserialize(stream), quorvel::IllegalFileException);
}

TEST_F(Routes, ACloneOfASearchedGridKeepsEveryNode) {
    const RouteNode fresh(5, 7);
    // A new node has no predecessor, marked by -1, and both costs stand at the largest int until a
    // search lowers them. The comparisons turn into 1 so that all seven values fit one array.
    EXPECT_EQ((std::array<int, 7>{fresh.x_, fresh.y_, fresh.fromX_, fresh.fromY_, fresh.flag_, fresh.cost_ == INT32_MAX,
                                  fresh.hcost_ == INT32_MAX}),
              (std::array<int, 7>{5, 7, -1, -1, 0, 1, 1}));

    RouteMap grid(2, 1, true);
    grid.Route[0][0] = Make<RouteNode>(0, 0);
    grid.Route[0][1] = Make<RouteNode>(1, 0);
    RouteNode& searched = *grid.Route[0][1];
    searched.cost_ = 30;
    searched.hcost_ = 60;
    searched.fromX_ = 0;
    searched.fromY_ = 0;
    searched.flag_ = RouteNode::FLAG_FIX | RouteNode::FLAG_LAST_GOAL;

    const Ref<RouteMap> copy = grid.Clone();
    // The clone must hold nodes of its own, not further references to the same ones, or a search
    // on the copy would change the source.
    ASSERT_NE(copy->Route[0][1], grid.Route[0][1]);
    const RouteNode& copied = *copy->Route[0][1];
    EXPECT_EQ((std::array<int, 7>{copied.x_, copied.y_, copied.fromX_, copied.fromY_, copied.flag_, copied.cost_,
                                  copied.hcost_}),
              (std::array<int, 7>{1, 0, 0, 0, 9, 30, 60}));
    EXPECT_TRUE(copy->IsCar);
    EXPECT_EQ(copy->Route[0][0]->cost_, INT32_MAX);
    copy->Route[0][1]->cost_ = 0;
    EXPECT_EQ(searched.cost_, 30) << "the source keeps its nodes";

    // A slot that no search has made yet has no node to copy.
    grid.Route[0][0] = nullptr;
    EXPECT_THROW(grid.Clone(), quorvel::NullReferenceException);
    // A grid fresh from its constructor has empty slots as well, so it cannot be cloned before
    // nodes are put in.
    EXPECT_THROW(RouteMap(3, 2, false).Clone(), quorvel::NullReferenceException);
}

TEST_F(Routes, TrafficKeepsTheLanesThatLookRight) {
    using Expected = std::vector<std::vector<Int2>>;
    EXPECT_EQ(Lanes({"E>>>"}), (Expected{{{0, 0}, {3, 0}}}));
    // A lane is listed by its corners: the entry, each bend and the last road cell. At the "+" it
    // goes on to the right first, and the branch downwards becomes a second lane that starts again
    // from the entry.
    EXPECT_EQ(Lanes({"E>+>", "..v.", "..v."}), (Expected{{{0, 0}, {3, 0}}, {{0, 0}, {2, 0}, {2, 2}}}));
    // The lane would end at (2, 0), two cells from its entry. Three cells, as in the first case,
    // are enough.
    EXPECT_EQ(Lanes({"E>>."}), Expected{}) << "too short";
    EXPECT_EQ(Lanes({"E>v..", "..>>>"}), Expected{}) << "a jog";
    EXPECT_EQ(Lanes({"E>>>>v", "..^..v", "..^..v", "..^<<<"}), Expected{}) << "a circle";
    EXPECT_EQ(Lanes({"E>>>v", "<<<<<"}), Expected{}) << "back after a sidestep";
    EXPECT_EQ(Lanes({"E>>#."}), (Expected{{{0, 0}, {3, 0}}})) << "a road without exits ends on itself";
    EXPECT_EQ(Lanes({"E.>>>>"}), Expected{}) << "an entry beside no road";
}

TEST_F(Routes, AFilesEntriesAndCarOnlyRoadsBecomeItsLanes) {
    // The exits must be known before the file is loaded, because LoadMap itself builds the lanes.
    DefineLaneRoads();
    const auto map = Make<Map>("course01.mab", false);
    map->LoadMap(FileOf({"..E>>>", "......"}), nullptr);
    ASSERT_EQ(map->trafficLanes_.Length(), 1);
    EXPECT_EQ(std::vector(map->trafficLanes_[0].begin(), map->trafficLanes_[0].end()),
              (std::vector<Int2>{{2, 0}, {5, 0}}));
    EXPECT_EQ(Cell(*map, 3, 0), (Layers{{GRASS, 0}})) << "the road lies in the traffic layer alone";
    EXPECT_EQ(Cell(*map, 2, 0), (Layers{{app::CHIP_ROAD_ENTER, 0}, {GRASS, 0}}));
}

TEST_F(Routes, TrafficLanesFollowTheRoadsInNeighbourOrder) {
    using Expected = std::vector<std::vector<Int2>>;
    // The lane goes on at the first exit; the forks follow, from the last exit to the second.
    EXPECT_EQ(Lanes({"..^..", "..^..", "E>T>>", "..v..", "..v.."}),
              (Expected{{{0, 2}, {2, 2}, {2, 0}}, {{0, 2}, {2, 2}, {2, 4}}, {{0, 2}, {4, 2}}}));
    // The road on the right comes before the one on the left, so its lane is listed first.
    EXPECT_EQ(Lanes({"<<<E>>>"}), (Expected{{{3, 0}, {6, 0}}, {{3, 0}, {0, 0}}})) << "an entry between two roads";
}

TEST_F(Routes, TrafficDropsLanesThatSidestepOnlyBriefly) {
    using Expected = std::vector<std::vector<Int2>>;
    // This case and the next enclose the limit: going down two cells between two runs to the right
    // drops the lane, three cells keep it.
    EXPECT_EQ(Lanes({"E>v...", "..v...", "..>>>>"}), Expected{}) << "a jog of two cells";
    EXPECT_EQ(Lanes({"E>v...", "..v...", "..v...", "..>>>>"}), (Expected{{{0, 0}, {2, 0}, {2, 3}, {5, 3}}}))
        << "a step of three cells";
    EXPECT_EQ(Lanes({"E>>>>v", "...#<<"}), Expected{}) << "a short turn back";
    EXPECT_EQ(Lanes({"E>>>>v", ".....v", ".....v", "...#<<"}), (Expected{{{0, 0}, {5, 0}, {5, 3}, {3, 3}}}))
        << "a wide turn back";
}

TEST_F(Routes, BothSortsOrderTheSceneByDepth) {
    std::vector<app::SceneRecord>& records = App().gameObjects_[app::ZLIST_DYNAMIC];
    const auto load = [&] {
        int id = 0;
        for (int depth : {5, 3, 5, 1}) {
            // The id is the order of loading, which makes it possible to tell the two records of
            // depth 5 apart after sorting.
            records[id] = {0, id, depth};
            id++;
        }
        App().gameObjectSize_[app::ZLIST_DYNAMIC] = id;
    };
    const auto column = [&](int element) {
        return Int4{records[0][element], records[1][element], records[2][element], records[3][element]};
    };
    load();
    app::Zsort(app::ZLIST_DYNAMIC);
    // Zsort keeps records of equal depth in their order, so id 0 stays before id 2.
    EXPECT_EQ(column(app::GOBJP_ID), (Int4{3, 1, 0, 2}));
    load();
    app::QuickSort(records, 0, 3);
    // For QuickSort only the depths are compared, so nothing is promised about the order of equal
    // ones. Its bounds are both inclusive.
    EXPECT_EQ(column(app::GOBJP_DEPTH), (Int4{1, 3, 5, 5}));
}

}  // namespace
}  // namespace game
