/*
 * Translates between data packs and packed element codes. `PackElements` reduces a pack to kind,
 * grade and id, and `UnpackElementsInfo` takes a code apart again. Both `UnpackElements` build the
 * object through `Unpack`, which differs for them in whether a missing grade is drawn at random.
 */
#include "game/cars/element_code.h"

#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/data_pack.h"
#include "game/core/parts.h"
#include "game/core/records/item_data.h"

namespace game::app {

namespace {

constexpr int NO_ELEMENT = -1;
constexpr int NO_GRADE = -1;

constexpr int KIND_SHIFT = 28;
constexpr int GRADE_SHIFT = 16;
constexpr int NIBBLE = 0xF;
constexpr int ID_MASK = 0xFFFF;

// The + 1 turns a missing grade into 0 bits. A kit of grade 3 and id 5 becomes 0x30040005. The id
// must fit 16 bits and the grade may be 14 at most, or it spills out of its field.
int Pack(int kind, int grade, int id) {
    return (kind + 1) << KIND_SHIFT | (grade + 1) << GRADE_SHIFT | id;
}

// A grade in the code wins over the random one. With neither, the part keeps the grade it was
// constructed with.
Ref<DataPack> MakeParts(const ElementInfo& info, std::optional<int> randomGradeBonus) {
    const Ref<Parts> parts = Make<Parts>(App().partsData_[info.id], nullptr);
    if (info.grade != NO_GRADE) {
        parts->SetGrade(info.grade);
    } else if (randomGradeBonus) {
        parts->SetRandomGrade(*randomGradeBonus);
    }
    return Make<DataPack>(parts);
}

Ref<DataPack> MakeKit(const ElementInfo& info, std::optional<int> randomGradeBonus) {
    const Ref<CarKit> kit = Make<CarKit>(App().carData_[info.id]);
    if (info.grade != NO_GRADE) {
        kit->grade_ = info.grade;
    } else if (randomGradeBonus) {
        // A throwaway car that serves to draw the grade.
        Car car(0, 0, info.id);
        car.SetRandomGrade(*randomGradeBonus);
        kit->grade_ = car.grade_;
    }
    return Make<DataPack>(kit);
}

Ref<DataPack> Unpack(int value, std::optional<int> randomGradeBonus) {
    // -1 must not be taken apart, as its bits would read as kind 14; the default info has kind -1
    // and ends in null below. A code of 0 gives kind -1 as well.
    const ElementInfo info = UnpackElementsInfo(value).value_or(ElementInfo());
    switch (info.kind) {
        case ELEMENT_ITEM:
            return Make<DataPack>(App().itemData_[info.id]);
        case ELEMENT_PARTS:
            return MakeParts(info, randomGradeBonus);
        case ELEMENT_CARKIT:
            return MakeKit(info, randomGradeBonus);
        default:
            return nullptr;
    }
}

}  // namespace

int PackElements(const DataPack& data) {
    switch (data.type_) {
        case DataPack::TYPE_ITEM_DATA:
            return Pack(ELEMENT_ITEM, NO_GRADE, data.Get<ItemData>()->id_);
        case DataPack::TYPE_PARTS:
            return Pack(ELEMENT_PARTS, data.Get<Parts>()->grade_, data.Get<Parts>()->modelId_);
        case DataPack::TYPE_CARKIT:
            // The id is the body's, by which `MakeKit` finds it again in `carData_`.
            return Pack(ELEMENT_CARKIT, data.Get<CarKit>()->grade_, data.Get<CarData>()->id_);
        default:
            return NO_ELEMENT;
    }
}

std::optional<ElementInfo> UnpackElementsInfo(int value) {
    if (value == NO_ELEMENT) return std::nullopt;
    // The mask follows the shift, so sign bits shifted in from a negative code are dropped.
    return ElementInfo{.kind = (value >> KIND_SHIFT & NIBBLE) - 1,
                       .grade = (value >> GRADE_SHIFT & NIBBLE) - 1,
                       .id = value & ID_MASK};
}

Ref<DataPack> UnpackElements(int value) {
    return Unpack(value, std::nullopt);
}

Ref<DataPack> UnpackElements(int value, int randomGradeBonus) {
    return Unpack(value, randomGradeBonus);
}

}  // namespace game::app
