// A crew's record in the save.
#include "framework/base/exceptions.h"
#include "framework/io/stream_util.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/data_pack.h"
#include "game/staff/group.h"

namespace game {

using namespace StreamUtil;

namespace {

/// The crew's plain numbers, in the order of the record.
constexpr std::array WORK_FIELDS{
    &Group::mecWork_,         &Group::mecFrame_,   &Group::mecParts_, &Group::mecCar_,
    &Group::mecCarTune_,      &Group::mecMaxTime_, &Group::mecTime_,  &Group::mecLoopCount_,
    &Group::mecResearchItem_, &Group::repairWait_, &Group::exp_,
};

// The flag tells ReadPack whether a pack follows, so a null pack is written as the flag alone.
void WritePack(OutputStream& os, const Ref<DataPack>& pack) {
    WriteBoolean(os, pack != nullptr);
    if (pack) pack->Serialize(os, true);
}

Ref<DataPack> ReadPack(InputStream& stream) {
    if (!ReadBoolean(stream)) return nullptr;
    const Ref<DataPack> pack = Make<DataPack>();
    pack->Deserialize(stream);
    return pack;
}

/// A gain is saved in one byte, so a larger one becomes several tasks, of which the first keeps the mark.
std::vector<Array<int>> SplitToBytes(const Vector<Array<int>>& tasks) {
    using Byte = std::numeric_limits<int8_t>;
    std::vector<Array<int>> pieces;
    for (const Array<int>& task : tasks) {
        int rest = task[Group::DTASK_VALUE];
        int mark = task[Group::DTASK_BONUS];
        // A gain of 300 with mark 1 becomes 127 with mark 1, then 127 and 46 with mark 0; -200
        // becomes -128 and -72. The pieces keep the same due tick, so the sum arrives at once. The
        // loop runs before it tests, so that a task with a gain of 0 still keeps its row.
        do {
            const int value = std::clamp<int>(rest, Byte::min(), Byte::max());
            pieces.push_back({task[Group::DTASK_FRAME], task[Group::DTASK_TYPE], value, std::exchange(mark, 0)});
            rest -= value;
        } while (rest != 0);
    }
    return pieces;
}

void WriteTasks(OutputStream& os, const Vector<Array<int>>& tasks) {
    const std::vector<Array<int>> pieces = SplitToBytes(tasks);
    // The count is that of the pieces, because ReadTasks reads one row for each. Pieces are not
    // joined again on loading, and since each fits a byte, a second save leaves them as they are.
    WriteInt(os, std::ssize(pieces));
    for (const Array<int>& task : pieces) {
        WriteShort(os, task[Group::DTASK_FRAME]);
        WriteByte(os, task[Group::DTASK_TYPE]);
        WriteByte(os, task[Group::DTASK_VALUE]);
        WriteByte(os, task[Group::DTASK_BONUS]);
    }
}

Vector<Array<int>> ReadTasks(InputStream& stream) {
    const Vector<Array<int>> tasks;
    // A count of zero or less reads no rows and gives an empty list.
    for (int left = ReadInt(stream); left > 0; left--) {
        const Array<int> task(Group::DTASK_END);
        task[Group::DTASK_FRAME] = ReadShort(stream);
        task[Group::DTASK_TYPE] = ReadByte(stream);
        task[Group::DTASK_VALUE] = ReadByte(stream);
        task[Group::DTASK_BONUS] = ReadByte(stream);
        tasks.Add(task);
    }
    return tasks;
}

// In a garage of five cars, 0 to 4 are valid and 5 is refused; -1 means no car. The garage must be
// filled before this is called.
Ref<Car> GetGarageCar(int index) {
    if (index == -1) return nullptr;
    // A save that names a car past the garage is refused as damaged, rather than read out of range.
    if (index < 0 || index >= App().garage_.Size()) throw IllegalFileException(Concat("A crew names the car ", index));
    return App().garage_[index];
}

}  // namespace

// Deserialize must read the same fields in the same order and widths, as nothing in the record
// names them. Both methods walk WORK_FIELDS, so a change to that table alters the two together,
// and also the layout of the save.
void Group::Serialize(OutputStream& os) const {
    WriteInt(os, driver_);
    WriteByte(os, mechanic_.Size());
    WriteInts(os, mechanic_.ToArray());
    // Cars are stored as garage positions, so the garage must have the same order when
    // Deserialize2 looks them up.
    WriteInt(os, app::SearchGarage(car_));
    WriteInt(os, app::SearchGarage(repair_));
    for (const auto field : WORK_FIELDS) {
        WriteInt(os, this->*field);
    }
    WriteLong(os, mecLastTime_);
    WriteFloat(os, mecProgress_);
    WriteInt(os, mecCostPoint_);
    WritePack(os, mecData_);
    WritePack(os, evolMaterial_);
    WriteTasks(os, developTask_);
    WriteInts(os, devCarParts_);
    // One length, taken from the first phase, serves for all of them, so every row must be equally
    // long. The number of phases is not written.
    WriteByte(os, phaseLog_[0].Length());
    for (const Array<int>& leaders : phaseLog_) {
        WriteInts(os, leaders);
    }
    WriteLong(os, lastUpdateAuraTime_);
    WriteLong(os, lastPutAuraTime_);
}

void Group::Deserialize(InputStream& stream) {
    driver_ = ReadInt(stream);
    const int mechanics = ReadByte(stream);
    mechanic_ = Vector<int>::From(ReadInts(stream, mechanics));
    // Only the positions are kept here; car_ and repair_ do not change until Deserialize2.
    deserialize_car = ReadInt(stream);
    deserialize_repair = ReadInt(stream);
    for (const auto field : WORK_FIELDS) {
        this->*field = ReadInt(stream);
    }
    mecLastTime_ = ReadLong(stream);
    mecProgress_ = ReadFloat(stream);
    mecCostPoint_ = ReadInt(stream);
    mecData_ = ReadPack(stream);
    evolMaterial_ = ReadPack(stream);
    developTask_ = ReadTasks(stream);
    // The record holds no length for this array: the reader relies on the size it already has,
    // which is 7 from its initializer.
    devCarParts_ = ReadInts(stream, devCarParts_.Length());
    const int logLength = ReadByte(stream);
    for (Array<int>& leaders : phaseLog_) {
        leaders = ReadInts(stream, logLength);
    }
    lastUpdateAuraTime_ = ReadLong(stream);
    lastPutAuraTime_ = ReadLong(stream);
}

// Both references come from the garage, so a car that is held and also ordered for repair is the
// same one in both fields again.
void Group::Deserialize2() {
    car_ = GetGarageCar(deserialize_car);
    repair_ = GetGarageCar(deserialize_repair);
}

}  // namespace game
