// GameDataRecord: one player's row of an online table, with the columns to write and those to read.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/runtime.h"

namespace quorvel {

class InputStream;
class OutputStream;

class GameDataRecord : public Object {
public:
    /// One column. Numbers and texts are held as UTF-8 text.
    struct Data {
        void Serialize(OutputStream& os) const;
        void Deserialize(InputStream& stream);

        String name_;
        Bytes value_;
        bool toset_ = false;     ///< A value to write, or one that a search returned; otherwise a column to read.
        bool acquired_ = false;  ///< A reply has filled this column to read.
    };

    /// With `insert` the row is made if need be; without, only an existing row changes. `list` is as for `AddList`.
    GameDataRecord() = default;
    GameDataRecord(int friendId, int number, bool insert);
    GameDataRecord(int friendId, int number, const String& list, bool insert);

    /// A row of the player's own. These throw before the first login.
    GameDataRecord(int number, bool insert);
    GameDataRecord(int number, const String& list, bool insert);

    /// "v0, rank=3" reads one column and writes another.
    void AddList(const String& list);

    /// A column to read.
    void Add(const String& name);

    /// A value to write.
    void Add(const String& name, const Bytes& data);
    void Add(const String& name, const String& value);
    void Add(const String& name, int64_t value);

    /// Fills a column that was asked for; others are ignored.
    void Acquire(const String& name, const Bytes& data);

    bool Contains(const String& name) const { return Find(name) != nullptr; }

    /// What was read wins over what was set. A missing column gives null, or the type's lowest value.
    Bytes GetData(const String& name) const;
    int GetInteger(const String& name) const;
    int64_t GetValue(const String& name) const;
    String GetString(const String& name) const;

    /// Each stores the column's value, or `def` when it answers false.
    bool TryGetData(const String& name, Bytes& to, const Bytes& def) const;
    bool TryGetInteger(const String& name, int& to, int def) const;
    bool TryGetValue(const String& name, int64_t& to, int64_t def) const;
    bool TryGetString(const String& name, String& to, const String& def) const;

    int GetUserId() const { return userId_; }
    int GetFriendId() const { return friendId_; }
    int GetNumber() const { return number_; }
    bool Exist() const { return exist_; }
    Array<String> GetNames() const;

    /// Only the values to write, or only the columns to read. Another table's columns are never written.
    Ref<GameDataRecord> Copy(bool to_set) const;
    Ref<GameDataRecord> Copy() const;
    Ref<GameDataRecord> Clone() const { return Copy(); }

    String ToString() const override;

    /// The row as a request carries it.
    void Pack(OutputStream& os) const;

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    int userId_ = -1;
    int friendId_ = -1;
    int number_ = 0;  ///< 0 is a player's main row.
    std::vector<Data> dataSet_;
    bool exist_ = true;  ///< The server returned the row.
    bool isInsert_ = true;

private:
    const Data* Find(const String& name) const;
    Data* FindEntry(const String& name, bool toset);
};

}  // namespace quorvel
