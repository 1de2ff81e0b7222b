// CarRecord: a snapshot of a car and its driver, for race records, the hall of fame and the team's history.
#pragma once

#include "framework/io/serializable.h"
#include "runtime/runtime.h"

namespace game {

class Car;
class CarData;
class Character;

/// A snapshot of a car and its driver. It keeps no static `apdat_`: it asks `App()` where it needs the game state.
class CarRecord : public Object {
public:
    enum class Type : int { Entry = 0 };

    /// An empty record, to be read.
    CarRecord() = default;
    /// Dated now. `driver` may be null.
    CarRecord(Type type, const Car& car, const Ref<Character>& driver);

    void Serialize(OutputStream& stream) const;
    void Deserialize(InputStream& stream);

    Ref<CarData> GetData() const;

    Type type_ = Type::Entry;
    /// The body model's id.
    int carId_ = 0;
    String name_;
    int color_ = 0;
    int grade_ = 0;
    /// A person's id, or -1.
    int driver_ = -1;
    /// The race time, set by whoever records a result.
    int time_ = 0;
    int64_t date_ = 0;
};

}  // namespace game
