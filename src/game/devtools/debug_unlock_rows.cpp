// The rows of the developers' menu that hand out cars and parts, and find every record of a table.
#include "framework/app/form_manager_base.h"
#include "game/base/actors.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/game_flags.h"
#include "game/core/human.h"
#include "game/core/parts.h"
#include "game/core/records/car_data.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/drive_data.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/license_data.h"
#include "game/core/records/parts_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/records/team_data.h"
#include "game/core/records/technology_data.h"
#include "game/core/store.h"
#include "game/devtools/debug_rows.h"
#include "game/screen/form_text.h"
#include "game/staff/group.h"

namespace game {
namespace {

// Gives the player cars, parts, buildings and a mechanic's skill, and marks whole tables as found.
// Two rows, for cars and for skills, choose with a cursor kept in DebugForm; the others act at
// once and confirm with Notice. MakeDebugCar and CloseMenu lie outside the unnamed namespace
// because other rows of the menu use them too. The changes go straight into the running game's
// records and saved values, and a row that adds cars or parts adds more each time it is used.
constexpr int DEBUG_CAR_DRIVE = 0;
// The largest 32-bit int, used as the modulus of the saved car counter.
constexpr int DEVCAR_COUNT_LIMIT = 2'147'483'647;

String CarGetText(DebugForm& form) {
    // Returns before the cursor is used, since an empty list has no index to read. carList_ holds
    // indexes into carData_, not records.
    if (form.carList_.Length() == 0) return "0/0";
    const CarData& body = *App().carData_[form.carList_[form.getCarIndex_]];
    return Concat(CursorText(form.getCarIndex_, form.carList_.Length()), " ", LT(body.name_));
}

std::optional<bool> GetCar(DebugForm& form) {
    if (form.carList_.Length() == 0) return std::nullopt;
    const Ref<Car> car = MakeDebugCar(form.carList_[form.getCarIndex_]);
    Vector<Ref<Car>>& garage = App().garage_;
    // A full garage does not grow past its maximum: the last car gives way to the new one. With a
    // maximum of 8 and 8 cars, the new car takes slot 7.
    if (garage.Size() < app::GetCarMax()) {
        garage.Add(car);
    } else {
        garage[garage.Size() - 1] = car;
    }
    // The same car also goes into the store as a kit, whether it joined the garage or replaced a
    // car there.
    App().store_->Add(Make<CarKit>(*car));
    form.ShowText(car->name_);
    return std::nullopt;
}

String MechanicSkillText(DebugForm& form) {
    // Unlike carList_, this list holds the records themselves, so no second table is needed.
    const SkillData& skill = *form.mecSKillList_[form.mecSkillIndex_];
    return Concat(CursorText(form.mecSkillIndex_, form.mecSKillList_.Length()), " ", LT(skill.name_));
}

/// The first mechanic of the first crew, as an actor on the base; null when there is none.
Ref<Human> FirstMechanic() {
    // The slot of the first crew can be empty even when the table has a length, so both are tested
    // before the crew is read.
    if (App().groups_.Length() == 0 || !App().groups_[0]) return nullptr;
    const Vector<int>& mechanics = App().groups_[0]->mechanic_;
    if (mechanics.Size() == 0) return nullptr;
    return app::SearchHuman(mechanics[0]);
}

/// Guards against a crash on a first crew without a mechanic, whom the skill would be given to: the row then does
/// nothing and the menu stays open.
std::optional<bool> GiveMechanicSkill(DebugForm& form) {
    // This one test covers every way of finding nobody: no crew, no mechanic in it, or no actor
    // with that id.
    const Ref<Human> mechanic = FirstMechanic();
    if (!mechanic) return std::nullopt;
    switch (form.mecSKillList_[form.mecSkillIndex_]->id_) {
        case SkillData::ID_HEAPUP:
            mechanic->AddCommandHeapUp();
            break;
        case SkillData::ID_HEAL:
            mechanic->AddCommandHeal();
            break;
        // Two ids have a command of their own; any other skill in the list ends in the study
        // command.
        default:
            mechanic->AddCommandStudy();
    }
    return CloseMenu(form);
}

std::optional<bool> FindAllParts(DebugForm& form) {
    for (const Ref<PartsData>& model : App().partsData_) {
        if (!model) continue;
        model->ChangeState(PartsData::STATE_FINDED);
        const Ref<Parts> parts = Make<Parts>(model, nullptr);
        // The feature is drawn at random here, whereas CheckParts goes through all features in
        // turn.
        parts->SetRandomFeature();
        App().store_->Add(parts, true);
    }
    return Notice(form, "パーツALL");
}

std::optional<bool> FindAllBuildings(DebugForm& form) {
    for (const Ref<ChipModel>& model : App().chipModels_) {
        // Models that cannot be built are passed over; they are neither found nor stocked.
        if (!model || !model->Check(ChipModel::FLAG_BUILD_ENABLE)) continue;
        model->ChangeState(ChipModel::STATE_FINDED);
        model->PushStock(1, 0, "");
    }
    // OR adds this one bit and leaves the other saved flags as they were.
    SaveInt(SAVEI_FLAG) |= app::FLAG_SPONSOR;
    return Notice(form, "建築ALL");
}

}  // namespace

// Builds a finished car of the given body but puts it nowhere; the caller adds it to the garage or
// the store. bodyIndex must point at a filled slot of carData_, which is dereferenced at once.
Ref<Car> MakeDebugCar(int bodyIndex) {
    CarData& body = *App().carData_[bodyIndex];
    // Raised before the name is built, so a body with count 0 gives a car numbered 1.
    body.devcnt_++;
    const Ref<Car> car = Make<Car>(0, SaveInt(SAVEI_DEVCAR_COUNT), bodyIndex, DEBUG_CAR_DRIVE);
    car->color_ = App().teamData_[0]->color_;
    // Fills every speck from the body, before durability_ is asked of the car itself.
    for (int speck = 0; speck < CarData::SPECK_END; speck++) {
        car->speck_[speck] = body.GetSpeck(speck, nullptr, false, true);
    }
    car->durability_ = car->GetSpeck(CarData::SPECK_DURABILITY, true, true);
    const String drive = App().driveData_[DEBUG_CAR_DRIVE]->name_;
    // The drive name comes from the same slot as the drive given to the constructor. For a short
    // name "AB", drive "FR" and count 1 this makes "ABFR1" in Japanese, and "AB FR1" otherwise.
    car->name_ = Jp() ? Concat(body.omitName_, drive, body.devcnt_) : Concat(body.omitName_, " ", drive, body.devcnt_);
    car->state_ = Car::STATE_NORMAL;
    // The constructor got the value before this step. From 2,147,483,646 the sum is 2,147,483,647
    // and the remainder 0, so the counter wraps to 0 and the addition cannot overflow.
    SaveInt(SAVEI_DEVCAR_COUNT) = (SaveInt(SAVEI_DEVCAR_COUNT) + 1) % DEVCAR_COUNT_LIMIT;
    return car;
}

// Pop takes a reference-counted handle, so Self makes one from the plain reference. The result of
// Pop becomes the result of the row.
bool CloseMenu(DebugForm& form) {
    return FormManagerBase::GetInstance()->Pop(Object::Self(&form));
}

std::vector<DebugRow> UnlockRows() {
    return {
        {"車GET", CarGetText,
         [](DebugForm& f, DebugKeys k) { f.getCarIndex_ = Cycle(f.getCarIndex_, f.carList_.Length(), k); }, GetCar},
        {"ﾒｶﾆｯｸｽｷﾙ", MechanicSkillText,
         [](DebugForm& f, DebugKeys k) { f.mecSkillIndex_ = Cycle(f.mecSkillIndex_, f.mecSKillList_.Length(), k); },
         GiveMechanicSkill},
        {"フラグALL", nullptr, nullptr,
         [](DebugForm& f) {
             // All 31 bits below the sign bit, so every flag in that range is set in one call.
             app::On(0x7FFFFFFF);
             return Notice(f, "フラグALL");
         }},
        {"車種ALL", nullptr, nullptr,
         [](DebugForm& f) {
             FindAll(App().carData_);
             return Notice(f, "車種ALL");
         }},
        {"パーツALL", nullptr, nullptr, FindAllParts},
        {"ｴﾝﾄﾘｰALL", nullptr, nullptr,
         [](DebugForm& f) {
             FindAll(App().entryData_);
             // Finding the entries does not touch the flags, so the grand prix flag is added
             // separately. The sponsor row does likewise with its own flag.
             SaveInt(SAVEI_FLAG) |= app::FLAG_GRANDPRIX;
             return Notice(f, "ｴﾝﾄﾘｰALL");
         }},
        {"ｽﾎﾟﾝｻｰALL", nullptr, nullptr,
         [](DebugForm& f) {
             FindAll(App().sponsorData_);
             SaveInt(SAVEI_FLAG) |= app::FLAG_SPONSOR;
             return Notice(f, "ｽﾎﾟﾝｻｰALL");
         }},
        {"建築ALL", nullptr, nullptr, FindAllBuildings},
        {"ﾗｲｾﾝｽALL", nullptr, nullptr,
         [](DebugForm& f) {
             FindAll(App().licenseData_);
             return Notice(f, "ﾗｲｾﾝｽALL");
         }},
        {"駆動方式ALL", nullptr, nullptr,
         [](DebugForm& f) {
             FindAll(App().driveData_);
             return Notice(f, "駆動方式ALL");
         }},
        {"ﾃｸﾉﾛｼﾞｰALL", nullptr, nullptr,
         [](DebugForm& f) {
             FindAll(App().technologyData_);
             return Notice(f, "ﾃｸﾉﾛｼﾞｰALL");
         }},
    };
}

}  // namespace game
