// A game state with a handful of chip models, and small maps drawn as text.
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/io/stream_util.h"
#include "framework/render/resource_manager.h"
#include "game/base/stage.h"
#include "game/core/app_data.h"
#include "game/core/chip_ids.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/save_defaults.h"
#include "game/staff/history.h"
#include "support/config_scope.h"

namespace game {

/// The columns of "chips.txt" that the tests set.
enum ChipColumn {
    // The values are zero-based positions in a tab-separated line. COL_FLAGS is the last column
    // that ChipLine writes, so a column beyond it would need that loop's bound moved.
    COL_ID = 0,
    COL_EDIT = 3,
    COL_EDIT_LINK = 4,
    COL_TYPE = 6,
    COL_GEOLOGY = 8,
    COL_SEB = 12,
    COL_ROTATE = 18,
    COL_WIDTH = 19,
    COL_HEIGHT = 20,
    COL_MOVE_FRAMES = 21,
    COL_MOVE_MAPS = 22,
    COL_FIRST_HAVE = 27,
    COL_COST1 = 29,
    COL_COST2 = 30,
    COL_PRODUCT = 35,
    COL_ENVIRONMENT = 36,
    COL_LEVEL_MAX = 43,
    COL_FORMULAS = 45,
    COL_SPACE = 55,
    COL_SIGHT_LOOP = 57,
    COL_SIGHT_LINES = 58,
    COL_FLAGS = 60,
};
using ChipCells = std::map<int, String>;

/// A line for flat, plain ground, but for `cells`.
inline String ChipLine(int id, int64_t flags, ChipCells cells) {
    // These columns are left blank instead of "0". emplace keeps a key that already exists, so a
    // value from the caller wins over the blank.
    for (int column :
         {1, 2, 5, 9, 10, 11, 15, 16, 17, 18, 21, 23, 25, 28, 40, 41, 42, 44, 46, 47, 50, 52, 54, 55, 56, 58, 59}) {
        cells.emplace(column, "");
    }
    // insert also skips existing keys, so a test overrides any of these by passing the column
    // itself. With {COL_TYPE, "1"}, column 6 becomes "1" and not "-1".
    cells.insert({{COL_ID, String::Of(id)},
                  {COL_EDIT_LINK, "-1"},
                  {COL_TYPE, "-1"},
                  {COL_WIDTH, "1"},
                  {COL_HEIGHT, "1"},
                  {COL_MOVE_MAPS, "0,0,0&0,0,0&0,0,0"},
                  {COL_PRODUCT, "-1"},
                  {COL_ENVIRONMENT, "-1"},
                  {COL_LEVEL_MAX, "1"},
                  {COL_FORMULAS, "0,0,0&0,0,0&0,0,0"},
                  {COL_FLAGS, String::Of(flags)}});
    // The id goes first without a tab, and each later column brings its own. A column named
    // neither by the caller nor above becomes "0", so the line has the full 61 columns.
    String line = cells[COL_ID];
    for (int column = 1; column <= COL_FLAGS; column++) {
        line += "\t" + (cells.contains(column) ? cells[column] : "0");
    }
    return line;
}

/// A layer that shows image `tex`, at height `y`, in every frame.
struct SheetLayer {
    // Such a layer is counted in the sheet but written with zero frame records. Any other negative
    // tex still gets two records, in a shorter form.
    static constexpr int MISSING = -100;

