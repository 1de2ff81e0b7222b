/*
 * Registers two sample classes and an enumeration in the entry assembly, then uses them to
 * exercise access by name, field snapshots, service settings and the resource loader. The
 * descriptions are added once for the suite, and the tests reach members through the registered
 * names, not through the C++ ones. Which members are public, and which setters record into a
 * string, decides what the tests expect. The loader tests near the end mostly use plain callbacks,
 * and check what remains to be done after a failure.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

#include "framework/base/config.h"
#include "framework/base/field_initializer.h"
#include "framework/base/interface_base.h"
#include "framework/base/jthread.h"
#include "framework/base/resource_loader.h"
#include "framework/base/string_ex.h"
#include "host/files.h"
#include "runtime/thread.h"
#include "support/config_scope.h"

namespace quorvel {
namespace {

using testing::ElementsAre;

// The initial values matter: the first snapshot records them, and later calls go back to them. One
// reference starts null and the other set, because the two are restored differently.
struct Counter : Object {
    int count = 1;
    String label = "old";
    Array<int> laps = {1, 2};
    Ref<Object> emptyAtFirst;
    Ref<Object> setAtFirst = Make<Object>();
};

struct QuorvelHornInterface : InterfaceBase<QuorvelHornInterface> {
    void OnInitFieldAccessor() override {
        // Records the value and leaves loud_ itself alone, so a test can tell when the setting was
        // applied. A true value is appended as "True".
        Add("loud_", nullptr, [this](const AnyValue& value) { applied += value.To<bool>(); });
    }

    int pitch_ = 0;
    bool loud_ = false;
    int shown = 0;
    Ref<QuorvelHornInterface> echo_;
    String applied = "";
};

enum class Gear { Low = 0, High = 5 };

void DescribeCounter(Assembly& assembly) {
    // The plus sign marks a nested class in the registered name. Lookups are tested with this
    // spelling and with a dotted one.
    TypeInfo& type = assembly.Add("pit.Crew+Counter", typeid(Counter));
    type.Field("count", &Counter::count);
    type.Field("label", &Counter::label).isPublic = false;
    type.Field("laps", &Counter::laps);
    type.Field("emptyAtFirst", &Counter::emptyAtFirst);
    type.Field("setAtFirst", &Counter::setAtFirst);
    type.StaticProperty<int>("Limit", [] { return 9; });
    // The unary plus turns the lambda into a plain function pointer. Two overloads share this
    // name, so a call needs arguments or a signature to choose between them.
    type.Method(
        "Add", +[](Counter& counter, int amount) { return counter.count += amount; });
    type.Method(
        "Add", +[](Counter& counter, const String& text) { counter.label += text; });
    // The caller does not see the IOException directly, as Invoke reports it as a
    // TargetInvocationException.
    type.StaticMethod(
        "Fail", +[] { throw IOException(); });
}

void DescribeHorn(Assembly& assembly) {
    using Horn = QuorvelHornInterface;
    TypeInfo& type = assembly.Add("framework.QuorvelHornInterface", typeid(Horn));
    FieldInfo& pitch = type.Field("pitch_", &Horn::pitch_);
    pitch.isPublic = false;
    pitch.attribute = QuorvelFrameworkFieldAttribute("", "", false, true);
    FieldInfo& loud = type.Field("loud_", &Horn::loud_);
    loud.isPublic = false;
    loud.attribute = QuorvelFrameworkFieldAttribute("", "", 0, 1, false, false);
    type.Field("shown", &Horn::shown);
    type.Field("echo_", &Horn::echo_).isPublic = false;
    // The setter appends to applied and does not write pitch_, so "12" in applied shows that the
    // setting went through the property.
    type.Property<Horn, int>("Pitch", &Horn::pitch_, [](Horn& horn, int value) { horn.applied += value; });
}

class Reflection : public testing::Test {
protected:
    // Runs once for the suite, because the entry assembly is shared and the tests need one
    // description of each type.
    static void SetUpTestSuite() {
        Assembly& assembly = ReflectionUtil::GetEntryAssembly();
        DescribeCounter(assembly);
        DescribeHorn(assembly);
        assembly.Add("game.Gear").Enumeration({Gear::Low, Gear::High});
    }

    test::ConfigScope config_;
};

TEST_F(Reflection, ReachesPublicMembersByName) {
    // The dotted name behind a bracketed prefix reaches the type registered with a plus sign.
    // GetType refuses the dotted name without the prefix, as the last check shows.
    const String name = "[game] pit.Crew.Counter";
    Counter counter;
    ReflectionUtil::SetValue(counter, "count", 4);
    // The signature in the name picks the int overload: 4 + 2 = 6. The next call gives the bare
    // name, and its text argument picks the other overload.
    EXPECT_EQ(ReflectionUtil::Invoke<int>(counter, "Add(int)", Arguments{2}), 6);
    ReflectionUtil::Invoke(counter, "Add", Arguments{"er"});
    EXPECT_EQ(counter.label, "older");
    EXPECT_EQ(ReflectionUtil::GetValue<int>(name, "Limit"), 9);
    EXPECT_EQ(ReflectionUtil::GetEnum("game.Gear", 5).To<Gear>(), Gear::High);
    // The length follows from the highest value, 5 + 1 = 6, not from the two members.
    EXPECT_EQ(EnumArray::GetLength(ReflectionUtil::GetType("game.Gear")), 6);

    EXPECT_THROW(ReflectionUtil::GetValue<String>(counter, "label"), Exception);
    // Static members are not found through an instance, nor instance members through a type name.
    // An int is not converted to a float either.
    EXPECT_THROW(ReflectionUtil::GetValue<int>(counter, "Limit"), Exception);
    EXPECT_THROW(ReflectionUtil::GetValue<int>(name, "count"), Exception);
    EXPECT_THROW(ReflectionUtil::GetValue<float>(name, "Limit"), InvalidCastException);
    EXPECT_THROW(ReflectionUtil::Invoke(counter, "Add"), AmbiguousMatchException);
    EXPECT_THROW(ReflectionUtil::Invoke(name, "Fail"), TargetInvocationException);
    EXPECT_THROW(ReflectionUtil::GetType("pit.Crew.Counter"), Exception);
}

TEST_F(Reflection, ASnapshotCanBeRestoredAgainAndAgain) {
    const auto counter = Make<Counter>();
    // The first call for an object takes the snapshot, and the calls in the loop restore it.
    FieldInitializer::Execute(counter);
    for (int round = 0; round < 2; round++) {
        const auto other = Make<Object>();
        counter->count = 7;
        counter->label = nullptr;
        // Changes the array in place, so the snapshot needs elements of its own. The second round
        // would also fail if the first had handed out the snapshot's own array.
        counter->laps[0] = 8;
        counter->emptyAtFirst = other;
        counter->setAtFirst = other;
        FieldInitializer::Execute(counter);
        EXPECT_EQ(counter->count, 1);
        EXPECT_EQ(counter->label, "old");
        EXPECT_THAT(counter->laps, ElementsAre(1, 2));
        EXPECT_FALSE(counter->emptyAtFirst);
        // A reference that was set when the snapshot was taken keeps its new object, while one
        // that was null goes back to null.
        EXPECT_TRUE(counter->setAtFirst == other);
    }
}

TEST_F(Reflection, TheRestoreLogNamesEachFieldsTypeAndItsValues) {
    const auto counter = Make<Counter>();
    FieldInitializer::Execute(counter);
    counter->count = 7;
    counter->laps[1] = 9;
    Config::PRINT = true;
    testing::internal::CaptureStderr();
    FieldInitializer::Execute(counter);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_THAT(log, testing::HasSubstr("int             : count                ( 7 ⇒ 1 )"));
    // For an array the log gives the type in place of the old and new values.
    EXPECT_THAT(log, testing::HasSubstr("int[]           : laps                 ( int[] )"));
}

TEST_F(Reflection, AServiceTakesItsSettingsInTwoSteps) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::string folder = testing::TempDir() + "horn_" + std::to_string(getpid());
    // The old folder is captured here, before the call below replaces it. The guard puts it back
    // and deletes the files even if an assertion ends the test early.
    const Finally restore([&, previous = host::GetPackageFolder()] {
        host::SetPackageFolder(previous);
        host::DeleteFolder(folder);
    });
    host::SetPackageFolder(folder);
    // Mixes a value that is no int, a good one after it, both kinds of line ending, a public
    // field, a reference and a bool in capitals. The bad first line must not keep the second from
    // setting 12.
    host::WriteFile(folder + "/Resources/SerializedObjects/QuorvelHornInterface.txt",
                    StringEx::GetBytes("pitch_ = high\npitch_=12\r\nshown = 3\necho_ = 1\nloud_ = TRUE\n").Span());

    const Ref<SceneObject> object = QuorvelHornInterface::Instantiate();
    // A second call returns the object that already exists. Its name is the class name without the
    // leading "Quorvel" and the trailing "Interface".
    EXPECT_TRUE(QuorvelHornInterface::Instantiate() == object);
    EXPECT_EQ(object->Name(), "Horn");
    EXPECT_EQ(object->Parent()->Name(), "QuorvelFramework");

    const auto horn = QuorvelHornInterface::GetInstance();
    EXPECT_EQ(horn->applied, "") << "adding the service runs no create step";
    Config::PRINT = true;
    testing::internal::CaptureStderr();
    horn->OnCreate();
    const std::string log = testing::internal::GetCapturedStderr();
    // OnCreate has applied the pitch but not yet loud_, whose setter runs when the UI queue is
    // drained below.
    EXPECT_EQ(horn->applied, "12");
    // A reference to a component of any class is refused, not left alone.
    EXPECT_THAT(log, testing::HasSubstr("echo_ = 1"));
    EXPECT_THAT(log, testing::HasSubstr("un suppoerted type"));
    EXPECT_FALSE(horn->echo_);
    ui::Drain();
    EXPECT_EQ(horn->applied, "12True");
    // The line for this public field has no effect, although 3 would be a valid value.
    EXPECT_EQ(horn->shown, 0);
}

TEST_F(Reflection, TheLoaderRetriesOnlyWhatFailed) {
    String runs;
    bool broken = true;
    const TaskMethod run = [&](const String& name) {
        runs += name;
        if (name == "b" && broken) throw IOException();
    };
    ResourceLoader loader;
    // The second "a" adds no further task, as the runs and the percentage below show.
    for (const char* name : {"a", "b", "c", "a"}) {
        loader.Add(run, name);
    }
    // A new Counter already has an object in this field, so the task counts as done without any
    // loading.
    loader.Add({"pit.Crew+Counter", "setAtFirst"}, "already_loaded", Make<Counter>());
    EXPECT_THROW(loader.Add({"pit.Crew+Counter", "crew.emptyAtFirst"}, "icons"), Exception);

    EXPECT_THROW(loader.StartLoading(), IOException);
    // Four tasks stand in the loader: a, b, c and the field that was already set. The failure of b
    // does not keep c from running, so three of four are done.
    EXPECT_EQ(loader.Progress(), 75);
    broken = false;
    loader.StartLoading();
    // The second start runs b alone, since the others are finished.
    EXPECT_EQ(runs, "abcb");
    EXPECT_EQ(loader.Progress(), 100);
}

TEST_F(Reflection, AStandardLibraryErrorFailsItsTaskAsTheFrameworksOwn) {
    ResourceLoader loader;
    loader.Add([](const String&) { throw std::length_error("too long"); }, "a");
    loader.Add([](const String&) {}, "b");
    try {
        loader.StartLoading();
        ADD_FAILURE() << "no error reported";
    } catch (const InterruptedException&) {
        ADD_FAILURE() << "reported as aborted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "too long");
        // The framework's exception carries the original one as its cause, with the type intact.
        EXPECT_THROW(std::rethrow_exception(e.Cause()), std::length_error);
    }
    // The second task still ran, so one of two is done.
    EXPECT_EQ(loader.Progress(), 50);
}

TEST_F(Reflection, ANamelessTaskTakesThePlaceOfTheNamelessOneBefore) {
    int runs = 0;
    ResourceLoader loader;
    loader.Add([&](const String&) { runs += 1; }, String());
    loader.Add([&](const String&) { runs += 10; }, String());
    loader.StartLoading();
    // A sum of 11 would mean that both had run, and 1 that the first had been kept.
    EXPECT_EQ(runs, 10);
}

TEST_F(Reflection, ALoadingCutShortByTheTerminationIsNoSuccess) {
    const TaskMethod run = [](const String&) {
        Thread::AbortAll();
        JThread::Sleep(1);
    };
    ResourceLoader loader;
    loader.Add(run, "a");
    EXPECT_THROW(loader.StartLoading(), InterruptedException);
    // The threads have to end while the abort still holds. It is then reset, because it would
    // otherwise reach the threads of later tests.
    EXPECT_TRUE(Thread::JoinAll());
    Thread::ResetAbortForTests();
    EXPECT_EQ(loader.Progress(), 0);
}

}  // namespace
}  // namespace quorvel
