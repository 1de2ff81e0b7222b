// DataPack: a typed reference to any game thing, the common currency of rewards, stock, goods and work targets.
#pragma once

#include <type_traits>
#include <unordered_map>

#include "framework/io/serializable.h"
#include "game/core/name.h"
#include "runtime/runtime.h"

namespace game {

class BodyStyleData;
class Car;
class CarData;
class CarKit;
class Character;
class DriveData;
class Human;
class ItemData;
class LimitedLotteryData;
class Parts;
class PartsData;
class PartsTypeData;
class SkillData;
class SponsorData;
class TechnologyData;
class TrainingData;

/// A catalogue record, a live instance or an integer, with a count and options whose meaning is the maker's.
/// `Make<DataPack>(item)->SetOption(3)` builds one; `pack->Get<ItemData>()` reads it.
class DataPack : public Object, public IName {
public:
    static constexpr int TYPE_NONE = -1;
    static constexpr int TYPE_PARTS_DATA = 0;
    static constexpr int TYPE_PARTS = 1;
    static constexpr int TYPE_CAR_DATA = 2;
    static constexpr int TYPE_CAR = 3;
    static constexpr int TYPE_ITEM_DATA = 4;
    static constexpr int TYPE_CHARA = 5;
    static constexpr int TYPE_INTEGER = 6;
    static constexpr int TYPE_HUMAN = 8;
    static constexpr int TYPE_CARKIT = 9;
    static constexpr int TYPE_DRIVE = 10;
    static constexpr int TYPE_TECHNOLOGY = 11;
    static constexpr int TYPE_TRAINING = 12;
    static constexpr int TYPE_SKILL = 13;
    static constexpr int TYPE_BODYSTYLE = 14;
    static constexpr int TYPE_PARTSTYPE = 15;
    static constexpr int TYPE_SPONSOR = 16;
    static constexpr int TYPE_LIMITED_LOT = 17;

    DataPack() = default;
    /// The copy holds the same thing, and options of its own.
    DataPack(const DataPack& data);
    explicit DataPack(int value) { Init(value); }
    /// For every class that `Init` takes.
    template <class T>
    explicit DataPack(const Ref<T>& data) {
        Init(data);
    }

    /// Sets kind, thing and count, and leaves the options. The count is 1, but for the last five, which leave it.
    void Init();
    void Init(const DataPack& data);
    void Init(int value);
    void Init(const Ref<PartsData>& data);
    void Init(const Ref<Parts>& data);
    void Init(const Ref<CarData>& data);
    void Init(const Ref<Car>& data);
    void Init(const Ref<ItemData>& data);
    void Init(const Ref<Character>& data);
    void Init(const Ref<Human>& data);
    void Init(const Ref<CarKit>& data);
    void Init(const Ref<DriveData>& data);
    void Init(const Ref<TechnologyData>& data);
    void Init(const Ref<TrainingData>& data);
    void Init(const Ref<SkillData>& data);
    void Init(const Ref<BodyStyleData>& data);
    void Init(const Ref<PartsTypeData>& data);
    void Init(const Ref<SponsorData>& data);
    void Init(const Ref<LimitedLotteryData>& data);

    /// The setters return the pack, so that calls chain. An array is shared, not copied.
    Ref<DataPack> SetOption(int a);
    Ref<DataPack> SetOption(int a, int b);
    Ref<DataPack> SetOption(Array<int> options);
    Ref<DataPack> SetOptionLong(int64_t a);
    Ref<DataPack> SetOptionLong(int64_t a, int64_t b);
    Ref<DataPack> SetOptionLong(Array<int64_t> options);
    Ref<DataPack> SetNum(int num);

    template <class T>
    using Result = std::conditional_t<std::is_same_v<T, int>, int, Ref<T>>;

    /// The thing as a `T`; null (0 for `int`) when it is something else. A car or kit also gives its `CarData` and
    /// `BodyStyleData`, a part its `PartsData` and `PartsTypeData`, and a model its style or type.
    template <class T>
    Result<T> Get() const;

    /// Whether the thing is this very object.
    bool Holds(const Object& thing) const { return data_ == &thing; }
    /// Whether both are one pack, or hold the same object.
    static bool Equals(const Ref<DataPack>& data1, const Ref<DataPack>& data2);

    String GetName() const override;
    int GetNameWidth() const override;

    /// A live instance is written as its place in the garage, among the actors or, with `referStore`, in the
    /// warehouse; one that has no place is written whole.
    void Serialize(OutputStream& os, bool referStore) const;
    /// The thing stays null until `EndDeserialize`, unless it was written whole. The pack must be made by `Make`.
    void Deserialize(InputStream& stream);
    /// Bracket the load of a game: the end finds the things, once all their homes are in place. The packs that wait
    /// meanwhile are queued in `dataPackList_`, which the source file keeps in place of a static field.
    static void BeginDeserialize();
    static void EndDeserialize();

    int type_ = TYPE_NONE;
    /// Null in an empty pack, and for a thing that was not found at load.
    Ref<Object> data_;
    int num_ = 0;
    Array<int> opt_;
    Array<int64_t> optL_;

private:
    void Hold(int type, Ref<Object> data, int num);
    void WriteReference(OutputStream& os, bool referStore) const;
    void DeserialzieFinal();
    Ref<Object> FindReferredThing() const;

    /// The reference that was read, until it is resolved.
    int deserialize_ = -1;
    /// For a part on a car: the garage index and the slot.
    Array<int> deserializeParam_;
};

/// While one lives on its thread, a pack that refers to a part finds the part's car from a single pass over the
/// garage, which must not change meanwhile: a save writes hundreds of parts at once.
class CarrierIndex {
public:
    CarrierIndex();
    ~CarrierIndex();
    CarrierIndex(const CarrierIndex&) = delete;
    CarrierIndex& operator=(const CarrierIndex&) = delete;

    /// The first car of the garage that carries the part, or null; as `Parts::GetEquipCar` finds it.
    static Ref<Car> Find(const Parts& parts);

private:
    std::unordered_map<const Parts*, Ref<Car>> carriers_;
    const CarrierIndex* outer_;
};

}  // namespace game
