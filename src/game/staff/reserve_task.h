// ReserveTask: a result that is decided and saved before its scene plays, so that closing the game cannot lose it.
#pragma once

#include "framework/io/serializable.h"
#include "runtime/runtime.h"

namespace game {

class DataPack;

class ReserveTask : public Object {
public:
    enum class Type : int {
        /// Holds the person and the training; its argument rows are the status gains and {money earned}.
        Training = 0,
        /// Holds the person and the skill.
        SkillLvup = 1,
    };

    /// An empty task, to be read.
    ReserveTask() = default;
    /// `data`, unless null, is the first pack.
    ReserveTask(Type type, Ref<DataPack> data);

    void AddData(const Array<Ref<DataPack>>& data);
    /// Appends one row.
    void AddArgs(const Array<int>& args);
    void AddArgs(Array<int64_t> args);

    void Serialize(OutputStream& stream) const;
    void Deserialize(InputStream& stream);

    Type type_ = Type::Training;
    Array<Ref<DataPack>> data_ = Array<Ref<DataPack>>(0);
    Array<Array<int64_t>> args_ = Array<Array<int64_t>>(0);
};

}  // namespace game
