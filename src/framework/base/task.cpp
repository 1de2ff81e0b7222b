/*
 * Saves and restores a task with everything that hangs from it, and measures how far a task has
 * got within its phases. Serialize and Deserialize walk the same fields in the same order with no
 * field names between them, so a change to one needs its match in the other. Writing recurses
 * through Next and the children. The frame checker is not saved; Init takes its state from the
 * task's Frame, and each phase declared afterwards uses up some of those frames.
 */
#include "framework/base/task.h"

#include "framework/base/reflection_util.h"
#include "framework/io/stream_util.h"
#include "framework/io/stream_util_geometry.h"
#include "framework/text/text_table.h"

namespace quorvel {
namespace {

void WriteOption(OutputStream& os, const Ref<Object>& option) {
    const Ref<ISerializable> serializable = As<ISerializable>(option);
    // An option that is null or not an ISerializable is stored as a lone false, so it comes back
    // as null.
    StreamUtil::WriteBoolean(os, serializable != nullptr);
    if (!serializable) return;

    const Object& object = *option;
    // The concrete type's name goes out as its TextTable number, since the reader must create the
    // object before it can fill it.
    StreamUtil::WriteInt(os, TextTable::Regist(ReflectionUtil::GetType(typeid(object)).FullName()));
    StreamUtil::WriteObject(os, serializable);
}

Ref<Object> ReadOption(InputStream& stream) {
    if (!StreamUtil::ReadBoolean(stream)) return nullptr;

    const String typeName = TextTable::Get(StreamUtil::ReadInt(stream));
    // This second flag precedes the object's own data and must be consumed before Deserialize
    // reads on.
    if (!StreamUtil::ReadBoolean(stream)) return nullptr;

    const Ref<Object> option = ReflectionUtil::GetType(typeName).CreateInstance();
    Cast<ISerializable>(option)->Deserialize(stream);
    return option;
}

Ref<Task> ReadTask(InputStream& stream) {
    const Ref<Task> task = Make<Task>();
    task->Deserialize(stream);
    return task;
}

}  // namespace

void TaskFrameChecker::Init(const Task& task) {
    task_ = &task;
    frame_ = task.Frame;
    Length = 0;
}

// End runs first and so takes the phase's frames even when the answer is false. At task frame 12,
// Check(10) sees Frame 12 and leaves 2; Check(20) then sees Frame 2 and holds.
bool TaskFrameChecker::Check(int length) {
    return End(length) && (length == 0 || Frame < length);
}

bool TaskFrameChecker::End(int length) {
    Frame = frame_;
    frame_ -= length;
    Length += length;
    // A negative Frame means that the phase has not begun.
    return length == 0 ? Frame == 0 : Frame >= 0;
}

bool TaskFrameChecker::IsFinished() const {
    if (task_ == nullptr) ThrowNullReference();
    // Reads the task's current Frame, not the copy taken by Init.
    return task_->Frame >= Length;
}

void Task::PaintInfo::Reset() {
    Pos = PointF();
    SetSeb(UNSET, UNSET);
    Dir = UNSET;
    State = UNSET;
}

void Task::PaintInfo::SetSeb(int seb, int frame) {
    Seb = seb;
    Frame = frame;
}

Task::PaintInfo& Task::PaintInfo::SetArgs(Array<int> args) {
    Args = std::move(args);
    return *this;
}

Task::PaintInfo& Task::PaintInfo::SetRender(RenderDelegate render) {
    Render = std::move(render);
    return *this;
}

void Task::PaintInfo::Serialize(OutputStream& os) {
    StreamUtil::WritePointF(os, Pos);
    StreamUtil::WriteInt(os, Seb);
    StreamUtil::WriteInt(os, Frame);
    StreamUtil::WriteInt(os, Dir);
    StreamUtil::WriteInt(os, State);
    StreamUtil::WriteArray(os, Args);
    StreamUtil::WriteBoolean(os, AutoReset);
}

void Task::PaintInfo::Deserialize(InputStream& stream) {
    Pos = StreamUtil::ReadPointF(stream);
    Seb = StreamUtil::ReadInt(stream);
    Frame = StreamUtil::ReadInt(stream);
    Dir = StreamUtil::ReadInt(stream);
    State = StreamUtil::ReadInt(stream);
    Args = StreamUtil::ReadArray<Array<int>>(stream);
    AutoReset = StreamUtil::ReadBoolean(stream);
}

Task::Task(quorvel::Id id, const Array<int>& i, const Array<int64_t>& l, Array<float> f, Array<String> s,
           Ref<Object> opt)
    : Id(std::move(id)),
      I(i ? i.Clone() : nullptr),
      L(l ? l.Clone() : nullptr),
      F(std::move(f)),
      S(std::move(s)),
      Opt(std::move(opt)) {}

String Task::ToString() const {
    return Concat("[", Id.ToString(), ",Frame=", Frame, "] ");
}

void Task::Serialize(OutputStream& os) {
    StreamUtil::WriteObject(os, Id);
    StreamUtil::WriteInt(os, Frame);
    StreamUtil::WriteInt(os, Count);
    StreamUtil::WriteArray(os, I);
    StreamUtil::WriteArray(os, L);
    StreamUtil::WriteArray(os, F);
    StreamUtil::WriteArray(os, S);
    WriteOption(os, Opt);
    StreamUtil::WriteObject(os, Next);

    StreamUtil::WriteInt(os, Childs.Size());
    for (const Ref<Task>& child : Childs) {
        // Children are written without a presence flag, as ReadTask expects, so none may be null.
        child->Serialize(os);
    }
    StreamUtil::WriteObject(os, Paint);
}

void Task::Deserialize(InputStream& stream) {
    Id = StreamUtil::ReadObject<quorvel::Id>(stream);
    Frame = StreamUtil::ReadInt(stream);
    Count = StreamUtil::ReadInt(stream);
    I = StreamUtil::ReadArray<Array<int>>(stream);
    L = StreamUtil::ReadArray<Array<int64_t>>(stream);
    F = StreamUtil::ReadArray<Array<float>>(stream);
    S = StreamUtil::ReadArray<Array<String>>(stream);
    Opt = ReadOption(stream);
    Next = StreamUtil::ReadObject<Task>(stream);

    // Reading appends, so children the task already had would otherwise stay in front of the
    // restored ones.
    Childs.Clear();
    const int childCount = StreamUtil::ReadInt(stream);
    for (int i = 0; i < childCount; i++) {
        Childs.Add(ReadTask(stream));
    }
    Paint = StreamUtil::ReadObject<PaintInfo>(stream);
}

}  // namespace quorvel
