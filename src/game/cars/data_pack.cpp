/*
 * Wraps one game thing, record or integer with a count and optional options, so that lists, names
 * and saves can treat them alike. The kind set by the `Init` overloads decides how `Get` reads the
 * thing back and how it is named and saved. Saving prefers a short reference into a shared list
 * and writes the whole thing where there is none. Loading therefore takes two steps: packs read
 * after `BeginDeserialize` may keep just their reference, and `EndDeserialize` looks the things
 * up, so the game's lists must be filled by then. A `CarrierIndex` alive meanwhile tells which
 * garage car carries a part.
 */
#include "game/core/data_pack.h"

#include "framework/io/stream_util.h"
#include "game/cars/garage.h"
#include "game/core/app_data.h"
#include "game/core/car.h"
#include "game/core/car_kit.h"
#include "game/core/human.h"
#include "game/core/parts.h"
#include "game/core/records/body_style_data.h"
#include "game/core/records/character.h"
#include "game/core/records/drive_data.h"
#include "game/core/records/item_data.h"
#include "game/core/records/limited_lottery_data.h"
#include "game/core/records/parts_type_data.h"
#include "game/core/records/skill_data.h"
#include "game/core/records/sponsor_data.h"
#include "game/core/records/technology_data.h"
#include "game/core/records/training_data.h"
#include "game/core/store.h"

namespace game {

using namespace StreamUtil;

namespace {

constexpr int PARTS_NAME_WIDTH = 72;

// The saved references that are no position or id
constexpr int REFERENCE_INLINE = -1;
// Two more integers follow this one in the stream: the car's place in the garage and the slot on
// that car.
constexpr int REFERENCE_ON_CAR = -10;
constexpr int REFERENCE_NULL = -99;

/// The saved count of a missing list of options.
constexpr int NO_OPTIONS = -1;

/// The thing of an integer pack: the integer kept in a box, which no caller sees (`Equals` compares the values).
struct PackedInteger : Object {
    explicit PackedInteger(int number) : value(number) {}

