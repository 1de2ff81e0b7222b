// Reading a map from its file, and the base from and to its save record.
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/exceptions.h"
#include "framework/io/stream_util.h"
#include "game/base/stage.h"
#include "game/core/building.h"
#include "game/core/chip_ids.h"
#include "game/core/map.h"
#include "game/core/map_chip.h"
#include "game/core/records/entry_data.h"

namespace game {
namespace {

/// From the point in the file to the start line itself, by course direction.
constexpr std::array<Int2, SIDE_COUNT> START_LINE_OFFSET{{{-10, 5}, {-10, -5}, {10, -5}, {10, 5}}};

constexpr ColorF FULL_LIGHT{1.0f, 1.0f, 1.0f, 1.0f};

struct FileHeader {
    int width = 0;
    int height = 0;
    std::array<int, Map::ROAD_MAX> roads{};
    Int2 tires{};
    int courseDirection = 0;
    Array<Int2> grids;
    Int2 startLine{};
    Int2 tower{};
    int stageCount = 0;
};

/// The chips that guide town traffic. Those for cars only lie in a grid of their own.
struct Traffic {
    CellGrid<Ref<MapChip>> chips;
    Vector<Ref<MapChip>> enters;
};

template <size_t N, class Read>
void ReadEach(InputStream& stream, std::array<int, N>& values, Read read) {
    for (int& value : values) {
        value = read(stream);
    }
}

FileHeader ReadHeader(InputStream& stream) {
    FileHeader header;
    header.width = StreamUtil::ReadByte(stream);
    header.height = StreamUtil::ReadByte(stream);
    ReadEach(stream, header.roads, StreamUtil::ReadByte);
    ReadEach(stream, header.tires, StreamUtil::ReadByte);
    header.courseDirection = StreamUtil::ReadByte(stream);
    header.grids = Array<Int2>(StreamUtil::ReadByte(stream));
    for (Int2& cell : header.grids) {
        ReadEach(stream, cell, StreamUtil::ReadShort);
    }
    ReadEach(stream, header.startLine, StreamUtil::ReadInt);
    ReadEach(stream, header.tower, StreamUtil::ReadShort);
    header.stageCount = StreamUtil::ReadByte(stream);
    return header;
}

Vector3D StartLinePoint(const FileHeader& header) {
    const int direction = header.courseDirection;
    const auto [dx, dz] = direction >= 0 && direction < SIDE_COUNT ? START_LINE_OFFSET[direction] : Int2{};
    return {static_cast<float>(header.startLine[0] + dx), 0.0f, static_cast<float>(header.startLine[1] + dz)};
}

/// A count of 0 stands for plain ground, a negative one for an empty cell.
ChipStack ReadCell(Map& map, InputStream& stream, int xi, int yi, Traffic& traffic) {
    const int count = StreamUtil::ReadByte(stream);
    if (count == 0) return {map.MakeChip(0, xi, yi)};

    std::vector<Ref<MapChip>> chips;
    for (int record = 0; record < count; record++) {
        const int modelId = StreamUtil::ReadShort(stream);
        const int frame = StreamUtil::ReadUnsignedByte(stream);
        const Ref<MapChip> chip = map.MakeChip(0, xi, yi);
        chip->SetModelId(modelId, frame);
        if (chip->Check(ChipModel::FLAG_CAR_ONLY)) {
            traffic.chips[yi][xi] = chip;
        } else {
            chips.push_back(chip);
        }
        if (modelId == app::CHIP_ROAD_ENTER) traffic.enters.Add(chip);
    }
    return ChipStack::From(chips);
}

/// Turns the top chips of either the one-cell models or the larger ones into what they describe.
void PlaceChipsOfFile(Map& map, bool large) {
    map.ForEachCell([&](int xi, int yi) {
        const Ref<MapChipF> chip = map.GetTopChipF(xi, yi);
        if (!chip) return;
        const Ref<ChipModel> model = chip->GetModel(false);
        if ((model->sizeWidth_ > 1 || model->sizeHeight_ > 1) != large) return;
        map.Build(model->id_, xi, yi, nullptr, true, chip->GetFrame(false));
    });
}

void ForgetFacilities(Map& map) {
    map.buildings_ = Vector<Ref<Building>>();
    map.updateBuildings_ = Vector<Ref<Building>>();
    map.invalidBuildings_ = Vector<Ref<Building>>();
}

/// Holds `loading_` for a scope.
[[nodiscard]] auto BeginLoading(Map& map) {
    map.loading_ = true;
    return Finally([&map] { map.loading_ = false; });
}

}  // namespace

void Map::Init(const Bytes& source, const Ref<EntryData>& entry) {
    LoadMap(source, entry);
    timezone_ = EntryData::TIMEZONE_DAYTIME;
    laps_ = entry ? entry->GetCircuitParam(EntryData::NEXT_ROUND)[EntryData::CIRCUIT_LAPS] : 1;

    const auto loading = BeginLoading(*this);
    ForgetFacilities(*this);
    if (!isFactory_) return;
    PlaceChipsOfFile(*this, false);
    PlaceChipsOfFile(*this, true);
}

void Map::LoadMap(const Bytes& source, const Ref<EntryData>& entry) {
    const auto loading = BeginLoading(*this);
    entry_ = entry;
    ByteArrayInputStream stream(source);

    const FileHeader header = ReadHeader(stream);
    roads_ = header.roads;
    tire_ = header.tires;
    courseDirection_ = header.courseDirection;
    grids_ = header.grids;
    startLinePoint_ = StartLinePoint(header);
    controlTower_ = header.tower;

    stages_ = Array<Ref<Stage>>(header.stageCount);
    for (Ref<Stage>& stage : stages_) {
        stage = Make<Stage>();
        stage->Load(stream);
    }

    Traffic traffic{MakeGrid<Ref<MapChip>>(header.height, header.width), {}};
    mapchips_ = MakeGrid<ChipStack>(header.height, header.width);
    ForEachCell([&](int xi, int yi) { SetChips(xi, yi, ReadCell(*this, stream, xi, yi, traffic)); });
    MakeTrafficLane(traffic.enters, traffic.chips);

    lightMap_ = MakeGrid<ColorF>(header.height, header.width);
    for (const Array<ColorF>& row : lightMap_) {
        row.Fill(FULL_LIGHT);
    }
    onMap_ = MakeGrid<bool>(header.height, header.width);
    onMapTime_ = MakeGrid<int>(header.height, header.width);
    markedCells_.clear();
    firstLot_ = CalcLot();
}

int Map::GetStagesNum(const Bytes& source) {
    ByteArrayInputStream stream(source);
    return ReadHeader(stream).stageCount;
}

void Map::Serialize(OutputStream& os) const {
    StreamUtil::WriteByte(os, GetWidthNum());
    StreamUtil::WriteByte(os, GetHeightNum());
    ForEachCell([&](int xi, int yi) {
        const ChipStack& chips = mapchips_[yi][xi];
        StreamUtil::WriteByte(os, chips.Length());
        for (const Ref<MapChip>& chip : chips) {
            // As Cast<MapChipF>, without a dynamic cast for every chip of the base.
            const MapChipF* const cell = chip ? chip->AsBaseChip() : nullptr;
            (cell ? *cell : *Cast<MapChipF>(chip)).Serialize(os);
        }
    });
    StreamUtil::WriteShort(os, buildings_.Size());
    for (const Ref<Building>& building : buildings_) {
        building->Serialize(os);
    }
}

void Map::Deserialize(InputStream& stream) {
    const auto loading = BeginLoading(*this);
    const Ref<Map> self = Self(this);
    ForgetFacilities(*this);

    // The record's own width and height are not used: the map file has set the size.
    StreamUtil::ReadByte(stream);
    StreamUtil::ReadByte(stream);
    ForEachCell([&](int xi, int yi) {
        const ChipStack chips(StreamUtil::ReadByte(stream));
        for (int layer = 0; layer < chips.Length(); layer++) {
            const auto chip = Make<MapChipF>(self, layer, xi, yi);
            chip->Deserialize(stream);
            // A damaged record could put a chip on a cell other than the one that holds it, which the routes and
            // the index would then never find again; such a save is refused, and the loader takes another copy.
            if (chip->GetXi() != xi || chip->GetYi() != yi)
                throw IllegalFileException(Concat("A saved chip of cell ", xi, ",", yi, " lies elsewhere"));
            chips[layer] = chip;
        }
        mapchips_[yi][xi] = chips;
    });

    for (int count = StreamUtil::ReadShort(stream); count > 0; count--) {
        const auto building = Make<Building>(self);
        building->Deserialize(stream);
        buildings_.Add(building);
    }
}

void Map::DeserializeFinal() {
    for (const Ref<Building>& building : buildings_) {
        building->DeserializeFinal();
    }
    Setup(0, false);
}

}  // namespace game