    int tex = 0;
    int y = 0;
};

// Writes the bytes that Seb's constructor reads: a -1 byte, the counts of layers and frames, then
// for each layer its number of records and the records. The order and width of the fields must
// match that reader. Two equal records, at the first and the last frame, cover the whole length:
// 20 frames give records at 0 and 19.
inline Ref<Seb> MakeSheet(int frames, const std::vector<SheetLayer>& layers) {
    ByteArrayOutputStream os;
    const auto shorts = [&](std::initializer_list<int> values) {
        for (int value : values) {
            StreamUtil::WriteShort(os, value);
        }
    };
    StreamUtil::WriteByte(os, -1);
    shorts({static_cast<int>(layers.size()), frames});
    for (const SheetLayer& layer : layers) {
        shorts({layer.tex == SheetLayer::MISSING ? 0 : 2});
        if (layer.tex == SheetLayer::MISSING) continue;
        for (int frame : {0, frames - 1}) {
            shorts({frame, layer.tex, 0, layer.y});
            StreamUtil::WriteByte(os, 0);
            // These two shorts, and the byte after the size, are written only for a tex of zero or
            // more.
            if (layer.tex >= 0) shorts({0, 0});
            shorts({Map::SIZE_W, Map::SIZE_H});
            if (layer.tex >= 0) StreamUtil::WriteByte(os, 0);
        }
    }
    return Make<Seb>(os.ToByteArray());
}

// The counterpart of Restore: a test can save one record, restore the bytes into another and
// compare the two.
template <class Record>
Bytes Saved(Record& record) {
    ByteArrayOutputStream os;
    record.Serialize(os);
    return os.ToByteArray();
}

/// Fails unless the record takes every byte.
template <class Record>
void Restore(Record& record, const Bytes& data) {
    ByteArrayInputStream stream(data);
    record.Deserialize(stream);
    // Bytes left over mean that Deserialize read less than was written, which would shift whatever
    // follows the record in a longer stream.
    EXPECT_EQ(StreamUtil::Read(stream).Length(), 0);
}

/// Model and frame, from the top down.
using Layers = std::vector<Int2>;
using Picture = std::vector<std::string>;

// Each test gets a new AppData, dropped again in the destructor, so changed models, saves and maps
// do not leak into the next test.
class MapTest : public testing::Test {
protected:
    // These ids index chipModels_, so they must stay below its length of 341. They must also
    // differ from the app:: ids in DefineScenery, because a second Define replaces the first.
    static constexpr int GRASS = 1;
    static constexpr int TREE = 2;  ///< Nobody gets through.
    static constexpr int WATER = 3;
    static constexpr int ROAD = 4;  ///< Of road slot 1.
    static constexpr int CAR_ROAD = 9;
    static constexpr int SHOP = 10;     ///< 2 x 2, with a door below its left column.
    static constexpr int FACTORY = 11;  ///< 1 x 1.

    MapTest() {
        // The instance comes first, since everything below fills it through App().
        AppData::SetInstance(Make<AppData>());
        AppData::SetUpDirections();
        App().save_ = MakeDefaultSave();
        App().sysSave_ = MakeDefaultSystemSave();
        App().history_ = Make<History>();
        App().humans_ = Array<Vector<Ref<Human>>>(Human::TYPE_END);
        const auto chips = Make<ResourceManager>();
        // One manager fills all four slots, so a model finds the same sprites whichever slot it
        // uses. Both sprites show image 0 for 20 frames.
        chips->seb = {MakeSheet(20, {{0}}), MakeSheet(20, {{0}})};
        App().resChip_ = {{chips}, {chips, chips, chips}};
        App().chipModels_ = Table<ChipModel>(341);
        // Every id gets a plain static model first, so none of the table's entries stays empty.
        // DefineScenery has to run afterwards, or this loop would overwrite its models.
        for (int id = 0; id < App().chipModels_.Length(); id++) {
            Define(id, ChipModel::FLAG_STATIC);
        }
        DefineScenery();
    }
    ~MapTest() override { AppData::SetInstance(nullptr); }

    // Replaces the model outright, so columns from an earlier Define of the same id are not kept.
    // A reference returned earlier may dangle after that.
    static ChipModel& Define(int id, int64_t flags, const ChipCells& cells = {}) {
        Ref<ChipModel>& model = App().chipModels_[id];
        model = Make<ChipModel>(id, ChipLine(id, flags, cells));
        model->NewGame();
        return *model;
    }

