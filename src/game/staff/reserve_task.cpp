#include "game/staff/reserve_task.h"

#include "framework/base/vector.h"
#include "framework/io/stream_util.h"
#include "game/core/data_pack.h"

namespace game {

namespace {

template <class T>
Array<T> Join(const Array<T>& front, const Array<T>& back) {
    const Array<T> joined(front.Length() + back.Length());
    std::ranges::copy(back, std::ranges::copy(front, joined.begin()).out);
    return joined;
}

}  // namespace

ReserveTask::ReserveTask(Type type, Ref<DataPack> data) : type_(type) {
    if (data) AddData({std::move(data)});
}

void ReserveTask::AddData(const Array<Ref<DataPack>>& data) {
    data_ = Join(data_, data);
}

void ReserveTask::AddArgs(const Array<int>& args) {
    AddArgs(Array<int64_t>::From(args));
}

void ReserveTask::AddArgs(Array<int64_t> args) {
    args_ = Join(args_, Array<Array<int64_t>>(1, args));
}

void ReserveTask::Serialize(OutputStream& stream) const {
    StreamUtil::WriteInt(stream, static_cast<int>(type_));
    StreamUtil::WriteInt(stream, data_.Length());
    for (const Ref<DataPack>& pack : data_) {
        pack->Serialize(stream, true);
    }
    StreamUtil::WriteArray(stream, args_);
}

void ReserveTask::Deserialize(InputStream& stream) {
    type_ = static_cast<Type>(StreamUtil::ReadInt(stream));
    const Vector<Ref<DataPack>> packs;
    for (int left = StreamUtil::ReadInt(stream); left > 0; left--) {
        packs.Add(Make<DataPack>());
        packs.LastElement()->Deserialize(stream);
    }
    data_ = packs.ToArray();
    args_ = StreamUtil::ReadArray<Array<Array<int64_t>>>(stream);
}

}  // namespace game
