// Packing and loading the save of a late game: a base full of facilities, a full garage and warehouse, and every
// crew staffed. The budgets are 5 ms to pack and 50 ms to load.
#include <benchmark/benchmark.h>

#include "framework/io/record_store.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/game_save.h"
#include "game/core/map.h"
#include "game/core/owner.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/parts_data.h"
#include "game/core/save_slots.h"
#include "game/core/store.h"
#include "game/screen/game_form.h"
#include "game/staff/group.h"
#include "game/staff/history.h"
#include "support/race_harness.h"

namespace game {
namespace {

// CARS is a target for the whole garage, cars already in it included, while PARTS counts what is
// added on top of the warehouse's stock.
constexpr int CARS = 250;
constexpr int PARTS = 1000;
constexpr int FACILITIES = 400;

/// Facilities of the build menu wherever they fit, up to the count.
int FillTheBase() {
    const Ref<GameForm> form = Make<GameForm>();
    Map& base = *App().mapFactory_;
    int built = 0;
    for (const Ref<ChipModel>& model : App().chipModels_) {
        if (!model || !model->Check(ChipModel::FLAG_BUILDING) || !model->Check(ChipModel::FLAG_BUILD_ENABLE)) continue;
        if (model->Check(ChipModel::FLAG_UNIQUE)) continue;
        // Both scans test the count, so at 400 the building stops and the remaining models pass
        // through without effect. Possibility is asked anew for each cell, after the builds before
        // it.
        for (int yi = 0; yi < base.GetHeightNum() && built < FACILITIES; yi++) {
            for (int xi = 0; xi < base.GetWidthNum() && built < FACILITIES; xi++) {
                if (form->GetBuildPossible(model->id_, xi, yi) != GameForm::BUILDINFO_OK) continue;
                base.Build(model->id_, xi, yi, nullptr, true);
                built++;
            }
        }
    }
    return built;
}

void StaffEveryCrew() {
    int crew = 0;
    for (const Ref<Character>& person : App().characters_) {
        if (crew >= App().groups_.Length()) return;
        if (!person || !person->IsStaff() || person->team_.Lock()) continue;
        Group& group = *App().groups_[crew];
        // A driver_ of -1 is an empty seat. A further driver met while this crew still lacks
        // mechanics is passed over for good, as the list is walked once.
        if (person->IsDriver() && group.driver_ != -1) continue;
        group.Emproy(*person);
        // Crews fill in order: with a driver and two mechanics the index stays, and the third
        // mechanic moves it on. If people run out, the last crew stays short.
        if (group.driver_ != -1 && group.mechanic_.Size() >= 3) crew++;
    }
}

void FillTheGarageAndTheWarehouse() {
    const Table<CarData>& bodies = App().carData_;
    // The index wraps round the table: with 60 bodies, index 60 is body 0 again. A null entry uses
    // up a turn but adds no car, so the table needs at least one body that is not null.
    for (int index = 0; App().garage_.Size() < CARS; index++) {
        const Ref<CarData>& body = bodies[index % bodies.Length()];
        if (!body) continue;
        const Ref<Car> car = Make<Car>(0, App().garage_.Size(), body->id_);
        car->ResetSpeck(true);
        App().garage_.Add(car);
    }
    const Table<PartsData>& models = App().partsData_;
    for (int index = 0, added = 0; added < PARTS; index++) {
        const Ref<PartsData>& model = models[index % models.Length()];
        if (!model) continue;
        Store::GetInstance().Add(Make<Parts>(model, nullptr), true);
        added++;
    }
}

void PlayALateGame(benchmark::State& state) {
    test::BeginNewGame();
    App().history_->Start(*App().owner_);
    state.counters["facilities"] = FillTheBase();
    StaffEveryCrew();
    FillTheGarageAndTheWarehouse();
    // Saving and loading back makes the measurements start from a loaded game, not from the
    // objects just made above.
    App().SaveGame(false, true);
    app::LoadGame(RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SAVE));
}

Bytes PackSave() {
    app::PrePackSave();
    const Array<Bytes> bins = App().save_->bins;
    for (int id = 0; id < bins.Length(); id++) {
        bins[id] = app::PackSave(id);
    }
    app::PostPackSave(bins);
    return App().save_->ToByteArray();
}

void PackALateGame(benchmark::State& state) {
    const bool played = test::PlayNewGame([&state] {
        PlayALateGame(state);
        // Packing replaces the save's bins, so a clone is kept and copied back after the last
        // pack, before the game goes on.
        const Array<Bytes> kept = App().save_->bins.Clone();
        for ([[maybe_unused]] auto iteration : state) {
            benchmark::DoNotOptimize(PackSave().begin());
        }
        state.counters["bytes"] = PackSave().Length();
        std::copy(kept.begin(), kept.end(), App().save_->bins.begin());
    });
    if (!played) state.SkipWithError("The game did not run");
}
// A fixed count keeps the library from calling the function again with growing counts, each of
// which would play a new game first.
BENCHMARK(PackALateGame)->Iterations(200)->Unit(benchmark::kMillisecond);

void LoadALateGame(benchmark::State& state) {
    const bool played = test::PlayNewGame([&state] {
        PlayALateGame(state);
        App().SaveGame(false, true);
        // The record is read once, outside the timing; each iteration then loads the same bytes
        // over the state that the one before it left.
        const Bytes save = RecordStore::ReadRecord(RS_SYSTEM, RSSYS_SAVE);
        for ([[maybe_unused]] auto iteration : state) {
            app::LoadGame(save);
        }
        state.counters["bytes"] = save.Length();
    });
    if (!played) state.SkipWithError("The game did not run");
}
BENCHMARK(LoadALateGame)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
