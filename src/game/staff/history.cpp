/*
 * Turns calls about game events into dated records, sorts them into one list per type and streams
 * the whole log. Events that count once per subject go through AddFirst, which wants a Start
 * record to exist and the subject to be new; Employ and Layoff check only the former. Accepted
 * records meet in AddRecord, where `stop_` can still keep them out. Start must therefore have run,
 * or a saved log been read, before the other event methods record anything. Deserialize passes by
 * these checks and fills the lists directly.
 */
#include "game/staff/history.h"

#include "framework/base/input_stream.h"
#include "framework/io/stream_util.h"
#include "game/cars/car_record.h"
#include "game/core/car.h"
#include "game/core/game_services.h"
#include "game/core/owner.h"
#include "game/core/records/character.h"
#include "game/core/records/chip_model.h"
#include "game/core/records/entry_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/license_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/staff/group.h"

namespace game {

namespace {

using RecordType = History::RecordType;

// A Start call made while `stop_` is set stores nothing, so it leaves the log unfounded.
bool IsFounded(const History& history) {
    return !history.GetRecords(RecordType::Start).IsEmpty();
}

/// Records a milestone unless its subject, the first of `args`, has had one of this type; then it returns null.
Ref<History::Record> AddFirst(History& history, RecordType type, const Array<int>& args, const Ref<Car>& car = nullptr,
                              const Ref<Character>& driver = nullptr) {
    // Only args[0] is compared, so {5, 2} is refused once {5, 1} is listed; `args` must not be
    // empty. With `stop_` set the record is returned but not stored, so the same subject can still
    // be recorded later.
    if (!IsFounded(history) || history.Contains(type, {args[0]})) return nullptr;
    return history.AddRecord(type, car, driver, args);
}

// Entry and Victory pass through this filter; Destroy does not, so it accepts a race of any type.
bool IsMemorable(const EntryData& race) {
    return race.type_ == EntryData::TYPE_FREE || race.type_ == EntryData::TYPE_GRANDPRIX ||
           race.type_ == EntryData::TYPE_RIVAL;
}

}  // namespace

History::Record::Record(RecordType type, Array<int> args)
    : type_(type), args_(std::move(args)), date_(app::GetTimeMillis()) {}

History::Record::Record(RecordType type, const Ref<Car>& car, const Ref<Character>& driver, Array<int> args)
    : Record(type, std::move(args)) {
    // Without a car the driver is dropped as well, since only the snapshot takes one.
    if (car) car_ = Make<CarRecord>(CarRecord::Type::Entry, *car, driver);
}

void History::Record::Serialize(OutputStream& stream) const {
    StreamUtil::WriteInt(stream, static_cast<int>(type_));
    // The flag tells Deserialize whether a CarRecord follows. Both methods must keep the same
    // order of fields.
    StreamUtil::WriteBoolean(stream, car_ != nullptr);
    if (car_) car_->Serialize(stream);
    StreamUtil::WriteArray(stream, args_);
    StreamUtil::WriteString(stream, str_);
    StreamUtil::WriteLong(stream, date_);
}

void History::Record::Deserialize(InputStream& stream) {
    type_ = static_cast<RecordType>(StreamUtil::ReadInt(stream));
    car_ = StreamUtil::ReadBoolean(stream) ? Make<CarRecord>() : nullptr;
    if (car_) car_->Deserialize(stream);
    args_ = StreamUtil::ReadArray<Array<int>>(stream);
    // GetRecord walks the arguments of the records it searches, so they must not stay null after
    // reading.
    if (!args_) args_ = Array<int>(0);
    str_ = StreamUtil::ReadString(stream);
    date_ = StreamUtil::ReadLong(stream);
}

History::History() {
    Init();
}

void History::Init() {
    // End is the number of lists, so the value of a type serves directly as its index.
    records_ = Array<Vector<Ref<Record>>>(static_cast<int>(RecordType::End));
}

Vector<Ref<History::Record>> History::GetRecords(RecordType type) const {
    return records_[static_cast<int>(type)];
}

Ref<History::Record> History::GetRecord(RecordType type, const Array<int>& args) const {
    for (const Ref<Record>& record : GetRecords(type)) {
        // A prefix test: {5} finds {5, 2}, but {5, 2} does not find {5}. Empty `args` match the
        // first record of the list.
        if (std::ranges::mismatch(args, record->args_).in1 == args.end()) return record;
    }
    return nullptr;
}

bool History::Contains(RecordType type, const Array<int>& args) const {
    return GetRecord(type, args) != nullptr;
}

Ref<History::Record> History::AddRecord(RecordType type, Array<int> args) {
    return AddRecord(Make<Record>(type, std::move(args)));
}

Ref<History::Record> History::AddRecord(RecordType type, const Ref<Car>& car, const Ref<Character>& driver,
                                        Array<int> args) {
    return AddRecord(Make<Record>(type, car, driver, std::move(args)));
}

Ref<History::Record> History::AddRecord(Ref<Record> record) {
    // GetRecords returns by value, so the record reaches `records_` only as long as copies of a
    // Vector share their elements.
    if (!stop_) GetRecords(record->type_).Add(record);
    return record;
}

void History::Start(const Owner& owner) {
    if (!IsFounded(*this)) AddRecord(RecordType::Start, {owner.head_, owner.gender_, owner.career_});
}

void History::RankUp(int rank) {
    AddFirst(*this, RecordType::Rank, {rank});
}

void History::Moving(int level) {
    AddFirst(*this, RecordType::Moving, {level});
}

void History::Employ(const Character& chara, const Group& group) {
    // AddFirst is left out on purpose of the rule: the same person can join and leave repeatedly,
    // and each time is kept.
    if (IsFounded(*this)) AddRecord(RecordType::Employ, {chara.id_, group.id_});
}

void History::Layoff(const Character& chara, const Group& group) {
    if (IsFounded(*this)) AddRecord(RecordType::LayOff, {chara.id_, group.id_});
}

void History::MakeCar(const Car& car, const Group& group) {
    // The subject is `base_`, so a second car with the same base adds nothing.
    AddFirst(*this, RecordType::MakeCar, {car.base_, group.id_});
}

void History::Build(const ChipModel& model) {
    AddFirst(*this, RecordType::Build, {model.id_});
}

void History::Entry(const EntryData& race) {
    if (IsMemorable(race)) AddFirst(*this, RecordType::Entry, {race.id_, RESULT_PENDING});
}

void History::Victory(const EntryData& race, const Ref<Car>& car, const Ref<Character>& driver) {
    if (IsMemorable(race)) AddFirst(*this, RecordType::Victory, {race.id_}, car, driver);
}

void History::Destroy(const EntryData& race, const Ref<Car>& car, const Ref<Character>& driver) {
    // The car is the subject, not the race, so each car id is recorded once. `car` is dereferenced
    // and must not be null.
    AddFirst(*this, RecordType::Destroy, {car->id_, race.id_}, car, driver);
}

void History::Sponsor(const SponsorData& sponsor) {
    AddFirst(*this, RecordType::Sponsor, {sponsor.id_});
}

void History::License(const LicenseData& license, const Ref<Car>& car, const Ref<Character>& driver) {
    AddFirst(*this, RecordType::License, {license.id_}, car, driver);
}

void History::Research(const ItemData& item, const Group& group) {
    AddFirst(*this, RecordType::Research, {item.id_, group.id_});
}

void History::Friend(int friendId, const String& name, const Ref<Owner>& owner) {
    const Array<int> args =
        owner ? Array<int>{friendId, owner->head_, owner->gender_, owner->career_} : Array<int>{friendId, -1, -1, -1};
    // AddFirst gives null for a friend already listed, whose stored name then stays as it was.
    if (const Ref<Record> record = AddFirst(*this, RecordType::Friend, args)) record->str_ = name;
}

void History::Serialize(OutputStream& stream) const {
    StreamUtil::WriteInt(stream, records_.Length());
    for (const Vector<Ref<Record>>& list : records_) {
        StreamUtil::WriteInt(stream, list.Size());
        for (const Ref<Record>& record : list) {
            record->Serialize(stream);
        }
    }
}

void History::Deserialize(InputStream& stream) {
    // Emptying first means that an empty stream yields an empty log, not the previous one.
    Init();
    if (stream.Available() == 0) return;
    // Lists of types that this version does not know come last, and are left unread.
    const int lists = std::min(StreamUtil::ReadInt(stream), records_.Length());
    for (int type = 0; type < lists; type++) {
        for (int left = StreamUtil::ReadInt(stream); left > 0; left--) {
            const Ref<Record> record = Make<Record>();
            record->Deserialize(stream);
            // The position in the stream picks the list, not the `type_` just read. Types beyond
            // the saved lists stay empty.
            records_[type].Add(record);
        }
    }
}

}  // namespace game
