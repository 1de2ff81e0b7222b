/*
 * Checks the small values and helpers of the application layer against worked examples: key
 * history, text parsing, ids, the splash, snapshots of static fields and touch records. The key
 * tests write the keypad's work fields directly and call DecideKeyState once per simulated step,
 * since the checks answer from what that call recorded. The splash test runs on a virtual clock
 * and changes process-wide settings, which it puts back when it ends. The pool of touch options is
 * shared too, so its test releases the pool before relying on the order in which options come out.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "framework/app/application.h"
#include "framework/app/application_manager.h"
#include "framework/app/bundle.h"
#include "framework/app/canvas.h"
#include "framework/app/common_control.h"
#include "framework/app/keypad.h"
#include "framework/app/motion_event.h"
#include "framework/app/splash_screen.h"
#include "framework/app/touch_event.h"
#include "framework/app/touch_value.h"
#include "framework/base/byte_array_input_stream.h"
#include "framework/base/byte_array_output_stream.h"
#include "framework/base/reflection_util.h"
#include "framework/base/vector.h"
#include "host/frame_loop.h"
#include "host/screen.h"
#include "runtime/clock.h"
#include "support/gl_test.h"

namespace quorvel {

/// Reads the splash's fade, which is its own.
struct SplashFade {
    static int At(int64_t elapsed) { return SplashScreen::GetOpacity(elapsed); }
};

namespace {

using testing::ElementsAre;

constexpr int KEY = Canvas::KEY_UP;

/// One step for each letter: "k" holds the key, "o" another, "b" both, "." none. Marks where `check` holds.
std::string Trace(const std::string& steps, const std::function<bool(Keypad&)>& check) {
    Keypad keypad;
    std::string marks;
    for (const char step : steps) {
        keypad.keyStateWork_ =
            (step == 'k' || step == 'b' ? KEY : 0) | (step == 'o' || step == 'b' ? Canvas::KEY_LEFT : 0);
        keypad.DecideKeyState();
        marks += check(keypad) ? 'x' : '.';
    }
    return marks;
}

TEST(Keypad, RepeatsAndDoublePressesFollowTheRecentSteps) {
    const auto repeat = [](Keypad& keypad) { return keypad.CheckKeyRepeat(KEY, 3); };
    // A press answers at once, then the repeat waits three steps: held from step 1, the key marks
    // steps 1, 4 and 5. After the gap, step 7 is a fresh press.
    EXPECT_EQ(Trace("kkkkk.k", repeat), "x..xx.x");
    // Another key restarts the wait, and so does its release: KEY_LEFT goes down at step 2 and up
    // at step 3, so the next mark is step 3 + 3 = 6.
    EXPECT_EQ(Trace("kbkkkkk", repeat), "x....xx");
    // Idle steps beforehand leave the marks unchanged, so the answer must not depend on how many
    // steps the keypad has already recorded.
    EXPECT_EQ(Trace(std::string(58, '.') + "kkkkk", repeat).substr(58), "x..xx");

    const auto twice = [](Keypad& keypad) { return keypad.CheckKeyDouble(KEY, 2); };
    // Presses fall on steps 1, 3, 6 and 10. One or two idle steps between presses make a pair,
    // three do not, and the press at step 3 ends one pair and begins the next.
    EXPECT_EQ(Trace("k.k..k...k", twice), "..x..x....");
    // The gap is two steps again, but another key within it breaks the pair.
    EXPECT_EQ(Trace("ko.k", twice), "....");
}

TEST(Keypad, AClickBetweenStepsPulsesOnceAndSoftKeysLetGoByThemselves) {
    Keypad keypad;
    keypad.keyEventState_ = KEY | Canvas::KEY_DOWN;
    keypad.keyPulseInvalid_ = Canvas::KEY_DOWN;
    keypad.keyStateWork_ = Canvas::KEY_SOFT1;
    keypad.keyBackWork_ = true;
    keypad.DecideKeyState();
    EXPECT_EQ(keypad.GetKeyState(), KEY | Canvas::KEY_DOWN | Canvas::KEY_SOFT1);
    EXPECT_FALSE(keypad.CheckKeyPulse(Canvas::KEY_DOWN));
    // Asking consumes the pulse, so only the first question about a key is answered yes.
    for (const int key : {KEY, Canvas::KEY_BACK}) {
        EXPECT_TRUE(keypad.CheckKeyPulse(key));
        EXPECT_FALSE(keypad.CheckKeyPulse(key));
    }
    // The test does not clear keyStateWork_: the soft key leaves the state through this second
    // call itself.
    keypad.DecideKeyState();
    EXPECT_EQ(keypad.GetKeyState(), 0);
}

TEST(Bundle, ReadsPairsAndToleratesAnUnfinishedText) {
    // The later a replaces the value 1 by 2 without adding a key, backslashed quotes become part
    // of the text, and a word without an equals sign gives no key.
    const Bundle bundle(R"(a=1, b="x y" c=\"q\" a=2 last)");
    EXPECT_THAT(bundle.Keys(), ElementsAre("a", "b", "c"));
    EXPECT_EQ(bundle.GetInt("a"), 2);
    EXPECT_EQ(bundle.GetString("b"), "x y");
    EXPECT_EQ(bundle.GetString("c"), "\"q\"");
    EXPECT_EQ(bundle.GetLong("b", 5), 5);
    EXPECT_THROW(bundle.GetInt("last"), Exception);
    EXPECT_TRUE(Bundle("").IsEmpty());
    EXPECT_TRUE(Bundle("key=").IsEmpty());
    // A quote met before the token has a character opens it again, so that "" ends nothing.
    EXPECT_EQ(Bundle(R"(k="" "v w" j=1)").GetString("k"), "v w");
}

TEST(LaunchArguments, SplitAtSpacesOutsideQuotes) {
    // The wide space between b and c splits like a plain one, a quote opens a new argument even
    // straight after c, and an empty pair of quotes still yields an empty argument.
    EXPECT_THAT(IApplication::SplitArguments("a  b　c\"d e\" \"\" f"), ElementsAre("a", "b", "c", "d e", "", "f"));
}

TEST(Id, KeepsItsNameThroughAStream) {
    ByteArrayOutputStream out;
    CommonControl::EVT_EXIT().Serialize(out);
    ByteArrayInputStream in(out.ToByteArray());
    Id id;
    id.Deserialize(in);
    EXPECT_EQ(id.ToString(), "CommonControl.EVT_EXIT(4)");
    EXPECT_EQ(id.Key, "quorvel.tessel.ui.CommonControl.4");
    // Equality looks at the number alone, so ids of different classes are equal when their numbers
    // are.
    EXPECT_TRUE(id == Id(4, "other.Class"));
    EXPECT_TRUE(id.Equals(Id(4, "other.Class")) && id.Equals(JInteger(4)) && !id.Equals(JInteger(5)));
    EXPECT_EQ(Id::Empty().Key, "");
    EXPECT_EQ(Id::Empty().Value, Id::NONE);
    EXPECT_GT(CommonControl::RegistId().Value, CommonControl::EVT_RESUME().Value);
}

TEST(SplashScreen, FadesInAndOut) {
    // Half opacity lies 550 ms after the start and 550 ms before 2800. Half of 255 is 127.5, so
    // the tolerance of 1 accepts either rounding.
    for (const auto& [time, opacity] : {std::pair{0, 0}, {550, 127}, {1500, 255}, {2250, 127}, {2800, 0}}) {
        EXPECT_NEAR(SplashFade::At(time), opacity, 1) << time;
    }
}

TEST(SplashScreen, ShowsFramesWithoutWaitingForTheVerticalSyncUntilItEnds) {
    test::OpenTestScreen(240, 240);
    Clock::UseVirtual(1'700'000'000'000);
    const int frameRate = host::GetTargetFrameRate();
    int finished = 0;
    SplashScreen::OnFinishedMethod = [&] { finished++; };
    // The callback captures the local counter by reference, so it must be taken off before that
    // counter goes out of scope.
    const Finally restore([&] {
        SplashScreen::OnFinishedMethod = nullptr;
        host::SetVSyncCount(1);
        host::SetTargetFrameRate(frameRate);
        Clock::UseReal();
    });
    host::SetVSyncCount(2);
    host::SetTargetFrameRate(30);

    const Ref<SplashScreen> splash = SplashScreen::Start();
    EXPECT_EQ(host::GetVSyncCount(), 0);
    EXPECT_EQ(host::GetTargetFrameRate(), 60);
    splash->Draw();
    Clock::Advance(2999);
    splash->Draw();
    EXPECT_FALSE(splash->IsDisposed());
    EXPECT_EQ(host::GetVSyncCount(), 0);
    Clock::Advance(1);
    splash->Draw();
    EXPECT_TRUE(splash->IsDisposed());
    EXPECT_EQ(host::GetVSyncCount(), 2);
    EXPECT_EQ(host::GetTargetFrameRate(), 30);
    EXPECT_EQ(finished, 1);
}

TEST(StaticFields, ComeBackFromASnapshotEvenInsideNestedArrays) {
    static Array<Array<int>> grid = MakeGrid<int>(2, 2);
    Assembly& module = ReflectionUtil::RegisterAssembly("snapshots");
    module.Add("Tables").StaticField("grid", grid);
    ApplicationManager::BackupStaticFields(&module);
    // The second round matters: if the first restore handed out the snapshot's own rows, writing 9
    // would change the snapshot and the next restore would bring back 9.
    for (int round = 0; round < 2; round++) {
        grid[1][1] = 9;
        ApplicationManager::RestoreStaticFields(&module);
        EXPECT_EQ(grid[1][1], 0);
    }
}

TEST(StaticFields, CopiesEveryArrayAtAnyDepthButNoOtherObject) {
    struct Spot {
        int x = 0;
    };
    const Array<Array<Array<Array<Spot>>>> deep{{{{Spot{1}}}}};
    const auto copied = ApplicationManager::CopyValue(deep).To<Array<Array<Array<Array<Spot>>>>>();
    EXPECT_FALSE(copied == deep);
    EXPECT_FALSE(copied[0][0] == deep[0][0]);
    copied[0][0][0][0].x = 5;
    EXPECT_EQ(deep[0][0][0][0].x, 1);

    const Vector<Array<int>> list{Array<int>{1}};
    EXPECT_TRUE(ApplicationManager::CopyValue(list).To<Vector<Array<int>>>() == list);
    EXPECT_TRUE(ApplicationManager::CopyValue(nullptr).IsNull());
}

TEST(TouchRecords, KeysPriorityOptionsAndEventNames) {
    EXPECT_NE(TouchComponent::GetKey(1, 2), TouchComponent::GetKey(2, 1));
    const int64_t key = TouchComponent::GetKey(1, -1);
    // The id takes the upper 32 bits and the value the lower. A value of -1 has to be cut to 32
    // bits first, or its sign bits would overwrite the id.
    EXPECT_EQ(key, (int64_t{1} << 32) | 0xFFFFFFFFLL);
    EXPECT_EQ(TouchComponent::GetId(key), 1);
    EXPECT_EQ(TouchComponent::GetValue(key), -1);

    TouchComponent area;
    EXPECT_EQ(area.GetPriority(), 1);
    area.option = TouchOption::Create(TouchOption::FLAG_TOP_PRIORITY | TouchOption::FLAG_MIN_PRIORITY);
    EXPECT_EQ(area.GetPriority(), 3);
    area.option->DenyFlag(TouchOption::FLAG_TOP_PRIORITY);
    // Denying a flag alters what Check answers but not the priority, which stays at 3.
    EXPECT_EQ(area.GetPriority(), 3);
    EXPECT_FALSE(area.Check(TouchOption::FLAG_TOP_PRIORITY));
    area.option->Keys(5);
    const Array<int> bound = area.option->keys;
    area.option->Keys(6);
    EXPECT_TRUE(area.option->keys == bound);
    EXPECT_THAT(area.option->keys, ElementsAre(6));

    const MotionEvent still(MotionEvent::ACTION_DOWN, {4}, {10, 20}, std::nullopt, false);
    EXPECT_EQ(still.GetPointerId(0), 4);
    EXPECT_EQ(still.GetY(0), 20);
    EXPECT_EQ(still.GetDeltaX() + still.GetDeltaY() + still.GetDeltaTime(0), 0) << "without deltas every delta is 0";
    const MotionEvent moved(MotionEvent::ACTION_MOVE, {{.id = 1, .x = 3, .y = 4, .deltaY = 5, .deltaTime = 6}});
    EXPECT_EQ(moved.pointerPos, (std::vector<float>{3, 4}));
    EXPECT_EQ(moved.pointerDelta, (std::vector<float>{0, 5, 6}));

    EXPECT_FALSE(bool(TouchValue::Empty));
    // The bool says whether a value is present, not whether it is nonzero, so a present 0 still
    // converts to true.
    EXPECT_TRUE(bool(TouchValue(true)) && int(TouchValue(true)) == 0);
    EXPECT_TRUE(bool(TouchValue(0)));

    std::string positive;
    // The first mark belongs to type -1, so the types marked positive are 0, 2, 4, 7, 8 and 9.
    for (int type = -1; type <= 14; type++)
        positive += TouchEvent::IsPositive(type) ? '+' : '.';
    EXPECT_EQ(positive, ".+.+.+..+++.....");
    const auto named = Make<TouchComponent>();
    named->id = 3;
    named->value = 7;
    EXPECT_EQ(TouchEvent(TouchEvent::TYPE_PINCH, named).ToString(), "TouchEvent:NONE[12] (3,7)");
    EXPECT_EQ(TouchEvent(TouchEvent::TYPE_ON, named).ToString(), "TouchEvent:TYPE_ON (3,7)");
}

TEST(TouchRecords, ACopiedAreaGetsItsOwnOptionOrNoneWithoutOne) {
    TouchComponent bare;
    bare.id = 2;
    const TouchComponent bareCopy(bare);
    EXPECT_FALSE(bareCopy.option);
    EXPECT_TRUE(bareCopy.isLock);
    EXPECT_EQ(bareCopy.id, 2);

    TouchComponent area;
    area.option = TouchOption::Create(TouchOption::FLAG_THROUGH)->Margin(1, 2, 3, 4);
    const TouchComponent copy(area);
    ASSERT_TRUE(copy.option);
    EXPECT_NE(copy.option.Get(), area.option.Get());
    EXPECT_EQ(copy.option->flag, TouchOption::FLAG_THROUGH);
    EXPECT_FALSE(copy.option->margin == area.option->margin);
    EXPECT_THAT(copy.option->margin, ElementsAre(1, 2, 3, 4));
}

TEST(TouchRecords, AReleasedPoolHandsBackTheSameOptionReset) {
    TouchOption::ReleasePool();
    TouchOption* first = nullptr;
    {
        const Ref<TouchOption> option = TouchOption::Create(TouchOption::FLAG_THROUGH)->Margin(1, 2, 3, 4);
        first = option.Get();
    }
    TouchOption::ReleasePool();
    const Ref<TouchOption> again = TouchOption::Create();
    EXPECT_EQ(again.Get(), first);
    EXPECT_TRUE(again->Lock);
    EXPECT_TRUE(TouchOption(*again).Lock) << "a copy is locked too";
    EXPECT_EQ(again->flag, 0);
    EXPECT_FALSE(again->margin);
    EXPECT_TRUE(std::isnan(again->dragTop));
    const Ref<TouchOption> second = TouchOption::Create();
    EXPECT_NE(second.Get(), again.Get()) << "a locked option is not handed out";

    // The release unlocks every option, so the pool hands them out again in their order, whoever still refers to them.
    second->Flag(TouchOption::FLAG_THROUGH);
    TouchOption::ReleasePool();
    EXPECT_EQ(second->flag, TouchOption::FLAG_THROUGH) << "the release resets nothing";
    EXPECT_EQ(TouchOption::Create().Get(), first);
    EXPECT_EQ(TouchOption::Create().Get(), second.Get());
    // Create does the reset, and second still points at the same option, so whoever keeps a
    // reference past a release finds its settings gone after a later Create.
    EXPECT_EQ(second->flag, 0);
}

}  // namespace
}  // namespace quorvel
