// The game's own maps and chips, as the content compiler packs them, read by the game.

#include <gtest/gtest.h>

#include "framework/base/quorvel_math.h"
#include "framework/base/string_util.h"
#include "framework/io/asset_reader.h"
#include "framework/io/encrypter.h"
#include "framework/io/jar_inflater.h"
#include "framework/render/resource_manager.h"
#include "game/base/course.h"
#include "game/base/map_resources.h"
#include "game/base/stage.h"
#include "game/core/app_data.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/chip_lines.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/aub_bonus_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/save_defaults.h"
#include "game/staff/history.h"
#include "host/files.h"
#include "support/config_scope.h"

namespace game {
namespace {

// Takes the archive by value so that callers can pass a temporary, while Load still gets a named
// object to read from.
Ref<ResourceManager> AnimationsOf(JarInflater archive) {
    const auto package = Make<ResourceManager>("", nullptr, "");
    package->Load(archive);
    return package;
}

JarInflater Archive(const String& name) {
    return JarInflater(AssetReader::GetData(name + ".dat"));
}

// Builds the global game state from the packed data for each test. The package folder and the key
// are set before the first archive is opened, and the AppData instance stands before App() is
// used.
class PackagedMaps : public testing::Test {
protected:
    PackagedMaps() {
        host::SetPackageFolder("");  // The real packages.
        Encrypter::SetEncryptionKey(Encrypter::GetSaveKey());
        AssetReader::SetSecurity(nullptr, true);
        AppData::SetInstance(Make<AppData>());
        AppData::SetUpDirections();
        App().save_ = MakeDefaultSave();
        const auto road = AnimationsOf(Archive("road"));
        // The road package is loaded once, and its one object serves three entries.
        App().resChip_ = {{AnimationsOf(JarInflater(String("chip")))},
                          {road, road, road},
                          {AnimationsOf(Archive("tchip"))},
                          {AnimationsOf(Archive("fchip"))}};
        JarInflater tables = Archive("xls");
        const Array<String> lines = StringUtil::LoadStringArray(tables, "chips.txt");
        // A model's id is the number of its line in the table, so the table has as many entries as
        // there are lines and none may be skipped.
        App().chipModels_ = Table<ChipModel>(lines.Length());
        for (int id = 0; id < lines.Length(); id++) {
            App().chipModels_[id] = Make<ChipModel>(id, lines[id]);
            App().chipModels_[id]->NewGame();
        }
    }
    // Drops the shared instance, so that the next test does not meet this one's state.
    ~PackagedMaps() override { AppData::SetInstance(nullptr); }

    struct CourseLine {
        String file;
        Array<int> distances;  ///< By stage.
    };

    static std::vector<CourseLine> Courses() {
        JarInflater archive(String("map"));
        std::vector<CourseLine> courses;
        for (const String& line : StringUtil::LoadStringArray(archive, "course_info.txt")) {
            const Array<String> cells = StringUtil::Split(line, "\t");
            // File names carry two digits: "7" gives course07.mab and "12" gives course12.mab. The
            // sixth column lists one distance per stage, so its length is also the number of
            // stages.
            const String stem = cells[0].Length() == 1 ? "course0" : "course";
            courses.push_back({stem + cells[0] + ".mab", StringUtil::SplitIntegers(cells[5], ",")});
        }
        return courses;
    }

    /// Calls `check(map, distance)` for every stage of every course, both ways round.
    template <class Check>
    static void ForEachCircuit(Check check) {
        for (const CourseLine& course : Courses()) {
            // Two runs per stage, forwards and then reversed: run 3 is stage 1 reversed.
            for (int run = 0; run < 2 * course.distances.Length(); run++) {
                SCOPED_TRACE(testing::Message() << course.file << " stage " << run / 2 << " reversed " << run % 2);
                // The map is loaded anew for each run, because Setup changes it and a second Setup
                // would build on the first.
                const Ref<Map> map = app::LoadMap(course.file, true, nullptr);
                App().mapRace_ = map;
                map->Setup(run / 2, run % 2 == 1);
                check(*map, course.distances[run / 2]);
            }
        }
    }

