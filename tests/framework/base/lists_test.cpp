#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/base/array_util.h"
#include "framework/base/boxed.h"
#include "framework/base/fast_vector.h"
#include "framework/base/jsystem.h"
#include "framework/base/jtool.h"
#include "framework/base/vector.h"
#include "framework/base/vlist.h"

namespace quorvel {
namespace {

using testing::ElementsAre;

TEST(Vector, CopiesShareOneListAndClonesDoNot) {
    const Vector<String> list = {"a", "b"};
    const Vector<String> alias = list;
    const Vector<String> clone = list.Clone();
    alias.Add(1, "x");
    EXPECT_THAT(list, ElementsAre("a", "x", "b"));
    EXPECT_THAT(clone, ElementsAre("a", "b"));
    EXPECT_TRUE(list == alias);
    EXPECT_FALSE(list == clone);
    EXPECT_THROW(Vector<int>(nullptr).Size(), NullReferenceException);
}

TEST(Vector, MayChangeWhileItIsWalked) {
    const Vector<String> list = {"a", "b", "c"};
    String seen;
    for (const String& element : list) {
        if (element == "a") list.Add("d");
        if (element == "d") list.Clear();
        seen += element;
    }
    EXPECT_EQ(seen, "abcd");
}

TEST(Vector, ItsEnumeratorFailsOnceTheListChanges) {
    const Vector<String> list = {"a", "b"};
    auto walk = list.GetEnumerator();
    String seen;
    while (walk.MoveNext()) {
        seen += walk.Current();
    }
    EXPECT_EQ(seen, "ab");
    EXPECT_THROW(walk.Reset(), NotSupportedException);

    // Every kind of change, also one through another handle or the backing list, fails the next step.
    const std::function<void()> changes[] = {
        [&] { Vector<String>(list).Add("c"); },
        [&] { list.Set("x", 0); },
        [&] { list.RemoveElementAt(0); },
        [&] { list.InsertElementAt("y", 0); },
        [&] { list.Clear(); },
        [&] { list.List().push_back("z"); },
        [&] { list.SetSize(1); },
        [&] { list.SetSize(3); },
    };
    for (const auto& change : changes) {
        list.Clear();
        list.Add("a");
        list.Add("b");
        auto step = list.GetEnumerator();
        ASSERT_TRUE(step.MoveNext());
        change();
        EXPECT_THROW(step.MoveNext(), InvalidOperationException);
    }
    // Reading the backing list, writing back what it holds, or setting the size that the list has, is no change.
    list.Clear();
    list.Add("a");
    list.Add("b");
    auto read = list.GetEnumerator();
    ASSERT_TRUE(read.MoveNext());
    EXPECT_EQ(list.List().size(), 2U);
    list.SetSize(2);
    list.List()[1] = String(list.List()[1]);
    EXPECT_TRUE(read.MoveNext());
    EXPECT_FALSE(read.MoveNext());

    auto ended = list.GetEnumerator();
    ended.Dispose();
    EXPECT_FALSE(ended.MoveNext());
}

TEST(Vector, SearchesAndEdges) {
    const Vector<int> list = {4, 7, 7};
    EXPECT_EQ(list.IndexOf(7, 3), -1);
    EXPECT_THROW(list.IndexOf(7, 4), IndexOutOfRangeException);
    EXPECT_EQ(list.LastIndexOf(7), 2);
    EXPECT_EQ(list.LastIndexOf(7, 0), -1);
    EXPECT_TRUE(list.RemoveElement(7));
    list.Remove(0);
    EXPECT_THAT(list, ElementsAre(7));

    const Array<int> target = {1, 2};
    list.CopyInto(target);
    EXPECT_THAT(target, ElementsAre(7, 2));
    EXPECT_THROW(list.SetSize(-1), IndexOutOfRangeException);
    EXPECT_EQ(list.LastIndexOf(7), -1);
    EXPECT_EQ(Vector<String>().FirstElement(), nullptr);
    EXPECT_THROW(VList<int>().FirstElement(), IndexOutOfRangeException);
    EXPECT_EQ(Vector<int>().LastIndexOf(7, -1), -1);
    EXPECT_THROW(Vector<int>().LastIndexOf(7, 0), IndexOutOfRangeException);

    // A bad capacity or count is the same error as a bad index.
    EXPECT_THROW(Vector<int>(-1), IndexOutOfRangeException);
    EXPECT_THROW(VList<int>(-1, 5), IndexOutOfRangeException);
    EXPECT_THROW(JTool::MakeArray<Array<Array<int>>>(std::array{2, -1}), IndexOutOfRangeException);

    // The text names the list's type and lists no element.
    EXPECT_EQ(Vector<int>({7}).ToString(), "std::vector<int, std::allocator<int> >");
}

// A box matches an equal box, as the lists ask each element's Equals; other objects match only themselves.
TEST(Vector, ListsAndArraysMatchElementsByTheirEquals) {
    const Ref<JInteger> one = Make<JInteger>(1);
    const Vector<Ref<JInteger>> boxes = {Make<JInteger>(1), nullptr, one};
    EXPECT_EQ(boxes.IndexOf(one), 0);
    EXPECT_EQ(boxes.LastIndexOf(Make<JInteger>(1)), 2);
    EXPECT_EQ(boxes.IndexOf(nullptr), 1);
    EXPECT_TRUE(boxes.RemoveElement(Make<JInteger>(1)));
    EXPECT_EQ(boxes.ElementAt(1), one);

    const Ref<Object> plain = Make<Object>();
    const Vector<Ref<Object>> objects = {plain, Make<JInteger>(2)};
    EXPECT_TRUE(objects.Contains(Make<JInteger>(2)));
    EXPECT_FALSE(objects.Contains(Make<JLong>(2)));
    EXPECT_FALSE(objects.Contains(Make<Object>()));
    EXPECT_EQ(objects.IndexOf(plain), 0);

    FastVector<Ref<JInteger>> fast;
    fast.Add(one);
    EXPECT_EQ(fast.IndexOf(Make<JInteger>(1)), 0);
    EXPECT_EQ(fast.IndexOfFast(Make<JInteger>(1)), -1);
    VList<Ref<JInteger>> list = {one};
    EXPECT_TRUE(list.RemoveElement(Make<JInteger>(1)));

    EXPECT_TRUE(ArrayUtil::Equals(Array<Ref<JInteger>>{one}, Array<Ref<JInteger>>{Make<JInteger>(1)}));
    EXPECT_FALSE(ArrayUtil::Equals(Array<Ref<JInteger>>{one}, Array<Ref<JInteger>>{Make<JInteger>(2)}));
    EXPECT_THROW(ArrayUtil::Equals(Array<Ref<JInteger>>{nullptr}, Array<Ref<JInteger>>{nullptr}),
                 NullReferenceException);
}

// A fast vector asks the sought element's Equals, never the stored one's.
TEST(FastVector, MatchingAsksTheSoughtElement) {
    struct MatchesAll : BoxedValue {
        bool Equals(const Object*) const override { return true; }
    };
    const Ref<Object> plain = Make<Object>();
    const Ref<Object> wildcard = Make<MatchesAll>();
    FastVector<Ref<Object>> list;
    list.Add(wildcard);
    list.Add(plain);
    EXPECT_EQ(list.IndexOf(Make<Object>()), -1);
    EXPECT_EQ(list.IndexOf(Make<MatchesAll>()), 0);
    EXPECT_EQ(list.LastIndexOf(Make<MatchesAll>()), 1);
    EXPECT_EQ(list.IndexOf(plain), 1);
    EXPECT_FALSE(list.Contains(nullptr));
}

TEST(Vector, GrowsByDoublingAndSizesWithNulls) {
    const Vector<String> list(10, 5);
    for (int i = 0; i < 11; i++)
        list.AddElement("x");
    EXPECT_EQ(list.Capacity(), 20);
    list.EnsureCapacity(33);
    EXPECT_EQ(list.Capacity(), 33);
    list.SetSize(13);
    EXPECT_EQ(list.LastElement(), nullptr);
    list.SetSize(3);
    EXPECT_THAT(list, ElementsAre("x", "x", "x"));
    const Vector<String> sized;
    sized.SetSize(7);
    EXPECT_EQ(sized.Capacity(), 8);
    const Array<String> target(8);
    list.CopyInto(target);
    EXPECT_THAT(target, ElementsAre("x", "x", "x", nullptr, nullptr, nullptr, nullptr, nullptr));
}

TEST(JTool, MakesJaggedArrays) {
    const auto grid = JTool::MakeArray<Array<Array<int>>>(std::array{2, 3});
    EXPECT_THAT(grid[0], ElementsAre(0, 0, 0));
    EXPECT_FALSE(grid[0] == grid[1]);
    EXPECT_TRUE(JTool::MakeArray<Array<Array<int>>>(std::array{2})[1].IsNull());
    EXPECT_EQ(JTool::MakeArray<Array<Array<int>>>(std::array{2, 3, 4})[1].Length(), 3);
    EXPECT_TRUE(JTool::MakeArray<Array<Array<int>>>(std::span<const int>()).IsNull());
}

TEST(FastVector, KeepsItsSlotsForReuse) {
    const FastVector<String> list;
    EXPECT_THROW(list.ElementAt(0), NullReferenceException);
    EXPECT_THROW(list.LastElement(), NullReferenceException) << "no storage";
    EXPECT_THROW(list.RemoveElementAt(0), NullReferenceException);
    list.Add("a");
    list.Add("c");
    list.InsertElementAt("b", 1);
    EXPECT_THAT(list, ElementsAre("a", "b", "c"));
    EXPECT_EQ(list.Capacity(), 4);
    EXPECT_EQ(list.ToString(), "quorvel.tessel.util.FastVector:size=4") << "the capacity, not the size";
    const int hash = list.GetHashCode();
    EXPECT_EQ(FastVector<String>(list).GetHashCode(), hash) << "the identity's, which every handle shares";

    list.RemoveElementAt(0);
    EXPECT_THAT(list, ElementsAre("b", "c"));
    EXPECT_EQ(list.ElementAt(2), "c");
    list.RemoveAllElementsKeep();
    EXPECT_FALSE(list.Contains("b"));
    EXPECT_THROW(list.LastElement(), IndexOutOfRangeException) << "empty, with storage";
    list.SetSize(2);
    EXPECT_THAT(list, ElementsAre("b", "c"));
    list.RemoveAllElements();
    EXPECT_EQ(list.Capacity(), 0);
    EXPECT_THROW(list.ElementAt(0), NullReferenceException);
    EXPECT_THROW(FastVector<int>(0, 0).Add(1), IndexOutOfRangeException);
    EXPECT_EQ(list.GetHashCode(), hash) << "dropping the slots leaves the same object";

    // Storage of no slots is still storage: a position in it is out of range, not null.
    list.Add("a");
    list.SetSize(0);
    EXPECT_EQ(list.Capacity(), 0);
    EXPECT_THROW(list.ElementAt(0), IndexOutOfRangeException);
    EXPECT_THROW(list.RemoveElementAt(0), IndexOutOfRangeException);
    list.TrimToSize();
    EXPECT_THROW(list.ElementAt(0), IndexOutOfRangeException) << "the size is the capacity: the storage stays";
    list.RemoveAllElements();
    EXPECT_THROW(list.ElementAt(0), NullReferenceException);
}

TEST(FastVector, GrowingBeyondTheStorageLeavesNoStaleSlots) {
    const FastVector<String> list(4);
    for (const char* text : {"a", "b", "c", "d"}) {
        list.Add(text);
    }
    list.RemoveAllElementsKeep();
    list.Add("x");
    list.Add("y");
    list.SetSize(3);
    EXPECT_THAT(list, ElementsAre("x", "y", "c"));
    list.SetSize(6);
    EXPECT_THAT(list, ElementsAre("x", "y", "c", nullptr, nullptr, nullptr));
    EXPECT_EQ(list.Capacity(), 6);
}

TEST(FastVector, FastSearchesFindOnlyTheSameText) {
    const String kept = "b";
    const String equal = "b";
    const FastVector<String> list;
    for (const String& text : {String("a"), kept, String("c")}) {
        list.Add(text);
    }
    EXPECT_EQ(list.IndexOf(equal), 1);
    EXPECT_EQ(list.IndexOfFast(equal), -1);
    EXPECT_FALSE(list.ContainsFast(equal));
    EXPECT_FALSE(list.RemoveElementFast(equal));
    EXPECT_EQ(list.LastIndexOfFast(kept), 1);
    EXPECT_TRUE(list.RemoveElementFast(kept));
    EXPECT_THAT(list, ElementsAre("a", "c"));
}

TEST(FastVector, InsertChecksThePositionAgainstTheStorage) {
    const FastVector<int> list(4);
    list.Add(1);
    list.InsertElementAt(7, 3);
    EXPECT_EQ(list.Size(), 2);
    EXPECT_EQ(list.ElementAt(3), 7);
    EXPECT_THROW(list.InsertElementAt(9, 4), IndexOutOfRangeException);
    EXPECT_THROW(list.InsertElementAt(9, -1), IndexOutOfRangeException);
    EXPECT_THAT(list, ElementsAre(1, 0));
}

TEST(FastVector, FailedInsertLeavesTheElementsInPlace) {
    const FastVector<int> list;
    for (int value : {1, 2, 3})
        list.Add(value);
    EXPECT_THROW(list.InsertElementAt(9, -1), IndexOutOfRangeException);
    EXPECT_THAT(list, ElementsAre(1, 2, 3));
    EXPECT_EQ(list.ElementAt(3), 0);
}

TEST(ArrayUtil, RebuildsArrays) {
    const Array<int> array = {1, 2, 3};
    EXPECT_THAT(ArrayUtil::Insert(array, 1, 9), ElementsAre(1, 9, 2, 3));
    EXPECT_THAT(ArrayUtil::Add(array, 9), ElementsAre(1, 2, 3, 9));
    EXPECT_THAT(ArrayUtil::Remove(array, 1), ElementsAre(1, 3));
    EXPECT_THAT(ArrayUtil::Expand(array, 4), ElementsAre(1, 2, 3, 0));
    EXPECT_TRUE(ArrayUtil::Add(Array<int>(), 1).IsNull());
    EXPECT_THROW(ArrayUtil::Insert(array, 4, 0), IndexOutOfRangeException);
    EXPECT_THROW(ArrayUtil::Remove(array, 3), IndexOutOfRangeException);

    JSystem::Arraycopy(array, 0, array, 1, 2);
    EXPECT_THAT(array, ElementsAre(1, 1, 2));

    const auto grid = JTool::MakeArray<Array<Array<Array<int>>>>({2, 3});
    EXPECT_FALSE(grid[0] == grid[1]);
    EXPECT_TRUE(grid[1][2].IsNull());
}

TEST(ArrayUtil, SortsAgreeWithTheStandardLibrary) {
    const auto byTens = [](int a, int b) { return a / 10 - b / 10; };
    JRandom random(1);
    for (int size = 0; size < 40; size++) {
        std::vector<int> expected(size);
        std::ranges::generate(expected, [&] { return random.NextInt(60); });
        const auto stable = Array<int>::From(expected);
        const auto quick = Vector<int>::From(expected);

        std::ranges::stable_sort(expected, {}, [](int value) { return value / 10; });
        ArrayUtil::Sort(stable, byTens);
        EXPECT_THAT(stable, testing::ElementsAreArray(expected));

        std::ranges::sort(expected);
        ArrayUtil::Shuffle(quick);
        ArrayUtil::QuickSort(quick);
        EXPECT_EQ(quick.List(), expected);
    }
}

TEST(ArrayUtil, SortsARangeAndKeepsOtherListsInStep) {
    const Array<int> keys = {9, 3, 1, 2};
    const Vector<String> names = {"nine", "three", "one", "two"};
    ArrayUtil::Sort(keys, 1, ArrayUtil::TO_END, nullptr, [&](int a, int b) {
        ArrayUtil::Change(keys, a, b);
        ArrayUtil::Change(names, a, b);
    });
    EXPECT_THAT(names, ElementsAre("nine", "one", "two", "three"));
    // A Vector's exchanges and fills are changes to a walk of it in progress; a FastVector has no such check.
    const std::function<void()> vectorWrites[] = {
        [&] { ArrayUtil::Change(names, 0, 1); }, [&] { ArrayUtil::Sort(names); }, [&] { ArrayUtil::Init(names, "x"); }};
    for (const auto& write : vectorWrites) {
        auto walk = names.GetEnumerator();
        ASSERT_TRUE(walk.MoveNext());
        write();
        EXPECT_THROW(walk.MoveNext(), InvalidOperationException);
    }
    ArrayUtil::Sort(keys, keys.Length(), 1);
    ArrayUtil::QuickSort(keys, keys.Length(), 1);

    // Strings sort by the locale's collation, nulls first: which of two letters comes first depends on the machine.
    const Vector<String> texts = {"b", String(), "a"};
    ArrayUtil::Sort(texts);
    EXPECT_THAT(texts, ElementsAre(String(), "a", "b"));

    std::vector<std::pair<int, int>> unordered(2);
    EXPECT_THROW(ArrayUtil::Sort(unordered), Exception);
    ArrayUtil::QuickSort(keys, [](int, int) { return -1; });

    int comparisons = 0;
    int exchanges = 0;
    const auto counted = [&](int a, int b) {
        comparisons++;
        return int64_t{a} - b;
    };
    const Array<int> same = {5, 5, 5};
    ArrayUtil::QuickSort(same, counted, [&](int, int) { exchanges++; });
    EXPECT_EQ(std::pair(comparisons, exchanges), std::pair(2, 0));
    const Array<int> pair = {2, 1};
    ArrayUtil::QuickSort(pair, counted, [&](int a, int b) {
        exchanges++;
        ArrayUtil::Change(pair, a, b);
    });
    EXPECT_THAT(pair, ElementsAre(1, 2));
    EXPECT_EQ(exchanges, 1);
}

TEST(ArrayUtil, LaterQuickSortsReuseThePendingRangesOfEarlierOnes) {
    const auto shuffled = [](int seed) {
        const Vector<int> list = Vector<int>::From(std::vector<int>{9, 4, 7, 1, 8, 2, 6, 3, 5, 0, 11, 10});
        JRandom random(seed);
        for (int i = list.Size() - 1; i > 0; i--)
            ArrayUtil::Change(list, i, random.NextInt(i + 1));
        return list;
    };
    ArrayUtil::QuickSort(shuffled(1));
    const size_t grown = ArrayUtil::detail::quickBuffer_.size();
    EXPECT_GT(grown, 0u);
    for (int round = 0; round < 3; round++)
        ArrayUtil::QuickSort(shuffled(1));
    EXPECT_EQ(ArrayUtil::detail::quickBuffer_.size(), grown);
    EXPECT_EQ(ArrayUtil::detail::quickBufferSize_, 0);

    // A sort inside a comparison leaves the outer one whole; it, and a comparison that throws, leave nothing pending.
    const Vector<int> nesting = shuffled(5);
    ArrayUtil::QuickSort(nesting, [&](int a, int b) -> int64_t {
        ArrayUtil::QuickSort(shuffled(6));
        return int64_t{a} - b;
    });
    EXPECT_EQ(nesting.List(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    const Vector<int> outer = shuffled(2);
    EXPECT_THROW(ArrayUtil::QuickSort(outer,
                                      [&](int a, int b) -> int64_t {
                                          ArrayUtil::QuickSort(shuffled(3));
                                          if (a == 0 || b == 0) throw Exception("stop");
                                          return int64_t{a} - b;
                                      }),
                 Exception);
    EXPECT_EQ(ArrayUtil::detail::quickBufferSize_, 0);
    const Vector<int> again = shuffled(4);
    ArrayUtil::QuickSort(again);
    EXPECT_EQ(again.List(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(ArrayUtil, ComparesAndMeasuresArrays) {
    EXPECT_TRUE(ArrayUtil::Equals(Array<String>{"a"}, Array<String>{"a"}));
    EXPECT_FALSE(ArrayUtil::Equals(Array<String>{"a"}, Array<String>{"b"}));
    EXPECT_TRUE(ArrayUtil::Equals(Array<String>(), Array<String>()));
    EXPECT_FALSE(ArrayUtil::Equals(Array<String>(), Array<String>(0)));
    EXPECT_FALSE(ArrayUtil::Equals(Array<String>{"a"}, Array<String>{String()}));
    EXPECT_THROW(ArrayUtil::Equals(Array<String>{String()}, Array<String>{String()}), NullReferenceException);
    EXPECT_EQ(ArrayUtil::GetHigh(Array<int>(0)), INT32_MIN);
    EXPECT_EQ(ArrayUtil::GetLow(Array<int>(0)), INT32_MAX);
    EXPECT_EQ(ArrayUtil::GetLowIndex(Array<int>{2, 1, 1}), 1);
    EXPECT_THAT(ArrayUtil::Expand(Array<String>{"a", "b", "c"}, 2), ElementsAre("a", "b"));
}

TEST(ArrayUtil, Searches) {
    const Array<int> array = {3, 5, 5, 1};
    EXPECT_EQ(ArrayUtil::Search(array, 5), 1);
    EXPECT_EQ(ArrayUtil::Search(array, 3, 1, ArrayUtil::TO_END), -1);
    EXPECT_EQ(ArrayUtil::Search(array, String("1"), [](int a, const String& b) { return String::Of(a) == b; }), 3);
    // Empty functions: a comparer falls back on the natural order, an equality is missing.
    EXPECT_EQ(ArrayUtil::Search(array, 1, ArrayUtil::CompareMethod<int>()), 3);
    EXPECT_EQ(ArrayUtil::Search(array, 5, 2, 2, ArrayUtil::CompareMethod<int>()), 2);
    EXPECT_THROW(ArrayUtil::Search(array, 1, ArrayUtil::EqualsMethod<int, int>()), ArgumentNullException);
    EXPECT_THAT(ArrayUtil::GetHighIndices(array), ElementsAre(1, 2));
    EXPECT_EQ(ArrayUtil::GetLowIndex(array), 3);
    EXPECT_EQ(ArrayUtil::GetHighIndex(Array<int>(0)), -1);
}

}  // namespace
}  // namespace quorvel