    // Ids not named here keep the constructor's plain static model, as app::CHIP_ROAD_ENTER does,
    // which LayersOf uses for 'E'.
    static void DefineScenery() {
        using M = ChipModel;
        const ChipCells::value_type space{COL_SPACE, "-1"};
        // Rows are parted by "&". The 3 by 3 grid is a one-cell chip with a margin of one cell
        // around it, so the 5 in the middle is the chip's own cell.
        const ChipCells::value_type solid{COL_MOVE_MAPS, "0,0,0&0,5,0&0,0,0"};
        Define(GRASS, M::FLAG_LOWEST | M::FLAG_STATIC, {{COL_COST1, "2"}, {COL_COST2, "6"}});
        Define(TREE, M::FLAG_DESTRUCT_ENABLE, {space, solid, {COL_COST2, "49"}});
        Define(WATER, M::FLAG_LOWEST | M::FLAG_STATIC, {{COL_GEOLOGY, "6"}});
        Define(ROAD, M::FLAG_ROAD | M::FLAG_STATIC, {{COL_SEB, "1001"}});
        Define(CAR_ROAD, M::FLAG_CAR_ONLY, {space});
        // The 4 by 4 move map is the 2 by 2 shop with the same margin. The 5 in its last row
        // stands below the left column, at the door.
        Define(SHOP, M::FLAG_VISIT | M::FLAG_NEED_WAY | M::FLAG_DESTRUCT_ENABLE | M::FLAG_UNIQUE | M::FLAG_BUILD_ENABLE,
               {space,
                {COL_WIDTH, "2"},
                {COL_HEIGHT, "2"},
                {COL_LEVEL_MAX, "5"},
                {COL_MOVE_MAPS, "0,0,0,0&0,5,5,0&0,5,5,0&0,5,0,0"}});
        Define(FACTORY, M::FLAG_BUILDING, {space, solid, {COL_TYPE, "1"}});
        Define(app::CHIP_WAY, M::FLAG_COMBINE | M::FLAG_STATIC, {space, {COL_EDIT, "8"}});
        Define(app::CHIP_SITE_WALL, 0, {space, solid});
        Define(app::CHIP_ENTRANCE, M::FLAG_BUILDING, {space});
        for (int id : {app::CHIP_GRID, app::CHIP_STARTLINE, app::CHIP_SNOW_POUDER}) {
            Define(id, M::FLAG_STATIC, {space});
        }
    }

    /// A digit is that frame of the fence, and "W" a gate on the end of a way. All but water and the empty cell " "
    /// stand on grass.
    static Layers LayersOf(char letter) {
        // Letters that need only frame 0 of one model on grass. The others are handled before the
        // lookup, and an unknown letter makes at() throw.
        const std::map<char, int> models{{'T', TREE},
                                         {'=', ROAD},
                                         {'c', CAR_ROAD},
                                         {'S', SHOP},
                                         {'F', FACTORY},
                                         {'w', app::CHIP_WAY},
                                         {'g', app::CHIP_GRID},
                                         {'|', app::CHIP_STARTLINE},
                                         {'G', app::CHIP_ENTRANCE}};
        if (letter == ' ') return {};
        if (letter == '.') return {{GRASS, 0}};
        if (letter == 'W') return {{app::CHIP_ENTRANCE, 0}, {app::CHIP_WAY, 16}, {GRASS, 0}};
        // Where town traffic enters, and a car-only road of frame 1.
        if (letter == 'E') return {{app::CHIP_ROAD_ENTER, 0}, {GRASS, 0}};
        if (letter == '>') return {{CAR_ROAD, 1}, {GRASS, 0}};
        if (letter == '~') return {{WATER, 0}};
        // The digit is the frame: '3' gives frame 3 of the site wall.
        if (std::isdigit(letter)) return {{app::CHIP_SITE_WALL, letter - '0'}, {GRASS, 0}};
        return {{models.at(letter), 0}, {GRASS, 0}};
    }

    /// A map with just these chips and one stage that changes nothing; no set-up has run.
    static Ref<Map> Lay(bool isFactory, const Picture& rows) {
        // The first row sets the width, so the picture needs at least one row, and all rows must
        // be equally long.
        const auto map = Make<Map>("test.mab", isFactory);
        map->mapchips_ = MakeGrid<ChipStack>(std::ssize(rows), std::ssize(rows[0]));
        map->ForEachCell([&](int xi, int yi) {
            map->SetChips(xi, yi, ChipStack(0));
            for (const auto& [model, frame] : LayersOf(rows[yi][xi])) {
                // Inserting at the current length puts each chip below the one before, which keeps
                // the top-down order of LayersOf: '=' gives the road at 0 and the grass at 1.
                map->InsertChip(map->mapchips_[yi][xi].Length(), xi, yi, model, frame);
            }
        });
        const auto stage = Make<Stage>();
        stage->roads_.fill(-1);
        stage->courseLines_.fill(Array<Int2>(0));
        stage->wallLines_.fill(Array<Int4>(0));
        map->stages_ = {stage};
        // Only a factory map is registered with App(); any other is reachable just through the
        // returned Ref.
        if (isFactory) App().mapFactory_ = map;
        return map;
    }

