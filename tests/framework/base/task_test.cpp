// The task tree.
#include <gtest/gtest.h>

#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/reflection_util.h"
#include "framework/base/task_controller.h"

namespace quorvel {
namespace {

/// A task named by a letter that works for `runs` runs.
Ref<Task> MakeTask(char name, int runs) {
    Id id;
    id.Value = name;
    // The run count travels as the task's first argument, which Work reads back as `task[0]`.
    return Make<Task>(id, Array<int>{runs});
}

class TaskTest : public testing::Test {
protected:
    /// The name and frame of every run of one update.
    std::string Update() {
        trace_.clear();
        controller_.Update();
        return trace_;
    }

    void Work(Task& task, bool& finish) {
        trace_ += static_cast<char>(task.Id.Value) + std::to_string(task.Frame);
        // Frames count from 0, so a task of 2 runs finishes in frame 1, as 1 + 1 >= 2.
        finish = task.Frame + 1 >= task[0];
        if (onRun_) onRun_(task);
    }

    void AddChildChain(std::initializer_list<Ref<Task>> chain) {
        // Each call opens a chain of its own below the last added task or, inside a run, below the
        // running one.
        controller_.BeginChilds();
        for (const Ref<Task>& task : chain) {
            controller_.Add(task);
        }
        controller_.EndChilds();
    }

    TaskController controller_{[this](TaskController&, Task& task, bool& finish) {
        Work(task, finish);
        return true;
    }};
    std::function<void(Task&)> onRun_;
    std::string trace_;
};

TEST_F(TaskTest, AFinishedTaskHandsOverInTheSameUpdate) {
    controller_.Add(MakeTask('A', 2));
    controller_.Add(MakeTask('B', 2));
    // Applies to the next Add, which puts Z at the head of the chain; C, added after an update,
    // goes to the end again.
    controller_.BeginInsert();
    controller_.Add(MakeTask('Z', 1));
    EXPECT_EQ(Update(), "Z0A0");

    controller_.Add(MakeTask('C', 1));
    EXPECT_EQ(controller_.GetTotal(), 3);
    EXPECT_EQ(Update(), "A1B0");
    EXPECT_EQ(Update(), "B1C0");
    EXPECT_TRUE(controller_.Empty());
}

TEST_F(TaskTest, ChildChainsRunFirstAndHoldTheirParentBack) {
    controller_.Add(MakeTask('A', 1));
    AddChildChain({MakeTask('x', 1), MakeTask('y', 2)});
    AddChildChain({MakeTask('z', 3)});
    controller_.Add(MakeTask('y', 1));
    EXPECT_EQ(controller_.SearchAll('y').Length(), 2);
    // The search goes down into A's children before it reaches A's successor, so it meets the `y`
    // of two runs first.
    EXPECT_EQ((*controller_.Search('y'))[0], 2);

    // A finishes here at once but is not replaced until both child chains are empty: z's third run
    // ends them, and only then does the second `y` start.
    EXPECT_EQ(Update(), "x0y0z0A0");
    EXPECT_EQ(Update(), "y1z1");
    EXPECT_EQ(Update(), "z2y0");
}

TEST_F(TaskTest, WhatARunningTaskAddsFollowsItAndItsFirstChildrenStartAtOnce) {
    controller_.Add(MakeTask('A', 2));
    controller_.Add(MakeTask('C', 1));
    onRun_ = [this](Task& task) {
        // The hook is called for x, B and C as well, and for A again in frame 1, so it must pick
        // the one run that adds.
        if (task.Id != 'A' || task.Frame != 0) return;
        AddChildChain({MakeTask('x', 1)});
        controller_.Add(MakeTask('B', 1));
    };
    // B goes in behind A and before the waiting C, and A gets its second run in this same update,
    // once x has run.
    EXPECT_EQ(Update(), "A0x0A1B0C0");
}

TEST_F(TaskTest, ATaskThatRemovesItselfStillSeesItsFirstChildrenStartAtOnce) {
    controller_.Add(MakeTask('R', 5));
    onRun_ = [this](Task& task) {
        if (task.Id != 'R') return;
        AddChildChain({MakeTask('x', 1)});
        controller_.Remove(task);
    };
    EXPECT_EQ(Update(), "R0x0");
    EXPECT_TRUE(controller_.Empty());
}

TEST(TaskFrameChecker, SplitsFramesIntoPhases) {
    Task task;
    TaskFrameChecker& phases = task.FrameChecker();
    for (task.Frame = 0; task.Frame < 20; task.Frame++) {
        // Each phase call uses up its length from the frame given here, so Init must come first
        // and the calls in order: at frame 12, Check(10) leaves 2, which is past Check(0) and
        // within End(5).
        phases.Init(task);
        EXPECT_EQ(phases.Check(10), task.Frame < 10);
        EXPECT_EQ(phases.Check(0), task.Frame == 10);
        EXPECT_EQ(phases.End(5), task.Frame >= 10);
        EXPECT_EQ(phases.Frame, task.Frame - 10);
        EXPECT_EQ(phases.IsFinished(), task.Frame >= 15);
    }
}

TEST_F(TaskTest, ARestoredTreeGoesOnWhereItWasSaved) {
    ReflectionUtil::RegisterAssembly("tasks").Add("tasks.Task", typeid(Task)).DefaultConstructor<Task>();
    const Ref<Task> first = controller_.Add(MakeTask('A', 2));
    first->Opt = MakeTask('o', 7);
    first->S = {"text", nullptr};
    first->Paint = Make<Task::PaintInfo>(false);
    first->Paint->SetSeb(4, 5);
    AddChildChain({MakeTask('x', 2)});
    controller_.Add(MakeTask('B', 1));
    EXPECT_EQ(Update(), "x0A0");

    ByteArrayOutputStream out;
    controller_.Serialize(out);
    controller_.Clear();
    ByteArrayInputStream in(out.ToByteArray());
    controller_.Deserialize(in);

    EXPECT_TRUE(controller_.First()->S.SameElements(first->S));
    EXPECT_EQ(Cast<Task>(controller_.First()->Opt)->I[0], 7);
    EXPECT_EQ(controller_.First()->Paint->Frame, 5);
    EXPECT_EQ(Update(), "x1A1B0");
}

TEST_F(TaskTest, ATaskAddedAfterARestoreJoinsTheRestoredChain) {
    controller_.Add(MakeTask('A', 1));
    controller_.Add(MakeTask('B', 1));
    ByteArrayOutputStream out;
    controller_.Serialize(out);
    ByteArrayInputStream in(out.ToByteArray());
    // Replaces the two tasks still held instead of adding to them, so C makes three and not five.
    controller_.Deserialize(in);
    controller_.Add(MakeTask('C', 1));
    EXPECT_EQ(controller_.GetTotal(), 3);
    EXPECT_EQ(Update(), "A0B0C0");
}

}  // namespace
}  // namespace quorvel