    // As a member it is set up before the constructor's body runs and torn down after the
    // destructor's body has dropped the instance.
    test::ConfigScope config_;
};

// A point is on the road if a road chip there covers it. The chip's frame, wrapped to the length
// of the table, picks an edge: without one the whole chip counts, otherwise only the negative side
// does, and a point exactly on the edge is off the road.
bool IsOnRoad(const Map& map, float x, float y) {
    return std::ranges::any_of(map.GetMapChips(x, y), [&](const Ref<MapChip>& chip) {
        if (!chip->Check(ChipModel::FLAG_ROAD)) return false;
        const auto edge = app::ROAD_COLLISION[chip->GetFrame() % app::ROAD_COLLISION.size()];
        const float inX = x - chip->GetDrawX();
        const float inY = y - chip->GetDrawY();
        return !edge || QuorvelMath::GetLineSide(inX, inY, edge->x1, edge->y1, edge->x2, edge->y2) < 0;
    });
}

/// Follows the lanes that cars take, and finds road beneath them.
void ExpectRoadBetweenLines(const Map& map) {
    constexpr int SAMPLES = 40;
    const auto& [inside, outside] = map.courseLines_;
    for (int point = 0; point < inside.Length(); point++) {
        // After the last point comes the first again, so the closing stretch of the ring is
        // checked too.
        const int next = (point + 1) % inside.Length();
        // Samples 4 to 36 of 40 are taken, which leaves out the tenth of the stretch next to each
        // point.
        for (int sample = 4; sample <= SAMPLES - 4; sample++) {
            for (const float lane : {0.15f, 0.5f, 0.85f}) {
                const auto at = [&](int axis) {
                    // The lane is a weight between the lines: with 100 inside and 200 outside,
                    // lane 0.15 gives 115.
                    const float from = inside[point][axis] * (1 - lane) + outside[point][axis] * lane;
                    const float to = inside[next][axis] * (1 - lane) + outside[next][axis] * lane;
                    // The product with the float difference comes first, so dividing by the
                    // integer SAMPLES loses no fraction.
                    return from + (to - from) * sample / SAMPLES;
                };
                ASSERT_TRUE(IsOnRoad(map, at(0), at(1))) << "after point " << point << " in lane " << lane;
            }
        }
    }
}

/// Both rings are closed, and each wall pushes cars towards the road.
void ExpectWallsAroundRoad(const Map& map) {
    constexpr float PUSHES_TO_ROAD = 50;
    for (const auto& ring : map.wallObjects_) {
        for (int i = 0; i < ring.Length(); i++) {
            const WallObject& wall = *ring[i];
            // Each wall must end exactly where the next one begins, and the last one at the start
            // of the first.
            EXPECT_EQ(wall.p2_, ring[(i + 1) % ring.Length()]->p1_);
            const float x = (wall.p1_.x_ + wall.p2_.x_) / 2;
            // The z of a wall is the y of the map.
            const float y = (wall.p1_.z_ + wall.p2_.z_) / 2;
            bool findsRoad = false;
            // Walks from the middle of the wall along its normal, up to 49 steps, and stops at the
            // first road. The middle itself must be off the road, so a wall standing on it fails
            // as well.
            for (float pushes = 0; pushes < PUSHES_TO_ROAD && !findsRoad; pushes++) {
                findsRoad = IsOnRoad(map, x + wall.normal_.x_ * pushes, y + wall.normal_.z_ * pushes);
            }
            EXPECT_TRUE(findsRoad && !IsOnRoad(map, x, y)) << "wall " << i;
        }
    }
}

/// The pole is nearest to the line, and all places lie behind it.
void ExpectGridBehindLine(const Map& map) {
    const Ref<MapChip> line = map.modelTable_[app::CHIP_STARTLINE][0];
    const auto [dx, dy] = std::array<Int2, 4>{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}}[map.courseDirection_];
    int behind = 0;
    for (const auto& [xi, yi] : map.grids_) {
        // Measures how far a place lies behind the line along the driving direction, whatever its
        // offset sideways. In direction 1 with the line at column 10, the first place is in column
        // 9 (1) and the second in column 8 (2). A gap or a wrong order breaks the count.
        EXPECT_EQ((line->GetXi() - xi) * dx + (line->GetYi() - yi) * dy, ++behind);
        EXPECT_EQ(map.GetTopChip(xi, yi)->GetModelId(), app::CHIP_GRID);
    }
    EXPECT_EQ(behind, 12);
}

/// The view shows no empty cell, and every chip has a picture for its frame.
void ExpectWholePicture(const Map& map) {
    // The four corners of the view stand for the whole of it.
    for (const int x : {map.viewX_, map.viewX_ + map.viewW_}) {
        for (const int y : {map.viewY_, map.viewY_ + map.viewH_}) {
            EXPECT_TRUE(map.GetMapChip(x, y, false)) << x << "," << y;
        }
    }
    // Frames count from 0, so the highest one allowed is GetMaxFrame() - 1. The assertion ends
    // only the call for that chip, and the others are still checked.
    map.ForEachChip([](const Ref<MapChip>& chip) { ASSERT_LT(chip->GetFrame(), chip->GetSeb()->GetMaxFrame()); });
}

TEST_F(PackagedMaps, EveryListedCourseHasItsStagesAndCharts) {
    JarInflater archive(String("map"));
    int stages = 0;
    for (const CourseLine& course : Courses()) {
        EXPECT_EQ(Map::GetStagesNum(archive.GetData(course.file)), course.distances.Length());
        for (int stage = 0; stage < course.distances.Length(); stage++, stages++) {
            // The charts lie in the folder's archive file, whose entries `Exist` does not count.
            EXPECT_GE(archive.GetSize(course.file.Replace(".mab", "_" + String::Of(stage) + ".png")), 0);
        }
    }
    // An empty course list would pass the loops above unnoticed, so a least total is asked for.
    EXPECT_GE(stages, 30);
}

TEST_F(PackagedMaps, TheChipsThatTheGameFramesItselfHaveAllTheirFrames) {
    // Each number is the highest frame in use plus one: snow, for instance, is framed from 0 to 15
    // and needs 16.
    const Int2 needs[] = {{app::CHIP_AUDIENCE_H, 41}, {app::CHIP_AUDIENCE_W, 41}, {app::CHIP_GRID, 4},
                          {app::CHIP_GUARDRAIL, 148}, {app::CHIP_WAY, 17},        {app::CHIP_SITE_WALL, 9},
                          {app::CHIP_SNOW_POUDER, 16}};
    for (const auto& [model, frames] : needs) {
        EXPECT_GE(App().chipModels_[model]->GetSeb()->GetMaxFrame(), frames) << model;
    }
}

TEST_F(PackagedMaps, EveryCircuitFitsItsChips) {
    ForEachCircuit([](const Map& map, int) {
        ExpectRoadBetweenLines(map);
        ExpectWallsAroundRoad(map);
        ExpectGridBehindLine(map);
        ExpectWholePicture(map);
    });
}

TEST_F(PackagedMaps, ALapIsAsLongAsItIsListed) {
    // The tolerance is one percent in whole numbers, rounded down: a listed 1250 may be off by 12.
    ForEachCircuit([](const Map& map, int distance) { EXPECT_NEAR(map.totalDistance_, distance, distance / 100); });
}

TEST_F(PackagedMaps, EveryBaseHasASiteTrafficAndLinkedFacilities) {
    App().sysSave_ = MakeDefaultSystemSave();
    App().history_ = Make<History>();
    App().humans_ = Array<Vector<Ref<Human>>>(Human::TYPE_END);
    App().groups_ = Array<Ref<Group>>(0);
    App().popupMessageEnable_ = false;
    // The entries share one record of zeros, and the table reaches just far enough for
    // ID_FACILITY.
    App().aubBonusData_ =
        Table<AubBonusData>(AubBonusData::ID_FACILITY + 1, Make<AubBonusData>("0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0"));
    for (int room = 0; room < 3; room++) {
        const Ref<Map> map = app::LoadMap("factory0" + String::Of(room) + ".mab", true, nullptr);
        App().mapFactory_ = map;
        map->Setup(0, false);
        // The expected values for the three rooms are 9, 11 and 13.
        EXPECT_EQ(map->lot_[2], 9 + 2 * room);
        EXPECT_EQ(map->trafficLanes_.Length(), 2);
        for (const Ref<Building>& facility : map->GetBuildings(ChipModel::FLAG_NEED_WAY)) {
            EXPECT_TRUE(facility->linkedGate_);
        }
    }
}

TEST_F(PackagedMaps, EveryCircuitHasSceneryForItsSideView) {
    ForEachCircuit([](const Map& map, int) {
        // Has to stop here on -1, because the next line uses the value as an index into the
        // models.
        ASSERT_NE(map.viewFactor_[Map::VFACTOR_GROUND], -1);
        EXPECT_FALSE(App().chipModels_[map.viewFactor_[Map::VFACTOR_GROUND]]->Check(ChipModel::FLAG_ROAD));
        EXPECT_NE(map.viewFactor_[Map::VFACTOR_ROAD], -1);
        EXPECT_TRUE(map.viewGuardrails_);
    });
}

TEST_F(PackagedMaps, AtNightOnlyFloodlightsBrightenACircuit) {
    int floodlit = 0;
    ForEachCircuit([&](Map& map, int) {
        map.SetTimeZone(EntryData::TIMEZONE_NIGHT);
        // The two start at the opposite ends of the range, so the first cell replaces both. Only
        // the red part of the light is compared.
        float darkest = 1;
        float brightest = 0;
        map.ForEachCell([&](int xi, int yi) {
            darkest = std::min(darkest, map.lightMap_[yi][xi].r);
            brightest = std::max(brightest, map.lightMap_[yi][xi].r);
        });
        const bool hasLights = map.viewFactor_[Map::VFACTOR_LIGHT_MODEL] != -1;
        floodlit += hasLights ? 1 : 0;
        EXPECT_FLOAT_EQ(darkest, 17 / 255.0f);
        // Checks both directions: a circuit with lights must have a brighter cell, and one without
        // must be equally dark throughout.
        EXPECT_EQ(brightest > darkest, hasLights);
        EXPECT_LE(brightest, 1);
    });
    // Without at least one floodlit circuit, the case with lights would never have been tried.
    EXPECT_GT(floodlit, 0);
}

}  // namespace
}  // namespace game
