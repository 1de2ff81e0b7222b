// History: the dated log of the team's milestones.
#pragma once

#include "framework/base/vector.h"
#include "framework/io/serializable.h"

namespace game {

class Car;
class CarRecord;
class Character;
class ChipModel;
class EntryData;
class Group;
class ItemData;
class LicenseData;
class Owner;
class SponsorData;

/// Nothing is kept before the founding record, and but for hires and lay-offs only the first time for each subject.
class History : public Object {
public:
    enum class RecordType : int {
        Rank = 0,
        Moving = 1,
        Employ = 2,
        LayOff = 3,
        MakeCar = 4,
        Build = 5,
        Entry = 6,
        Victory = 7,
        Destroy = 8,
        Sponsor = 9,
        License = 10,
        Research = 11,
        Start = 12,
        Friend = 13,
        End = 14,
    };

    class Record : public Object {
    public:
        /// An empty record, to be read.
        Record() = default;
        /// Dated now; with a `car`, it keeps a snapshot of car and `driver` (may be null).
        Record(RecordType type, Array<int> args);
        Record(RecordType type, const Ref<Car>& car, const Ref<Character>& driver, Array<int> args);

        void Serialize(OutputStream& stream) const;
        void Deserialize(InputStream& stream);

        RecordType type_ = RecordType::Rank;
        Ref<CarRecord> car_;
        /// The subject comes first.
        Array<int> args_ = Array<int>(0);
        /// A friend's team name; else null.
        String str_;
        int64_t date_ = 0;
    };

    /// The second argument of an `Entry` record is the team's place from 0, or one of these.
    static constexpr int RESULT_PENDING = -1;
    static constexpr int RESULT_RETIRED = -2;

    History();

    /// Forgets everything.
    void Init();

    Vector<Ref<Record>> GetRecords(RecordType type) const;
    /// The first record whose arguments begin with `args`, or null.
    Ref<Record> GetRecord(RecordType type, const Array<int>& args) const;
    bool Contains(RecordType type, const Array<int>& args) const;
    /// They return the record even while `stop_` keeps it out.
    Ref<Record> AddRecord(RecordType type, Array<int> args);
    Ref<Record> AddRecord(RecordType type, const Ref<Car>& car, const Ref<Character>& driver, Array<int> args);
    Ref<Record> AddRecord(Ref<Record> record);

    // The milestones

    void Start(const Owner& owner);
    void RankUp(int rank);
    void Moving(int level);
    void Employ(const Character& chara, const Group& group);
    void Layoff(const Character& chara, const Group& group);
    void MakeCar(const Car& car, const Group& group);
    void Build(const ChipModel& model);
    void Entry(const EntryData& race);
    void Victory(const EntryData& race, const Ref<Car>& car, const Ref<Character>& driver);
    void Destroy(const EntryData& race, const Ref<Car>& car, const Ref<Character>& driver);
    void Sponsor(const SponsorData& sponsor);
    void License(const LicenseData& license, const Ref<Car>& car, const Ref<Character>& driver);
    void Research(const ItemData& item, const Group& group);
    /// `owner` may be null.
    void Friend(int friendId, const String& name, const Ref<Owner>& owner);

    void Serialize(OutputStream& stream) const;
    void Deserialize(InputStream& stream);

    /// Set while the base is rebuilt, which is no milestone; not saved.
    bool stop_ = false;
    /// One list for each type, oldest first.
    Array<Vector<Ref<Record>>> records_;
};

}  // namespace game
