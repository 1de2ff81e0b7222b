// One step of a frame-driven scripted sequence, and the helper that splits its life into phases.
#pragma once

#include <functional>

#include "framework/app/id.h"
#include "framework/base/point.h"
#include "framework/base/vector.h"
#include "framework/io/serializable.h"

namespace quorvel {

class Graphics;
class Task;

/// Lets a task's work declare consecutive phases: after `Check(10)`, `Check(20)` holds in the task's frames 10 to 29.
class TaskFrameChecker {
public:
    /// Starts again from the first phase. The task must outlive the checks that follow.
    void Init(const Task& task);

    /// Declares the next phase and tells whether the task is in it. A phase of length 0 is met at its very frame.
    bool Check(int length);
    /// Like `Check`, but it also holds after the phase.
    bool End(int length);
    /// Whether every phase declared so far is past.
    bool IsFinished() const;

    operator int() const { return Frame; }

    /// The frame within the phase declared last.
    int Frame = 0;
    /// Of all phases declared so far.
    int Length = 0;

private:
    const Task* task_ = nullptr;
    int frame_ = 0;  ///< The task's frames that no phase has taken yet.
};

/// It lives until its own work has ended and all its child chains have run out.
class Task : public Object, public ISerializable {
public:
    /// What a task wants to have drawn.
    class PaintInfo : public Object, public ISerializable {
    public:
        using RenderDelegate = std::function<void(Graphics& g, float x, float y, float h, int sebId, int frame)>;
        static constexpr int UNSET = -1;

        explicit PaintInfo(bool autoReset = false) : AutoReset(autoReset) {}

        /// Leaves `Args`, `AutoReset` and `Render` as they are.
        void Reset();
        void SetSeb(int seb, int frame);
        PaintInfo& SetArgs(Array<int> args);
        PaintInfo& SetRender(RenderDelegate render);

        void Serialize(OutputStream& os) override;
        void Deserialize(InputStream& stream) override;

        PointF Pos;
        int Seb = UNSET;
        int Frame = UNSET;
        int Dir = UNSET;
        int State = UNSET;
        Array<int> Args;
        /// Whether `Reset` is called before every run of the task.
        bool AutoReset;
        /// Not saved.
        RenderDelegate Render;
    };

    /// A task without work of its own.
    Task() = default;
    /// The int and long parameters are copied, the others shared.
    Task(quorvel::Id id, const Array<int>& i, const Array<int64_t>& l = nullptr, Array<float> f = nullptr,
         Array<String> s = nullptr, Ref<Object> opt = nullptr);

    /// The int parameters.
    int& operator[](int index) const { return I[index]; }
    int Length() const { return I.Length(); }

    bool HasWork() const { return Id != quorvel::Id::NONE; }
    TaskFrameChecker& FrameChecker() { return frameChecker_; }

    String ToString() const override;
    /// The rest of the chain and the children go with the task.
    void Serialize(OutputStream& os) override;
    void Deserialize(InputStream& stream) override;

    /// What the task does; the empty id once its own work has ended.
    quorvel::Id Id;
    /// Two counters of the task's runs: the first run sees 0.
    int Frame = -1;
    int Count = -1;

    Array<int> I;
    Array<int64_t> L;
    Array<float> F;
    Array<String> S;
    /// Saved only when it is an `ISerializable`, whose type must then be known to reflection.
    Ref<Object> Opt;

    Ref<Task> Next;
    /// The heads of the chains that run alongside this task.
    Vector<Ref<Task>> Childs;
    Ref<PaintInfo> Paint;

private:
    TaskFrameChecker frameChecker_;
};

}  // namespace quorvel
