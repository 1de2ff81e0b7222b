/*
 * Copies the values of a car at the moment of recording and moves them to and from a stream. Later
 * changes to the car do not reach the record. Body and driver are held as ids, and GetData looks
 * the body up anew on each call.
 */
#include "game/cars/car_record.h"

#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/game_services.h"
#include "game/core/records/character.h"

namespace game {

using namespace StreamUtil;

CarRecord::CarRecord(Type type, const Car& car, const Ref<Character>& driver)
    : type_(type),
      carId_(car.base_),
      name_(car.name_),
      color_(car.color_),
      grade_(car.grade_),
      driver_(driver ? driver->id_ : -1),
      date_(app::GetTimeMillis()) {}

void CarRecord::Serialize(OutputStream& stream) const {
    WriteInt(stream, static_cast<int>(type_));
    WriteInt(stream, carId_);
    WriteString(stream, name_);
    WriteInt(stream, color_);
    WriteInt(stream, grade_);
    WriteInt(stream, driver_);
    WriteInt(stream, time_);
    WriteLong(stream, date_);
}

// Mirrors Serialize field by field, with date_ as a long. No save version is consulted, so a field
// added or dropped would shift those after it in records already saved.
void CarRecord::Deserialize(InputStream& stream) {
    type_ = static_cast<Type>(ReadInt(stream));
    carId_ = ReadInt(stream);
    name_ = ReadString(stream);
    color_ = ReadInt(stream);
    grade_ = ReadInt(stream);
    driver_ = ReadInt(stream);
    time_ = ReadInt(stream);
    date_ = ReadLong(stream);
}

Ref<CarData> CarRecord::GetData() const {
    return App().carData_[carId_];
}

}  // namespace game
