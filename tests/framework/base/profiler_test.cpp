// The profiler's table, on the virtual clock.
#include "framework/base/profiler.h"

#include <gmock/gmock.h>

#include "runtime/clock.h"

namespace quorvel::Profiler {
namespace {

using testing::ElementsAre;

// Runs the profiler on a virtual clock that starts at 0, so the measured times are exact. The
// profiler's state is shared by the whole process, so the destructor leaves it disabled, hidden
// and in Normal mode, and puts the real clock back for the tests that follow.
class ProfilerTest : public testing::Test {
protected:
    ProfilerTest() { Clock::UseVirtual(0); }
    ~ProfilerTest() override {
        SetEnabled(false);
        SetVisible(false);
        SetMode(Modes::Normal);
        Clock::UseReal();
    }

    /// In every frame A works for 1 ms and calls B, which takes 1 ms, twice. Rare is called once in all.
    static std::vector<String> Measure(Modes mode) {
        SetMode(mode);
        for (int frame = 0; frame < 4; frame++) {
            const Controller a = BeginSample("A");
            Clock::Advance(1);
            Work("B", 1);
            Work("B", 1);
            if (frame == 0) Work("Rare", 0);
            {
                // Keeps the 50 ms of Overlay out of A, whose expected time stays at 3 ms, and out
                // of the table.
                const Suspension unmeasured;
                Work("Overlay", 50);
            }
            FrameUpdate();
        }
        // The rows are read after this call, once four frames have been closed by FrameUpdate.
        SecondUpdate();

        std::vector<String> lines;
        for (const Row& row : Logs()) {
            lines.push_back(row.label + row.timeWithUnit);
        }
        return lines;
    }

    static void Work(const char* name, int millis) {
        const Controller sample = BeginSample(name);
        Clock::Advance(millis);
    }
};

TEST_F(ProfilerTest, AveragesEachModesTimesPerFrame) {
    EXPECT_THAT(Measure(Modes::Normal), testing::IsEmpty());
    SetEnabled(true);
    // A holds its own 1 ms and two calls of B: 12 ms over 4 frames gives 3. Unit leaves the time
    // of B out of A, and Flat also drops the indentation.
    EXPECT_THAT(Measure(Modes::Normal), ElementsAre("A (1)  3.00 ms ", "\u3000B (2)  2.00 ms "));
    EXPECT_THAT(Measure(Modes::Unit), ElementsAre("A (1)  1.00 ms ", "\u3000B (2)  2.00 ms "));
    EXPECT_THAT(Measure(Modes::Flat), ElementsAre("A (1)  1.00 ms ", "B (2)  2.00 ms "));
    EXPECT_EQ(GetSampleTime("B"), 2.0);
}

TEST_F(ProfilerTest, AFlatSampleInsideItselfPausesUntilTheInnerOneEnds) {
    SetEnabled(true);
    SetMode(Modes::Flat);
    {
        const Controller outer = BeginSample("A");
        Clock::Advance(1);
        Work("A", 1);
        Clock::Advance(1);
    }
    FrameUpdate();
    SecondUpdate();
    ASSERT_EQ(Logs().size(), 1u);
    EXPECT_EQ(Logs()[0].label + Logs()[0].timeWithUnit, "A (2)  2.00 ms ");
}

TEST_F(ProfilerTest, ThePatternRunsAndPausesEachModeAndThenHides) {
    // Two calls for each mode, one to run it and one to pause it with its rows still shown, make
    // six. The seventh hides the table.
    for (const Modes mode : {Modes::Normal, Modes::Unit, Modes::Flat}) {
        ChangePattern();
        EXPECT_TRUE(Visible() && Enabled() && Mode() == mode);
        Measure(mode);
        ChangePattern();
        EXPECT_TRUE(Visible() && !Enabled() && !Logs().empty());
    }
    ChangePattern();
    EXPECT_FALSE(Visible());
}

}  // namespace
}  // namespace quorvel::Profiler