    int value;
};

/// The kind of pack that holds a `T` itself.
template <class T>
constexpr int KIND_OF = DataPack::TYPE_NONE;
// A type without a line here keeps `TYPE_NONE`, which no pack with a thing of that type carries. A
// new kind needs its line here as well as an instantiation of `Get` below.
template <>
constexpr int KIND_OF<PartsData> = DataPack::TYPE_PARTS_DATA;
template <>
constexpr int KIND_OF<Parts> = DataPack::TYPE_PARTS;
template <>
constexpr int KIND_OF<CarData> = DataPack::TYPE_CAR_DATA;
template <>
constexpr int KIND_OF<Car> = DataPack::TYPE_CAR;
template <>
constexpr int KIND_OF<ItemData> = DataPack::TYPE_ITEM_DATA;
template <>
constexpr int KIND_OF<Character> = DataPack::TYPE_CHARA;
template <>
constexpr int KIND_OF<Human> = DataPack::TYPE_HUMAN;
template <>
constexpr int KIND_OF<CarKit> = DataPack::TYPE_CARKIT;
template <>
constexpr int KIND_OF<DriveData> = DataPack::TYPE_DRIVE;
template <>
constexpr int KIND_OF<TechnologyData> = DataPack::TYPE_TECHNOLOGY;
template <>
constexpr int KIND_OF<TrainingData> = DataPack::TYPE_TRAINING;
template <>
constexpr int KIND_OF<SkillData> = DataPack::TYPE_SKILL;
template <>
constexpr int KIND_OF<BodyStyleData> = DataPack::TYPE_BODYSTYLE;
template <>
constexpr int KIND_OF<PartsTypeData> = DataPack::TYPE_PARTSTYPE;
template <>
constexpr int KIND_OF<SponsorData> = DataPack::TYPE_SPONSOR;
template <>
constexpr int KIND_OF<LimitedLotteryData> = DataPack::TYPE_LIMITED_LOT;

/// The packs of the save being loaded that still wait for their things.
std::vector<Ref<DataPack>>& Unresolved() {
    // One list serves the whole program, so two saves cannot be loaded at the same time.
    static std::vector<Ref<DataPack>> dataPackList_;
    return dataPackList_;
}

// The count goes first, in a single byte. The options {7, 9} are written as 2, 7, 9, while a null
// list is written as -1 with nothing after it.
template <class Number, class Write>
void WriteOptions(OutputStream& os, const Array<Number>& options, Write write) {
    WriteByte(os, options ? options.Length() : NO_OPTIONS);
    if (!options) return;
    for (const Number option : options) {
        write(os, option);
    }
}

template <class Number>
Array<Number> ReadOptions(InputStream& stream, Number (*read)(InputStream&)) {
    // The test for a missing list relies on the byte coming back with its sign: read as 255, it
    // would be taken for a length.
    const int count = ReadByte(stream);
    if (count == NO_OPTIONS) return nullptr;
    const Array<Number> options(count);
    for (Number& option : options) {
        option = read(stream);
    }
    return options;
}

/// The position of an instance or, if it has none, the instance itself.
template <class T>
void WritePlaceOrWhole(OutputStream& os, int position, const T& thing) {
    // A search that finds nothing gives -1, which is also `REFERENCE_INLINE`, so the failed search
    // itself selects the whole form. Position 4 writes just 4; position -1 writes -1 and then the
    // thing.
    WriteInt(os, position);
    if (position == REFERENCE_INLINE) thing.Serialize(os);
}

// Tries the stock first, then the cars, and falls back to writing the part whole. Without
// `referStore` the stock is not searched, so a part that no car carries is written whole even if
// it is in stock. A part in slot 2 of garage car 5 becomes -10, 5, 2.
void WritePartsReference(OutputStream& os, const Parts& parts, bool referStore) {
    const int position = referStore ? Store::GetInstance().Search(parts) : -1;
    const Ref<Car> car = position == -1 ? CarrierIndex::Find(parts) : nullptr;
    if (!car) {
        WritePlaceOrWhole(os, position, parts);
        return;
    }
    WriteInt(os, REFERENCE_ON_CAR);
    WriteInt(os, app::SearchGarage(car));
    WriteInt(os, car->FindSlot(parts));
}

template <class T>
Ref<Object> ReadNew(InputStream& stream) {
    const Ref<T> thing = Make<T>();
    thing->Deserialize(stream);
    return thing;
}

// Covers the three kinds that `WriteReference` can write whole. Their contents follow the
// reference directly in the stream, so they have to be read at once and cannot wait for
// `EndDeserialize`.
Ref<Object> ReadWhole(InputStream& stream, int type) {
    switch (type) {
        case DataPack::TYPE_PARTS:
            return ReadNew<Parts>(stream);
        case DataPack::TYPE_CAR:
            return ReadNew<Car>(stream);
        case DataPack::TYPE_CARKIT:
            return ReadNew<CarKit>(stream);
        default:
            return nullptr;
    }
}

// A human without a character goes by the name of their car, and one with neither has an empty
// name.
String GetActorName(const Human& actor) {
    if (const Ref<Character> person = actor.GetCharacter()) return person->name_;
    return actor.car_ ? actor.car_->name_ : "";
}

}  // namespace

// The copy shares the thing but gets its own option arrays, so a change to an option in one pack
// does not show in the other.
DataPack::DataPack(const DataPack& data) : Object(), IName() {
    Init(data);
    if (data.opt_) opt_ = data.opt_.Clone();
    if (data.optL_) optL_ = data.optL_.Clone();
}

// Every `Init` ends here, which keeps the kind and the thing in step. The options are left alone.
// A null thing is allowed: the pack then keeps its kind, has an empty name and is saved as
// `REFERENCE_NULL`.
void DataPack::Hold(int type, Ref<Object> data, int num) {
    type_ = type;
    data_ = std::move(data);
    num_ = num;
}

void DataPack::Init() {
    Hold(TYPE_NONE, nullptr, 0);
}

// Unlike the copy constructor, this takes over no options: the pack keeps those it had.
void DataPack::Init(const DataPack& data) {
    Hold(data.type_, data.data_, data.num_);
}

// Each call makes a new box, which is why `Equals` cannot compare integer packs by their boxes.
void DataPack::Init(int value) {
    Hold(TYPE_INTEGER, Make<PackedInteger>(value), 1);
}

void DataPack::Init(const Ref<PartsData>& data) {
    Hold(TYPE_PARTS_DATA, data, 1);
}

void DataPack::Init(const Ref<Parts>& data) {
    Hold(TYPE_PARTS, data, 1);
}

void DataPack::Init(const Ref<CarData>& data) {
    Hold(TYPE_CAR_DATA, data, 1);
}

void DataPack::Init(const Ref<Car>& data) {
    Hold(TYPE_CAR, data, 1);
}

void DataPack::Init(const Ref<ItemData>& data) {
    Hold(TYPE_ITEM_DATA, data, 1);
}

void DataPack::Init(const Ref<Character>& data) {
    Hold(TYPE_CHARA, data, 1);
}

void DataPack::Init(const Ref<Human>& data) {
    Hold(TYPE_HUMAN, data, 1);
}

void DataPack::Init(const Ref<CarKit>& data) {
    Hold(TYPE_CARKIT, data, 1);
}

void DataPack::Init(const Ref<DriveData>& data) {
    Hold(TYPE_DRIVE, data, 1);
}

void DataPack::Init(const Ref<TechnologyData>& data) {
    Hold(TYPE_TECHNOLOGY, data, 1);
}

void DataPack::Init(const Ref<TrainingData>& data) {
    Hold(TYPE_TRAINING, data, 1);
}

// This kind and the four below keep the count the pack already has instead of setting it to 1. A
// pack holding 3 of something still says 3 after being given a skill.
void DataPack::Init(const Ref<SkillData>& data) {
    Hold(TYPE_SKILL, data, num_);
}

void DataPack::Init(const Ref<BodyStyleData>& data) {
    Hold(TYPE_BODYSTYLE, data, num_);
}

void DataPack::Init(const Ref<PartsTypeData>& data) {
    Hold(TYPE_PARTSTYPE, data, num_);
}

void DataPack::Init(const Ref<SponsorData>& data) {
    Hold(TYPE_SPONSOR, data, num_);
}

void DataPack::Init(const Ref<LimitedLotteryData>& data) {
    Hold(TYPE_LIMITED_LOT, data, num_);
}

// The braces make a list with `a` as its one element; in parentheses it would be taken as a
// length.
Ref<DataPack> DataPack::SetOption(int a) {
    return SetOption(Array<int>{a});
}

Ref<DataPack> DataPack::SetOption(int a, int b) {
    return SetOption(Array<int>{a, b});
}

// Replaces the former options as a whole and returns the pack itself, so that calls can be chained
// onto its creation.
Ref<DataPack> DataPack::SetOption(Array<int> options) {
    opt_ = std::move(options);
    return Self(this);
}

Ref<DataPack> DataPack::SetOptionLong(int64_t a) {
    return SetOptionLong(Array<int64_t>{a});
}

Ref<DataPack> DataPack::SetOptionLong(int64_t a, int64_t b) {
    return SetOptionLong(Array<int64_t>{a, b});
}

Ref<DataPack> DataPack::SetOptionLong(Array<int64_t> options) {
    optL_ = std::move(options);
    return Self(this);
}

Ref<DataPack> DataPack::SetNum(int num) {
    num_ = num;
    return Self(this);
}

// Reads the thing as a `T`, or as something the thing leads to. A pack with a car, asked for its
// `BodyStyleData`, goes through `Get<CarData>` and `Get<Car>` to the car's data and from there to
// the style. If no such path applies, the pack must hold a `T` itself, otherwise the result is
// null.
template <class T>
DataPack::Result<T> DataPack::Get() const {
    if constexpr (std::is_same_v<T, int>) {
        // A pack that holds no integer gives 0, so 0 alone does not tell whether there was one.
        const Ref<PackedInteger> integer = As<PackedInteger>(data_);
        return integer ? integer->value : 0;
    } else {
        if constexpr (std::is_same_v<T, CarData>) {
            if (const Ref<Car> car = Get<Car>()) return car->GetData();
            if (const Ref<CarKit> kit = Get<CarKit>()) return kit->GetData();
        } else if constexpr (std::is_same_v<T, PartsData>) {
            if (const Ref<Parts> parts = Get<Parts>()) return parts->GetData();
        } else if constexpr (std::is_same_v<T, BodyStyleData>) {
            if (const Ref<CarData> body = Get<CarData>()) return body->GetBodyStyle();
        } else if constexpr (std::is_same_v<T, PartsTypeData>) {
            if (const Ref<PartsData> model = Get<PartsData>()) return model->GetPartsType();
        }
        // The kind is checked before the cast, so a thing of another class is never cast to `T`.
        return type_ == KIND_OF<T> ? Cast<T>(data_) : nullptr;
    }
}

// The template's body is visible in this source file alone, so each type that others ask for has
// to be instantiated here, or their calls will not link.
template int DataPack::Get<int>() const;
template Ref<BodyStyleData> DataPack::Get<BodyStyleData>() const;
template Ref<Car> DataPack::Get<Car>() const;
template Ref<CarData> DataPack::Get<CarData>() const;
template Ref<CarKit> DataPack::Get<CarKit>() const;
template Ref<Character> DataPack::Get<Character>() const;
template Ref<DriveData> DataPack::Get<DriveData>() const;
template Ref<Human> DataPack::Get<Human>() const;
template Ref<ItemData> DataPack::Get<ItemData>() const;
template Ref<LimitedLotteryData> DataPack::Get<LimitedLotteryData>() const;
template Ref<Parts> DataPack::Get<Parts>() const;
template Ref<PartsData> DataPack::Get<PartsData>() const;
template Ref<PartsTypeData> DataPack::Get<PartsTypeData>() const;
template Ref<SkillData> DataPack::Get<SkillData>() const;
template Ref<SponsorData> DataPack::Get<SponsorData>() const;
template Ref<TechnologyData> DataPack::Get<TechnologyData>() const;
template Ref<TrainingData> DataPack::Get<TrainingData>() const;

// Compares things by identity and leaves out counts and options: a pack with 1 of a part equals a
// pack with 5 of the same part. Two null packs are equal, and so are two packs without a thing.
bool DataPack::Equals(const Ref<DataPack>& data1, const Ref<DataPack>& data2) {
    if (data1 == data2) return true;
    if (!data1 || !data2) return false;
    if (data1->type_ == TYPE_INTEGER && data2->type_ == TYPE_INTEGER) return data1->Get<int>() == data2->Get<int>();
    return data1->data_ == data2->data_;
}

String DataPack::GetName() const {
    // A pack whose thing is gone (a save's missing thing, a lost record) names nothing rather than failing the caller.
    if (!data_) return "";
    // The cases use the result of `Get` without a check. They rely on the thing matching the kind,
    // as `Hold` sets them together.
    switch (type_) {
        case TYPE_PARTS:
            return Get<Parts>()->GetName();
        case TYPE_CAR_DATA:
            return Get<CarData>()->GetName(0);
        case TYPE_INTEGER:
            return String::Of(Get<int>());
        case TYPE_HUMAN:
            return GetActorName(*Get<Human>());
        case TYPE_CARKIT:
            return Get<CarKit>()->GetName(true);
        case TYPE_PARTS_DATA:
            return Get<PartsData>()->name_;
        case TYPE_CAR:
            return Get<Car>()->name_;
        case TYPE_ITEM_DATA:
            return Get<ItemData>()->name_;
        case TYPE_CHARA:
            return Get<Character>()->name_;
        case TYPE_DRIVE:
            return Get<DriveData>()->name_;
        case TYPE_TECHNOLOGY:
            return Get<TechnologyData>()->name_;
        case TYPE_TRAINING:
            return Get<TrainingData>()->name_;
        case TYPE_SKILL:
            return Get<SkillData>()->name_;
        case TYPE_BODYSTYLE:
            return Get<BodyStyleData>()->name_;
        case TYPE_PARTSTYPE:
            return Get<PartsTypeData>()->name_;
        case TYPE_SPONSOR:
            return Get<SponsorData>()->name_;
        case TYPE_LIMITED_LOT:
            return Get<LimitedLotteryData>()->name_;
        default:
            return "";
    }
}

int DataPack::GetNameWidth() const {
    return type_ == TYPE_PARTS ? PARTS_NAME_WIDTH : 0;
}

// `Deserialize` reads these fields in the same order, so a change to one needs the same change in
// the other.
void DataPack::Serialize(OutputStream& os, bool referStore) const {
    WriteByte(os, type_);
    WriteInt(os, num_);
    // An empty pack ends after its kind and count. The reader stops at the same point, so writing
    // more here would shift everything that follows.
    if (type_ == TYPE_NONE) return;
    WriteOptions(os, opt_, WriteInt);
    WriteOptions(os, optL_, WriteLong);
    if (data_) {
        WriteReference(os, referStore);
    } else {
        WriteInt(os, REFERENCE_NULL);
    }
}

void DataPack::WriteReference(OutputStream& os, bool referStore) const {
    switch (type_) {
        case TYPE_PARTS:
            WritePartsReference(os, *Get<Parts>(), referStore);
            break;
        case TYPE_CAR:
            // A car in the garage is saved by its place. Any other car is written whole, as the
            // load could not find it again.
            WritePlaceOrWhole(os, app::SearchGarage(Get<Car>()), *Get<Car>());
            break;
        case TYPE_CARKIT: {
            const Ref<CarKit> kit = Get<CarKit>();
            WritePlaceOrWhole(os, referStore ? Store::GetInstance().Search(*kit) : REFERENCE_INLINE, *kit);
            break;
        }
        case TYPE_HUMAN:
            WriteInt(os, App().allHumans_.IndexOf(Get<Human>()));
            break;
        case TYPE_INTEGER:
            WriteInt(os, Get<int>());
            break;
        default:
            // The remaining kinds are records, saved by id. `FindReferredThing` uses that id as an
            // index, so a record's id has to be its position in its list.
            WriteInt(os, Cast<BaseData>(data_)->id_);
            break;
    }
}

void DataPack::Deserialize(InputStream& stream) {
    type_ = ReadByte(stream);
    num_ = ReadInt(stream);
    data_ = nullptr;
    if (type_ == TYPE_NONE) return;
    opt_ = ReadOptions(stream, ReadInt);
    optL_ = ReadOptions(stream, ReadLong);

    // One integer serves as both marker and position: the named negative values say how to go on,
    // and anything else is a place, an id or the packed integer itself.
    deserialize_ = ReadInt(stream);
    if (deserialize_ == REFERENCE_NULL) return;
    if (deserialize_ == REFERENCE_INLINE) {
        data_ = ReadWhole(stream, type_);
        return;
    }
    if (deserialize_ == REFERENCE_ON_CAR) {
        const int car = ReadInt(stream);
        const int slot = ReadInt(stream);
        // Both numbers are taken from the stream now, to leave it at the next pack, though the
        // garage may not be filled yet.
        deserializeParam_ = {car, slot};
    }
    // The list holds a reference to the pack, which keeps it alive until it is resolved.
    Unresolved().push_back(Self(this));
}

// Drops packs left by a load that never reached `EndDeserialize`, so that their old references are
// not looked up in the new game.
void DataPack::BeginDeserialize() {
    Unresolved().clear();
}

void DataPack::EndDeserialize() {
    // The list is emptied before the first lookup, so the loop runs over its own copy and a second
    // call finds nothing to do.
    for (const Ref<DataPack>& pack : std::exchange(Unresolved(), {})) {
        pack->DeserialzieFinal();
    }
}

void DataPack::DeserialzieFinal() {
    data_ = FindReferredThing();
    deserialize_ = -1;
    deserializeParam_ = nullptr;
}

// Turns the saved number back into a thing. The lists are indexed without a check, so they must be
// complete and in the order they had when the game was saved.
Ref<Object> DataPack::FindReferredThing() const {
    const AppData& game = App();
    switch (type_) {
        case TYPE_PARTS:
            if (deserialize_ == REFERENCE_ON_CAR)
                return game.garage_[deserializeParam_[0]]->parts_[deserializeParam_[1]];
            // The position leads to another pack, in the stock, which must already hold its part.
            // A part written whole fulfils this, as it is set while being read.
            return Store::GetInstance().stock_[deserialize_]->Get<Parts>();
        case TYPE_CAR:
            return game.garage_[deserialize_];
        case TYPE_CARKIT:
            return Store::GetInstance().kits_[deserialize_]->Get<CarKit>();
        case TYPE_HUMAN:
            return game.allHumans_[deserialize_];
        case TYPE_INTEGER:
            // For an integer the saved number is the value itself, so it just gets a new box.
            return Make<PackedInteger>(deserialize_);
        case TYPE_PARTS_DATA:
            return game.partsData_[deserialize_];
        case TYPE_CAR_DATA:
            return game.carData_[deserialize_];
        case TYPE_ITEM_DATA:
            return game.itemData_[deserialize_];
        case TYPE_CHARA:
            return game.characters_[deserialize_];
        case TYPE_DRIVE:
            return game.driveData_[deserialize_];
        case TYPE_TECHNOLOGY:
            return game.technologyData_[deserialize_];
        case TYPE_TRAINING:
            return game.trainingData_[deserialize_];
        case TYPE_SKILL:
            return game.skillData_[deserialize_];
        case TYPE_BODYSTYLE:
            return game.bodyStyleData_[deserialize_];
        case TYPE_PARTSTYPE:
            return game.partsTypeData_[deserialize_];
        case TYPE_SPONSOR:
            return game.sponsorData_[deserialize_];
        case TYPE_LIMITED_LOT:
            return game.limitedLotData_[deserialize_];
        default:
            return nullptr;
    }
}

namespace {
// One per thread, so an index made by one thread does not answer searches on another.
thread_local const CarrierIndex* currentCarriers = nullptr;
}  // namespace

// Takes a snapshot of the garage: parts fitted or removed while the index is alive are not
// noticed. Indexes may be nested, as each remembers the one before it and puts it back at its end,
// so they must end in reverse order and on the thread that made them.
CarrierIndex::CarrierIndex() : outer_(currentCarriers) {
    for (const Ref<Car>& car : App().garage_) {
        if (!car) continue;
        for (const Ref<Parts>& parts : car->parts_) {
            // If a part turns up on two cars, the first one in the garage is kept.
            if (parts) carriers_.try_emplace(parts.Get(), car);
        }
    }
    currentCarriers = this;
}

CarrierIndex::~CarrierIndex() {
    currentCarriers = outer_;
}

// Without an index the part is asked for its car. With one, the answer covers garage cars only,
// and a part on none of them gives null.
Ref<Car> CarrierIndex::Find(const Parts& parts) {
    if (!currentCarriers) return parts.GetEquipCar();
    const auto found = currentCarriers->carriers_.find(&parts);
    return found == currentCarriers->carriers_.end() ? nullptr : found->second;
}

}  // namespace game
