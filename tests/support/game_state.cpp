/*
 * Builds a game state in memory: default saves, a small catalogue and a virtual clock. The
 * constructor installs the AppData before anything goes through App(), then SetUpCatalogue fills
 * the tables; the Add functions extend them, and the destructor takes the state down. Records are
 * made from lines of tab-separated cells, so the order of the cells given to Line must match what
 * each record's constructor reads.
 */
#include "support/game_state.h"

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "game/core/records/aub_bonus_data.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/drive_data.h"
#include "game/core/records/parts_feature_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/save_defaults.h"
#include "game/core/store.h"
#include "runtime/clock.h"

namespace test {

using namespace game;

namespace {

/// 2026-06-15 12:00 UTC.
constexpr int64_t START_TIME = 1'781'524'800'000;
// Body and parts ids index tables of this size, so tests can use 0 to 15.
constexpr int TABLE_SIZE = 16;

// A tab follows each cell, the last one too: Line(1, "a") gives "1\ta\t". Pieces can therefore be
// joined with a plain +, as AddBody does.
template <class... Cells>
String Line(const Cells&... cells) {
    return (String("") + ... + Concat(cells, "\t"));
}

// Lists the values in id order, separated by commas. An id missing from the map gets ratioDefault
// if it is a ratio and 0 otherwise; ids outside 0 to SPECK_END - 1 are ignored.
String ListSpecks(const std::map<int, int>& specks, int ratioDefault) {
    String list = "";
    for (int id = 0; id < CarData::SPECK_END; id++) {
        const int fallback = CarData::HasSpeckFlag(id, CarData::SPECKFLAG_RATIO) ? ratioDefault : 0;
        list += Concat(id == 0 ? "" : ",", specks.contains(id) ? specks.find(id)->second : fallback);
    }
    return list;
}

// The records differ just in the id passed beside the line; the cells are the same for all.
template <class Record>
Table<Record> MakeTable(int size, const String& line) {
    const Table<Record> table(size);
    for (int id = 0; id < size; id++) {
        table[id] = Make<Record>(id, line);
    }
    return table;
}

}  // namespace

GameState::GameState() {
    Clock::UseVirtual(START_TIME);
    AppData::SetInstance(Make<AppData>());
    AppData::SetUpDirections();
    AppData& game = App();
    game.sysSave_ = MakeDefaultSystemSave();
    game.save_ = MakeDefaultSave();
    // Fixes the zone, so that the start time is noon in the game whatever the machine's own zone.
    SysSaveString(SYSSAVES_TIMEZONE) = "UTC";
    SetUpCatalogue();
}

void GameState::SetUpCatalogue() {
    AppData& game = App();
    game.carData_ = Table<CarData>(TABLE_SIZE);
    game.partsData_ = Table<PartsData>(TABLE_SIZE);
    game.bodyStyleData_ = MakeTable<BodyStyleData>(BodyStyleData::ID_RALLY + 1, Line("Style", "S", 0, 0, "", 0));
    game.partsTypeData_ =
        MakeTable<PartsTypeData>(PartsTypeData::ID_OPTION + 1, Line("Type", 0, 0, "", PartsTypeData::FLAG_EQUIP));
    // With a default of 0 the ratios are 0 too, whereas AddBody gives a body's missing ratios 100.
    const String noEffect = ListSpecks({}, 0);
    game.driveData_ = {Make<DriveData>(0, Line("FF", noEffect, 0, "", "", "", 0)),
                       Make<DriveData>(1, Line("MR", noEffect, 500, "", "", "", 0))};
    game.partsFeatureData_ = {Make<PartsFeatureData>(0, Line(0, "Charming <0>", 1, 10, "", 0)),
                              Make<PartsFeatureData>(1, Line(1, "Frugal <0>", 1, 10, "", 0))};
    game.aubBonusData_ = Table<AubBonusData>(AubBonusData::ID_SDASH + 1);
    for (int id = 0; id < game.aubBonusData_.Length(); id++) {
        game.aubBonusData_[id] = Make<AubBonusData>(id);
    }
    game.groups_ = Array<Ref<Group>>(0);
    Store::GetInstance().Init();
}

GameState::~GameState() {
    // The store is a singleton of its own, so it is emptied here rather than left to go with the
    // AppData.
    Store::GetInstance().Init();
    AppData::SetInstance(nullptr);
    Clock::UseReal();
}

// The id is both a cell and the index, so adding an id again replaces the earlier body. The five
// pieces are consecutive parts of one line.
Ref<CarData> GameState::AddBody(const BodyLine& line) {
    const String identity = Line(line.id, line.name, line.name, line.style, int{line.shop}, 0, "", -1, "");
    const String lottery = Line(line.lotteryStart, line.lotteryDays, 0);
    const String drawing = Line(0, -1, -1, 0, 100, 0, 0, "0,0&1,10&2,20&3,30&4,40", "");
    const String worth = Line(line.value, line.rare, 0, line.rank, 100);
    const String rest = Line(0, 0, 0, "", ListSpecks(line.specks, 100), -1, "", line.flags);
    return App().carData_[line.id] = Make<CarData>(line.id, identity + lottery + drawing + worth + rest);
}

Ref<PartsData> GameState::AddPartsModel(const PartsLine& line) {
    const String identity = Line(line.id, line.name, line.type, int{line.shop}, 0, "", -1, "", line.value, 0, 0, 100);
    const String drawing = Line(0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 100);
    const String rest = Line(line.performance, 100, line.weight, line.cost, "", line.explain, 0);
    const auto model = Make<PartsData>(line.id, identity + drawing + rest);
    model->NewGame();
    return App().partsData_[line.id] = model;
}

// The car refers to its body by id, so the body must already be in carData_. The car's own id is
// the garage's size: 0 for the first, 1 for the second.
Ref<Car> GameState::AddCar(const CarData& body) {
    const Ref<Car> car = Make<Car>(0, App().garage_.Size(), body.id_);
    car->ResetSpeck(true);
    car->durability_ = car->GetDurabilityMax();
    App().garage_.Add(car);
    return car;
}

Ref<Parts> GameState::AddParts(const Ref<PartsData>& model) {
    const Ref<Parts> parts = Make<Parts>(model, nullptr);
    Store::GetInstance().Add(parts, true);
    return parts;
}

Bytes GameState::Written(const std::function<void(OutputStream&)>& write) {
    ByteArrayOutputStream out;
    write(out);
    return out.ToByteArray();
}

void GameState::ReadAll(const Bytes& bytes, const std::function<void(InputStream&)>& read) {
    ByteArrayInputStream in(bytes);
    read(in);
    // Bytes left over mean that the reader and the writer disagree about the format; an extra
    // 4-byte field would leave 4.
    EXPECT_EQ(in.Available(), 0);
}

}  // namespace test
