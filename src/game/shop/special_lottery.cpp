/*
 * Keeps the bodies whose special lottery term is running. Update selects them anew and raises new_
 * when the list changes to a non-empty one. Serialize and Deserialize carry the list as record ids
 * and must handle the fields in the same order.
 */
#include "game/shop/special_lottery.h"

#include "framework/base/vector.h"
#include "framework/io/stream_util.h"
#include "game/core/app_data.h"
#include "game/core/data_lists.h"
#include "game/core/game_services.h"
#include "game/core/records/car_data.h"

namespace game {

bool SpecialLottery::Update() {
    lastUpdateTime_ = app::GetTimeMillis();
    const Table<CarData> running =
        app::SelectRecords(App().carData_, [](const CarData& car) { return car.CheckSpecialLotteryTerm(); });
    // An unchanged list returns here with new_ left as it was, so a flag already raised survives
    // repeated calls.
    if (running.SameElements(cars_)) return false;
    cars_ = running;
    new_ = cars_.Length() > 0;
    return new_;
}

void SpecialLottery::Serialize(OutputStream& stream) const {
    StreamUtil::WriteInt(stream, cars_.Length());
    for (const Ref<CarData>& car : cars_) {
        StreamUtil::WriteInt(stream, car->id_);
    }
    StreamUtil::WriteBoolean(stream, new_);
    StreamUtil::WriteLong(stream, lastUpdateTime_);
}

void SpecialLottery::Deserialize(InputStream& stream) {
    const Vector<Ref<CarData>> cars;
    for (int left = StreamUtil::ReadInt(stream); left > 0; left--) {
        cars.Add(App().carData_[StreamUtil::ReadInt(stream)]);
    }
    cars_ = cars.ToArray();
    new_ = StreamUtil::ReadBoolean(stream);
    lastUpdateTime_ = StreamUtil::ReadLong(stream);
}

}  // namespace game