    /// The map file of a picture, with one stage that changes nothing.
    static Bytes FileOf(const Picture& rows) {
        constexpr int HEADER_REST = 19;
        constexpr int EMPTY_STAGE_REST = 8;
        ByteArrayOutputStream os;
        // Width comes before height, and each must fit in one byte.
        StreamUtil::WriteByte(os, std::ssize(rows[0]));
        StreamUtil::WriteByte(os, std::ssize(rows));
        StreamUtil::Write(os, Bytes(HEADER_REST));
        StreamUtil::WriteByte(os, 1);
        // Two bytes of 0xFF are -1 as a signed short, the value with which Lay fills roads_.
        StreamUtil::Write(os, Bytes(2 * Map::ROAD_MAX, 0xFF));
        StreamUtil::Write(os, Bytes(EMPTY_STAGE_REST));
        for (const std::string& row : rows) {
            for (char letter : row) {
                const Layers layers = LayersOf(letter);
                // An empty cell is marked by -1, not by a count of zero. Otherwise the count is
                // followed by three bytes per layer, top first, so '.' takes 4 bytes and 'W' takes
                // 10.
                StreamUtil::WriteByte(os, layers.empty() ? -1 : std::ssize(layers));
                for (const auto& [model, frame] : layers) {
                    StreamUtil::WriteShort(os, model);
                    StreamUtil::WriteByte(os, frame);
                }
            }
        }
        return os.ToByteArray();
    }

    /// A base that is ready for play.
    static Ref<Map> OpenBase(const Picture& rows) {
        const auto map = Make<Map>("factory00.mab", true);
        // Registered before Init and Setup, so that code they reach through App() already finds
        // this map. Unlike Lay, this goes through the map's own loading and set-up.
        App().mapFactory_ = map;
        map->Init(FileOf(rows), nullptr);
        map->Setup(0, false);
        return map;
    }

    /// Also checks that every chip knows its place.
    static Layers Cell(const Map& map, int xi, int yi) {
        Layers layers;
        for (const Ref<MapChip>& chip : map.mapchips_[yi][xi]) {
            // The layer expected is the number of chips collected so far, so this must come before
            // the push.
            EXPECT_EQ(chip->GetLayer(), std::ssize(layers));
            EXPECT_EQ((Int2{chip->GetXi(), chip->GetYi()}), (Int2{xi, yi}));
            layers.push_back({chip->GetModelId(), chip->GetFrame()});
        }
        return layers;
    }

    /// The top chips as letters; "?" for one that has none.
    static Picture Show(const Map& map) {
        Picture rows(map.GetHeightNum(), std::string(map.GetWidthNum(), '?'));
        map.ForEachCell([&](int xi, int yi) {
            const Ref<MapChip> top = map.GetTopChip(xi, yi);
            // Only the model of the top layer is compared, not its frame or what lies below: 'W'
            // comes back as 'G', and '>' as 'c'. A model outside this list, such as that of 'E',
            // stays '?'.
            for (char letter : std::string(".~T=cSFwg|G")) {
                if (top && LayersOf(letter)[0][0] == top->GetModelId()) rows[yi][xi] = letter;
            }
            // The wall is shown by its frame, the reverse of LayersOf, which gives a digit only
            // for frames 0 to 9.
            if (top && top->GetModelId() == app::CHIP_SITE_WALL) rows[yi][xi] = '0' + top->GetFrame();
        });
        return rows;
    }

    // As a member it is built before the constructor's body and destroyed after the destructor's,
    // so it outlasts the test's AppData instance.
    test::ConfigScope config_;
};

}  // namespace game
