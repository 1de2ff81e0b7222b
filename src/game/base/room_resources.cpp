// The pictures that a map and the cars on it need: loading them, and letting go of the others.
#include <unordered_set>

#include "framework/io/jar_inflater.h"
#include "framework/io/record_store.h"
#include "framework/render/resource_manager.h"
#include "game/base/rooms.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_lists.h"
#include "game/core/data_pack.h"
#include "game/core/human.h"
#include "game/core/map.h"
#include "game/core/numbers.h"
#include "game/core/records/car_data.h"
#include "game/core/records/team_data.h"
#include "game/core/store.h"

namespace game::app {
namespace {

// The rows of `resChip_`.
constexpr int CHIP_ROW_ROAD = 1;
constexpr int CHIP_ROW_TIRE = 2;
constexpr int CHIP_ROW_SEASON = 4;

constexpr int LOAD_MODE = 3;

/// It is always autumn on the base.
constexpr int BASE_SEASON = 2;

/// Stands for all who wear the team's colour.
constexpr int SAMPLE_PERSON = 20;

/// An actor that is in no list and on no map.
Ref<Human> MakeSampleActor(int type, int charaIndex, int color) {
    const auto actor = Make<Human>(type, charaIndex);
    actor->color_ = color;
    return actor;
}

// Any level of the grid may be null: a body, a colour or a single image. The visitor gets non-null
// images only, and gets an image twice if two slots share it.
template <class Visit>
void ForEachVehicleImage(Visit visit) {
    for (const AppData::ImageGrid& body : App().imgVehicle_) {
        if (!body) continue;
        for (const Array<Ref<Image>>& color : body) {
            if (!color) continue;
            for (const Ref<Image>& image : color) {
                if (image) visit(image);
            }
        }
    }
}

/// Null for what is neither a car nor a vehicle.
Ref<Image> GetVehicleImage(const Ref<Object>& thing) {
    if (const Ref<Car> car = As<Car>(thing)) return car->GetImage();
    const Ref<Human> actor = As<Human>(thing);
    if (!actor || actor->type_ != Human::TYPE_VEHICLE) return nullptr;
    if (actor->car_) return actor->car_->GetImage();
    // A vehicle without a car of its own carries its body in the character index: 1007 % 1000
    // gives body 7. This holds as long as body ids stay below VEHICLE_CHARACTER_BASE.
    return App().carData_[actor->characterIndex_ % VEHICLE_CHARACTER_BASE]->GetImage(actor->color_, 0, false);
}

/// Disposes a chip set and puts an empty one in its place.
ResourceManager& RenewChipSet(int row, int set, const String& imageList) {
    // A reference to the slot, so that the assignment below replaces the set in the table itself.
    Ref<ResourceManager>& chips = App().resChip_[row][set];
    if (chips) chips->Dispose();
    chips = Make<ResourceManager>(imageList);
    return *chips;
}

void LoadChipSet(int row, int set, int imageListNo, int record) {
    RenewChipSet(row, set, Concat("img", imageListNo, ".inf")).Load(RS_RESOURCE, record, LOAD_MODE);
}

void LoadTireMarks(const Int2& numbers) {
    // File names have two digits, so number 7 gives "07.gif".
    const auto fileOf = [](int number) { return Format(number, 2, u'0') + ".gif"; };
    ResourceManager& marks = RenewChipSet(CHIP_ROW_TIRE, 0, nullptr);
    JarInflater archive(RecordStore::ReadRecord(RS_RESOURCE, RSRES_TCHIP));
    marks.LoadReady(archive);
    marks.SetLoadFileList(ResourceManager::RES_IMAGE, {fileOf(numbers[0]), fileOf(numbers[1])});
    marks.LoadStart(archive, LOAD_MODE);
}

}  // namespace

// Covers each body in the team's colour, the garage's cars in their own colours, and the cars of
// the kits in the store. The vehicles are samples whose character index names the body, which is
// the form that GetVehicleImage decodes.
void AddRoomDefaultResource(const Vector<Ref<Object>>& cars) {
    const int teamColor = App().teamData_[TeamData::ID_PLAYER]->color_;
    for (const Ref<CarData>& body : Records(App().carData_)) {
        cars.Add(MakeSampleActor(Human::TYPE_VEHICLE, VEHICLE_CHARACTER_BASE + body->id_, teamColor));
    }
    for (const Ref<Car>& car : App().garage_) {
        cars.Add(MakeSampleActor(Human::TYPE_VEHICLE, VEHICLE_CHARACTER_BASE + car->base_, car->color_));
    }
    for (const Ref<DataPack>& kit : App().store_->kits_) {
        if (kit->type_ == DataPack::TYPE_CARKIT) cars.Add(kit->Get<CarKit>()->GetCar());
    }
    cars.Add(MakeSampleActor(Human::TYPE_HUMAN, SAMPLE_PERSON, teamColor));
}

namespace rooms {

// First marks the loaded vehicle images as expired, then collects the images that the list needs,
// and last clears the mark on those and calls Unuse on the rest. The final walk comes after the
// lookups, so it also covers an image that has entered the grid by then.
void UpdateResource(const Vector<Ref<Object>>& humans) {
    App().updateResourceHumans_ = humans;
    ForEachVehicleImage([](const Ref<Image>& image) { image->SetExpiration(true); });

    std::unordered_set<Ref<Image>> needed;
    for (const Ref<Object>& thing : humans) {
        // Things without a vehicle image put a null into the set, which has no effect, since the
        // walk below passes over empty slots.
        needed.insert(GetVehicleImage(thing));
    }
    ForEachVehicleImage([&](const Ref<Image>& image) {
        if (needed.contains(image)) {
            image->Use();
            image->SetExpiration(false);
        } else {
            image->Unuse();
        }
    });
}

}  // namespace rooms

void LoadMapResource(const Map& map) {
    LoadTireMarks(map.tire_);
    // The length of the row decides how many road sets are loaded; the map names the image list
    // for each slot.
    for (int slot = 0; slot < App().resChip_[CHIP_ROW_ROAD].Length(); slot++) {
        LoadChipSet(CHIP_ROW_ROAD, slot, map.GetRoad(slot), RSRES_ROAD);
    }
}

int GetSeason() {
    // -1 means that no season has been loaded yet, so the first question loads the chips.
    if (App().season_ == -1) UpdateSeason();
    return App().season_;
}

void UpdateSeason() {
    // Once the base's season is in place, further calls end here and the chips are not loaded
    // again.
    if (App().season_ == BASE_SEASON) return;
    App().season_ = BASE_SEASON;
    LoadChipSet(CHIP_ROW_SEASON, 0, BASE_SEASON, RSRES_SEASON);
}

}  // namespace game::app
